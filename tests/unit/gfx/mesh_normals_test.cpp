#include "gfx/mesh_normals.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace volarium {
namespace {

constexpr float kTolerance = 1e-5f;

void expectNear(const Point3& actual, const Point3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST(MeshNormals, FaceNormalFollowsCornerOrder) {
    const Point3 a{0, 0, 0}, b{2, 0, 0}, c{0, 3, 0};
    expectNear(faceNormal(a, b, c), {0, 0, 1});
    expectNear(faceNormal(a, c, b), {0, 0, -1});
}

TEST(MeshNormals, FlatSetKeepsEqualNormalsOnce) {
    // A unit square in the xy plane and a face turned away from it.
    const std::vector<Point3> vertices{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}};
    const std::vector<MeshCorners> faces{{0, 1, 2}, {0, 2, 3}, {0, 4, 1}};
    const MeshNormals set = flatNormals(vertices, faces);
    ASSERT_EQ(set.normals.size(), 2u);
    ASSERT_EQ(set.corners.size(), 3u);
    EXPECT_EQ(set.corners[0], set.corners[1]);
    EXPECT_NE(set.corners[0][0], set.corners[2][0]);
    for (const auto& corners : set.corners) {
        EXPECT_EQ(corners[0], corners[1]);
        EXPECT_EQ(corners[1], corners[2]);
    }
    expectNear(set.normals[set.corners[2][0]], {0, 1, 0});
}

// Two faces hinged along the x axis (vertices 0 and 1), their normals `fold` degrees apart.
struct Fold {
    std::vector<Point3> vertices;
    std::vector<MeshCorners> faces{{0, 1, 2}, {1, 0, 3}};
};

Fold foldAt(double degrees) {
    const double t = degrees * std::numbers::pi / 180.0;
    Fold fold;
    fold.vertices = {{0, 0, 0},
                     {1, 0, 0},
                     {0.5f, 1, 0},
                     {0.5f, static_cast<float>(-std::cos(t)), static_cast<float>(std::sin(t))}};
    return fold;
}

TEST(MeshNormals, SmoothingJoinsFacesWithinThirtyDegrees) {
    struct Case {
        double fold;
        bool joined;
    };
    for (const Case c : {Case{0.0, true}, Case{20.0, true}, Case{29.0, true}, Case{31.0, false},
                         Case{40.0, false}, Case{90.0, false}}) {
        SCOPED_TRACE(c.fold);
        const Fold fold = foldAt(c.fold);
        const MeshNormals smooth = smoothNormals(fold.vertices, fold.faces);
        const MeshNormals flat = flatNormals(fold.vertices, fold.faces);
        ASSERT_EQ(smooth.corners.size(), 2u);

        // The hinge corners of the two faces share one normal exactly when the faces join.
        const auto& first = smooth.corners[0];
        const auto& second = smooth.corners[1];
        EXPECT_EQ(first[0] == second[1], c.joined);
        EXPECT_EQ(first[1] == second[0], c.joined);
        // The corners off the hinge touch only their own face.
        expectNear(smooth.normals[first[2]], flat.normals[flat.corners[0][0]]);
        expectNear(smooth.normals[second[2]], flat.normals[flat.corners[1][0]]);

        if (c.joined) {
            // The bisector of the two faces' normals.
            Point3 expected = flat.normals[flat.corners[0][0]] + flat.normals[flat.corners[1][0]];
            expected.normalise();
            expectNear(smooth.normals[first[0]], expected);
            EXPECT_EQ(smooth.normals.size(), c.fold == 0.0 ? 1u : 3u);
        } else {
            expectNear(smooth.normals[first[0]], flat.normals[flat.corners[0][0]]);
            EXPECT_EQ(smooth.normals.size(), 2u);
        }
    }
}

TEST(MeshNormals, SmoothingLooksOnlyAtTheSameVertexIndex) {
    // The fold at 20 degrees, but the second face uses its own copies of the hinge vertices.
    Fold fold = foldAt(20.0);
    fold.vertices.push_back(fold.vertices[0]);
    fold.vertices.push_back(fold.vertices[1]);
    fold.faces[1] = {5, 4, 3};
    const MeshNormals smooth = smoothNormals(fold.vertices, fold.faces);
    EXPECT_EQ(smooth.normals.size(), 2u);
}

}  // namespace
}  // namespace volarium
