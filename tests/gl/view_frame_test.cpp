#include <GL/gl.h>

#include "gl/view_scene.h"
#include "land/landscape.h"
#include "support/fake_shell.h"

namespace volarium {
namespace {

using test::Rgb;
using test::ViewScene;

using ViewSetup = test::GlTest;
using ViewFrame = ViewScene;

TEST_F(ViewSetup, LightingEnablesEverythingTheSceneNeeds) {
    setupLighting();
    for (const GLenum cap : {GL_COLOR_MATERIAL, GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3,
                             GL_LIGHTING, GL_NORMALIZE, GL_CULL_FACE}) {
        EXPECT_TRUE(glIsEnabled(cap)) << cap;
    }
    GLfloat v[4];
    glGetLightfv(GL_LIGHT1, GL_SPECULAR, v);
    EXPECT_FLOAT_EQ(v[0], 0.5f);
    glGetLightfv(GL_LIGHT2, GL_DIFFUSE, v);
    EXPECT_FLOAT_EQ(v[1], 0.4f);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, v);
    EXPECT_FLOAT_EQ(v[0], 128.0f);
    GLint mode = 0;
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &mode);
    EXPECT_EQ(mode, GL_DIFFUSE);

    // Light positions are given in world coordinates after the camera: a turn of the view by
    // 90 degrees about y turns the first light's (-1, 1, 1) into (1, 1, 1) in eye space.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 0, 1, 0);
    placeLights();
    glGetLightfv(GL_LIGHT0, GL_POSITION, v);
    EXPECT_NEAR(v[0], 1, 1e-5);
    EXPECT_NEAR(v[1], 1, 1e-5);
    EXPECT_NEAR(v[2], 1, 1e-5);
    EXPECT_FLOAT_EQ(v[3], 0);  // directional
}

TEST_F(ViewSetup, AZeroHeightViewTakesAHeightOfOne) {
    setProjection(800, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], 1);
    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    // gluPerspective's x scale is the y scale over the aspect, here 800.
    EXPECT_NEAR(p[0] * 800.0, p[5], 1e-6 * p[5]);  // stored as floats
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
}

TEST_F(ViewFrame, AnEmptySceneIsTheBackground) {
    drawViewFrame();
    const Rgb sky{26, 178, 255};
    for (const auto& [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}}) {
        EXPECT_TRUE(pixel(x, y).near(sky)) << pixel(x, y);
    }
}

TEST_F(ViewFrame, TheFrameDrawsTheLandscapeAndTheFlock) {
    doc->setTargetCount(0);
    doc->setUpScene();
    doc->landscape()->selectStyle(TerrainStyle::Green);
    doc->landscape()->selectShading(ShadingMode::UnlitFlat);
    place(0, 0, 0, MeshType::SmallBird, 200);
    look.colour = {1, 0, 0};
    camera = [] { gluLookAt(0, 2000, 10, 0, 0, 0, 0, 1, 0); };  // from above
    drawViewFrame();
    const auto [fx, fy] = onScreen(0, 0, 0);
    EXPECT_GT(pixel(fx, fy).r, 120) << pixel(fx, fy);
    // Unlit green ground, well inside the terrain's edge.
    EXPECT_TRUE(pixel(150, 120).near(Rgb{0, 191, 0}, 4)) << pixel(150, 120);
}

TEST_F(ViewFrame, TheHoveredFlyerIsDrawnInTheHighlightForThatFrame) {
    look.drawMode = DrawMode::UnlitFlat;  // exact colours, whatever the lights
    Flyer& f = place(0, 0, 0, MeshType::SmallBird, 250);
    f.setDirection({0, 0, -1});  // wings across the screen
    const auto [x, y] = onScreen(0, 0, 0);

    look.hovered = 0;
    drawViewFrame();
    EXPECT_TRUE(pixel(x, y).near(Rgb{255, 156, 74}, 2)) << pixel(x, y);

    look.hovered = -1;
    drawViewFrame();
    EXPECT_TRUE(pixel(x, y).near(Rgb{219, 219, 219}, 2)) << pixel(x, y);
}

}  // namespace
}  // namespace volarium
