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
      camera_(ticks),
      control_(camera_, doc, panel_) {
    look.size = static_cast<float>(panel_.position(CameraSlider::MeshSize));
    control_.updateCamera();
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
    startCamera(start, view->control_, view->camera_);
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
    control_.turnOrbit(seconds);
    frameView_ = viewMatrix(camera_.currentView());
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
    look.camera = camera_.position();
    renderer_->draw(batcher_.batch(record, look),
                    viewFrameOf(frameView_, width, height, background));
}

}  // namespace volarium
