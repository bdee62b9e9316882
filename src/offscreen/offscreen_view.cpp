/*
 * Joins an offscreen context, a renderer and a slider-driven camera to draw frame records.
 * placeCamera stores the view matrix and draw uses that stored copy, so placeCamera must run
 * before each frame whose viewpoint has changed; until its first call the matrix is the identity.
 */
#include "offscreen/offscreen_view.h"

#include "gfx/camera_transform.h"

namespace volarium {

OffscreenView::OffscreenView(std::unique_ptr<OffscreenContext> context,
                             std::unique_ptr<GlRenderer> renderer, Simulation& doc,
                             const TickSource& ticks)
    : context_(std::move(context)),
      renderer_(std::move(renderer)),
      camera_(ticks),
      control_(camera_, doc, panel_) {
    // The mesh size comes from the slider's starting position, so the look and the panel agree
    // from the outset.
    look.size = static_cast<float>(panel_.position(CameraSlider::MeshSize));
    control_.updateCamera();
}

OffscreenView::~OffscreenView() {
    renderer_.reset();  // while the context is still current
}

std::unique_ptr<OffscreenView> OffscreenView::create(Simulation& doc, const TickSource& ticks,
                                                     int width, int height, std::string& error) {
    // The context comes first because it makes itself current, which the renderer's OpenGL calls
    // need. If the renderer then fails, the context is released on return and `error` holds the
    // renderer's reason.
    std::unique_ptr<OffscreenContext> context = OffscreenContext::create(width, height, error);
    if (!context) {
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create(error);
    if (!renderer) {
        return nullptr;
    }
    return std::unique_ptr<OffscreenView>(
        new OffscreenView(std::move(context), std::move(renderer), doc, ticks));
}

void OffscreenView::placeCamera() {
    frameView_ = viewMatrix(camera_.currentView());
}

void OffscreenView::draw(const FrameRecord& record) {
    look.camera = camera_.position();
    renderer_->draw(batcher_.batch(record, look),
                    viewFrameOf(frameView_, width(), height(), background));
}

}  // namespace volarium
