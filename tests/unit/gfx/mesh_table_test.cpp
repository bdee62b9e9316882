/*
 * Checks the built-in flyer meshes that meshTable returns for a part and a normal set. Counts,
 * extents and index ranges are compared with expected figures, the silhouette of the animated bird
 * is compared band by band, and the winding and the likeness of the two wings are tested by
 * geometry. Vertices are stored unscaled, so sizes in world units come from multiplying by the
 * table's compileFactor. The flat and smooth tables of a part share vertices and faces and may
 * differ in their normals, which is why most geometric tests read just one of them.
 */
#include "gfx/mesh_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace volarium {
namespace {

struct Range {
    float low;
    float high;
};

// What a part's tables must hold. The counts are of stored entries, while the ranges are in world
// units: the tetrahedron's x from -2 to 2 with a factor of 4 means stored values from -0.5 to 0.5.
struct PartCase {
    const char* name;
    FlyerPart part;
    std::size_t vertices;
    std::size_t faces;
    float factor;
    Range x, y, z;  // after the factor
};

const PartCase kParts[] = {
    {"tetrahedron",
     FlyerPart::Tetrahedron,
     4,
     4,
     4.0f,
     {-2, 2},
     {-1.348f, 1.348f},
     {-1.828f, 1.828f}},
    {"small bird",
     FlyerPart::SmallBird,
     38,
     66,
     8.0f,
     {-4, 4},
     {-0.644f, 0.644f},
     {-2.197f, 2.197f}},
    {"body",
     FlyerPart::AnimatedBody,
     202,
     387,
     0.8f,
     {-0.434f, 0.456f},
     {-0.380f, 0.400f},
     {-3.200f, 2.360f}},
    {"first wing",
     FlyerPart::AnimatedFirstWing,
     166,
     358,
     0.8f,
     {0.258f, 3.201f},
     {0.079f, 0.280f},
     {-0.390f, 0.771f}},
    {"second wing",
     FlyerPart::AnimatedSecondWing,
     166,
     358,
     0.8f,
     {-3.201f, -0.297f},
     {0.078f, 0.276f},
     {-0.385f, 0.760f}},
};

// The axis is passed as a pointer to a Point3 member, so one function serves x, y and z. The range
// starts inside out, so the first vertex sets both ends; an empty table would leave it so and fail
// the comparison.
Range extent(const MeshTable& table, float Point3::*axis) {
    Range r{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const Point3& v : table.vertices) {
        r.low = std::min(r.low, v.*axis * table.compileFactor);
        r.high = std::max(r.high, v.*axis * table.compileFactor);
    }
    return r;
}

void expectRange(const Range& actual, const Range& expected, float tolerance, const char* axis) {
    SCOPED_TRACE(axis);
    EXPECT_NEAR(actual.low, expected.low, tolerance);
    EXPECT_NEAR(actual.high, expected.high, tolerance);
}

TEST(MeshTable, PartsHaveTheirSizesExtentsAndValidIndices) {
    for (const PartCase& c : kParts) {
        SCOPED_TRACE(c.name);
        const MeshTable& flat = meshTable(c.part, NormalSet::Flat);
        const MeshTable& smooth = meshTable(c.part, NormalSet::Smooth);
        EXPECT_EQ(flat.vertices.size(), c.vertices);
        EXPECT_EQ(flat.faces.size(), c.faces);
        EXPECT_FLOAT_EQ(flat.compileFactor, c.factor);
        expectRange(extent(flat, &Point3::x), c.x, 0.005f, "x");
        expectRange(extent(flat, &Point3::y), c.y, 0.005f, "y");
        expectRange(extent(flat, &Point3::z), c.z, 0.005f, "z");

        for (const MeshTable* table : {&flat, &smooth}) {
            // These two stop the test on a mismatch, because the loop below uses the same face
            // index in both tables.
            ASSERT_EQ(table->faces.size(), flat.faces.size());
            ASSERT_EQ(table->vertices, flat.vertices);
            EXPECT_EQ(table->compileFactor, flat.compileFactor);
            for (std::size_t f = 0; f < table->faces.size(); ++f) {
                const MeshFace& face = table->faces[f];
                // Both sets share the faces' vertex indices.
                EXPECT_EQ(face.vertices, flat.faces[f].vertices) << "face " << f;
                for (int k = 0; k < 3; ++k) {
                    // An index equal to the size is already past the end, hence strictly less.
                    EXPECT_LT(face.vertices[k], table->vertices.size()) << "face " << f;
                    EXPECT_LT(face.normals[k], table->normals.size()) << "face " << f;
                }
                // A face that names one vertex twice has no area and so no direction for a normal.
                EXPECT_NE(face.vertices[0], face.vertices[1]) << "face " << f;
                EXPECT_NE(face.vertices[1], face.vertices[2]) << "face " << f;
                EXPECT_NE(face.vertices[2], face.vertices[0]) << "face " << f;
            }
            for (const Point3& n : table->normals) {
                // The tetrahedron's tabled normals carry five decimals.
                EXPECT_NEAR(n.length(), 1.0f, 1e-4f);
            }
        }
    }
}

// Face f has the tabled normal f at all three corners in both sets, so smoothing must leave this
// part alone. The comparison is exact: a normal worked out afresh from the vertices would differ
// in the last digits.
TEST(MeshTable, TetrahedronKeepsItsTabledNormalsForBothSets) {
    const Point3 tabled[] = {{-0.72911f, 0.62215f, 0.28515f},
                             {0.0123f, -0.96413f, 0.26514f},
                             {0.81761f, 0.52633f, 0.2334f},
                             {0.00037f, -0.00206f, -0.99999f}};
    for (NormalSet set : {NormalSet::Flat, NormalSet::Smooth}) {
        const MeshTable& table = meshTable(FlyerPart::Tetrahedron, set);
        ASSERT_EQ(table.faces.size(), 4u);
        for (std::size_t f = 0; f < 4; ++f) {
            for (std::uint16_t n : table.faces[f].normals) {
                EXPECT_EQ(table.normals[n], tabled[f]) << "face " << f;
            }
        }
    }
}

std::size_t normalCount(FlyerPart part, NormalSet set) {
    return meshTable(part, set).normals.size();
}

TEST(MeshTable, SmallBirdNormalCounts) {
    // One normal for each of the 66 faces, so no two faces of the bird share a direction.
    EXPECT_EQ(normalCount(FlyerPart::SmallBird, NormalSet::Flat), 66u);
    // More than the 38 vertices, since a vertex on a sharp edge needs several normals, but fewer
    // than the 198 corners of 66 faces, since corners on smooth parts share one.
    EXPECT_EQ(normalCount(FlyerPart::SmallBird, NormalSet::Smooth), 95u);
}

TEST(MeshTable, AnimatedBirdStartsWithItsFixedRows) {
    struct Rows {
        FlyerPart part;
        Point3 first[3];
    };
    // Stored values, before the factor, compared exactly. They pin the order of the rows as well
    // as their values, because the faces refer to vertices by position.
    const Rows rows[] = {
        {FlyerPart::AnimatedBody,
         {{-0.41602f, 0.0107252f, -3.45855f},
          {-0.542706f, 0.0373668f, -3.85257f},
          {-0.263176f, 0.0373647f, -1.90651f}}},
        {FlyerPart::AnimatedFirstWing,
         {{3.1312f, 0.215268f, 0.212198f},
          {3.08678f, 0.220113f, 0.223139f},
          {3.08503f, 0.209811f, 0.596796f}}},
        {FlyerPart::AnimatedSecondWing,
         {{-3.09731f, 0.20703f, 0.588394f},
          {-3.09895f, 0.217196f, 0.219687f},
          {-3.14273f, 0.212415f, 0.20888f}}},
    };
    for (const Rows& r : rows) {
        const MeshTable& table = meshTable(r.part, NormalSet::Smooth);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(table.vertices[i], r.first[i])
                << "part " << static_cast<int>(r.part) << " vertex " << i;
        }
    }
    const MeshTable& body = meshTable(FlyerPart::AnimatedBody, NormalSet::Flat);
    using Corners = std::array<std::uint16_t, 3>;
    EXPECT_EQ(body.faces[0].vertices, (Corners{2, 1, 0}));
    EXPECT_EQ(body.faces[1].vertices, (Corners{1, 3, 0}));
    EXPECT_EQ(body.faces[2].vertices, (Corners{5, 4, 0}));
}

// Extent of the vertices in one band of the profile, after the factor.
struct Band {
    float from, to;  // along the band axis
    Range a, b;      // across it
};

// Slices the part along one axis and compares the extent of each slice across the other two. The
// sign turns the second wing's negative x positive so that both wings can use one profile: its
// vertex at x -3.09731 becomes 3.09731 x 0.8 = 2.478 and falls in the band from 2.0 to 2.8.
void expectBands(FlyerPart part, float Point3::*along, float Point3::*a, float Point3::*b,
                 float sign, const std::vector<Band>& bands) {
    const MeshTable& table = meshTable(part, NormalSet::Flat);
    for (const Band& band : bands) {
        SCOPED_TRACE(std::to_string(band.from) + " to " + std::to_string(band.to));
        Range ra{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
        // Both start inside out, so a band without a single vertex fails instead of passing
        // unnoticed.
        Range rb = ra;
        for (const Point3& v : table.vertices) {
            const float t = sign * v.*along * table.compileFactor;
            // The band edges are rounded to two decimals, and the margin keeps vertices that lie
            // just beyond them: the first wing runs from 0.258 to 3.201, while its bands run from
            // 0.26 to 3.2. A vertex close to an inner edge counts in both neighbouring bands.
            if (t < band.from - 0.006f || t > band.to + 0.006f) {
                continue;
            }
            ra = {std::min(ra.low, v.*a * table.compileFactor),
                  std::max(ra.high, v.*a * table.compileFactor)};
            rb = {std::min(rb.low, v.*b * table.compileFactor),
                  std::max(rb.high, v.*b * table.compileFactor)};
        }
        // The bands describe the silhouette; a few hundredths either way is the same bird.
        expectRange(ra, band.a, 0.04f, "first across");
        expectRange(rb, band.b, 0.04f, "second across");
    }
}

TEST(MeshTable, AnimatedBirdFollowsItsProfile) {
    expectBands(FlyerPart::AnimatedBody, &Point3::z, &Point3::x, &Point3::y, 1.0f,
                {{-3.2f, -2.8f, {-0.43f, 0.46f}, {0.03f, 0.05f}},
                 {-2.8f, -2.0f, {-0.33f, 0.22f}, {0.00f, 0.07f}},
                 {-2.0f, -1.2f, {-0.21f, 0.19f}, {-0.09f, 0.07f}},
                 {-1.2f, -0.4f, {-0.41f, 0.41f}, {-0.12f, 0.32f}},
                 {-0.4f, 0.4f, {-0.43f, 0.42f}, {-0.38f, 0.40f}},
                 {0.4f, 1.2f, {-0.41f, 0.40f}, {-0.30f, 0.35f}},
                 {1.2f, 2.0f, {-0.26f, 0.26f}, {-0.10f, 0.37f}},
                 {2.0f, 2.36f, {-0.05f, 0.04f}, {-0.12f, -0.01f}}});
    // Across the wing the first range is z and the second is y, in the order the axes are passed
    // below.
    const std::vector<Band> wing{{0.26f, 0.8f, {-0.39f, 0.61f}, {0.11f, 0.22f}},
                                 {0.8f, 1.6f, {-0.14f, 0.77f}, {0.21f, 0.28f}},
                                 {1.6f, 2.0f, {-0.10f, 0.65f}, {0.19f, 0.24f}},
                                 {2.0f, 2.8f, {-0.08f, 0.53f}, {0.16f, 0.21f}},
                                 {2.8f, 3.2f, {-0.28f, 0.12f}, {0.08f, 0.14f}}};
    for (auto [part, sign] : {std::pair{FlyerPart::AnimatedFirstWing, 1.0f},
                              std::pair{FlyerPart::AnimatedSecondWing, -1.0f}}) {
        SCOPED_TRACE(sign);
        expectBands(part, &Point3::x, &Point3::z, &Point3::y, sign, wing);
    }
}

Point3 cross(const Point3& a, const Point3& b) {
    Point3 c;
    c.cross(a, b);
    return c;
}

double dot(const Point3& a, const Point3& b) {
    // Widening one factor makes each product a double, which keeps rounding small when hundreds of
    // faces are summed.
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

TEST(MeshTable, FacesAreWoundOutwards) {
    // The closed parts enclose a positive volume when their faces run counter-clockwise outside.
    for (FlyerPart part : {FlyerPart::Tetrahedron, FlyerPart::SmallBird, FlyerPart::AnimatedBody}) {
        const MeshTable& table = meshTable(part, NormalSet::Flat);
        double volume = 0;
        for (const MeshFace& f : table.faces) {
            const Point3& a = table.vertices[f.vertices[0]];
            // Adds six times the signed volume of the tetrahedron between the face and the origin.
            // Over a closed surface the parts outside cancel, wherever the origin lies. Only the
            // sign is tested, so neither the six nor the compile factor needs to be divided out or
            // applied.
            volume += dot(a, cross(table.vertices[f.vertices[1]], table.vertices[f.vertices[2]]));
        }
        EXPECT_GT(volume, 0.0) << "part " << static_cast<int>(part);
    }
    // The wings are open at the root: their area-weighted face normals point away from the
    // centroid on the whole.
    for (FlyerPart part : {FlyerPart::AnimatedFirstWing, FlyerPart::AnimatedSecondWing}) {
        // For an open surface the volume sum would depend on where the origin lies, so the wings
        // are measured from their own centre.
        const MeshTable& table = meshTable(part, NormalSet::Flat);
        Point3 centre;
        for (const Point3& v : table.vertices) {
            centre = centre + v;
        }
        centre = centre * (1.0f / static_cast<float>(table.vertices.size()));
        double outward = 0;
        for (const MeshFace& f : table.faces) {
            const Point3& a = table.vertices[f.vertices[0]];
            const Point3& b = table.vertices[f.vertices[1]];
            const Point3& c = table.vertices[f.vertices[2]];
            // Left at its full length, which is twice the area of the face, so that large faces
            // count for more than slivers.
            const Point3 n = cross(b - a, c - a);
            const Point3 mid = (a + b + c) * (1.0f / 3.0f) - centre;
            outward += dot(n, mid);
        }
        // Single faces may point towards the centre where the wing curves; it is the sum that must
        // be positive.
        EXPECT_GT(outward, 0.0) << "part " << static_cast<int>(part);
    }
}

// The wings list their vertices in different orders, so each mirrored vertex is matched with the
// nearest one instead of the one at its index. The first wing's first row, mirrored, lies about
// 0.012 from the second wing's third row, or 0.01 in world units. The search runs one way, from
// the first wing to the second, and compares no faces.
TEST(MeshTable, WingsMirrorEachOther) {
    const MeshTable& first = meshTable(FlyerPart::AnimatedFirstWing, NormalSet::Flat);
    const MeshTable& second = meshTable(FlyerPart::AnimatedSecondWing, NormalSet::Flat);
    for (const Point3& v : first.vertices) {
        const Point3 mirrored{-v.x, v.y, v.z};
        float nearest = std::numeric_limits<float>::max();
        for (const Point3& w : second.vertices) {
            nearest = std::min(nearest, w.distanceTo(mirrored));
        }
        // World units; the second wing sits a little further out at the root.
        EXPECT_LT(nearest * first.compileFactor, 0.05f) << v.x << ", " << v.y << ", " << v.z;
    }
}

}  // namespace
}  // namespace volarium
