#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <optional>
#include <utility>

#include "gfx/flock_look.h"
#include "gfx/frame_drawing.h"
#include "gfx/gl_scene_renderer.h"
#include "gfx/gl_view.h"
#include "gfx/picking.h"
#include "gl/gl_test.h"
#include "sim/flyer.h"
#include "sim/simulation.h"

namespace volarium::test {

/// A document drawn through OpenGL as the view draws it, seen from a fixed camera: in front of
/// the origin at (0, 0, 1000) looking down -z, y up. The lists go before the context does.
class ViewScene : public GlTest {
protected:
    ManualTickSource ticks{1'000'000};
    GlSceneRenderer renderer;
    FrameDrawer drawer{renderer};
    FrameRecord record;
    FlockLook look;
    std::optional<Simulation> doc;
    CameraTransform camera = [] { gluLookAt(0, 0, 1000, 0, 0, 0, 0, 1, 0); };

    void SetUp() override {
        GlTest::SetUp();
        setProjection(kWidth, kHeight);
        setupLighting();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glClearColor(0.1f, 0.7f, 1.0f, 0.0f);
        doc.emplace(ticks);
        doc->setSeedSource([] { return 7u; });  // the same landscape on every run
        doc->switches().cohesionOn = doc->switches().alignmentOn = false;
        doc->switches().separationOn = false;
    }
    void TearDown() override {
        drawer.release();
        doc.reset();
        GlTest::TearDown();
    }

    /// The view's frame: the document advances a frame and its record is drawn in the look.
    void drawViewFrame() { drawFrame(*doc, record, drawer, look, camera); }
    /// The flyer under window pixel (x, y), y downwards, as the view picks it.
    int pick(int x, int y, PickMethod method = PickMethod::BoundingSpheres) {
        return pickFlyer(*doc, {renderer, drawer, record, look}, camera, x, y, method);
    }

    /// One flyer drawn alone where it stands, as a picking pass draws it (no label, nothing
    /// moved); its meshes are built in the look if it has none.
    void drawStill(const Flyer& f) {
        FrameRecord one;
        one.begin(false);
        one.flyers.push_back(f.pose());
        drawer.draw(one, look);
    }

    /// A still flyer at (x, y, z), nose along +x; the look takes the shape and size, which the
    /// flyer's meshes take when it is first drawn.
    Flyer& place(float x, float y, float z, MeshType type = MeshType::SmallBird,
                 float size = 70.0f) {
        look.meshType = type;
        look.size = size;
        Flyer& f = doc->appendFlyer();
        f.setPosition(x, y, z);
        f.setMotion(0, 90, 0);
        f.setRequested(0, 90, 0);
        f.setDirection({1, 0, 0});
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
