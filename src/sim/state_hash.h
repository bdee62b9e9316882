#pragma once

#include <cstdint>
#include <string>

namespace volarium {

class Simulation;

/// FNV-1a 64 over the raw bits (little-endian bytes) of everything the next frame reads of the
/// flock, in index order: the count, then each flyer's serial, place, facing, speed and headings,
/// requests, wing phase and roll, next random turn, V-formation links and fright; the predators'
/// count and each predator's place, speed, headings, phase and its times, target and line of
/// sight; and the random generator's state. Two runs that give the same hash flew the same flock
/// to the bit, so a seed can be checked across machines and builds with one line.
std::uint64_t flockStateHash(const Simulation& doc);

/// The hash as 16 lower-case hexadecimal digits.
std::string stateHashText(std::uint64_t hash);

}  // namespace volarium
