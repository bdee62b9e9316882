#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <optional>
#include <utility>

#include "gfx/gl_scene_renderer.h"
#include "gfx/gl_view.h"
#include "gl/gl_test.h"
#include "sim/flyer.h"
#include "sim/simulation.h"

namespace volarium::test {

/// A document drawing through OpenGL, seen from a fixed camera: in front of the origin at
/// (0, 0, 1000) looking down -z, y up. The document goes before the context does.
class ViewScene : public GlTest {
protected:
    ManualTickSource ticks{1'000'000};
    GlSceneRenderer renderer;
    std::optional<Simulation> doc;
    CameraTransform camera = [] { gluLookAt(0, 0, 1000, 0, 0, 0, 0, 1, 0); };

    void SetUp() override {
        GlTest::SetUp();
        setProjection(kWidth, kHeight);
        setupLighting();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glClearColor(0.1f, 0.7f, 1.0f, 0.0f);
        doc.emplace(ticks, renderer);
        doc->setSeedSource([] { return 7u; });  // the same landscape on every run
        doc->switches().cohesionOn = doc->switches().alignmentOn = false;
        doc->switches().separationOn = false;
    }
    void TearDown() override {
        doc.reset();
        GlTest::TearDown();
    }

    /// A still flyer of the given shape and size at (x, y, z), nose along +x.
    Flyer& place(float x, float y, float z, MeshType type = MeshType::SmallBird,
                 float size = 70.0f) {
        doc->setMeshType(type);
        Flyer& f = doc->appendFlyer();
        f.setPosition(x, y, z);
        f.setMotion(0, 90, 0);
        f.setRequested(0, 90, 0);
        f.setDirection({1, 0, 0}, 0);
        f.setSize(size);
        return f;
    }

    /// Window coordinates of a world point, as gluProject gives them (y up from the bottom).
    std::pair<double, double> projected(const Point3& p) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera();
        GLdouble model[16], projection[16], wx, wy, wz;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(p.x, p.y, p.z, model, projection, viewport, &wx, &wy, &wz);
        return {wx, wy};
    }

    /// Where a world point lands on screen, in pixels from the top-left.
    std::pair<int, int> onScreen(float x, float y, float z) {
        const auto [wx, wy] = projected({x, y, z});
        return {static_cast<int>(wx), kHeight - 1 - static_cast<int>(wy)};
    }
};

}  // namespace volarium::test
