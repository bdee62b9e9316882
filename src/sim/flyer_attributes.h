#pragma once

#include <array>

namespace volarium {

/// The nine numbers that tune the whole flock's flight. Read afresh on every use, so a change
/// acts from the next frame on.
struct FlyerAttributes {
    float accelerationRate = 2.0f;    ///< per second: share of the speed and heading gaps closed
    float angleOfVision = 90.0f;      ///< degrees each side, horizontally and vertically
    float collisionDistance = 50.0f;  ///< world units: Separation radius, land look-ahead base
    float flockFormingDistance = 300.0f;  ///< world units: Cohesion radius
    float flockingRadius = 150.0f;        ///< world units: Alignment and V-formation radius
    float maximumSpeed = 300.0f;          ///< world units per second
    float minimumSpeed = 150.0f;          ///< world units per second
    float rangeOfFlockHeadings = 60.0f;   ///< degrees: Alignment's heading tolerance
    float wingStrokesPerSecond = 1.5f;    ///< wing beats per second of simulation time

    bool operator==(const FlyerAttributes&) const = default;
};

/// One flight attribute: its command-line word, its label in the Flyer Attributes dialog, its
/// unit, and the limits every way of setting it keeps to. Its default is FlyerAttributes{}'s.
struct AttributeField {
    const char* name;   ///< "acceleration-rate"
    const char* label;  ///< "Acceleration Rate"
    const char* unit;   ///< "per second", "degrees", or empty for world units
    float FlyerAttributes::*member;
    float lowest;
    float highest;
    bool atMostMaximumSpeed;  ///< the upper limit is the maximum speed rather than `highest`
};

/// The nine attributes in their order: the order in which limits are applied, so the minimum
/// speed is held to the maximum already limited.
inline constexpr std::array<AttributeField, 9> kAttributeFields{{
    {"acceleration-rate", "Acceleration Rate", "per second", &FlyerAttributes::accelerationRate,
     0.1f, 10.0f, false},
    {"angle-of-vision", "Angle of Vision (deg)", "degrees", &FlyerAttributes::angleOfVision, 0.0f,
     180.0f, false},
    {"collision-distance", "Collision Distance", "", &FlyerAttributes::collisionDistance, 0.0f,
     500.0f, false},
    {"flock-forming-distance", "Flock Forming Distance", "", &FlyerAttributes::flockFormingDistance,
     0.0f, 10000.0f, false},
    {"flocking-radius", "Flocking Radius", "", &FlyerAttributes::flockingRadius, 0.0f, 10000.0f,
     false},
    {"maximum-speed", "Maximum Speed", "", &FlyerAttributes::maximumSpeed, 0.0f, 10000.0f, false},
    {"minimum-speed", "Minimum Speed", "", &FlyerAttributes::minimumSpeed, 0.0f, 10000.0f, true},
    {"range-of-flock-headings", "Range of Flock Headings", "degrees",
     &FlyerAttributes::rangeOfFlockHeadings, 0.0f, 180.0f, false},
    {"wing-strokes-per-second", "Wing Strokes Per Second", "",
     &FlyerAttributes::wingStrokesPerSecond, 0.0f, 10.0f, false},
}};

/// Brings values typed by a user within the attributes' limits, field by field in order, as the
/// attributes dialog does: negative and non-numbers become 0, then each is held between its
/// field's limits (accelerationRate 0.1..10, angles at most 180, distances and maximumSpeed at
/// most 10000, collisionDistance 500, minimumSpeed at most the maximum just stored,
/// wingStrokesPerSecond at most 10).
void applyAttributeLimits(FlyerAttributes& a);

/// Which flocking rules run, and two drawing aids.
struct BehaviourSwitches {
    bool cohesionOn = true;           ///< Cohesion takes part in the frame's draw, weight 1
    bool alignmentOn = true;          ///< Alignment takes part, weight 11
    bool separationOn = true;         ///< Separation runs every frame
    bool vFormationOn = false;        ///< V-Formation Forming takes part, weight 15
    bool randomOn = false;            ///< Random Behaviour takes part, weight 1
    bool fixedSpeed = false;          ///< speed held at the middle of the limits
    bool showVFormationLines = true;  ///< V-formation draws a line to the leader
    bool showLandAvoidance = false;   ///< land probes draw their cross-bars

    bool operator==(const BehaviourSwitches&) const = default;
};

/// One behaviour switch: its command-line word and its menu name.
struct SwitchField {
    const char* name;   ///< "v-formation"
    const char* label;  ///< "V-Formation Forming"
    bool BehaviourSwitches::*member;
    bool drawingAid;  ///< changes what is drawn, never how the flock flies
};

/// The eight switches in menu order.
inline constexpr std::array<SwitchField, 8> kSwitchFields{{
    {"cohesion", "Cohesion", &BehaviourSwitches::cohesionOn, false},
    {"alignment", "Alignment", &BehaviourSwitches::alignmentOn, false},
    {"separation", "Separation", &BehaviourSwitches::separationOn, false},
    {"v-formation", "V-Formation Forming", &BehaviourSwitches::vFormationOn, false},
    {"random", "Random Behaviour", &BehaviourSwitches::randomOn, false},
    {"fixed-speed", "Fixed Speed", &BehaviourSwitches::fixedSpeed, false},
    {"v-formation-lines", "Show V-Formation Lines", &BehaviourSwitches::showVFormationLines, true},
    {"land-avoidance-lines", "Show Land Avoidance", &BehaviourSwitches::showLandAvoidance, true},
}};

}  // namespace volarium
