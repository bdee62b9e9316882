/*
 * Sets up the fixed-function state of the 3-D view and runs its frames. setupView comes first,
 * setProjection follows each change of size, and drawFrame then clears, places the camera and
 * lights, advances the simulation and draws its record. Nothing is kept here between calls: the
 * state lives in the GL context, so all of them must run with the same one current.
 */
#include "gfx/gl_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <initializer_list>

#include "gfx/frame_drawing.h"
#include "sim/simulation.h"

namespace volarium {

void setupLighting() {
    struct Light {
        GLenum id;
        GLfloat ambient[4];
        GLfloat diffuse[4];
        GLfloat specular[4];
    };
    // The zero specular entries matter for light 0, whose default in GL is a white highlight; the
    // other lights default to none.
    static const Light kLights[] = {
        {GL_LIGHT0, {0.2f, 0.2f, 0.2f, 0}, {1.0f, 1.0f, 1.0f, 0}, {0, 0, 0, 0}},
        {GL_LIGHT1, {0.2f, 0.2f, 0.2f, 0}, {0.7f, 0.7f, 0.7f, 0}, {0.5f, 0.5f, 0.5f, 0}},
        {GL_LIGHT2, {0.2f, 0.2f, 0.2f, 0}, {0.4f, 0.4f, 0.4f, 0}, {0, 0, 0, 0}},
        {GL_LIGHT3, {0.2f, 0.2f, 0.2f, 0}, {0.7f, 0.7f, 0.7f, 0}, {0, 0, 0, 0}},
    };
    for (const Light& light : kLights) {
        glLightfv(light.id, GL_AMBIENT, light.ambient);
        glLightfv(light.id, GL_DIFFUSE, light.diffuse);
        glLightfv(light.id, GL_SPECULAR, light.specular);
    }
    static const GLfloat kMaterialAmbient[4] = {0.1f, 0.1f, 0.1f, 0};
    static const GLfloat kMaterialSpecular[4] = {0.5f, 0.5f, 0.5f, 0};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kMaterialAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kMaterialSpecular);
    // 128 is the largest exponent fixed-function GL accepts, giving the tightest highlight.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 128.0f);
    // Chosen before GL_COLOR_MATERIAL is enabled below: GL's default tracks ambient as well as
    // diffuse, so enabling first would overwrite the ambient material with the current colour.
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    for (const GLenum cap :
         {GLenum{GL_COLOR_MATERIAL}, GLenum{GL_LIGHT0}, GLenum{GL_LIGHT1}, GLenum{GL_LIGHT2},
          GLenum{GL_LIGHT3}, GLenum{GL_LIGHTING}, GLenum{GL_NORMALIZE}, GLenum{GL_CULL_FACE}}) {
        glEnable(cap);
    }
}

void setupView() {
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    setupLighting();
}

// A fourth component of 0 makes each position a direction. GL transforms it by the modelview
// matrix at the moment of the call and keeps the result in eye space, so with the camera alone on
// the matrix the lights stay fixed to the world; set before the camera, they would turn with the
// viewer.
void placeLights() {
    static const GLfloat kPositions[4][4] = {
        {-1, 1, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, -1, 0, 0}};
    const GLenum ids[4] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3};
    for (int i = 0; i < 4; ++i) {
        glLightfv(ids[i], GL_POSITION, kPositions[i]);
    }
}

// Multiplies rather than loads, so the caller must first put identity, or another matrix to be
// combined with it, on the stack.
void multiplyPerspective(double aspect) {
    gluPerspective(kFieldOfView, aspect, kNearPlane, kFarPlane);
}

void setProjection(int width, int height) {
    if (height == 0) {
        height = 1;
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The cast comes before the division: 800 x 600 gives 1.333, where whole numbers would give 1.
    multiplyPerspective(static_cast<double>(width) / height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void beginFrame(const CameraTransform& applyCamera) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    applyCamera();
    placeLights();
}

void drawFrame(Simulation& doc, FrameRecord& record, FrameDrawer& drawer, const FlockLook& look,
               const CameraTransform& applyCamera) {
    beginFrame(applyCamera);
    doc.advanceFrame(&record);
    drawer.draw(record, look);
}

}  // namespace volarium
