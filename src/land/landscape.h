#pragma once

#include <cstdint>
#include <vector>

#include "base/ground.h"
#include "base/height_bounds.h"
#include "base/random.h"
#include "base/simulation_clock.h"
#include "land/landscape_types.h"
#include "land/sea.h"
#include "land/terrain_geometry.h"

namespace volarium {

/// The terrain under the flock: an 11 x 11 cell height field over the whole flying square, its
/// style, shading, structures and sea, the geometry built from them and the ground query the
/// flyers' land avoidance uses. Every setting change marks the geometry stale, so the next
/// frame's step builds again from the current state. It draws nothing: the drawing side reads
/// the geometry as last built, and compiles it again after each stale mark.
class Landscape final : public Ground {
public:
    /// Seeds `random` with `seed` and generates the first heights. `random` and `clock` must
    /// outlive the landscape.
    Landscape(Random& random, const SimulationClock& clock, std::uint32_t seed);
    Landscape(const Landscape&) = delete;
    Landscape& operator=(const Landscape&) = delete;

    // Ground
    bool isBuilt() const override { return built_; }
    bool isBelowGround(float x, float y, float z) const override;
    float highestPoint() const override { return geometry_.tops().highest; }
    const HeightBounds* heightBounds() const override { return &bounds_; }

    /// Random whole heights 0..5; under an animated coastline only the land rows 0..2, with the
    /// beach row 3 set to 0 and the sea rows left to the waves.
    void generateHeights();
    /// All 144 heights to 0.
    void flattenHeights();
    /// Recomputes surface, normals, walls, outlines, tops and height bounds from the current
    /// state; under an animated coastline takes a sea step first. Under the settings of the last
    /// build only the cells whose heights changed since are made again, to the same result.
    void buildGeometry();
    void seaStep();
    /// The frame's step, before the flock's (never in a picking pass): builds when the geometry
    /// is stale and something is drawn, and under an animated coastline builds (with a sea step)
    /// once more, so the flyers meet the sea of this frame.
    void step();
    /// Marks the geometry stale: the next step builds it again, and the drawing side compiles
    /// it again.
    void markStale();
    /// How many times the geometry was marked stale: geometry taken after a different count is out
    /// of date.
    int staleCount() const { return staleCount_; }

    // Landscape menu commands.
    void drawNothing();                            ///< None
    void toggleWireframe();                        ///< Wireframe Overlay
    void selectShading(ShadingMode mode);          ///< Unlit Flat, Flat, Gouraud Shading
    void selectStyle(TerrainStyle style);          ///< Green, Chequered, Coastline
    void toggleAnimateSea();                       ///< Animate Sea
    void randomizeHeightmap();                     ///< Randomize Heightmap
    void flattenHeightmap();                       ///< Flatten Heightmap
    void selectStructure(StructureLayout layout);  ///< None .. Pier

    // State.
    TerrainStyle style() const { return settings_.style; }
    ShadingMode shading() const { return settings_.shading; }
    StructureLayout structure() const { return settings_.structure; }
    bool drawSolid() const { return settings_.drawSolid; }
    bool drawWireframe() const { return settings_.drawWireframe; }
    bool animateSea() const { return animateSea_; }
    /// World units between grid columns (x) and rows (z).
    double spacingX() const { return settings_.spacingX; }
    double spacingZ() const { return settings_.spacingZ; }
    /// World units per height unit.
    double heightScale() const { return settings_.heightScale; }
    /// 0..8, see Sea.
    int seaStepCounter() const { return sea_.counter(); }
    /// True while every frame's step rebuilds (the animated sea moves).
    bool drawsImmediately() const {
        return settings_.style == TerrainStyle::Coastline && animateSea_;
    }

    const HeightGrid& heights() const { return heights_; }
    /// Grid height at corner (row, column), height units; 0 outside 0..11.
    double height(int row, int column) const;
    /// Sets one grid height (for scenarios and tests); ignored outside 0..11. Takes effect at
    /// the next build.
    void setHeight(int row, int column, double value);

    bool isTowerCell(int row, int column) const;
    bool isPierCell(int row, int column) const;
    /// Height units of cell (row, column)'s vertex at grid corner (cornerRow, cornerColumn).
    double cornerHeight(int row, int column, int cornerRow, int cornerColumn) const;

    // The geometry as last built, for the drawing side.
    const TerrainGeometry::Triangles& surfaceTriangles() const { return geometry_.surface(); }
    const TerrainGeometry::Triangles& outlineTriangles() const { return geometry_.outline(); }
    const std::array<Point3, kTriangleCount>& faceNormals() const {
        return geometry_.faceNormals();
    }
    /// Wall sides, drawn first, in order.
    const std::vector<WallPiece>& walls() const { return geometry_.walls(); }
    /// All of the geometry as last built, and the settings it reads.
    const TerrainGeometry& geometry() const { return geometry_; }
    const TerrainSettings& settings() const { return settings_; }

private:
    /// Randomize, Flatten and the layouts bring back the surface when nothing would be drawn.
    void showSomething();

    Random* random_;
    const SimulationClock* clock_;
    HeightGrid heights_{};
    TerrainSettings settings_;
    bool animateSea_ = true;
    /// The geometry is current: set by the step, cleared by a stale mark.
    bool built_ = false;
    int staleCount_ = 0;
    TerrainGeometry geometry_;
    HeightBounds bounds_;
    /// What the geometry was last built from, so a build under the same settings remakes only
    /// the cells whose heights changed.
    bool geometryMade_ = false;
    TerrainSettings builtSettings_;
    HeightGrid builtHeights_{};
    Sea sea_;
};

}  // namespace volarium
