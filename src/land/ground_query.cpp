#include "land/ground_query.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace volarium {

namespace {

/// Above the surface's bounds by this much, a point is above the surface: the plane's rounding is
/// far smaller.
constexpr float kTopMargin = 0.001f;

/// The estimate is at most one cell off for a built grid; the bound only stops a walk over
/// triangles that do not form one.
constexpr int kMaxWalkSteps = 4;

int clampCell(int index) {
    return std::clamp(index, 0, kGridCells - 1);
}

/// Truncated toward zero like the estimate always was, but clamped first so no input overflows.
int estimateCell(float coordinate, double spacing) {
    const double cell = (static_cast<double>(coordinate) + kTerrainHalfWidth) / spacing;
    if (!(cell >= 0.0)) {  // negative, or a spacing that gives NaN
        return 0;
    }
    return clampCell(static_cast<int>(std::min(cell, static_cast<double>(kGridCells))));
}

/// Height of the plane through the triangle's positions at (x, z).
double planeHeight(const TerrainTriangle& t, double x, double z) {
    const Point3& p = t.positions[0];
    const Point3& q = t.positions[1];
    const Point3& r = t.positions[2];
    const double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
    const double vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
    const double nx = uy * vz - uz * vy;
    const double ny = uz * vx - ux * vz;
    const double nz = ux * vy - uy * vx;
    if (ny == 0.0) {  // a vertical or collapsed triangle has no height at a point: use its corner
        return p.y;
    }
    return p.y - (nx * (x - p.x) + nz * (z - p.z)) / ny;
}

}  // namespace

bool isBelowSurface(const TerrainGeometry::Triangles& triangles, double spacingX, double spacingZ,
                    float x, float y, float z) {
    static const TerrainGeometry::Tops unknown = [] {
        TerrainGeometry::Tops tops;
        tops.cell.fill(std::numeric_limits<float>::infinity());
        tops.floor.fill(-std::numeric_limits<float>::infinity());
        tops.nearby.fill(std::numeric_limits<float>::infinity());
        tops.column.fill(std::numeric_limits<float>::infinity());
        tops.highest = std::numeric_limits<float>::infinity();
        return tops;
    }();
    return isBelowSurface(triangles, unknown, spacingX, spacingZ, x, y, z);
}

bool isBelowSurface(const TerrainGeometry::Triangles& triangles, const TerrainGeometry::Tops& tops,
                    double spacingX, double spacingZ, float x, float y, float z) {
    if (std::isnan(x) || std::isnan(y) || std::isnan(z)) {
        return false;
    }
    if (y > tops.highest + kTopMargin) {
        return false;
    }
    // Outside the square the border cell answers at the square's edge: extrapolating its plane
    // thousands of units out would make up heights nobody drew.
    const auto edge = static_cast<float>(kTerrainHalfWidth);
    x = std::clamp(x, -edge, edge);
    z = std::clamp(z, -edge, edge);

    // The grid's estimate is at most one cell off, and the plane inside a triangle never rises
    // above its corners; the margin dwarfs the plane's rounding.
    int column = estimateCell(x, spacingX);
    if (y > tops.column[static_cast<std::size_t>(column)] + kTopMargin) {
        return false;
    }
    int row = estimateCell(z, spacingZ);
    if (y > tops.nearby[static_cast<std::size_t>(row * kGridCells + column)] + kTopMargin) {
        return false;
    }
    for (int step = 0; step < kMaxWalkSteps; ++step) {
        const TerrainTriangle& a =
            triangles[static_cast<std::size_t>(2 * (row * kGridCells + column))];
        const Point3& low = a.positions[0];
        const Point3& high = a.positions[2];
        int nextColumn = column;
        int nextRow = row;
        if (x < low.x) {
            --nextColumn;
        }
        if (x > high.x) {
            ++nextColumn;
        }
        if (z < low.z) {
            --nextRow;
        }
        if (z > high.z) {
            ++nextRow;
        }
        nextColumn = clampCell(nextColumn);
        nextRow = clampCell(nextRow);
        if (nextColumn == column && nextRow == row) {
            break;
        }
        column = nextColumn;
        row = nextRow;
    }

    const std::size_t cell = static_cast<std::size_t>(row * kGridCells + column);
    const TerrainTriangle& a = triangles[2 * cell];
    const double x0 = a.positions[0].x;
    const double z0 = a.positions[0].z;
    const double dx = (x - x0) * (spacingZ / spacingX);
    const double dz = z - z0;
    const TerrainTriangle& chosen = dx > dz ? triangles[2 * cell + 1] : a;
    return planeHeight(chosen, x, z) > y;
}

void boundHeights(const TerrainGeometry::Tops& tops, double spacingX, double spacingZ,
                  HeightBounds& bounds, TerrainGeometry::CellRows rows) {
    // The cells whose span along one axis meets bin i's, taken a unit wider; cell edges are
    // placed as the surface's vertices are.
    const auto cellsMeeting = [](int i, double spacing) {
        const double low = HeightBounds::binStart(i) - 1.0;
        const double high = HeightBounds::binStart(i + 1) + 1.0;
        int first = kGridCells, last = -1;
        for (int c = 0; c < kGridCells; ++c) {
            const auto start = static_cast<float>(c * spacing - kTerrainHalfWidth);
            const auto end = static_cast<float>((c + 1) * spacing - kTerrainHalfWidth);
            if (start <= high && end >= low) {
                first = std::min(first, c);
                last = c;
            }
        }
        return std::pair{first, last};
    };
    constexpr int kBins = HeightBounds::kBinsPerSide;
    // The rows of bins that meet the changed cells, and every cell row those bins meet.
    std::array<std::pair<int, int>, HeightBounds::kBinsPerSide> cellRows;
    int firstBin = kBins, lastBin = -1;
    int firstCell = kGridCells, lastCell = -1;
    for (int row = 0; row < kBins; ++row) {
        const auto meeting = cellsMeeting(row, spacingZ);
        cellRows[static_cast<std::size_t>(row)] = meeting;
        if (meeting.second >= rows.first && meeting.first <= rows.last) {
            firstBin = std::min(firstBin, row);
            lastBin = row;
            firstCell = std::min(firstCell, meeting.first);
            lastCell = std::max(lastCell, meeting.second);
        }
    }
    if (lastBin < firstBin) {
        return;
    }
    std::array<std::pair<int, int>, HeightBounds::kBinsPerSide> columns;
    for (int column = 0; column < kBins; ++column) {
        columns[static_cast<std::size_t>(column)] = cellsMeeting(column, spacingX);
    }
    // The extremes one axis at a time: first along each row of cells for every column of bins.
    struct Extremes {
        float top = -std::numeric_limits<float>::infinity();
        float floor = std::numeric_limits<float>::infinity();
        void take(float cellTop, float cellFloor) {
            top = std::max(top, cellTop);
            floor = std::min(floor, cellFloor);
        }
    };
    std::array<Extremes, static_cast<std::size_t>(kGridCells * kBins)> alongRows;
    for (int r = firstCell; r <= lastCell; ++r) {
        for (int column = 0; column < kBins; ++column) {
            const auto [firstColumn, lastColumn] = columns[static_cast<std::size_t>(column)];
            Extremes along;
            for (int c = firstColumn; c <= lastColumn; ++c) {
                const auto cell = static_cast<std::size_t>(r * kGridCells + c);
                along.take(tops.cell[cell], tops.floor[cell]);
            }
            alongRows[static_cast<std::size_t>(r * kBins + column)] = along;
        }
    }
    // The plane inside a triangle lies between its lowest and highest corners, but for rounding
    // far smaller than the margin.
    HeightBounds::Bins bins, floors;
    for (int row = firstBin; row <= lastBin; ++row) {
        const auto [firstRow, lastRow] = cellRows[static_cast<std::size_t>(row)];
        for (int column = 0; column < kBins; ++column) {
            Extremes bin;
            for (int r = firstRow; r <= lastRow; ++r) {
                const Extremes& along = alongRows[static_cast<std::size_t>(r * kBins + column)];
                bin.take(along.top, along.floor);
            }
            bins[static_cast<std::size_t>(row * kBins + column)] = bin.top + kTopMargin;
            floors[static_cast<std::size_t>(row * kBins + column)] = bin.floor - kTopMargin;
        }
    }
    bounds.assignRows(bins, floors, firstBin, lastBin);
}

}  // namespace volarium
