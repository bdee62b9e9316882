#include "offscreen/offscreen_view.h"

#include <GL/gl.h>

#include "gfx/camera_transform.h"
#include "gfx/gl_view.h"

namespace volarium {

OffscreenView::OffscreenView(std::unique_ptr<OffscreenContext> context, Simulation& doc,
                             const TickSource& ticks)
    : context_(std::move(context)), camera_(ticks), control_(camera_, doc, panel_) {
    look.size = static_cast<float>(panel_.position(CameraSlider::MeshSize));
    look.camera = &camera_;
    setupView();
    setProjection(context_->width(), context_->height());
    control_.updateCamera();
}

OffscreenView::~OffscreenView() {
    drawer_.release();  // while the context is still current
}

std::unique_ptr<OffscreenView> OffscreenView::create(Simulation& doc, const TickSource& ticks,
                                                     int width, int height, std::string& error) {
    std::unique_ptr<OffscreenContext> context = OffscreenContext::create(width, height, error);
    if (!context) {
        return nullptr;
    }
    return std::unique_ptr<OffscreenView>(new OffscreenView(std::move(context), doc, ticks));
}

void OffscreenView::placeCamera() {
    glClearColor(background.x, background.y, background.z, 0.0f);
    beginFrame([this] { applyCamera(camera_); });
}

void OffscreenView::draw(const FrameRecord& record) {
    drawer_.draw(record, look);
}

}  // namespace volarium
