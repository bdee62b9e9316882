#pragma once

#include <array>

namespace volarium {

/// Which flyer a predator attacks: but for a picked one, a flyer within its detection radius.
enum class TargetChoice {
    Nearest,   ///< the flyer nearest the predator
    Isolated,  ///< the flyer with the fewest neighbours within the flocking radius
    Centre,    ///< the flyer nearest the whole flock's centre
    Picked,    ///< the flyer picked in the window, however far (the nearest while none is)
};

/// How a predator chases its target.
enum class PursuitLaw {
    Direct,        ///< straight at the target's place now
    Proportional,  ///< turns N times the line of sight's turn, as a missile closes on its mark
};

/// What a flyer that sees a predator does.
enum class PreyReaction {
    TurnAway,  ///< flies straight away from it, as fast as it may
    ZigZag,    ///< away, swinging 45 degrees either side every half second
    Dive,      ///< away and down, 45 degrees
    Centre,    ///< into the middle of its neighbours
};

/// How the predators hunt and how the flock answers them. Read afresh every frame, so a change
/// acts from the next frame on.
struct HuntSettings {
    float predatorSpeed = 500.0f;      ///< world units per second, while attacking
    float cruiseSpeed = 250.0f;        ///< world units per second, between attacks
    float turnRate = 180.0f;           ///< degrees per second, at most
    float predatorDetection = 800.0f;  ///< world units: how near a flyer must be to be attacked
    float catchRadius = 15.0f;         ///< world units
    float attackSeconds = 6.0f;        ///< the longest attack
    float cruiseSeconds = 4.0f;        ///< between the climb after a rest and the next attack
    float handlingSeconds = 3.0f;      ///< the rest after an attack, caught or not
    float climbSeconds = 2.0f;         ///< the climb away after a rest
    float navigationGain = 3.0f;       ///< N of proportional navigation
    TargetChoice target = TargetChoice::Nearest;
    PursuitLaw pursuit = PursuitLaw::Direct;
    bool removeCaught = false;     ///< a caught flyer leaves the flock
    float preyDetection = 250.0f;  ///< world units: how near a flyer sees a predator
    PreyReaction reaction = PreyReaction::TurnAway;
    float alarmDelay = 0.25f;   ///< seconds before an alarm passes to the neighbours
    float relaxSeconds = 2.0f;  ///< seconds after the last fright a flyer calms down

    bool operator==(const HuntSettings&) const = default;
};

/// One number of the hunt: its command-line word, its label, its unit and its limits. Its
/// default is HuntSettings{}'s.
struct HuntField {
    const char* name;   ///< "predator-speed"
    const char* label;  ///< "Predator Speed"
    const char* unit;   ///< "world units", "seconds", ...; empty for a plain ratio
    float HuntSettings::*member;
    float lowest;
    float highest;
};

/// The hunt's numbers, in the order the command line and the dialog list them.
inline constexpr std::array<HuntField, 13> kHuntFields{{
    {"predator-speed", "Predator Speed", "world units per second", &HuntSettings::predatorSpeed,
     0.0f, 10000.0f},
    {"predator-cruise-speed", "Cruise Speed", "world units per second", &HuntSettings::cruiseSpeed,
     0.0f, 10000.0f},
    {"predator-turn-rate", "Turn Rate", "degrees per second", &HuntSettings::turnRate, 1.0f,
     3600.0f},
    {"predator-detection", "Predator Detection Radius", "world units",
     &HuntSettings::predatorDetection, 0.0f, 10000.0f},
    {"catch-radius", "Catch Radius", "world units", &HuntSettings::catchRadius, 0.0f, 1000.0f},
    {"attack-time", "Longest Attack", "seconds", &HuntSettings::attackSeconds, 0.1f, 600.0f},
    {"cruise-time", "Cruise Time", "seconds", &HuntSettings::cruiseSeconds, 0.0f, 600.0f},
    {"handling-time", "Handling Time", "seconds", &HuntSettings::handlingSeconds, 0.0f, 600.0f},
    {"climb-time", "Climb Time", "seconds", &HuntSettings::climbSeconds, 0.0f, 600.0f},
    {"navigation-gain", "Navigation Gain", "", &HuntSettings::navigationGain, 1.0f, 10.0f},
    {"prey-detection", "Prey Detection Radius", "world units", &HuntSettings::preyDetection, 0.0f,
     10000.0f},
    {"alarm-delay", "Alarm Delay", "seconds", &HuntSettings::alarmDelay, 0.0f, 60.0f},
    {"relaxation-time", "Relaxation Time", "seconds", &HuntSettings::relaxSeconds, 0.0f, 600.0f},
}};

}  // namespace volarium
