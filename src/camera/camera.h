#pragma once

#include <cstdint>

#include "base/point3.h"
#include "base/tick_source.h"

namespace volarium {

/// The view transform of one frame, as the camera hands it to drawing: turn by roll, pitch and
/// (when there is one) yaw, then move the world by minus `eye`, or by minus the followed flyer's
/// position and then minus `eye` when `followed` is set.
struct CameraView {
    float roll = 0.0f;   ///< degrees about the viewing axis
    float pitch = 0.0f;  ///< degrees of climb of the viewing direction
    bool hasYaw = false;
    float yaw = 0.0f;   ///< degrees about y; only when the direction has a horizontal part
    Point3 followedAt;  ///< the followed flyer's position, when `followed`
    bool followed = false;
    Point3 eye;  ///< the eye, relative to the followed flyer when `followed`
};

/// The viewpoint: an eye (relative to a followed flyer when it follows one) looking along its
/// direction. A switch between following a flyer and orbiting the landscape glides the eye from
/// where it was to where it is going over one second, while the view direction changes at once.
class Camera {
public:
    /// `ticks` must outlive the camera.
    explicit Camera(const TickSource& ticks);

    /// The eye: absolute, or relative to the followed flyer while it follows one.
    const Point3& position() const { return position_; }
    void setPosition(float x, float y, float z) { position_.set(x, y, z); }
    void setPosition(const Point3& p) { position_ = p; }
    /// The viewing direction (need not be unit length) and the turn about it, degrees.
    const Point3& direction() const { return direction_; }
    float roll() const { return roll_; }
    void setDirection(const Point3& direction, float roll) {
        direction_ = direction;
        roll_ = roll;
    }

    /// Follows the flyer standing at `at` (its position, which lives as long as the flyer), or
    /// none: the eye is then relative to that point.
    void follow(const Point3* at) { followed_ = at; }
    const Point3* followed() const { return followed_; }
    bool isFollowing() const { return followed_ != nullptr; }

    /// Starts a glide from the present eye (absolute: position plus the followed point).
    void beginTransition();
    /// Starts a glide from the eye of the last view handed out, without reading the followed point:
    /// for when the followed flyer is already gone.
    void beginTransitionFromLastView();
    bool transitioning() const { return transitioning_; }
    /// Ends a glide at once: the eye stands where it was going.
    void endTransition() { transitioning_ = false; }

    /// The transform for this frame. Ends a glide that has run for more than a second, so it is
    /// called once per frame or picking pass, like the drawing's apply.
    CameraView currentView();

private:
    /// The rotation part of the view, from the direction and roll.
    CameraView rotation() const;

    Point3 position_;
    Point3 direction_{0.0f, 0.0f, 1.0f};
    float roll_ = 0.0f;
    const TickSource* ticks_;
    const Point3* followed_ = nullptr;
    std::int64_t counterFrequency_;
    bool transitioning_ = false;
    std::int64_t transitionStart_ = 0;
    Point3 transitionFromEye_;
    Point3 lastEye_;  ///< absolute eye of the last view handed out
};

}  // namespace volarium
