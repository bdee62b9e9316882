#pragma once

#include "base/height_bounds.h"
#include "land/terrain_geometry.h"

namespace volarium {

/// True when the surface made of `triangles` lies strictly above y at (x, z).
///
/// Walks from the estimated cell to the one whose A triangle spans (x, z), then takes the plane
/// of A or B. Any input is safe: x and z outside the square are answered from the border cells
/// at the square's edge, NaN anywhere gives false, and the walk is bounded, so the grid is never
/// indexed out of range even for triangles that do not form a grid. Allocation-free.
bool isBelowSurface(const TerrainGeometry::Triangles& triangles, double spacingX, double spacingZ,
                    float x, float y, float z);

/// The same answer, faster: the surface's `tops` let a point clearly above the ground around it
/// skip the row estimate, the walk and the plane.
bool isBelowSurface(const TerrainGeometry::Triangles& triangles, const TerrainGeometry::Tops& tops,
                    double spacingX, double spacingZ, float x, float y, float z);

/// Bounds every bin of `bounds` by the highest and the lowest vertex of every cell that meets it
/// (the bin taken a unit wider on every side, against rounding), each widened by the query's
/// margin. The query answers from the plane of a triangle of the cell that holds the point, which
/// lies between the triangle's lowest and highest corners but for rounding, so a point above its
/// bin's top is never below the surface and a point below its bin's floor always is. `rows`
/// names the cells whose tops changed since the bounds were last made; only the bins they meet
/// are made again.
void boundHeights(const TerrainGeometry::Tops& tops, double spacingX, double spacingZ,
                  HeightBounds& bounds, TerrainGeometry::CellRows rows = TerrainGeometry::kAllRows);

}  // namespace volarium
