#pragma once

#include <functional>
#include <utility>

#include "base/scene_renderer.h"

namespace volarium {

/// The drawing seam in OpenGL 1.1 fixed function, for the context current on the calling thread.
/// Lists are compiled in that context and must be deleted while it is current.
class GlSceneRenderer final : public SceneRenderer {
public:
    using PickFilter = std::function<bool(int name)>;

    /// In a selection pass, objects drawn under a name the filter rejects are left out; render
    /// passes draw everything. Empty draws all. Lets picking skip flyers that cannot meet the
    /// pick ray, since every object drawn in selection mode is costly.
    void setPickFilter(PickFilter accept) { pickFilter_ = std::move(accept); }

    bool isRenderPass() const override;
    void setLighting(bool on) override;
    void loadName(int name) override;

    void drawObject(const SceneObject& object) override;
    void drawLabel(const NumberLabel& label) override;
    void drawLine(const Point3& from, const Point3& to, const Point3& colour) override;

    ListId compileFlyerPart(FlyerPart part, DrawMode mode) override;
    ListId compileLabel(const NumberLabel& label) override;
    ListId compileLandscape(const Landscape& landscape) override;
    void drawLandscape(const Landscape& landscape, ListId list, bool immediate) override;
    void deleteList(ListId id) override;

private:
    PickFilter pickFilter_;
    int currentName_ = -1;
};

}  // namespace volarium
