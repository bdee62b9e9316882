/*
 * Builds one world-to-eye transform in two forms, as OpenGL calls and as a matrix, whose steps
 * must stay in the same order. Each step multiplies on the right, so the last one written acts on
 * a point first.
 */
#include "gfx/camera_transform.h"

#include <GL/gl.h>

#include "camera/camera.h"

namespace volarium {

void applyCamera(Camera& camera) {
    const CameraView view = camera.currentView();
    glRotatef(view.roll, 0.0f, 0.0f, 1.0f);
    glRotatef(-view.pitch, 1.0f, 0.0f, 0.0f);
    if (view.hasYaw) {
        glRotatef(view.yaw, 0.0f, 1.0f, 0.0f);
    }
    if (view.followed) {
        // The eye is an offset from the followed flyer: with the flyer at x = 10 and the eye at x
        // = 2, a point at x = 12 moves to 0.
        glTranslatef(-view.followedAt.x, -view.followedAt.y, -view.followedAt.z);
    }
    glTranslatef(-view.eye.x, -view.eye.y, -view.eye.z);
}

Mat4 viewMatrix(const CameraView& view) {
    Mat4 m = rotation(view.roll, {0.0f, 0.0f, 1.0f}) * rotation(-view.pitch, {1.0f, 0.0f, 0.0f});
    if (view.hasYaw) {
        m = m * rotation(view.yaw, {0.0f, 1.0f, 0.0f});
    }
    if (view.followed) {
        m = m * translation({-view.followedAt.x, -view.followedAt.y, -view.followedAt.z});
    }
    return m * translation({-view.eye.x, -view.eye.y, -view.eye.z});
}

}  // namespace volarium
