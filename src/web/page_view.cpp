#include "web/page_view.h"

#include <algorithm>
#include <cmath>

#include "camera/camera_start.h"
#include "gfx/camera_transform.h"

namespace volarium {

PageView::PageView(const char* selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context,
                   std::unique_ptr<GlRenderer> renderer, Simulation& doc, const TickSource& ticks)
    : selector_(selector),
      context_(context),
      renderer_(std::move(renderer)),
      rig_(std::make_unique<Rig>(ticks, doc, panel_)) {
    look.size = static_cast<float>(panel_.position(CameraSlider::MeshSize));
    rig_->control.updateCamera();
}

PageView::~PageView() {
    emscripten_webgl_make_context_current(context_);
    renderer_.reset();  // while the context is still current
    emscripten_webgl_destroy_context(context_);
}

std::unique_ptr<PageView> PageView::create(const char* selector, Simulation& doc,
                                           const TickSource& ticks, const CameraStart& start,
                                           std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // As the window's and the offscreen view's framebuffers: opaque, with depth, one sample a
    // pixel, so the page draws the pictures a run without a window draws.
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector, &attributes);
    if (context <= 0) {
        error = "this browser gives the page no WebGL 2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create(error);
    if (!renderer) {
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    std::unique_ptr<PageView> view(
        new PageView(selector, context, std::move(renderer), doc, ticks));
    volarium::startCamera(start, view->rig_->control, view->rig_->camera);
    return view;
}

void PageView::layoutSize(int& width, int& height) const {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
}

bool PageView::resized() const {
    int width = 0;
    int height = 0;
    layoutSize(width, height);
    int bufferWidth = 0;
    int bufferHeight = 0;
    emscripten_get_canvas_element_size(selector_.c_str(), &bufferWidth, &bufferHeight);
    return width != bufferWidth || height != bufferHeight;
}

void PageView::placeCamera(double seconds) {
    rig_->control.turnOrbit(seconds);
    frameView_ = viewMatrix(rig_->camera.currentView());
}

void PageView::draw(const FrameRecord& record) {
    int width = 0;
    int height = 0;
    layoutSize(width, height);
    if (resized()) {
        // Sized only when it changes: a canvas given its size again is cleared.
        emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    }
    emscripten_webgl_make_context_current(context_);
    look.camera = rig_->camera.position();
    renderer_->draw(batcher_.batch(record, look),
                    viewFrameOf(frameView_, width, height, background));
}

void PageView::startCamera(const CameraStart& start) {
    CameraControl& control = rig_->control;
    // A run's camera starts over the landscape unless it rides with a flyer, and still unless
    // it orbits.
    if (start.mode != CameraStartMode::Follow && control.cameraMode() != CameraMode::Landscape) {
        control.viewLandscape();
    }
    if (start.mode != CameraStartMode::Orbit && control.orbiting()) {
        control.stopOrbit();
    }
    volarium::startCamera(start, control, rig_->camera);
}

CameraStart PageView::cameraStart() const {
    const CameraControl& control = rig_->control;
    const CameraMode mode = control.cameraMode();
    CameraStart start;
    if (mode == CameraMode::Predator) {
        return start;
    }
    if (mode == CameraMode::Boid) {
        start.mode = CameraStartMode::Follow;
        start.followed = control.followedFlyer();
    } else if (control.orbiting()) {
        start.mode = CameraStartMode::Orbit;
        start.orbitDegreesPerSecond = control.orbitRate();
    }
    const int distance = panel_.position(CameraSlider::Distance);
    if (distance != sliderRange(CameraSlider::Distance).start) {
        // As the panel shows it over flyers of the size a run starts with, the size its
        // --camera-distance is read for.
        start.distance = static_cast<int>(
            cameraDistance(mode, distance, sliderRange(CameraSlider::MeshSize).start));
    }
    const int elevation = panel_.position(CameraSlider::Elevation);
    if (elevation != sliderRange(CameraSlider::Elevation).start) {
        start.elevation = cameraElevation(mode, elevation);
    }
    return start;
}

void PageView::watch(Simulation& doc, const TickSource& ticks) {
    const CameraControl& was = rig_->control;
    const CameraMode mode = was.cameraMode();
    const int followed = was.followedFlyer();
    const bool orbiting = was.orbiting();
    const double rate = was.orbitRate();
    // A change of mode moves the elevation slider to keep its angle: the sliders are put back
    // as they stood once the new camera rides as the old one did.
    const CameraSlider kept[] = {CameraSlider::Distance, CameraSlider::Elevation,
                                 CameraSlider::Rotation};
    int positions[3] = {};
    for (int k = 0; k < 3; ++k) {
        positions[k] = panel_.position(kept[k]);
    }
    rig_ = std::make_unique<Rig>(ticks, doc, panel_);
    CameraControl& control = rig_->control;
    if (mode == CameraMode::Boid) {
        control.setFollowedFlyer(followed);
        control.followFlyer();
    } else if (mode == CameraMode::Predator) {
        control.followPredator();
    }
    if (control.cameraMode() == mode) {
        for (int k = 0; k < 3; ++k) {
            panel_.setPosition(kept[k], positions[k]);
        }
    }
    if (orbiting) {
        control.startOrbit(rate);
    }
    control.updateCamera();
    rig_->camera.endTransition();
    batcher_.forgetShapes();  // the new flock's flyers are new flyers
}

bool PageView::rebuildNextMesh() {
    if (batcher_.meshCount() == 0 || !batcher_.rebuildPending(look)) {
        return false;
    }
    batcher_.rebuildNextMesh(look);
    return true;
}

}  // namespace volarium
