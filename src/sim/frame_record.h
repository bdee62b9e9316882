#pragma once

#include <cstdint>
#include <vector>

#include "base/point3.h"

namespace volarium {

class Landscape;

/// A flyer as it stood when its frame began, before its step moved it.
struct FlyerPose {
    int index = 0;
    std::uint64_t serial = 0;  ///< which flyer it is: a new one at an index has a new serial
    Point3 position;
    Point3 direction{0.0f, 0.0f, 1.0f};  ///< facing: its velocity, not unit length
    float wingRoll =
        0.0f;           ///< degrees the first wing is turned about the body; the second -wingRoll
    int firstLine = 0;  ///< its lines in FrameRecord::lines, drawn during its step
    int lineCount = 0;
    bool alarmed = false;  ///< frightened by a predator, as its step left it
    Point3 wind;           ///< the gusts' drift where it stood, world units per second
};

/// A predator as it stood when the frame began; the record holds them in their numbers' order.
struct PredatorPose {
    Point3 position;
    Point3 direction{0.0f, 0.0f, 1.0f};  ///< facing: its velocity
    bool attacking = false;
    Point3 target;  ///< while attacking, where its target stood when the frame began
};

/// An unlit overlay line: a formation line or a land probe's cross-bar.
struct RecordedLine {
    Point3 from;
    Point3 to;
    Point3 colour;
};

/// What one frame of the flock leaves to be drawn, in the order it happened: the landscape as its
/// step left it, then each flyer in index order with the lines its step drew. The drawing side
/// reads it and nothing else of the flock, so the order of this record is the drawing order.
/// Reused frame after frame: clearing keeps its capacity, so a steady frame allocates nothing.
struct FrameRecord {
    /// False for a picking pass: the rules were drawn, nobody moved, no line was drawn.
    bool renderPass = true;
    /// The landscape to draw, built; none when nothing of it shows or in a picking pass.
    const Landscape* landscape = nullptr;
    std::vector<FlyerPose> flyers;
    std::vector<RecordedLine> lines;
    std::vector<PredatorPose> predators;
    /// Where each flyer caught this frame stood when it was caught.
    std::vector<Point3> catches;
    /// The frame's simulated time, seconds: how long ago a mark was made.
    double seconds = 0.0;

    void begin(bool render) {
        renderPass = render;
        landscape = nullptr;
        flyers.clear();
        lines.clear();
        predators.clear();
        catches.clear();
    }
};

}  // namespace volarium
