// The built surface: positions, colours, face normals, Gouraud corners and outline copies.

#include <cmath>

#include "land/terrain_colours.h"
#include "landscape_fixture.h"

namespace volarium {
namespace {

using test::LandscapeFixture;

// Checks the triangles that a build makes from heights and settings. Each of the 11 by 11 cells is
// split along the diagonal from (r, c) to (r+1, c+1) into triangle A, stored first, and triangle
// B. Surface triangles, face normals and outlines share one index, so a position in one list finds
// its partner in the others. The tests set style, structure, shading and heights first and call
// buildGeometry before reading anything, since what they read is the result of the last build.
class TerrainGeometry : public LandscapeFixture {
protected:
    // A cell's two triangles are neighbours in the list: cell (2, 3) is number 2 * 11 + 3 = 25, so
    // its A is 50 and its B is 51.
    const TerrainTriangle& triangleA(int row, int column) const {
        return land.surfaceTriangles()[static_cast<std::size_t>(2 * (row * 11 + column))];
    }
    const TerrainTriangle& triangleB(int row, int column) const {
        return land.surfaceTriangles()[static_cast<std::size_t>(2 * (row * 11 + column) + 1)];
    }
};

void expectNear(const Point3& got, const Point3& want, const char* what) {
    // Beyond 128 neighbouring floats lie more than 0.00001 apart, so for such coordinates this
    // asks for the very same float; for unit normals it leaves room for rounding.
    EXPECT_NEAR(got.x, want.x, 1e-5) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5) << what;
}

void expectColour(const ColourRGBA& got, const ColourRGBA& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-6) << what;
    EXPECT_NEAR(got.g, want.g, 1e-6) << what;
    EXPECT_NEAR(got.b, want.b, 1e-6) << what;
    EXPECT_NEAR(got.a, want.a, 1e-6) << what;
}

TEST_F(TerrainGeometry, CellsSitOnTheGridWithUpwardUnitNormals) {
    land.selectStyle(TerrainStyle::Green);  // all 144 heights random
    land.randomizeHeightmap();
    land.buildGeometry();
    const TerrainTriangle& a = triangleA(2, 3);
    const TerrainTriangle& b = triangleB(2, 3);
    expectNear(a.positions[0], {at(3), yOf(land.height(2, 3)), at(2)}, "A first: (r, c)");
    expectNear(a.positions[1], {at(3), yOf(land.height(3, 3)), at(3)}, "A second: (r+1, c)");
    expectNear(a.positions[2], {at(4), yOf(land.height(3, 4)), at(3)}, "A third: (r+1, c+1)");
    expectNear(b.positions[2], {at(4), yOf(land.height(2, 4)), at(2)}, "B third: (r, c+1)");
    // The corners run anticlockwise seen from above, which is what makes the normals point up;
    // swapping two of them would turn y negative here.
    for (std::size_t i = 0; i < land.faceNormals().size(); ++i) {
        const Point3& n = land.faceNormals()[i];
        ASSERT_GT(n.y, 0.0f) << "triangle " << i;
        ASSERT_NEAR(n.length(), 1.0f, 1e-5) << "triangle " << i;
        expectNear(land.surfaceTriangles()[i].normals[1], n, "flat: every vertex takes the face");
    }
}

TEST_F(TerrainGeometry, GouraudCornersAverageTheTrianglesThatExist) {
    land.selectStyle(TerrainStyle::Green);
    land.randomizeHeightmap();
    land.selectShading(ShadingMode::Gouraud);
    land.buildGeometry();
    const auto& f = land.faceNormals();
    // The expected corner normal: the unit normals of the listed triangles, added with equal
    // weight whatever their area, then brought back to length 1.
    auto sum = [&](std::initializer_list<int> triangles) {
        Point3 n;
        for (int t : triangles) {
            n = n + f[static_cast<std::size_t>(t)];
        }
        n.normalise();
        return n;
    };
    const int last = 2 * 120;  // A of cell (10, 10)
    // Grid corner (0, 0): A and B of cell 0 only; (0, 11): B of cell (0, 10) only; (11, 0):
    // A of cell (10, 0) only; (11, 11): A and B of cell (10, 10).
    expectNear(triangleA(0, 0).normals[0], sum({0, 1}), "corner (0, 0)");
    expectNear(triangleB(0, 10).normals[2], sum({21}), "corner (0, 11)");
    expectNear(triangleA(10, 0).normals[1], sum({220}), "corner (11, 0)");
    expectNear(triangleA(10, 10).normals[2], sum({last, last + 1}), "corner (11, 11)");
    // Edge corner (0, 4): cells (0, 4) A, B and (0, 3) B.
    expectNear(triangleA(0, 4).normals[0], sum({8, 9, 7}), "edge corner (0, 4)");
    // Inner corner (5, 6) gathers six faces and every vertex at it shares the result.
    const auto cell = [](int r, int c) { return 2 * (r * 11 + c); };
    // Of the four cells round the corner, (5, 6) and (4, 5) have their diagonal ending on it and
    // give both triangles. Cells (5, 5) and (4, 6) touch it with one triangle each. The six are
    // 122, 123, 121, 100, 98 and 99.
    const Point3 inner =
        sum({cell(5, 6), cell(5, 6) + 1, cell(5, 5) + 1, cell(4, 6), cell(4, 5), cell(4, 5) + 1});
    expectNear(triangleA(5, 6).normals[0], inner, "A of (5, 6)");
    expectNear(triangleB(5, 5).normals[2], inner, "B of (5, 5)");
    expectNear(triangleA(4, 6).normals[1], inner, "A of (4, 6)");
    expectNear(triangleA(4, 5).normals[2], inner, "A of (4, 5)");
    expectNear(triangleB(4, 5).normals[1], inner, "B of (4, 5)");
}

TEST_F(TerrainGeometry, ColoursFollowTowerThenPierThenStyle) {
    // The sand and sea cases sit in rows 2 and 3, on either side of the beach line. The last two
    // put a structure where the style has a colour of its own, so they fail if the style is asked
    // before the tower or the pier.
    const struct {
        const char* what;
        TerrainStyle style;
        StructureLayout layout;
        int row, column;
        ColourRGBA colour;
    } cases[] = {
        {"green", TerrainStyle::Green, StructureLayout::None, 4, 7, kGreenColour},
        {"chequer (0, 0)",
         TerrainStyle::Chequered,
         StructureLayout::None,
         0,
         0,
         {0.08f, 0.08f, 0.08f, 1}},
        {"chequer (0, 1)",
         TerrainStyle::Chequered,
         StructureLayout::None,
         0,
         1,
         {0.86f, 0.86f, 0.86f, 1}},
        {"sand", TerrainStyle::Coastline, StructureLayout::None, 2, 9, {0.78f, 0.78f, 0.19f, 1}},
        {"sea", TerrainStyle::Coastline, StructureLayout::None, 3, 0, {0, 0, 1, 0.5f}},
        {"tower top",
         TerrainStyle::Coastline,
         StructureLayout::FourTowers,
         7,
         7,
         {0.47f, 0.19f, 0, 1}},
        {"pier top", TerrainStyle::Chequered, StructureLayout::Pier, 6, 5, {0.7f, 0.7f, 0.7f, 1}},
    };
    for (const auto& c : cases) {
        land.selectStyle(c.style);
        land.selectStructure(c.layout);
        land.buildGeometry();
        // Colour belongs to the cell: both triangles carry it at all three corners, so nothing
        // blends across an edge.
        for (const TerrainTriangle* t :
             {&triangleA(c.row, c.column), &triangleB(c.row, c.column)}) {
            for (const ColourRGBA& colour : t->colours) {
                expectColour(colour, c.colour, c.what);
            }
        }
    }
}

TEST_F(TerrainGeometry, CoastlineBeachLineIsAtHeightZero) {
    // The pier of the default layout would lift cells (2, 5) and (3, 5) off the beach.
    land.selectStructure(StructureLayout::None);
    land.randomizeHeightmap();  // animated coastline: land rows random, beach row 3 zero
    land.buildGeometry();
    for (int c = 0; c < 11; ++c) {
        // Grid row 3 is the far edge of the last sand cells and the near edge of the first sea
        // cells. Both must give height 0, y -300, or a crack would show between them.
        EXPECT_FLOAT_EQ(triangleA(2, c).positions[1].y, -300.0f);
        EXPECT_FLOAT_EQ(triangleA(3, c).positions[0].y, -300.0f);
    }
}

TEST_F(TerrainGeometry, OutlinesCopyTheSurfaceInTheOverlayColour) {
    land.selectStyle(TerrainStyle::Green);
    land.randomizeHeightmap();
    land.toggleWireframe();
    land.buildGeometry();
    // Any index would do; 37 is triangle B of cell (1, 7), as 2 * (1 * 11 + 7) + 1.
    const TerrainTriangle& outline = land.outlineTriangles()[37];
    const TerrainTriangle& surface = land.surfaceTriangles()[37];
    for (int v = 0; v < 3; ++v) {
        expectNear(outline.positions[v], surface.positions[v], "same positions");
        // The outline takes the surface's positions but not its normals, even where the ground
        // slopes.
        expectNear(outline.normals[v], {0, 1, 0}, "straight up");
        expectColour(outline.colours[v], {1.0f, 0.61f, 0.29f, 1}, "orange over the surface");
    }
    // Choosing the current shading again hides the surface while the wireframe stays on. The
    // colours change only with the build that follows.
    land.selectShading(land.shading());  // surface off: the outlines stand alone
    land.buildGeometry();
    expectColour(land.outlineTriangles()[37].colours[0], {0.08f, 0.08f, 0.08f, 1}, "dark grey");
}

}  // namespace
}  // namespace volarium
