#pragma once

#include <cmath>

namespace volarium {

/// A position, relative vector, velocity, direction or RGB colour in single precision.
struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Point3() = default;
    constexpr Point3(float px, float py, float pz) : x(px), y(py), z(pz) {}

    void zero() { x = y = z = 0.0f; }
    void set(float px, float py, float pz) { x = px, y = py, z = pz; }
    void add(float dx, float dy, float dz) { x += dx, y += dy, z += dz; }
    Point3 difference(float px, float py, float pz) const { return {x - px, y - py, z - pz}; }
    /// Double-precision intermediate, single-precision result.
    float length() const {
        const double dx = x, dy = y, dz = z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    float distanceTo(float px, float py, float pz) const;
    float distanceTo(const Point3& p) const { return distanceTo(p.x, p.y, p.z); }
    /// Scales to unit length; a zero-length vector is left as it is.
    void normalise();
    /// Sets this vector to a x b.
    void cross(const Point3& a, const Point3& b);

    Point3 operator+(const Point3& p) const { return {x + p.x, y + p.y, z + p.z}; }
    Point3 operator-(const Point3& p) const { return {x - p.x, y - p.y, z - p.z}; }
    Point3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Point3&) const = default;
};

}  // namespace volarium
