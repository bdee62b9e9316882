#include "gfx/landscape_drawing.h"

#include <GL/gl.h>

namespace volarium {

namespace {

void emitCorner(const TerrainTriangle& t, int corner) {
    const ColourRGBA& c = t.colours[corner];
    const Point3& n = t.normals[corner];
    const Point3& p = t.positions[corner];
    glColor4f(c.r, c.g, c.b, c.a);
    glNormal3f(n.x, n.y, n.z);
    glVertex3f(p.x, p.y, p.z);
}

}  // namespace

void drawFilledTriangle(const TerrainTriangle& triangle) {
    drawFilledTriangles(std::span(&triangle, 1));
}

void drawOutlineTriangle(const TerrainTriangle& triangle) {
    drawOutlineTriangles(std::span(&triangle, 1));
}

// One begin/end for a whole run: the same vertices with the same attributes in the same order
// as a begin/end per triangle or per edge, so the same picture, without a few hundred state
// round trips per frame while the sea is drawn immediately.
void drawFilledTriangles(std::span<const TerrainTriangle> triangles) {
    glBegin(GL_TRIANGLES);
    for (const TerrainTriangle& t : triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            emitCorner(t, corner);
        }
    }
    glEnd();
}

void drawOutlineTriangles(std::span<const TerrainTriangle> triangles) {
    glBegin(GL_LINES);
    for (const TerrainTriangle& t : triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            emitCorner(t, corner);
            emitCorner(t, (corner + 1) % 3);
        }
    }
    glEnd();
}

void emitLandscapeGeometry(const Landscape& landscape) {
    for (const WallPiece& piece : landscape.walls()) {
        if (!piece.outline) {
            drawFilledTriangles(piece.triangles);
            continue;
        }
        // Wall outlines stay unlit whatever the shading, unlike the surface's overlay.
        glDisable(GL_LIGHTING);
        drawOutlineTriangles(piece.triangles);
        if (landscape.shading() != ShadingMode::UnlitFlat) {
            glEnable(GL_LIGHTING);
        }
    }
    if (landscape.drawSolid()) {
        drawFilledTriangles(landscape.surfaceTriangles());
    }
    if (landscape.drawWireframe()) {
        drawOutlineTriangles(landscape.outlineTriangles());
    }
}

ListId compileLandscape(const Landscape& landscape) {
    const GLuint id = glGenLists(1);
    if (id == 0) {
        return 0;  // the landscape then draws without a list
    }
    glNewList(id, GL_COMPILE);
    emitLandscapeGeometry(landscape);
    glEndList();
    return id;
}

void drawLandscape(const Landscape& landscape, ListId list, bool immediate) {
    if (landscape.shading() == ShadingMode::UnlitFlat) {
        glDisable(GL_LIGHTING);
    } else {
        glEnable(GL_LIGHTING);
    }
    glShadeModel(GL_SMOOTH);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    if (immediate || list == 0) {
        emitLandscapeGeometry(landscape);
    } else {
        glCallList(list);
    }
    glPopMatrix();
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    glDepthFunc(GL_LESS);
}

}  // namespace volarium
