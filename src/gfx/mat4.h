#pragma once

#include <array>

#include "base/point3.h"

namespace volarium {

/// A 4 x 4 transform in single precision, column-major as OpenGL keeps its matrices: element
/// (row r, column c) is m[c * 4 + r], and the translation is m[12..14]. Computed on the CPU
/// with no graphics library, for drawing with shaders and for picking by rays.
struct Mat4 {
    std::array<float, 16> m{};

    static Mat4 identity();

    /// Element at row `row`, column `col`.
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

    /// This transform after `b`: (a * b) applied to v is a applied to (b applied to v), as
    /// glMultMatrix multiplies the current matrix on the right.
    Mat4 operator*(const Mat4& b) const;
    bool operator==(const Mat4&) const = default;

    /// The point (x, y, z, 1) transformed, its w left out: no perspective divide.
    Point3 transformPoint(const Point3& p) const;
    /// The vector (x, y, z, 0) transformed: the translation left out.
    Point3 transformDirection(const Point3& v) const;
};

/// What glTranslatef(t.x, t.y, t.z) multiplies by.
Mat4 translation(const Point3& t);
/// What glScalef(s.x, s.y, s.z) multiplies by.
Mat4 scaling(const Point3& s);
/// What glRotatef(degrees, axis.x, axis.y, axis.z) multiplies by: counter-clockwise about the
/// axis seen from its tip, the axis normalised first. A zero axis gives the identity.
Mat4 rotation(float degrees, const Point3& axis);
/// What gluPerspective multiplies by: `fovyDegrees` vertically, `aspect` = width / height, depth
/// from zNear to zFar mapped to -1..1. The identity where gluPerspective does nothing (a zero
/// aspect, an empty depth range or no field of view).
Mat4 perspective(double fovyDegrees, double aspect, double zNear, double zFar);
/// What gluLookAt multiplies by: the eye at `eye` looking towards `centre`, `up` upwards on
/// screen.
Mat4 lookAt(const Point3& eye, const Point3& centre, const Point3& up);
/// Sets `out` to the inverse of `a` and returns true; false, leaving `out` alone, when `a` has
/// no inverse.
bool invert(const Mat4& a, Mat4& out);

}  // namespace volarium
