#include "gfx/object_drawing.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace volarium {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

/// Heading about y that brings +z over the vector's horizontal part; none when it has none.
void yawTowards(const Point3& v) {
    if (v.x != 0.0f || v.z != 0.0f) {
        glRotated(std::atan2(v.x, v.z) * kDegreesPerRadian, 0.0, 1.0, 0.0);
    }
}

/// Pitch about x that raises +z to the vector's elevation: a positive turn about x tips +z down.
void pitchTowards(const Point3& v) {
    const double horizontal = std::sqrt(double{v.x} * v.x + double{v.z} * v.z);
    glRotated(std::atan2(-double{v.y}, horizontal) * kDegreesPerRadian, 1.0, 0.0, 0.0);
}

void rollBy(float degrees) {
    glRotatef(-degrees, 0.0f, 0.0f, 1.0f);
}

void translateBy(const Point3& p) {
    glTranslatef(p.x, p.y, p.z);
}

/// To the object's place: the parent's position (not its turn), its own, then its scale.
void placeAt(const SceneObject& object) {
    if (object.hasParent()) {
        translateBy(object.parent()->position());
    }
    translateBy(object.position());
    glScalef(object.scale().x, object.scale().y, object.scale().z);
}

}  // namespace

void applyDirectionRule(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    if (parent != nullptr) {
        yawTowards(parent->direction());
    }
    yawTowards(object.direction());
    if (parent != nullptr) {
        pitchTowards(parent->direction());
    }
    pitchTowards(object.direction());
    if (parent != nullptr) {
        rollBy(parent->roll());
    }
    rollBy(object.roll());
}

void applyFacingRule(const SceneObject& target) {
    Point3 v = target.position();
    v.normalise();
    yawTowards(v);
    pitchTowards(v);
}

void drawObject(const SceneObject& object) {
    if (object.displayList() == 0) {
        return;
    }
    glPushMatrix();
    const ColourRGBA& c = object.colour();
    glColor4f(c.r, c.g, c.b, c.a);
    placeAt(object);
    if (object.lookAtTarget() != nullptr) {
        applyFacingRule(*object.lookAtTarget());
    } else {
        applyDirectionRule(object);
    }
    glCallList(object.displayList());
    glPopMatrix();
}

void drawLabel(const NumberLabel& label) {
    if (label.displayList() == 0) {
        return;
    }
    glPushMatrix();
    glColor3f(label.colour().r, label.colour().g, label.colour().b);
    placeAt(label);
    if (label.lookAtTarget() != nullptr) {
        applyFacingRule(*label.lookAtTarget());
        glTranslatef(0.0f, 0.0f, label.cameraOffset());
    } else {
        applyDirectionRule(label);
    }
    if (label.centreX()) {
        glTranslatef(-label.width() / 2.0f, 0.0f, 0.0f);
    }
    if (label.centreY()) {
        glTranslatef(0.0f, -label.height() / 2.0f, 0.0f);
    }
    glCallList(label.displayList());
    glPopMatrix();
}

}  // namespace volarium
