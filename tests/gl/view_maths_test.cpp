// The view's matrices worked out on the CPU against what the fixed-function calls leave on
// OpenGL's matrix stacks, and the flyers' and labels' model matrices against the drawing's own
// sequence of calls and against where drawObject and drawLabel put a list's points.

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/tick_source.h"
#include "camera/camera.h"
#include "gfx/camera_transform.h"
#include "gfx/flyer_transform.h"
#include "gfx/gl_scene_renderer.h"
#include "gfx/gl_view.h"
#include "gfx/mat4.h"
#include "gfx/number_label.h"
#include "gfx/object_drawing.h"
#include "gfx/view_projection.h"
#include "gl/gl_test.h"

namespace volarium::test {
namespace {

// Holds the matrices worked out on the CPU to what OpenGL's fixed-function calls produce. Most
// tests run a sequence of calls on the modelview stack from the identity, read the result back and
// compare it element by element with the CPU matrix, within a tolerance scaled to each column; the
// viewport test reads the projection stack instead. The feedback fixture checks the drawing
// itself: it runs drawObject and drawLabel under an orthographic box, turns the returned window
// coordinates back into world points and compares them with the points the model matrix gives.
Mat4 readMatrix(GLenum which) {
    Mat4 m;
    // OpenGL writes sixteen floats column by column, so Mat4 has to store its elements in that
    // order for at(row, col) to name the right one.
    glGetFloatv(which, m.m.data());
    return m;
}

/// The matrix the calls leave on the modelview stack, from the identity.
Mat4 modelviewAfter(const std::function<void()>& calls) {
    // The mode is set each time because earlier calls may have left another stack current. The
    // result stays on the stack afterwards; the next use starts again from the identity.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Projection calls run here too: gluPerspective multiplies whichever stack is current, so its
    // matrix can be read back like any other.
    calls();
    return readMatrix(GL_MODELVIEW_MATRIX);
}

/// The elements of `actual` farther from `expected`'s than single-precision rounding allows,
/// each as (row, column): actual vs expected; empty when there are none. Each column is held to
/// its own magnitude, as a translation's rounding grows with it.
std::string differences(const Mat4& actual, const Mat4& expected) {
    // Relative to the largest element of the column: a translation column whose largest element is
    // 700 may be off by 0.0028, while a rotation column of the same matrix is held to 0.000004.
    constexpr double kTolerance = 4e-6;
    std::ostringstream out;
    for (int col = 0; col < 4; ++col) {
        // Starting at 1 keeps the allowance from shrinking towards nothing in a column of tiny
        // elements.
        double magnitude = 1.0;
        for (int row = 0; row < 4; ++row) {
            magnitude = std::max(magnitude, std::fabs(double{expected.at(row, col)}));
        }
        for (int row = 0; row < 4; ++row) {
            if (std::fabs(double{actual.at(row, col)} - expected.at(row, col)) >
                kTolerance * magnitude) {
                out << " (" << row << ", " << col << "): " << actual.at(row, col) << " vs "
                    << expected.at(row, col);
            }
        }
    }
    // Returning text instead of a bool lets a failed comparison with "" print the very elements
    // that differ.
    return out.str();
}

class ViewMaths : public GlTest {
protected:
    ManualTickSource ticks{1'000'000};
    GlSceneRenderer renderer;
};

// Each case pairs a call with the CPU function meant to build the same matrix. The awkward inputs
// are those where the call does work of its own: glRotatef normalises its axis, and gluLookAt
// accepts an up vector that is not square to the line of sight.
TEST_F(ViewMaths, EachMatrixIsTheOneItsFixedFunctionCallMultipliesBy) {
    struct Case {
        const char* what;
        std::function<void()> calls;
        Mat4 matrix;
    };
    const Case cases[] = {
        {"translation", [] { glTranslatef(1.5f, -2.0f, 300.0f); },
         translation({1.5f, -2.0f, 300.0f})},
        {"scaling with a mirror", [] { glScalef(2.0f, 0.5f, -3.0f); },
         scaling({2.0f, 0.5f, -3.0f})},
        {"rotation about z", [] { glRotatef(30.0f, 0, 0, 1); }, rotation(30.0f, {0, 0, 1})},
        {"rotation about -z", [] { glRotatef(90.0f, 0, 0, -1); }, rotation(90.0f, {0, 0, -1})},
        {"rotation about x, backwards", [] { glRotatef(-75.0f, 1, 0, 0); },
         rotation(-75.0f, {1, 0, 0})},
        {"rotation about y past a half turn", [] { glRotatef(200.0f, 0, 1, 0); },
         rotation(200.0f, {0, 1, 0})},
        {"rotation about a diagonal", [] { glRotatef(45.0f, 1, 1, 0); },
         rotation(45.0f, {1, 1, 0})},
        {"rotation about an axis not of unit length", [] { glRotatef(123.0f, 0.3f, -2, 5); },
         rotation(123.0f, {0.3f, -2, 5})},
        {"rotation past a whole turn", [] { glRotatef(373.0f, 1, 0, 1); },
         rotation(373.0f, {1, 0, 1})},
        {"a hair of a rotation", [] { glRotatef(-0.001f, 0, 1, 0); }, rotation(-0.001f, {0, 1, 0})},
        {"no rotation", [] { glRotatef(0.0f, 1, 2, 3); }, rotation(0.0f, {1, 2, 3})},
        {"the view's perspective", [] { gluPerspective(45.0, 4.0 / 3.0, 10.0, 5000.0); },
         perspective(45.0, 4.0 / 3.0, 10.0, 5000.0)},
        {"a wide, square perspective", [] { gluPerspective(90.0, 1.0, 1.0, 100.0); },
         perspective(90.0, 1.0, 1.0, 100.0)},
        {"a narrow, tall perspective", [] { gluPerspective(10.0, 0.25, 0.5, 1e5); },
         perspective(10.0, 0.25, 0.5, 1e5)},
        {"looking down -z", [] { gluLookAt(0, 0, 1000, 0, 0, 0, 0, 1, 0); },
         lookAt({0, 0, 1000}, {0, 0, 0}, {0, 1, 0})},
        {"looking across and down", [] { gluLookAt(300, -200, 50, 10, 20, -400, 0, 1, 0); },
         lookAt({300, -200, 50}, {10, 20, -400}, {0, 1, 0})},
        {"looking straight down, -z up", [] { gluLookAt(0, 500, 0, 0, 0, 0, 0, 0, -1); },
         lookAt({0, 500, 0}, {0, 0, 0}, {0, 0, -1})},
        {"an up not square to the view", [] { gluLookAt(1, 2, 3, 4, -5, 6, 0.2f, 1, 0.1f); },
         lookAt({1, 2, 3}, {4, -5, 6}, {0.2f, 1, 0.1f})},
        {"a product in the stack's order",
         [] {
             // The first call issued is the leftmost factor of the product, so a vertex meets the
             // scaling first and the perspective last.
             gluPerspective(60.0, 16.0 / 9.0, 10.0, 5000.0);
             gluLookAt(100, 400, 1200, 0, 0, 0, 0, 1, 0);
             glTranslatef(-30.0f, 12.0f, 400.0f);
             glRotatef(70.0f, 0.2f, 1, 0.3f);
             glScalef(9.0f, 9.0f, 9.0f);
         },
         perspective(60.0, 16.0 / 9.0, 10.0, 5000.0) *
             lookAt({100, 400, 1200}, {0, 0, 0}, {0, 1, 0}) * translation({-30.0f, 12.0f, 400.0f}) *
             rotation(70.0f, {0.2f, 1, 0.3f}) * scaling({9.0f, 9.0f, 9.0f})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(differences(c.matrix, modelviewAfter(c.calls)), "") << c.what;
    }
}

TEST_F(ViewMaths, TheViewMatrixIsWhatTheCameraPutsOnTheStack) {
    struct Case {
        const char* what;
        Point3 eye;
        Point3 direction;
        float roll;
        // Null means the camera follows nothing and looks along its direction.
        const Point3* followed;
    };
    // The cases hold this point's address and hand it to the camera, so it has to outlive both.
    const Point3 flyer{300.0f, 50.0f, -200.0f};
    const Case cases[] = {
        {"the camera as it starts", {0, 0, 20}, {0, 0, -1}, 0.0f, nullptr},
        {"across the landscape, rolled", {100, -50, 3000}, {0.3f, -0.2f, -1}, 15.0f, nullptr},
        {"looking along +z", {0, 300, -2000}, {0, 0, 1}, 0.0f, nullptr},
        {"straight down: no yaw", {0, 800, 0}, {0, -1, 0}, 0.0f, nullptr},
        {"straight up, rolled", {10, -40, 5}, {0, 3, 0}, -120.0f, nullptr},
        {"following a flyer", {0, 100, 800}, {-0.1f, -0.1f, -1}, 5.0f, &flyer},
        {"following from below and behind", {-200, -300, -100}, {0.5f, 0.6f, 0.2f}, 0.0f, &flyer},
    };
    for (const Case& c : cases) {
        // A new camera for each case, so that nothing followed in one case carries over into the
        // next.
        Camera camera(ticks);
        camera.setPosition(c.eye);
        camera.setDirection(c.direction, c.roll);
        camera.follow(c.followed);
        // The ticks are not advanced between this and currentView() below, so both describe the
        // camera at the same moment.
        const Mat4 fixed = modelviewAfter([&] { applyCamera(camera); });
        EXPECT_EQ(differences(viewMatrix(camera.currentView()), fixed), "") << c.what;
    }
}

TEST_F(ViewMaths, TheViewProjectionIsTheProjectionSetForTheViewport) {
    struct Case {
        int width;
        int height;
    };
    // The last case has no height, which would make the aspect ratio a division by zero; both
    // sides have to treat it alike.
    for (const Case c :
         {Case{800, 600}, Case{1, 1}, Case{1920, 1080}, Case{300, 900}, Case{640, 0}}) {
        setProjection(c.width, c.height);
        EXPECT_EQ(differences(viewProjection(c.width, c.height), readMatrix(GL_PROJECTION_MATRIX)),
                  "")
            << c.width << " x " << c.height;
    }
}

/// Directions a flyer may face: along the axes, straight up and down (no heading), none at
/// all, nearly vertical, and the unnormalised velocities the flock leaves.
const Point3 kDirections[] = {
    {1, 0, 0},           {0, 0, 1},      {0, 0, -1},     {-1, 0, 0},
    {0, 1, 0},           {0, -2, 0},     {0, 0, 0},      {-1e-3f, 0.7f, 1e-4f},
    {0.3f, 0.5f, -0.8f}, {200, -3, 150}, {-40, 25, -90}, {0.01f, -300, 0.02f},
};

TEST_F(ViewMaths, AFlyersBodyAndWingsAreTurnedAsTheDirectionRuleTurnsThem) {
    struct Pose {
        Point3 position;
        Point3 scale;
        float roll;
    };
    // Only the last pose tells the order of scaling and turning apart: an equal scale on all axes
    // gives the same matrix on either side of a rotation, (1, 2, 0.5) does not.
    const Pose poses[] = {
        {{0, 0, 0}, {1, 1, 1}, 0.0f},
        {{120, -40, 700}, {9.5f, 9.5f, 9.5f}, 0.0f},
        {{-300, 200, 50}, {10, 10, 10}, 30.0f},
        {{1, 2, 3}, {1, 2, 0.5f}, -170.0f},
    };
    for (const Point3& direction : kDirections) {
        for (const Pose& p : poses) {
            SceneObject body;
            body.setPosition(p.position);
            body.setDirection(direction, p.roll);
            body.setScale(p.scale);
            std::ostringstream what;
            what << "direction " << direction.x << "," << direction.y << "," << direction.z
                 << ", roll " << p.roll << ", scale " << p.scale.x << "," << p.scale.y << ","
                 << p.scale.z;
            // drawObject's own calls between its push and its list.
            const Mat4 fixed = modelviewAfter([&] {
                // The scale comes before the turn in the calls, so a vertex is turned first and
                // then stretched along the world's axes, not along the body's own.
                glTranslatef(p.position.x, p.position.y, p.position.z);
                glScalef(p.scale.x, p.scale.y, p.scale.z);
                applyDirectionRule(body);
            });
            // flyerTransform works from loose values and objectTransform from the object; holding
            // both to one reference keeps the two from drifting apart.
            EXPECT_EQ(differences(flyerTransform(p.position, direction, p.scale, p.roll), fixed),
                      "")
                << "body, " << what.str();
            EXPECT_EQ(differences(objectTransform(body), fixed), "") << "body, " << what.str();

            for (const float wingRoll : {25.0f, -25.0f, 7.5f}) {
                // An empty list is enough, as only the matrices are compared and nothing is drawn.
                SceneObject wing(&body, DrawList{});
                wing.setDirection({0.0f, 0.0f, 1.0f}, wingRoll);
                // The wing carries the scale itself. The calls below scale once, so the body's
                // scale is not multiplied in on top.
                wing.setScale(p.scale);
                const Mat4 wingFixed = modelviewAfter([&] {
                    glTranslatef(p.position.x, p.position.y, p.position.z);
                    // The wing's own position, zero here, is added after the body's and before any
                    // turn.
                    glTranslatef(0.0f, 0.0f, 0.0f);
                    glScalef(p.scale.x, p.scale.y, p.scale.z);
                    // The rule is given only the wing and reaches the body's heading and roll
                    // through its parent; the wing's own roll comes on top.
                    applyDirectionRule(wing);
                });
                EXPECT_EQ(
                    differences(wingTransform(p.position, direction, p.scale, wingRoll, p.roll),
                                wingFixed),
                    "")
                    << "wing at " << wingRoll << ", " << what.str();
                EXPECT_EQ(differences(objectTransform(wing), wingFixed), "")
                    << "wing at " << wingRoll << ", " << what.str();
            }
        }
    }
}

TEST_F(ViewMaths, ALabelFacesItsTargetPushedTowardsItAndCentred) {
    SceneObject body;
    body.setPosition({-250.0f, 80.0f, 400.0f});
    body.setDirection({0.4f, -0.3f, 0.8f}, 20.0f);  // a label does not turn with its flyer
    // These include a target straight above and one at the origin, which gives no direction to
    // face at all.
    const Point3 targets[] = {{0, 0, 1000}, {300, 2000, -500}, {0, 500, 0},
                              {-1, -1, -1}, {0, 0, 0},         {2500, -10, 3}};
    for (const Point3& at : targets) {
        // The two low bits count through the four combinations: 0 centres neither way, 1 across
        // only, 2 up and down only, 3 both.
        for (int centring = 0; centring < 4; ++centring) {
            const bool centreX = (centring & 1) != 0;
            const bool centreY = (centring & 2) != 0;
            SceneObject target;
            target.setPosition(at);
            NumberLabel label("137", GlyphBox{}, centreX, centreY);
            label.setParent(&body);
            label.setLookAtTarget(&target);
            label.setCameraOffset(70.0f);
            const Mat4 fixed = modelviewAfter([&] {
                glTranslatef(body.position().x, body.position().y, body.position().z);
                glTranslatef(0.0f, 0.0f, 0.0f);
                glScalef(1.0f, 1.0f, 1.0f);
                // The rule sees only the target, not the label's place, so a label faces along the
                // target's position vector wherever its flyer is.
                applyFacingRule(target);
                // Coming after the turn, this moves along the label's own z axis, which is the way
                // it faces.
                glTranslatef(0.0f, 0.0f, label.cameraOffset());
                if (centreX) {
                    // Centring also follows the turn, so the half width is taken off along the
                    // label's row and not along the world's x axis.
                    glTranslatef(-label.width() / 2.0f, 0.0f, 0.0f);
                }
                if (centreY) {
                    glTranslatef(0.0f, -label.height() / 2.0f, 0.0f);
                }
            });
            std::ostringstream what;
            what << "target " << at.x << "," << at.y << "," << at.z << ", centring " << centring;
            EXPECT_EQ(differences(labelTransform(label), fixed), "") << what.str();
            // The second form takes plain values in place of the label and has to give the same
            // matrix.
            EXPECT_EQ(differences(labelTransform(body.position(), at, label.cameraOffset(),
                                                 {label.width(), label.height(), centreX, centreY}),
                                  fixed),
                      "")
                << what.str();
        }
    }
}

/// Draws through drawObject and drawLabel in feedback mode and reads back where a list's points
/// land: the drawing's whole sequence, not a copy of its calls.
class ViewMathsFeedback : public ViewMaths {
protected:
    /// World units across the orthographic box the points are drawn in.
    static constexpr double kHalfWidth = 2000.0;
    static constexpr double kHalfHeight = 1500.0;
    // The box has to hold every point the test draws, as a clipped point leaves no record in the
    // feedback buffer.
    static constexpr double kHalfDepth = 2000.0;
    /// The list's points: the origin and a step along each axis.
    static constexpr float kStep = 50.0f;
    // Four points pin down the whole placement: the origin shows the translation, and each step
    // shows where one axis goes and how far it is stretched.
    static constexpr Point3 kPoints[] = {{0, 0, 0}, {kStep, 0, 0}, {0, kStep, 0}, {0, 0, kStep}};

    void SetUp() override {
        ViewMaths::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Without perspective, window coordinates depend linearly on world ones, so drawnPoints
        // can undo the mapping exactly but for rounding.
        glOrtho(-kHalfWidth, kHalfWidth, -kHalfHeight, kHalfHeight, -kHalfDepth, kHalfDepth);
        // The drawing multiplies onto the current matrix, so the modelview stack has to be current
        // and hold the identity for the points to come out in world units.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // The list sets no colours, since GL_3D feedback returns positions alone.
    DrawList pointList() {
        const GLuint id = glGenLists(1);
        glNewList(id, GL_COMPILE);
        glBegin(GL_POINTS);
        for (const Point3& p : kPoints) {
            glVertex3f(p.x, p.y, p.z);
        }
        glEnd();
        glEndList();
        return DrawList(renderer, id);
    }

    /// The world points the drawing's calls put the list's points at.
    std::vector<Point3> drawnPoints(const std::function<void()>& draw) {
        // Four points take 16 values, a token and three coordinates each, so there is ample room.
        std::vector<GLfloat> buffer(256);
        // The buffer has to be given before feedback mode is entered.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // Switching back returns how many values were written, or a negative number if the buffer
        // overflowed; the loop then runs no times and misplaced() reports 0 points.
        const GLint count = glRenderMode(GL_RENDER);
        std::vector<Point3> points;
        for (GLint at = 0; at + 3 < count; at += 4) {
            EXPECT_EQ(static_cast<GLint>(buffer[static_cast<std::size_t>(at)]), GL_POINT_TOKEN);
            const auto window = [&](int k) {
                return double{buffer[static_cast<std::size_t>(at + k)]};
            };
            // Undoes the viewport and then the box. A window x three quarters across gives 0.75 *
            // 2 - 1 = 0.5, or 1000 units. Depth runs the other way, 0 being nearest: a point at z
            // = 900 has depth 0.275, and (1 - 0.55) * 2000 is 900 again.
            points.push_back({static_cast<float>((window(1) / kWidth * 2.0 - 1.0) * kHalfWidth),
                              static_cast<float>((window(2) / kHeight * 2.0 - 1.0) * kHalfHeight),
                              static_cast<float>((1.0 - 2.0 * window(3)) * kHalfDepth)});
        }
        return points;
    }

    /// Empty when the drawn points are where `m` puts the list's, to the feedback's rounding.
    static std::string misplaced(const std::vector<Point3>& drawn, const Mat4& m) {
        // Checked first, because with a point missing the rest would be compared with the wrong
        // partners.
        if (drawn.size() != std::size(kPoints)) {
            return "drew " + std::to_string(drawn.size()) + " points";
        }
        std::ostringstream out;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Point3 expected = m.transformPoint(kPoints[i]);
            // The limit is a distance in world units, one part in 200,000 of the box's width of
            // 4000.
            if (drawn[i].distanceTo(expected) > 0.02f) {
                out << " point " << i << " at " << drawn[i].x << "," << drawn[i].y << ","
                    << drawn[i].z << " not " << expected.x << "," << expected.y << ","
                    << expected.z;
            }
        }
        return out.str();
    }
};

TEST_F(ViewMathsFeedback, ObjectsAndLabelsAreDrawnWhereTheirModelMatricesPutThem) {
    SceneObject body;
    body.setDisplayList(pointList());
    // The body is the parent of the wing and of both labels, so moving it in the loop moves them
    // all.
    SceneObject wing(&body, pointList());
    SceneObject target;
    target.setPosition({300.0f, 800.0f, 1500.0f});
    NumberLabel facing("42", GlyphBox{}, true, true);
    facing.setDisplayList(pointList());
    facing.setParent(&body);
    facing.setLookAtTarget(&target);
    facing.setCameraOffset(70.0f);
    NumberLabel turned("7", GlyphBox{}, true, false);  // no target: the direction rule
    turned.setDisplayList(pointList());
    turned.setParent(&body);
    turned.setPosition({0.0f, 40.0f, 0.0f});
    turned.setDirection({1.0f, 1.0f, 0.0f}, 10.0f);

    const Point3 positions[] = {{0, 0, 0}, {-600, 300, 900}, {450, -700, -1200}};
    for (const Point3& position : positions) {
        for (const Point3& direction : kDirections) {
            body.setPosition(position);
            body.setDirection(direction, 35.0f);
            // Unequal factors make a swapped order of scaling and turning show up as misplaced
            // points.
            body.setScale({4.0f, 6.0f, 2.5f});
            wing.setDirection({0.0f, 0.0f, 1.0f}, -20.0f);
            wing.setScale({4.0f, 6.0f, 2.5f});
            std::ostringstream what;
            what << "at " << position.x << "," << position.y << "," << position.z << ", direction "
                 << direction.x << "," << direction.y << "," << direction.z;
            EXPECT_EQ(misplaced(drawnPoints([&] { drawObject(body); }), objectTransform(body)), "")
                << "body " << what.str();
            // The wing is drawn without the body in the same pass, so its placement has to come
            // from the parent link and not from a matrix the body left behind.
            EXPECT_EQ(misplaced(drawnPoints([&] { drawObject(wing); }), objectTransform(wing)), "")
                << "wing " << what.str();
            EXPECT_EQ(misplaced(drawnPoints([&] { drawLabel(facing); }), labelTransform(facing)),
                      "")
                << "facing label " << what.str();
            // This label adds its own 40 up to the body's place and turns by its own direction,
            // and it is centred across only.
            EXPECT_EQ(misplaced(drawnPoints([&] { drawLabel(turned); }), labelTransform(turned)),
                      "")
                << "turned label " << what.str();
        }
    }
}

}  // namespace
}  // namespace volarium::test
