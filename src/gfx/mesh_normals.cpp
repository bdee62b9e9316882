#include "gfx/mesh_normals.h"

#include <cmath>
#include <numbers>

namespace volarium {

namespace {

// Only bit-identical normals are merged: the counts the shapes are known by depend on it, and a
// tolerance would merge the slightly different normals of nearly coplanar faces.
class NormalPool {
public:
    explicit NormalPool(std::vector<Point3>& normals) : normals_(normals) {}

    std::uint16_t indexOf(const Point3& n) {
        for (std::size_t i = 0; i < normals_.size(); ++i) {
            if (normals_[i] == n) {
                return static_cast<std::uint16_t>(i);
            }
        }
        normals_.push_back(n);
        return static_cast<std::uint16_t>(normals_.size() - 1);
    }

private:
    std::vector<Point3>& normals_;
};

std::vector<Point3> perFaceNormals(std::span<const Point3> vertices,
                                   std::span<const MeshCorners> faces) {
    std::vector<Point3> result;
    result.reserve(faces.size());
    for (const MeshCorners& f : faces) {
        result.push_back(faceNormal(vertices[f[0]], vertices[f[1]], vertices[f[2]]));
    }
    return result;
}

double dot(const Point3& a, const Point3& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}

}  // namespace

Point3 faceNormal(const Point3& a, const Point3& b, const Point3& c) {
    Point3 n;
    n.cross(b - a, c - a);
    n.normalise();
    return n;
}

MeshNormals flatNormals(std::span<const Point3> vertices, std::span<const MeshCorners> faces) {
    MeshNormals set;
    NormalPool pool(set.normals);
    for (const Point3& n : perFaceNormals(vertices, faces)) {
        const std::uint16_t index = pool.indexOf(n);
        set.corners.push_back({index, index, index});
    }
    return set;
}

MeshNormals smoothNormals(std::span<const Point3> vertices, std::span<const MeshCorners> faces,
                          double angleDegrees) {
    const std::vector<Point3> flat = perFaceNormals(vertices, faces);
    const double minCosine = std::cos(angleDegrees * std::numbers::pi / 180.0);

    // The faces around each vertex, in face order, so every corner sums in the same order.
    std::vector<std::vector<std::size_t>> facesAt(vertices.size());
    for (std::size_t f = 0; f < faces.size(); ++f) {
        for (std::uint16_t v : faces[f]) {
            facesAt[v].push_back(f);
        }
    }

    MeshNormals set;
    NormalPool pool(set.normals);
    for (std::size_t f = 0; f < faces.size(); ++f) {
        std::array<std::uint16_t, 3> corner{};
        for (std::size_t k = 0; k < 3; ++k) {
            Point3 sum;
            std::size_t previous = faces.size();
            for (std::size_t other : facesAt[faces[f][k]]) {
                // A face that names the vertex twice still counts once.
                if (other == previous) {
                    continue;
                }
                previous = other;
                if (dot(flat[f], flat[other]) >= minCosine) {
                    sum = sum + flat[other];
                }
            }
            sum.normalise();
            corner[k] = pool.indexOf(sum);
        }
        set.corners.push_back(corner);
    }
    return set;
}

}  // namespace volarium
