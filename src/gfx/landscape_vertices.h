#pragma once

#include <vector>

#include "base/colour.h"
#include "base/point3.h"

namespace volarium {

class Landscape;

/// A corner of the landscape as drawn: place, normal and colour with its alpha.
struct LandscapeVertex {
    Point3 position;
    Point3 normal;
    ColourRGBA colour;
};

/// A run of the landscape's vertices drawn in one call.
struct LandscapeRange {
    int first = 0;
    int count = 0;
    bool lines = false;  ///< edges in pairs; else triangles
    bool lit = true;
};

/// The landscape's geometry as last built, in drawing order: the walls (their outlines unlit
/// whatever the shading), the filled surface and the wireframe overlay, each lit unless the
/// shading is unlit. Runs that draw nothing are left out.
struct LandscapeMesh {
    std::vector<LandscapeVertex> vertices;
    std::vector<LandscapeRange> ranges;

    /// Made again from `landscape` into the same arrays.
    void build(const Landscape& landscape);
};

}  // namespace volarium
