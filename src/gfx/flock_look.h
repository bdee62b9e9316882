#pragma once

#include "base/flyer_shape.h"
#include "base/point3.h"

namespace volarium {

/// Which flyers show their number label.
enum class NumberingMode : int { Full = 0, MouseOver = 1, None = 2 };

/// The named flyer colours of the Flyer Colour menu: white, yellow, pink; RGB 0..1.
inline constexpr Point3 kNamedFlyerColours[] = {
    {0.86f, 0.86f, 0.86f}, {0.78f, 0.78f, 0.19f}, {0.78f, 0.19f, 0.78f}};
/// The 3-D view's clear colour until the user picks another: sky blue; RGB 0..1.
inline constexpr Point3 kDefaultBackground{0.1f, 0.7f, 1.0f};
/// Colour laid over the hovered flyer.
inline constexpr Point3 kHighlightColour{1.0f, 0.61f, 0.29f};
/// Predators: dark red while they cruise, rest and climb, bright red while they attack.
inline constexpr Point3 kPredatorColour{0.45f, 0.05f, 0.05f};
inline constexpr Point3 kAttackingPredatorColour{0.95f, 0.1f, 0.05f};
/// A predator is drawn this many times a flyer's size, in the shape of a dart (the tetrahedron).
inline constexpr float kPredatorScale = 2.0f;
/// The line from an attacking predator to its target is the attacker's colour.
inline constexpr Point3 kAttackLineColour = kAttackingPredatorColour;
/// A frightened flyer is tinted this far towards kAlarmColour, 0..1.
inline constexpr Point3 kAlarmColour{1.0f, 0.35f, 0.2f};
inline constexpr float kAlarmTint = 0.6f;
/// A catch is marked by a yellow star where the flyer was caught, growing for a second of
/// simulated time.
inline constexpr Point3 kCatchMarkColour{1.0f, 0.9f, 0.1f};
inline constexpr double kCatchMarkSeconds = 1.0;
/// Each flyer in a gust carries an arrow of the drift it gets in this many seconds.
inline constexpr Point3 kWindArrowColour{0.1f, 0.2f, 0.8f};
inline constexpr float kWindArrowSeconds = 0.5f;

/// How the window dresses the flock, which the flock itself never reads: the shape and drawing
/// mode of its meshes, their colour and size, which flyers carry their number and what the
/// numbers face.
struct FlockLook {
    DrawMode drawMode = DrawMode::Gouraud;
    MeshType meshType = MeshType::SmallBird;
    Point3 colour = kNamedFlyerColours[0];  ///< RGB 0..1
    float size = 70.0f;                     ///< every flyer's size, world units
    NumberingMode numbering = NumberingMode::MouseOver;
    int hovered = -1;  ///< the flyer under the mouse cursor, or -1
    /// The camera's position (relative to a followed flyer when it follows one): number labels
    /// turn to face its direction from the world's origin.
    Point3 camera{0.0f, 0.0f, 1.0f};
};

/// Any pick result of this value or more names no flyer: above every index the largest flock
/// holds (Simulation::kMaxHeadlessFlyers, checked where picking is worked out).
inline constexpr int kNoFlyer = 10000;

/// Size in world units of each shape's mesh at scale 1.
float meshBaseSizeOf(MeshType type);

}  // namespace volarium
