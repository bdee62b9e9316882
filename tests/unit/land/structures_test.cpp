// Walls of towers and pier: which sides, how high, in what colour and order.

#include <set>
#include <tuple>

#include "landscape_fixture.h"

namespace volarium {
namespace {

using test::LandscapeFixture;

// Checks the vertical walls that close the raised cells of towers and pier. A test chooses style
// and layout, builds, and then reads the pieces of that build from land.walls(), each known by its
// cell, its side and whether it is filled or an outline. Sides are numbered 0 to 3 for +z, +x, -z
// and -x. Along a side P and Q are the two top ends, with P' and Q' below them, and the tests
// compare the world y of these: height times 25, less 300.
class StructureWalls : public LandscapeFixture {
protected:
    void build(StructureLayout layout, TerrainStyle style = TerrainStyle::Green) {
        land.selectStyle(style);
        land.selectStructure(layout);
        land.buildGeometry();
    }
    /// The filled piece of a side; fails the test when there is none.
    const WallPiece* find(int row, int column, int side) const {
        for (const WallPiece& p : land.walls()) {
            if (p.row == row && p.column == column && p.side == side && !p.outline) {
                return &p;
            }
        }
        // This failure does not stop the test, so callers must check for null with ASSERT_NE
        // before they read the piece.
        ADD_FAILURE() << "no side " << side << " at (" << row << ", " << column << ")";
        return nullptr;
    }
    /// Lowest y at the side's P end and at its Q end: P' and Q'.
    static std::pair<float, float> bottoms(const WallPiece& p) {
        return {p.triangles[0].positions[1].y, p.triangles[0].positions[2].y};
    }
};

TEST_F(StructureWalls, EachLayoutClosesItsRaisedCells) {
    // The pier fills rows 1 to 9 of one column: 18 long sides, 2 for the ends of the higher row 6,
    // and 3 for the outer end of row 1 and both ends of row 9. Ends between cells of equal height
    // get no wall.
    const struct {
        StructureLayout layout;
        std::size_t sides;
    } cases[] = {{StructureLayout::None, 0},
                 {StructureLayout::OneTower, 4},
                 {StructureLayout::TwoTowers, 8},
                 {StructureLayout::FourTowers, 16},
                 {StructureLayout::Pier, 18 + 2 + 3}};
    for (const auto& c : cases) {
        build(c.layout);
        EXPECT_EQ(land.walls().size(), c.sides) << static_cast<int>(c.layout);
    }
}

TEST_F(StructureWalls, TowerSidesFaceOutwardFromTopToBelowTheSea) {
    build(StructureLayout::OneTower);
    const Point3 outward[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (int side = 0; side < 4; ++side) {
        const WallPiece* p = find(5, 5, side);
        ASSERT_NE(p, nullptr);
        // Both triangles of a side start at its top edge; y 450 is height 30, as 30 * 25 - 300.
        for (const TerrainTriangle& t : p->triangles) {
            EXPECT_FLOAT_EQ(t.positions[0].y, 450.0f);
            EXPECT_NEAR(t.normals[0].x, outward[side].x, 1e-6) << side;
            EXPECT_NEAR(t.normals[0].y, 0.0f, 1e-6) << side;
            EXPECT_NEAR(t.normals[0].z, outward[side].z, 1e-6) << side;
            EXPECT_NEAR(t.colours[0].r, 0.47f, 1e-6);
            EXPECT_NEAR(t.colours[0].g, 0.19f, 1e-6);
        }
        // Height -3 gives -375, which is 25 below the lowest the sea can sink (-2, or y -350), so
        // no gap opens under the wall.
        EXPECT_EQ(bottoms(*p), std::make_pair(-375.0f, -375.0f)) << side;
    }
    // Side 0 runs along z = Z1 from X0 to X1.
    const WallPiece* front = find(5, 5, 0);
    ASSERT_NE(front, nullptr);
    EXPECT_FLOAT_EQ(front->triangles[0].positions[0].x, at(5));
    EXPECT_FLOAT_EQ(front->triangles[1].positions[2].x, at(6));
    EXPECT_FLOAT_EQ(front->triangles[0].positions[0].z, at(6));
}

TEST_F(StructureWalls, ShorelineRowStopsAtTheBeachOnItsNorthEdge) {
    build(StructureLayout::FourTowers, TerrainStyle::Coastline);
    // Grid row 3 is the beach at y -300, and grid row 4 is already sea. Side 0 lies wholly on row
    // 4 and side 2 wholly on row 3, while sides 1 and 3 run between them in opposite directions,
    // so their bottoms slope and their pairs are mirrored.
    const std::pair<float, float> row3[] = {{-375, -375}, {-375, -300}, {-300, -300}, {-300, -375}};
    for (int side = 0; side < 4; ++side) {
        const WallPiece* p = find(3, 7, side);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(bottoms(*p), row3[side]) << "row 3 side " << side;
        const WallPiece* q = find(7, 3, side);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(bottoms(*q), std::make_pair(-375.0f, -375.0f)) << "row 7 side " << side;
    }
}

TEST_F(StructureWalls, PierSidesAndStepsPerRow) {
    build(StructureLayout::Pier);
    // row, side, P' y, Q' y, top y; sides not listed must not exist.
    const struct {
        // A wall ends at whatever stands next to it: the ends of row 6 stop at -100, the top of
        // rows 5 and 7, while side 0 of row 9 has no neighbour and goes down to -375.
        int row, side;
        float bottom, top;
    } sides[] = {
        {1, 1, -300, -100}, {1, 2, -300, -100}, {1, 3, -300, -100}, {2, 1, -300, -100},
        {2, 3, -300, -100}, {3, 1, -375, -100}, {3, 3, -375, -100}, {5, 1, -375, -100},
        {5, 3, -375, -100}, {6, 0, -100, 0},    {6, 1, -375, 0},    {6, 2, -100, 0},
        {6, 3, -375, 0},    {8, 1, -375, -100}, {8, 3, -375, -100}, {9, 0, -375, 100},
        {9, 1, -375, 100},  {9, 2, -100, 100},  {9, 3, -375, 100},
    };
    // The table is checked both ways: each listed side must exist, and the loop below fails on a
    // side that is not listed.
    std::set<std::pair<int, int>> expected;
    for (const auto& s : sides) {
        expected.insert({s.row, s.side});
        const WallPiece* p = find(s.row, 5, s.side);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(bottoms(*p), std::make_pair(s.bottom, s.bottom)) << s.row << "/" << s.side;
        EXPECT_FLOAT_EQ(p->triangles[0].positions[0].y, s.top) << s.row << "/" << s.side;
        EXPECT_NEAR(p->triangles[0].colours[2].r, 0.7f, 1e-6);
    }
    for (const WallPiece& p : land.walls()) {
        EXPECT_EQ(p.column, 5);
        if (p.row != 4 && p.row != 7) {  // rows 4 and 7 are like 5 and 8
            EXPECT_TRUE(expected.count({p.row, p.side})) << p.row << "/" << p.side;
        }
    }
}

TEST_F(StructureWalls, PiecesComeCellBySideFilledThenUnlitOutline) {
    land.toggleWireframe();
    build(StructureLayout::TwoTowers);
    ASSERT_EQ(land.walls().size(), 16u);
    // This sorts before any real piece. The strict comparison also rules out duplicates, and as
    // false sorts before true, a filled side must come before its own outline.
    std::tuple<int, int, int, bool> previous{-1, -1, -1, true};
    for (const WallPiece& p : land.walls()) {
        const std::tuple<int, int, int, bool> key{p.row, p.column, p.side, p.outline};
        EXPECT_LT(previous, key);
        previous = key;
        if (p.outline) {
            EXPECT_NEAR(p.triangles[1].colours[0].g, 0.61f, 1e-6);  // orange over the surface
        }
    }
    const WallPiece& outline = land.walls()[3];  // side 1 of (5, 3), as an outline
    ASSERT_TRUE(outline.outline);
    EXPECT_EQ(outline.side, 1);
    EXPECT_FLOAT_EQ(outline.triangles[0].normals[2].x, 1.0f);

    // Choosing the shading already in use while the wireframe is on turns the surface off, so only
    // the 8 outlines of the 16 pieces remain.
    land.selectShading(land.shading());  // outline only: dark grey, no filled sides
    land.buildGeometry();
    ASSERT_EQ(land.walls().size(), 8u);
    for (const WallPiece& p : land.walls()) {
        EXPECT_TRUE(p.outline);
        EXPECT_NEAR(p.triangles[0].colours[0].r, 0.08f, 1e-6);
    }
}

}  // namespace
}  // namespace volarium
