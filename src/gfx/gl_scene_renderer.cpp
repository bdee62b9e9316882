/*
 * Carries out the scene-drawing interface in fixed-function OpenGL: some calls set GL state
 * directly, the others hand on to free functions of the same namespace. The name last loaded is
 * kept here as well as on GL's name stack, so that drawObject can put it to the pick filter in a
 * selection pass. A caller therefore loads a flyer's name before drawing its objects.
 */
#include "gfx/gl_scene_renderer.h"

#include <GL/gl.h>

#include "gfx/landscape_drawing.h"
#include "gfx/mesh_lists.h"
#include "gfx/object_drawing.h"
#include "gfx/stroke_font.h"

namespace volarium {

bool GlSceneRenderer::isRenderPass() const {
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    return mode == GL_RENDER;
}

void GlSceneRenderer::setLighting(bool on) {
    if (on) {
        glEnable(GL_LIGHTING);
    } else {
        glDisable(GL_LIGHTING);
    }
}

// glLoadName replaces the top of the name stack, so a selection pass must have pushed an entry
// first; in a render pass GL ignores the call, but currentName_ still changes.
void GlSceneRenderer::loadName(int name) {
    currentName_ = name;
    glLoadName(static_cast<GLuint>(name));
}

void GlSceneRenderer::drawObject(const SceneObject& object) {
    // The filter is tested first, so without one GL is not queried for its render mode.
    if (pickFilter_ && !isRenderPass() && !pickFilter_(currentName_)) {
        return;
    }
    // The qualified name is needed: a bare drawObject would find this method and recurse without
    // end.
    volarium::drawObject(object);
}

void GlSceneRenderer::drawLabel(const NumberLabel& label) {
    volarium::drawLabel(label);
}

void GlSceneRenderer::drawLine(const Point3& from, const Point3& to, const Point3& colour) {
    // With lighting on, glColor3f would not give the plain colour; the state found is put back, so
    // an unlit caller stays unlit.
    const bool lit = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    if (lit) {
        glDisable(GL_LIGHTING);
    }
    glBegin(GL_LINES);
    glColor3f(colour.x, colour.y, colour.z);
    glVertex3f(from.x, from.y, from.z);
    glVertex3f(to.x, to.y, to.z);
    glEnd();
    if (lit) {
        glEnable(GL_LIGHTING);
    }
}

ListId GlSceneRenderer::compileFlyerPart(FlyerPart part, DrawMode mode) {
    return volarium::compileFlyerPart(part, mode);
}

ListId GlSceneRenderer::compileLabel(const NumberLabel& label) {
    return makeNumberLabel(label);
}

ListId GlSceneRenderer::compileLandscape(const Landscape& landscape) {
    return volarium::compileLandscape(landscape);
}

void GlSceneRenderer::drawLandscape(const Landscape& landscape, ListId list, bool immediate) {
    volarium::drawLandscape(landscape, list, immediate);
}

void GlSceneRenderer::deleteList(ListId id) {
    if (id != 0) {
        glDeleteLists(id, 1);
    }
}

}  // namespace volarium
