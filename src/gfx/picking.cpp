#include "gfx/picking.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "gfx/flock_look.h"
#include "gfx/frame_drawing.h"
#include "gfx/gl_scene_renderer.h"
#include "gfx/pick_frustum.h"
#include "gfx/ray_picking.h"
#include "sim/frame_record.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

constexpr GLsizei kSelectionBufferSize = 512;
/// The name under which the landscape and anything else unnamed is drawn: no flyer.
constexpr GLuint kBaseName = kNoFlyer;
constexpr int kNothingPicked = 1 << 30;
/// Side of the square pick region, pixels: the one picking by rays looks at.
constexpr double kPickRegion = kPickSquare;

/// Width over height of the viewport (x0, y0, width, height), as the view's perspective takes it.
double aspectOf(const GLint (&viewport)[4]) {
    return static_cast<double>(viewport[2]) / std::max(viewport[3], 1);
}

/// Widening of the pick region on each side for the candidate test, pixels: points and lines
/// are drawn a pixel wide.
constexpr double kPixelMargin = 2.0;

}  // namespace

std::vector<bool> pickCandidates(const FrameRecord& record, const FrameDrawer& drawer,
                                 const FlockLook& look, const CameraTransform& applyCamera, int x,
                                 int y) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The selection pass's own perspective, whatever the projection matrix holds now.
    GLdouble model[16], projection[16];
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    multiplyPerspective(aspectOf(viewport));
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    applyCamera();
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    const PickFrustum frustum(model, projection, viewport, x, viewport[3] - y,
                              kPickRegion + 2.0 * kPixelMargin);

    std::vector<bool> candidates(record.flyers.size(), false);
    for (const FlyerPose& pose : record.flyers) {
        candidates[static_cast<std::size_t>(pose.index)] = frustum.mayMeet(
            pose.position, boundingRadius(drawer.shapeOf(pose.index, look), look.size));
    }
    return candidates;
}

int pickFlyer(Simulation& doc, const PickScene& scene, const CameraTransform& applyCamera, int x,
              int y, PickMethod method) {
    GlSceneRenderer& renderer = scene.renderer;
    // The picking pass draws each flyer's rule, as every frame does, and moves nobody.
    doc.pickPass(scene.record);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double windowY = viewport[3] - y;

    std::vector<bool> candidates;
    if (method == PickMethod::BoundingSpheres) {
        candidates = pickCandidates(scene.record, scene.drawer, scene.look, applyCamera, x, y);
        renderer.setPickFilter([&candidates](int name) {
            return name >= 0 && static_cast<std::size_t>(name) < candidates.size() &&
                   candidates[static_cast<std::size_t>(name)];
        });
    }

    GLuint buffer[kSelectionBufferSize];
    glSelectBuffer(kSelectionBufferSize, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(kBaseName);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, windowY, kPickRegion, kPickRegion, viewport);
    multiplyPerspective(aspectOf(viewport));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    applyCamera();
    placeLights();
    scene.drawer.draw(scene.record, scene.look);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    const GLint hits = glRenderMode(GL_RENDER);
    glLoadIdentity();
    renderer.setPickFilter({});

    int result = kNothingPicked;
    if (hits < 0) {
        return result;  // the buffer overflowed
    }
    double best = 2.0;
    GLsizei at = 0;
    for (GLint hit = 0; hit < hits && at + 3 <= kSelectionBufferSize; ++hit) {
        const GLuint names = buffer[at];
        const double depth = buffer[at + 1] / 2147483648.0;
        if (names > 0 && at + 3 < kSelectionBufferSize && depth < best) {
            result = static_cast<int>(buffer[at + 3]);
            best = depth;
        }
        at += 3 + static_cast<GLsizei>(names);
    }
    return result;
}

}  // namespace volarium
