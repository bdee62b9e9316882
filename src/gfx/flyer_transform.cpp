#include "gfx/flyer_transform.h"

#include <cmath>
#include <numbers>

#include "sim/frame_record.h"

namespace volarium {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

struct Vec {
    double x = 0.0, y = 0.0, z = 0.0;
};

Vec operator*(double k, const Vec& v) {
    return {k * v.x, k * v.y, k * v.z};
}

Vec operator+(const Vec& a, const Vec& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

/// The cosines and sines of the turns that bring +z along a direction: the heading about y
/// (atan2(x, z)) and the pitch about x (atan2(-y, horizontal)), read off its components.
struct Heading {
    double cosYaw = 1.0, sinYaw = 0.0;
    double cosPitch = 1.0, sinPitch = 0.0;
};

Heading headingOf(const Point3& v) {
    const double x = v.x, y = v.y, z = v.z;
    const double horizontal = std::sqrt(x * x + z * z);
    const double length = std::sqrt(x * x + y * y + z * z);
    Heading h;
    // No heading without a horizontal part: the drawing skips the turn then.
    if (v.x != 0.0f || v.z != 0.0f) {
        h.cosYaw = z / horizontal;
        h.sinYaw = x / horizontal;
    }
    if (length > 0.0) {
        h.cosPitch = horizontal / length;
        h.sinPitch = -y / length;
    }
    return h;
}

/// The columns of the turn about y, then about x: the images of the model's x, y and z axes.
struct Basis {
    Vec x, y, z;
};

Basis basisOf(const Heading& h) {
    return {{h.cosYaw, 0.0, -h.sinYaw},
            {h.sinYaw * h.sinPitch, h.cosPitch, h.cosYaw * h.sinPitch},
            {h.sinYaw * h.cosPitch, -h.sinPitch, h.cosYaw * h.cosPitch}};
}

/// The basis turned about its own z by the angle whose cosine and sine are given.
Basis turnedAboutZ(const Basis& b, double c, double s) {
    return {c * b.x + s * b.y, (-s) * b.x + c * b.y, b.z};
}

/// The basis turned further by `degrees` about its own z: the drawing's roll turns by minus the
/// roll about the nose.
Basis rolled(const Basis& b, double degrees) {
    if (degrees == 0.0) {
        return b;
    }
    const double radians = -degrees * kRadiansPerDegree;
    return turnedAboutZ(b, std::cos(radians), std::sin(radians));
}

/// Translation to `at`, then scaling per world axis, then the turn whose columns are `b`.
Mat4 placed(const Vec& at, const Point3& scale, const Basis& b) {
    Mat4 m;
    const Vec* columns[3] = {&b.x, &b.y, &b.z};
    for (std::size_t c = 0; c < 3; ++c) {
        m.m[c * 4 + 0] = static_cast<float>(scale.x * columns[c]->x);
        m.m[c * 4 + 1] = static_cast<float>(scale.y * columns[c]->y);
        m.m[c * 4 + 2] = static_cast<float>(scale.z * columns[c]->z);
    }
    m.m[12] = static_cast<float>(at.x);
    m.m[13] = static_cast<float>(at.y);
    m.m[14] = static_cast<float>(at.z);
    m.m[15] = 1.0f;
    return m;
}

Vec widened(const Point3& p) {
    return {p.x, p.y, p.z};
}

}  // namespace

Mat4 facingTurn(const Point3& direction) {
    return placed({}, {1.0f, 1.0f, 1.0f}, basisOf(headingOf(direction)));
}

Mat4 flyerTransform(const Point3& position, const Point3& direction, const Point3& scale,
                    float roll) {
    return placed(widened(position), scale, rolled(basisOf(headingOf(direction)), roll));
}

Mat4 flyerTransform(const Point3& position, const Point3& direction, float scale, float roll) {
    return flyerTransform(position, direction, {scale, scale, scale}, roll);
}

Mat4 wingTransform(const Point3& bodyPosition, const Point3& bodyDirection, const Point3& scale,
                   float wingRoll, float bodyRoll) {
    // The wing faces +z in the body, which turns it by nothing: only the rolls add.
    return placed(widened(bodyPosition), scale,
                  rolled(basisOf(headingOf(bodyDirection)), double{bodyRoll} + wingRoll));
}

FlyerMatrices flyerMatrices(const FlyerPose& pose, float scale, bool wings) {
    const Basis b = basisOf(headingOf(pose.direction));
    const Vec at = widened(pose.position);
    const Point3 s{scale, scale, scale};
    FlyerMatrices m;
    m.body = placed(at, s, b);
    if (wings) {
        // The wings roll by plus and minus the same angle: one cosine, and a sine of either sign.
        const double radians = -double{pose.wingRoll} * kRadiansPerDegree;
        const double c = std::cos(radians);
        const double sine = std::sin(radians);
        m.firstWing = placed(at, s, turnedAboutZ(b, c, sine));
        m.secondWing = placed(at, s, turnedAboutZ(b, c, -sine));
    }
    return m;
}

Mat4 labelTransform(const Point3& at, const Point3& target, float cameraOffset,
                    const LabelPlacement& placement) {
    Point3 facing = target;
    facing.normalise();
    const Basis b = basisOf(headingOf(facing));
    const double dx = placement.centreX ? -placement.width / 2.0 : 0.0;
    const double dy = placement.centreY ? -placement.height / 2.0 : 0.0;
    const Vec origin = widened(at) + dx * b.x + dy * b.y + double{cameraOffset} * b.z;
    return placed(origin, {1.0f, 1.0f, 1.0f}, b);
}

}  // namespace volarium
