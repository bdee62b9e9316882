// The ground query the flyers' land avoidance relies on: planes, cell edges, raised cells and
// inputs from outside the world box.

#include <cmath>
#include <limits>

#include "land/ground_query.h"
#include "landscape_fixture.h"

namespace volarium {
namespace {

using test::LandscapeFixture;

class GroundQuery : public LandscapeFixture {};

/// y of the surface at a point of a hand-made cell and whether a probe just under or over it
/// is below ground.
struct PlaneCase {
    const char* what;
    double u;       ///< fraction across the cell in x
    double v;       ///< fraction across the cell in z
    double height;  ///< expected surface height there, by hand
};

TEST_F(GroundQuery, FollowsThePlaneOfTriangleAOrB) {
    makePlain();
    // Cell (2, 3): corners (2,3) = 1, (3,3) = 3, (3,4) = 5, (2,4) = 0.
    land.setHeight(2, 3, 1);
    land.setHeight(3, 3, 3);
    land.setHeight(3, 4, 5);
    land.setHeight(2, 4, 0);
    land.buildGeometry();
    // A: h = 1 + 2u + 2v; B: h = 1 - u + 5v.
    const PlaneCase cases[] = {
        {"A", 0.25, 0.75, 3.0},
        {"B", 0.75, 0.25, 1.5},
        {"B near its far corner", 0.9, 0.05, 0.35},
        {"on the diagonal", 0.5, 0.5, 3.0},
    };
    for (const PlaneCase& c : cases) {
        const float x = at(3 + c.u);
        const float z = at(2 + c.v);
        const float y = yOf(c.height);
        EXPECT_TRUE(land.isBelowGround(x, y - 0.05f, z)) << c.what;
        EXPECT_FALSE(land.isBelowGround(x, y + 0.05f, z)) << c.what;
    }
}

TEST_F(GroundQuery, PointExactlyOnTheSurfaceIsNotBelow) {
    makePlain();
    land.setHeight(4, 4, 2);
    land.buildGeometry();
    const TerrainTriangle& a = land.surfaceTriangles()[2 * (4 * 11 + 4)];
    const Point3 corner = a.positions[0];  // grid corner (4, 4), y = -250
    ASSERT_FLOAT_EQ(corner.y, -250.0f);
    EXPECT_FALSE(land.isBelowGround(corner.x, corner.y, corner.z));
    EXPECT_TRUE(land.isBelowGround(corner.x, std::nextafter(corner.y, -1000.0f), corner.z));
    // Flat ground: the whole of a flat cell is exactly at its height.
    EXPECT_FALSE(land.isBelowGround(at(8.3), -300.0f, at(8.6)));
    EXPECT_TRUE(land.isBelowGround(at(8.3), -300.01f, at(8.6)));
}

TEST_F(GroundQuery, FarEdgeOfTheSquareIsTestedAgainstTheLastCell) {
    makePlain();
    land.setHeight(11, 11, 4);  // y = -200 at (+1200, +1200)
    land.setHeight(0, 0, 2);    // y = -250 at (-1200, -1200)
    land.buildGeometry();
    EXPECT_TRUE(land.isBelowGround(1200, -200.5f, 1200));
    EXPECT_FALSE(land.isBelowGround(1200, -199.5f, 1200));
    EXPECT_TRUE(land.isBelowGround(-1200, -250.5f, -1200));
    EXPECT_FALSE(land.isBelowGround(-1200, -249.5f, -1200));
    // Along the x = +1200 edge of cell row 10, halfway to the corner: -250.
    EXPECT_TRUE(land.isBelowGround(1200, -250.5f, at(10.5)));
    EXPECT_FALSE(land.isBelowGround(1200, -249.5f, at(10.5)));
}

TEST_F(GroundQuery, DiagonalBelongsToTriangleA) {
    // Give A and B of one cell different planes so the choice shows: A at y = 0, B at y = -300.
    makePlain();
    land.buildGeometry();
    TerrainGeometry::Triangles triangles = land.surfaceTriangles();
    const std::size_t cell = 4 * 11 + 4;
    for (Point3& p : triangles[2 * cell].positions) {
        p.y = 0.0f;
    }
    const float x0 = triangles[2 * cell].positions[0].x;
    const float z0 = triangles[2 * cell].positions[0].z;
    const double s = land.spacingX();
    ASSERT_FLOAT_EQ(x0, z0);
    const float onDiagonal = x0 + 50.0f;
    EXPECT_TRUE(isBelowSurface(triangles, s, s, onDiagonal, -100.0f, onDiagonal));
    EXPECT_FALSE(
        isBelowSurface(triangles, s, s, std::nextafter(onDiagonal, 1e4f), -100.0f, onDiagonal));
}

TEST_F(GroundQuery, RaisedCellsAreSolidToTheirTops) {
    makePlain();
    land.selectStructure(StructureLayout::FourTowers);
    land.buildGeometry();
    EXPECT_TRUE(land.isBelowGround(at(3.5), 400, at(3.5)));
    EXPECT_FALSE(land.isBelowGround(at(3.5), 460, at(3.5)));
    EXPECT_TRUE(land.isBelowGround(at(7.5), 449, at(7.5)));
    // Just outside the tower the flat terrain answers: walls are not ground.
    EXPECT_FALSE(land.isBelowGround(at(4.02), 0, at(3.5)));
    EXPECT_FALSE(land.isBelowGround(at(5.5), 400, at(5.5)));

    land.selectStructure(StructureLayout::Pier);
    land.buildGeometry();
    const struct {
        int row;
        float deck;
    } decks[] = {{1, -100}, {2, -100}, {3, -100}, {4, -100}, {5, -100},
                 {6, 0},    {7, -100}, {8, -100}, {9, 100}};
    for (const auto& d : decks) {
        const float z = at(d.row + 0.5);
        EXPECT_TRUE(land.isBelowGround(at(5.5), d.deck - 1, z)) << "row " << d.row;
        EXPECT_FALSE(land.isBelowGround(at(5.5), d.deck + 1, z)) << "row " << d.row;
    }
    EXPECT_FALSE(land.isBelowGround(at(5.5), -299, at(0.5)));  // row 0 has no pier
}

TEST_F(GroundQuery, AnyInputIsAnsweredWithoutLeavingTheGrid) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    makePlain();
    land.setHeight(0, 11, 4);  // the x = +1200, z = -1200 corner stands at y = -200
    land.buildGeometry();
    // Outside the square the border answers as at the nearest point of the edge.
    EXPECT_EQ(land.isBelowGround(5000, -201, -1200), land.isBelowGround(1200, -201, -1200));
    EXPECT_TRUE(land.isBelowGround(1e30f, -201, -1e30f));
    EXPECT_TRUE(land.isBelowGround(inf, -201, -inf));
    EXPECT_FALSE(land.isBelowGround(inf, -199, -inf));
    EXPECT_TRUE(land.isBelowGround(0, -inf, 0));
    EXPECT_FALSE(land.isBelowGround(0, inf, 0));
    for (const float x : {nan, 0.0f}) {
        for (const float y : {nan, 0.0f}) {
            for (const float z : {nan, 0.0f}) {
                if (std::isnan(x) || std::isnan(y) || std::isnan(z)) {
                    EXPECT_FALSE(land.isBelowGround(x, y, z));
                }
            }
        }
    }
}

TEST_F(GroundQuery, BeforeAnyBuildAndWithOutlinesOnlyTheQueryStaysInRange) {
    // Never built: default triangles, which do not form a grid; the walk must still stop.
    for (const float x : {-3000.0f, -1200.0f, 0.0f, 1199.0f, 4000.0f}) {
        for (const float z : {-3000.0f, 0.0f, 1200.0f, 4000.0f}) {
            EXPECT_FALSE(land.isBelowGround(x, 1.0f, z));
            EXPECT_TRUE(land.isBelowGround(x, -1.0f, z));  // their plane is y = 0
        }
    }
    // With only the overlay drawn the query reads the outline copies.
    makePlain();
    land.selectShading(land.shading());  // hides the surface
    land.toggleWireframe();
    ASSERT_FALSE(land.drawSolid());
    land.buildGeometry();
    EXPECT_TRUE(land.isBelowGround(0, -300.5f, 0));
    EXPECT_FALSE(land.isBelowGround(0, -299.5f, 0));
}

}  // namespace
}  // namespace volarium
