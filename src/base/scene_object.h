#pragma once

#include <utility>

#include "base/point3.h"
#include "base/scene_renderer.h"

namespace volarium {

/// A compiled list owned by one object: deleted through the renderer that compiled it when the
/// owner replaces or releases it, or is destroyed. Move-only, so a list has exactly one owner.
class DrawList {
public:
    DrawList() = default;
    DrawList(SceneRenderer& renderer, ListId id) : renderer_(&renderer), id_(id) {}
    DrawList(DrawList&& other) noexcept;
    DrawList& operator=(DrawList&& other) noexcept;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;
    ~DrawList() { reset(); }

    ListId id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    /// Deletes the list, if any.
    void reset();

private:
    SceneRenderer* renderer_ = nullptr;
    ListId id_ = 0;
};

/// Red, green, blue and alpha, each 0..1.
struct ColourRGBA {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

/// A placed, turned, scaled and coloured thing of the scene: the drawing side's flyer bodies,
/// wings and number labels, and the camera.
class SceneObject {
public:
    SceneObject() = default;
    SceneObject(const SceneObject* parent, DrawList list)
        : parent_(parent), displayList_(std::move(list)) {}
    virtual ~SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const Point3& position() const { return position_; }
    void setPosition(float x, float y, float z) { position_.set(x, y, z); }
    void setPosition(const Point3& p) { position_ = p; }

    const Point3& direction() const { return direction_; }
    float roll() const { return roll_; }
    /// The facing direction (need not be unit length) and the turn about it, degrees.
    void setDirection(const Point3& direction, float roll) {
        direction_ = direction;
        roll_ = roll;
    }

    const Point3& scale() const { return scale_; }
    void setScale(const Point3& s) { scale_ = s; }

    const ColourRGBA& colour() const { return colour_; }
    /// Sets red, green and blue; alpha stays.
    void setColour(float r, float g, float b) {
        colour_.r = r;
        colour_.g = g;
        colour_.b = b;
    }

    const SceneObject* parent() const { return parent_; }
    bool hasParent() const { return parent_ != nullptr; }
    void setParent(const SceneObject* parent) { parent_ = parent; }

    const SceneObject* lookAtTarget() const { return lookAtTarget_; }
    void setLookAtTarget(const SceneObject* target) { lookAtTarget_ = target; }

    ListId displayList() const { return displayList_.id(); }
    void setDisplayList(DrawList list) { displayList_ = std::move(list); }
    void releaseDisplayList() { displayList_.reset(); }

private:
    const SceneObject* parent_ = nullptr;        ///< drawn relative to this object
    const SceneObject* lookAtTarget_ = nullptr;  ///< when set, faces this object's position
    DrawList displayList_;                       ///< the compiled shape; none = nothing drawn
    Point3 position_;                            ///< world units, relative to the parent
    Point3 direction_{0.0f, 0.0f, 1.0f};         ///< facing direction
    float roll_ = 0.0f;                          ///< degrees about the facing direction
    Point3 scale_{1.0f, 1.0f, 1.0f};             ///< per-axis scale
    ColourRGBA colour_;                          ///< drawing colour
};

}  // namespace volarium
