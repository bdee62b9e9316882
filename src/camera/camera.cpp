/*
 * Turns the eye, direction and followed point into one frame's view. Starting a transition stores
 * an absolute eye; currentView blends from it towards the present goal and, past 1000 ms, returns
 * the goal itself. Both paths record the absolute eye shown, from which a later glide can start.
 */
#include "camera/camera.h"

#include <cmath>

#include "base/flight_math.h"

namespace volarium {

Camera::Camera(const TickSource& ticks) : ticks_(&ticks), counterFrequency_(ticks.frequency()) {
    setPosition(0.0f, 0.0f, 20.0f);
    setDirection({0.0f, 0.0f, -1.0f}, 0.0f);
}

// Call before changing the position or the followed point, since the old ones are read here.
void Camera::beginTransition() {
    transitioning_ = true;
    transitionStart_ = ticks_->now();
    transitionFromEye_ = position();
    if (isFollowing()) {
        transitionFromEye_ = transitionFromEye_ + *followed_;
    }
}

void Camera::beginTransitionFromLastView() {
    transitioning_ = true;
    transitionStart_ = ticks_->now();
    transitionFromEye_ = lastEye_;
}

CameraView Camera::rotation() const {
    CameraView view;
    const Point3& d = direction();
    view.roll = roll();
    view.pitch = static_cast<float>(
        std::atan2(d.y, std::sqrt(double{d.x} * d.x + double{d.z} * d.z)) * kRadToDeg);
    // Straight up or down has no heading, so yaw is left out; (0, 0, -1) gives 0 and (1, 0, 0)
    // gives 90.
    if (d.x != 0.0f || d.z != 0.0f) {
        view.hasYaw = true;
        view.yaw = static_cast<float>(std::atan2(d.x, -d.z) * kRadToDeg);
    }
    return view;
}

CameraView Camera::currentView() {
    CameraView view = rotation();
    // With an unknown tick rate elapsed is 1001, which ends the glide at once.
    if (transitioning_) {
        const std::int64_t elapsed =
            counterFrequency_ > 0
                ? ticksToMilliseconds(ticks_->now() - transitionStart_, counterFrequency_)
                : 1001;
        // Compared as unsigned: a clock that went backwards ends the glide too.
        if (static_cast<std::uint64_t>(elapsed) > 1000) {
            transitioning_ = false;
        } else {
            const float t = static_cast<float>(elapsed) * 0.001f;
            Point3 p = transitionFromEye_ * (1.0f - t) + position() * t;
            if (isFollowing()) {
                p = p + *followed_ * t;  // tracks a moving flyer during the glide
            }
            // This eye is absolute, so followed stays false during a glide.
            view.eye = p;
            lastEye_ = p;
            return view;
        }
    }
    if (isFollowing()) {
        view.followed = true;
        view.followedAt = *followed_;
    }
    view.eye = position();
    lastEye_ = view.followed ? view.followedAt + view.eye : view.eye;
    return view;
}

}  // namespace volarium
