#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "base/flyer_shape.h"
#include "base/point3.h"

namespace volarium {

class Landscape;

/// One drawn copy of a flyer shape: where it stands, its turn and size as the three columns of
/// its model matrix, its colour and the turn of the animated bird's wings.
struct FlyerInstance {
    Point3 origin;
    Point3 axisX{1.0f, 0.0f, 0.0f};
    Point3 axisY{0.0f, 1.0f, 0.0f};
    Point3 axisZ{0.0f, 0.0f, 1.0f};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
    /// Cosine and sine of the first wing's turn about the body's z axis; the second wing turns
    /// the other way.
    float wingCos = 1.0f;
    float wingSin = 0.0f;
};

/// An end of an unlit overlay line.
struct LineVertex {
    Point3 at;
    Point3 colour;
};

/// Where one shape in one drawing mode is drawn: (shape, mode) pairs index the batch's groups.
constexpr std::size_t kDrawModeCount = 5;
constexpr std::size_t kShapeCount = 3;
constexpr std::size_t kFlyerGroupCount = kShapeCount * kDrawModeCount;
constexpr std::size_t flyerGroupOf(MeshType shape, DrawMode mode) {
    return static_cast<std::size_t>(shape) * kDrawModeCount + static_cast<std::size_t>(mode);
}

/// Everything one frame draws, as plain arrays with no graphics library behind them: the
/// landscape, the flyers and predators as instances of their shapes grouped by shape and mode,
/// and the overlay lines (formations, probes, wind, attacks, catches and the number labels'
/// strokes). Made again each frame into the same arrays, so a steady frame allocates nothing.
struct SceneBatch {
    const Landscape* landscape = nullptr;
    /// False in the unlit drawing modes: the flock is drawn in its plain colours.
    bool flockLit = true;
    std::array<std::vector<FlyerInstance>, kFlyerGroupCount> flyers;
    /// In pairs, each pair one line.
    std::vector<LineVertex> lines;

    void clear() {
        landscape = nullptr;
        flockLit = true;
        for (auto& group : flyers) {
            group.clear();
        }
        lines.clear();
    }
    void addLine(const Point3& from, const Point3& to, const Point3& colour) {
        lines.push_back({from, colour});
        lines.push_back({to, colour});
    }
};

}  // namespace volarium
