/*
 * Turns flyer mesh tables into OpenGL display lists. The drawing mode picks both the normal set
 * and the primitive, the shared table for the part is fetched, and its faces are replayed into a
 * newly named list. A GL context must be current, and nothing here deletes the list that is
 * returned.
 */
#include "gfx/mesh_lists.h"

namespace volarium {

namespace {

void emitVertex(const MeshTable& table, std::uint16_t index) {
    const Point3& v = table.vertices[index];
    const float f = table.compileFactor;
    glVertex3f(v.x * f, v.y * f, v.z * f);
}

}  // namespace

ListId buildMeshList(const MeshTable& table, GLenum primitive) {
    const GLuint id = glGenLists(1);
    if (id == 0) {
        return 0;  // nothing to compile into; emitting now would draw at the wrong time
    }
    // GL_COMPILE records the vertices without drawing them, so the table is read only during this
    // call.
    glNewList(id, GL_COMPILE);
    glBegin(primitive);
    for (const MeshFace& face : table.faces) {
        if (primitive == GL_LINES) {
            for (int corner = 0; corner < 3; ++corner) {
                emitVertex(table, face.vertices[corner]);
                // The modulo closes the triangle: corner 2 pairs with (2 + 1) % 3 = 0, giving edge
                // c-a.
                emitVertex(table, face.vertices[(corner + 1) % 3]);
            }
            continue;
        }
        for (int corner = 0; corner < 3; ++corner) {
            // The normal goes first because glVertex3f takes whichever normal is current at that
            // moment.
            const Point3& n = table.normals[face.normals[corner]];
            glNormal3f(n.x, n.y, n.z);
            emitVertex(table, face.vertices[corner]);
        }
    }
    glEnd();
    glEndList();
    return id;
}

GLenum meshPrimitive(DrawMode mode) {
    switch (mode) {
        case DrawMode::Points:
            return GL_POINTS;
        case DrawMode::Wireframe:
            return GL_LINES;
        case DrawMode::UnlitFlat:
        case DrawMode::Flat:
        case DrawMode::Gouraud:
            break;
    }
    return GL_TRIANGLES;
}

NormalSet meshNormals(FlyerPart part, DrawMode mode) {
    return mode == DrawMode::Gouraud && part != FlyerPart::Tetrahedron ? NormalSet::Smooth
                                                                       : NormalSet::Flat;
}

ListId compileFlyerPart(FlyerPart part, DrawMode mode) {
    return buildMeshList(meshTable(part, meshNormals(part, mode)), meshPrimitive(mode));
}

}  // namespace volarium
