#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/flyer_shape.h"
#include "base/point3.h"

namespace volarium {

/// One part of a flyer's shape: the animated bird's body and wings are apart, its wings turning.
enum class FlyerPart : int {
    Tetrahedron,
    SmallBird,
    AnimatedBody,
    AnimatedFirstWing,
    AnimatedSecondWing
};

/// The parts `shape` is drawn in, its body first: the animated bird's body and its two wings, or
/// the one part of any other shape.
std::span<const FlyerPart> partsOf(MeshType shape);

/// Which way a part turns with the wing beat: +1 the first wing (by minus the pose's wing roll
/// about the nose), -1 the second, 0 every part that does not beat.
float wingSignOf(FlyerPart part);

/// Which normals a compiled flyer list carries: one per face, or one per face corner smoothed
/// across neighbouring faces that meet at less than 30 degrees.
enum class NormalSet { Flat, Smooth };

/// One triangle of a mesh: a vertex index and a normal index per corner, in corner order.
struct MeshFace {
    std::array<std::uint16_t, 3> vertices;
    std::array<std::uint16_t, 3> normals;
};

/// A flyer mesh part with one of its normal sets, as compiled into a list.
struct MeshTable {
    std::vector<Point3> vertices;  ///< model units, before the compile factor
    std::vector<Point3> normals;   ///< unit length
    std::vector<MeshFace> faces;
    float compileFactor = 1.0f;  ///< multiplies every vertex coordinate as the list is compiled
};

/// The table of a flyer part with the given normal set. The tetrahedron has no smooth set: its
/// flat set serves for both.
const MeshTable& meshTable(FlyerPart part, NormalSet set);

}  // namespace volarium
