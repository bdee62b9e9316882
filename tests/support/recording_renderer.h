#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "base/scene_renderer.h"

namespace volarium {

/// The drawing seam without a display, for the tests: hands out list ids, keeps count of the live
/// ones and records what a pass drew.
class RecordingRenderer final : public SceneRenderer {
public:
    struct Line {
        Point3 from;
        Point3 to;
        Point3 colour;
    };
    struct Compiled {
        ListId id;
        FlyerPart part;
        DrawMode mode;
    };
    /// One landscape draw: which list, or immediate, and whether its surface was lit.
    struct LandscapeDraw {
        ListId list;
        bool immediate;
        bool lit;
    };

    bool isRenderPass() const override { return renderPass_; }
    void setLighting(bool on) override { lighting_ = on; }
    void loadName(int name) override { currentName_ = name; }
    void drawObject(const SceneObject& object) override;
    void drawLabel(const NumberLabel& label) override;
    void drawLine(const Point3& from, const Point3& to, const Point3& colour) override;
    ListId compileFlyerPart(FlyerPart part, DrawMode mode) override;
    ListId compileLabel(const NumberLabel& label) override;
    ListId compileLandscape(const Landscape& landscape) override;
    void drawLandscape(const Landscape& landscape, ListId list, bool immediate) override;
    void deleteList(ListId id) override;

    void setRenderPass(bool render) { renderPass_ = render; }
    bool lighting() const { return lighting_; }
    int currentName() const { return currentName_; }

    /// Forgets what was drawn (not what is compiled): call between frames.
    void clearDrawn();

    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<const SceneObject*>& objectsDrawn() const { return objects_; }
    const std::vector<std::string>& labelsDrawn() const { return labels_; }
    const std::vector<Compiled>& compiled() const { return compiled_; }
    const std::vector<LandscapeDraw>& landscapeDraws() const { return landscapeDraws_; }
    /// Landscape lists compiled since the renderer was made.
    std::size_t landscapeCompiles() const { return landscapeCompiles_; }
    /// Landscape draws since the last clearDrawn, and how many of them were immediate.
    std::size_t landscapeDrawCount() const { return landscapeDrawCount_; }
    std::size_t immediateLandscapeDraws() const { return immediateLandscapeDraws_; }
    std::size_t liveLists() const { return live_.size(); }
    bool isLive(ListId id) const { return live_.count(id) != 0; }
    /// Deleting a list that is not live is a fault of the caller; counted so tests can see it.
    std::size_t badDeletes() const { return badDeletes_; }

private:
    ListId allocate();

    bool renderPass_ = true;
    bool lighting_ = true;
    int currentName_ = -1;
    ListId nextId_ = 1;
    std::set<ListId> live_;
    std::size_t badDeletes_ = 0;
    std::vector<Line> lines_;
    std::vector<const SceneObject*> objects_;
    std::vector<std::string> labels_;
    std::vector<Compiled> compiled_;
    std::size_t landscapeCompiles_ = 0;
    std::size_t landscapeDrawCount_ = 0;
    std::size_t immediateLandscapeDraws_ = 0;
    std::vector<LandscapeDraw> landscapeDraws_;
};

}  // namespace volarium
