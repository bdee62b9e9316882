/*
 * Builds, multiplies, applies and inverts 4 x 4 matrices stored column after column: element (row,
 * col) is m[col * 4 + row], and a translation sits in m[12] to m[14]. The rotation, perspective
 * and view builders and the inverse work in double and round once through narrowed, while products
 * and transforms stay in single. Vectors are columns, so the right-hand factor of a product acts
 * first.
 */
#include "gfx/mat4.h"

#include <cmath>
#include <numbers>

namespace volarium {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

/// A column-major matrix in double precision, rounded to single once at the end.
using Wide = std::array<double, 16>;

Mat4 narrowed(const Wide& w) {
    Mat4 r;
    for (std::size_t i = 0; i < 16; ++i) {
        r.m[i] = static_cast<float>(w[i]);
    }
    return r;
}

Wide wideIdentity() {
    Wide w{};
    w[0] = w[5] = w[10] = w[15] = 1.0;
    return w;
}

struct Vec {
    double x, y, z;
};

// The order of the arguments sets the sign: x cross y is z, y cross x is -z. Parallel or zero
// inputs give the zero vector.
Vec crossOf(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// Scaled to unit length; a zero vector is left as it is, as GLU leaves it.
Vec normalised(const Vec& v) {
    const double r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return r == 0.0 ? v : Vec{v.x / r, v.y / r, v.z / r};
}

}  // namespace

Mat4 Mat4::identity() {
    Mat4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

// The result applies b first, then this matrix: translation by 5 in x times scaling by 2 takes x =
// 3 to 2 * 3 + 5 = 11. The sums go to a separate matrix, so either factor may be the one later
// assigned to.
Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            // In single precision, as OpenGL multiplies its stack.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += at(row, k) * b.at(k, col);
            }
            r.m[static_cast<std::size_t>(col * 4 + row)] = sum;
        }
    }
    return r;
}

// Takes p with a fourth component of 1, so the translation counts. The bottom row is not used and
// nothing is divided by w, so this suits affine matrices and not a perspective one.
Point3 Mat4::transformPoint(const Point3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Takes v with a fourth component of 0, so m[12] to m[14] have no part. The length is not
// restored: a scaling matrix changes it.
Point3 Mat4::transformDirection(const Point3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 translation(const Point3& t) {
    Mat4 r = Mat4::identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 scaling(const Point3& s) {
    Mat4 r = Mat4::identity();
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Turns counter-clockwise as seen from the axis's tip looking back at the origin. For 90 degrees
// about z, c is 0 and s is 1, so the first column becomes (0, 1, 0) and x goes to y.
Mat4 rotation(float degrees, const Point3& axis) {
    Vec a{axis.x, axis.y, axis.z};
    const double length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    // No direction can be made from a zero axis, and dividing by its length would fill the matrix
    // with NaN.
    if (length == 0.0) {
        return Mat4::identity();
    }
    a = {a.x / length, a.y / length, a.z / length};
    const double radians = degrees * kRadiansPerDegree;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double t = 1.0 - c;
    Wide w = wideIdentity();
    // Column by column: the images of x, y and z.
    w[0] = t * a.x * a.x + c;
    w[1] = t * a.x * a.y + s * a.z;
    w[2] = t * a.x * a.z - s * a.y;
    w[4] = t * a.x * a.y - s * a.z;
    w[5] = t * a.y * a.y + c;
    w[6] = t * a.y * a.z + s * a.x;
    w[8] = t * a.x * a.z + s * a.y;
    w[9] = t * a.y * a.z - s * a.x;
    w[10] = t * a.z * a.z + c;
    return narrowed(w);
}

// Maps the near plane to depth -1 and the far plane to 1 after the divide by w. With near 10 and
// far 5000, w[10] is about -1.004 and w[14] about -20.04: at z = -10 this gives 10.04 - 20.04 =
// -10, over w = 10, which is -1.
Mat4 perspective(double fovyDegrees, double aspect, double zNear, double zFar) {
    const double half = fovyDegrees / 2.0 * kRadiansPerDegree;
    const double depth = zFar - zNear;
    const double sine = std::sin(half);
    // Each of these is a divisor below.
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0) {
        return Mat4::identity();
    }
    const double cotangent = std::cos(half) / sine;
    Wide w{};
    // For 90 degrees the cotangent is 1; an aspect of 2 then halves x, so a frame twice as wide
    // shows twice as much across.
    w[0] = cotangent / aspect;
    w[5] = cotangent;
    w[10] = -(zFar + zNear) / depth;
    // Puts -z into w, which makes distant things smaller; it also leaves w[15] at 0, unlike an
    // affine matrix.
    w[11] = -1.0;
    w[14] = -2.0 * zNear * zFar / depth;
    return narrowed(w);
}

// The viewer ends at the origin looking along -z. If eye equals centre, or up is parallel to the
// line of sight, the cross products are zero and their rows stay zero, so the matrix is singular
// and cannot be inverted.
Mat4 lookAt(const Point3& eye, const Point3& centre, const Point3& up) {
    const Vec forward =
        normalised({double{centre.x} - eye.x, double{centre.y} - eye.y, double{centre.z} - eye.z});
    const Vec side = normalised(crossOf(forward, {up.x, up.y, up.z}));
    // Needs no scaling: side and forward are unit vectors at right angles.
    const Vec trueUp = crossOf(side, forward);
    // Rows side, up and -forward, then the eye moved to the origin.
    const Vec rows[3] = {side, trueUp, {-forward.x, -forward.y, -forward.z}};
    Wide w = wideIdentity();
    for (std::size_t r = 0; r < 3; ++r) {
        w[r] = rows[r].x;
        w[4 + r] = rows[r].y;
        w[8 + r] = rows[r].z;
        // Minus the row's dot product with the eye, which brings the eye to 0 on that axis. An eye
        // at (0, 0, 10) looking at the origin with y up gives w[14] = -10, so the origin lies 10
        // ahead.
        w[12 + r] = -(rows[r].x * eye.x + rows[r].y * eye.y + rows[r].z * eye.z);
    }
    return narrowed(w);
}

// Returns false and leaves out untouched when there is no inverse. The whole result is computed
// before out is written, so out may be m itself.
bool invert(const Mat4& m, Mat4& out) {
    // Read as rows, the stored array is the transpose; the inverse of the transpose is the
    // transpose of the inverse, so writing the result back as rows gives the inverse itself.
    const auto a = [&m](int row, int col) {
        return double{m.m[static_cast<std::size_t>(row * 4 + col)]};
    };
    // Laplace expansion by the 2 x 2 minors of the top two rows and of the bottom two.
    const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Each minor of the top rows is paired with the one of the bottom rows on the other two
    // columns: s0 uses columns 0 and 1, c5 columns 2 and 3.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Compared with exact zero, not a tolerance: scaling by 0.001 has a determinant near 1e-9 and
    // still inverts well. A nearly singular matrix passes too, with very large entries.
    if (det == 0.0 || !std::isfinite(det)) {
        return false;
    }
    const double k = 1.0 / det;
    // The cofactors, transposed, over the determinant. For scaling by (2, 4, 5), s0 is 8 and c5 is
    // 5, so det is 40 and the first entry is 4 * 5 / 40 = 0.5.
    const Wide inverse = {
        (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k,
        (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k,
        (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k,
        (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k,
        (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k,
        (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k,
        (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k,
        (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k,
        (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k,
        (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k,
        (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k,
        (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k,
        (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k,
        (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k,
        (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k,
        (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k,
    };
    out = narrowed(inverse);
    return true;
}

}  // namespace volarium
