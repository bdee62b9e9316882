#include "gfx/picking.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gfx/gl_scene_renderer.h"
#include "gfx/mesh_table.h"
#include "sim/flyer.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

constexpr GLsizei kSelectionBufferSize = 512;
/// The name under which the landscape and anything else unnamed is drawn: no flyer.
constexpr GLuint kBaseName = kNoFlyer;
constexpr int kNothingPicked = 1 << 30;

/// Farthest reach of a flyer's drawn shape from its origin, world units per unit of scale:
/// wings turn about the origin, so one sphere holds every pose.
double shapeRadius(MeshType type) {
    const auto reach = [](FlyerPart part) {
        const MeshTable& t = meshTable(part, NormalSet::Flat);
        double r = 0.0;
        for (const Point3& v : t.vertices) {
            r = std::max(r, static_cast<double>(v.length()));
        }
        return r * t.compileFactor;
    };
    static const std::array<double, 3> radii = {
        reach(FlyerPart::Tetrahedron), reach(FlyerPart::SmallBird),
        std::max({reach(FlyerPart::AnimatedBody), reach(FlyerPart::AnimatedFirstWing),
                  reach(FlyerPart::AnimatedSecondWing)})};
    return radii[static_cast<std::size_t>(type)];
}

/// The flyers that may cover pixel (x, y): those whose bounding sphere, projected, comes within
/// a couple of pixels of it (points and lines are a pixel wide). A sphere reaching behind the
/// near plane is always a candidate. Uses the current render-pass matrices.
std::vector<bool> candidatesAt(const Simulation& doc, double x, double y) {
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Pixels per world unit at unit eye distance: the projection's vertical scale.
    const double focal = projection[5] * viewport[3] / 2.0;
    constexpr double kPixelMargin = 2.0;

    std::vector<bool> candidates(static_cast<std::size_t>(doc.flyerCount()), false);
    for (int i = 0; i < doc.flyerCount(); ++i) {
        const Flyer& f = doc.flyer(i);
        const Point3& p = f.position();
        const double radius = shapeRadius(f.meshType()) * std::fabs(f.scale().x) * 1.01 + 0.01;
        // Depth in front of the eye: minus the eye-space z.
        const double depth = -(model[2] * p.x + model[6] * p.y + model[10] * p.z + model[14]);
        if (depth - radius <= kNearPlane) {
            candidates[static_cast<std::size_t>(i)] = depth + radius >= kNearPlane;
            continue;
        }
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(p.x, p.y, p.z, model, projection, viewport, &wx, &wy, &wz);
        // The sphere's projection lies within this many pixels of its centre's.
        const double reach = focal * radius / (depth - radius) + kPixelMargin;
        const double dx = wx - x, dy = wy - y;
        candidates[static_cast<std::size_t>(i)] = dx * dx + dy * dy <= reach * reach;
    }
    return candidates;
}

}  // namespace

int pickFlyer(Simulation& doc, GlSceneRenderer& renderer, const CameraTransform& applyCamera, int x,
              int y, PickMethod method) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double aspect = static_cast<double>(viewport[2]) / std::max(viewport[3], 1);
    const double windowY = viewport[3] - y;

    std::vector<bool> candidates;
    if (method == PickMethod::BoundingSpheres) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        applyCamera();
        candidates = candidatesAt(doc, x, windowY);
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
    gluPickMatrix(x, windowY, 1.0, 1.0, viewport);
    multiplyPerspective(aspect);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    applyCamera();
    placeLights();
    doc.drawScene();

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
