#include "land/landscape.h"

#include <algorithm>
#include <optional>

#include "land/ground_query.h"

namespace volarium {

namespace {

bool inGrid(int row, int column) {
    return row >= 0 && row < kGridCorners && column >= 0 && column < kGridCorners;
}

std::size_t gridIndex(int row, int column) {
    return static_cast<std::size_t>(row * kGridCorners + column);
}

/// The cells that touch a grid row where the two grids differ, if any; a grid row is the edge
/// between two rows of cells.
std::optional<TerrainGeometry::CellRows> changedCellRows(const HeightGrid& before,
                                                         const HeightGrid& after) {
    int first = kGridCorners, last = -1;
    for (int r = 0; r < kGridCorners; ++r) {
        const auto row = static_cast<std::ptrdiff_t>(gridIndex(r, 0));
        if (!std::equal(before.begin() + row, before.begin() + row + kGridCorners,
                        after.begin() + row)) {
            first = std::min(first, r);
            last = r;
        }
    }
    if (last < 0) {
        return std::nullopt;
    }
    return TerrainGeometry::CellRows{std::max(first - 1, 0), std::min(last, kGridCells - 1)};
}

}  // namespace

Landscape::Landscape(Random& random, const SimulationClock& clock, std::uint32_t seed)
    : random_(&random), clock_(&clock) {
    random_->seed(seed);
    generateHeights();
}

bool Landscape::isBelowGround(float x, float y, float z) const {
    // Both arrays hold the same positions once built; the outlines are the current ones only
    // when the filled surface is off.
    const auto& triangles = settings_.drawSolid ? geometry_.surface() : geometry_.outline();
    return isBelowSurface(triangles, geometry_.tops(), settings_.spacingX, settings_.spacingZ, x, y,
                          z);
}

void Landscape::generateHeights() {
    if (drawsImmediately()) {
        for (std::size_t i = 0; i < gridIndex(3, 0); ++i) {
            heights_[i] = random_->next() % 6;
        }
        for (int c = 0; c < kGridCorners; ++c) {
            heights_[gridIndex(3, c)] = 0.0;
        }
        return;
    }
    for (double& h : heights_) {
        h = random_->next() % 6;
    }
}

void Landscape::flattenHeights() {
    heights_.fill(0.0);
}

void Landscape::buildGeometry() {
    if (drawsImmediately()) {
        seaStep();
    }
    settings_.spacingX = settings_.spacingZ = kDefaultSpacing;
    settings_.heightScale = kDefaultHeightScale;
    if (!geometryMade_ || settings_ != builtSettings_) {
        geometry_.build(heights_, settings_);
        boundHeights(geometry_.tops(), settings_.spacingX, settings_.spacingZ, bounds_);
    } else if (const auto rows = changedCellRows(builtHeights_, heights_)) {
        // Under the same settings only the cells on changed grid rows differ: the animated sea
        // moves on one step in nine, and then only its own rows.
        geometry_.rebuildRows(heights_, settings_, *rows);
        boundHeights(geometry_.tops(), settings_.spacingX, settings_.spacingZ, bounds_, *rows);
    }
    geometryMade_ = true;
    builtSettings_ = settings_;
    builtHeights_ = heights_;
}

void Landscape::seaStep() {
    sea_.step(heights_, *random_, clock_->stopped());
}

void Landscape::step() {
    if (!settings_.drawSolid && !settings_.drawWireframe) {
        return;
    }
    // A stale animated coastline is built twice in its first frame, stepping the sea twice: once
    // as the list's geometry, once as the frame's. Seeded runs count on those random numbers.
    if (!built_) {
        buildGeometry();
        built_ = true;
    }
    if (drawsImmediately()) {
        buildGeometry();
    }
}

void Landscape::markStale() {
    built_ = false;
    ++staleCount_;
}

void Landscape::drawNothing() {
    markStale();
    settings_.drawSolid = false;
    settings_.drawWireframe = false;
}

void Landscape::toggleWireframe() {
    markStale();
    settings_.drawWireframe = !settings_.drawWireframe;
}

void Landscape::selectShading(ShadingMode mode) {
    markStale();
    // The active shading chosen again hides the surface; anything else shows it.
    if (settings_.shading == mode && settings_.drawSolid) {
        settings_.drawSolid = false;
    } else {
        settings_.shading = mode;
        settings_.drawSolid = true;
    }
}

void Landscape::selectStyle(TerrainStyle style) {
    if (settings_.drawSolid && settings_.style == style) {
        return;  // already shown: keep the list
    }
    markStale();
    settings_.drawSolid = true;
    settings_.style = style;
}

void Landscape::toggleAnimateSea() {
    markStale();
    animateSea_ = !animateSea_;
}

void Landscape::randomizeHeightmap() {
    markStale();
    generateHeights();
    showSomething();
}

void Landscape::flattenHeightmap() {
    markStale();
    flattenHeights();
    showSomething();
}

void Landscape::selectStructure(StructureLayout layout) {
    markStale();
    settings_.structure = layout;
    showSomething();
}

void Landscape::showSomething() {
    if (!settings_.drawSolid && !settings_.drawWireframe) {
        settings_.drawSolid = true;
    }
}

double Landscape::height(int row, int column) const {
    return inGrid(row, column) ? heights_[gridIndex(row, column)] : 0.0;
}

void Landscape::setHeight(int row, int column, double value) {
    if (inGrid(row, column)) {
        heights_[gridIndex(row, column)] = value;
    }
}

bool Landscape::isTowerCell(int row, int column) const {
    return volarium::isTowerCell(settings_.structure, row, column);
}

bool Landscape::isPierCell(int row, int column) const {
    return volarium::isPierCell(settings_.structure, row, column);
}

double Landscape::cornerHeight(int row, int column, int cornerRow, int cornerColumn) const {
    if (!inGrid(cornerRow, cornerColumn)) {
        return 0.0;
    }
    return volarium::cornerHeight(heights_, settings_.structure, row, column, cornerRow,
                                  cornerColumn);
}

}  // namespace volarium
