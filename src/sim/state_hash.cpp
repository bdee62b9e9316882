/*
 * Folds a simulation's state into one 64-bit number and writes such a number as text.
 * flockStateHash feeds a running hash one value at a time: flyers first, then predators, then the
 * random generator. Each step works on the result of the steps before it, so the order and width
 * of the values are part of the hash. Adding, dropping or moving an add call changes the hashes of
 * unchanged flocks, and hashes stored earlier no longer compare.
 */
#include "sim/state_hash.h"

#include <bit>
#include <cstdio>

#include "sim/simulation.h"

namespace volarium {

namespace {

// The overloads fix how many bytes each type feeds in, so callers convert to an exact type first.
class Fnv1a {
public:
    std::uint64_t value() const { return hash_; }

    // Takes the lowest byte first by shifting, so the machine's own byte order plays no part:
    // bytes(0x0102, 2) mixes in 0x02, then 0x01.
    void bytes(std::uint64_t bits, int count) {
        for (int byte = 0; byte < count; ++byte) {
            hash_ ^= (bits >> (8 * byte)) & 0xffu;
            hash_ *= 0x100000001b3u;
        }
    }
    // The bit pattern counts, not the value: 0.0f and -0.0f compare equal yet hash differently.
    void add(float v) { bytes(std::bit_cast<std::uint32_t>(v), 4); }
    void add(double v) { bytes(std::bit_cast<std::uint64_t>(v), 8); }
    void add(std::int32_t v) { bytes(static_cast<std::uint32_t>(v), 4); }
    void add(std::int64_t v) { bytes(static_cast<std::uint64_t>(v), 8); }
    void add(std::uint64_t v) { bytes(v, 8); }
    void add(bool v) { bytes(v ? 1u : 0u, 1); }
    void add(const Point3& p) {
        add(p.x);
        add(p.y);
        add(p.z);
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

}  // namespace

std::uint64_t flockStateHash(const Simulation& doc) {
    Fnv1a h;
    const Flock& flock = doc.flock();
    const Hunt& hunt = doc.hunt();
    // Braces refuse a narrowing conversion, so a count of a wider type would stop the build rather
    // than be cut short.
    h.add(std::int32_t{flock.count()});
    for (int i = 0; i < flock.count(); ++i) {
        const Flyer& f = flock.flyer(i);
        h.add(std::uint64_t{f.serial()});
        h.add(f.position());
        h.add(f.direction());
        const Flyer::Motion m = f.motion();
        h.add(m.speed);
        h.add(m.hHeading);
        h.add(m.vHeading);
        const Flyer::Motion r = f.requested();
        h.add(r.speed);
        h.add(r.hHeading);
        h.add(r.vHeading);
        h.add(std::int32_t{f.wingPhase()});
        h.add(f.wingRoll());  // the last beat's time, as the wings show it
        h.add(std::int64_t{f.nextRandomTurn()});
        const Flyer::Formation& v = flock.formation(i);
        h.add(std::int32_t{v.leaderIndex});
        // The enumerator's number is hashed, so reordering the enum changes the result.
        h.add(static_cast<std::int32_t>(v.formationSide));
        h.add(std::int32_t{v.rightWingFollower});
        h.add(std::int32_t{v.leftWingFollower});
        h.add(hunt.alarmed(i));
    }
    h.add(std::int32_t{hunt.predatorCount()});
    for (int i = 0; i < hunt.predatorCount(); ++i) {
        const Predator& p = hunt.predator(i);
        h.add(p.position);
        h.add(p.speed);
        h.add(p.hHeading);
        h.add(p.vHeading);
        h.add(static_cast<std::int32_t>(p.phase));
        h.add(p.phaseStart);
        h.add(p.cruiseFor);
        h.add(std::int32_t{p.target});
        h.add(std::uint64_t{p.targetSerial});
        h.add(p.closest);
        h.add(p.lineOfSight.h);
        h.add(p.lineOfSight.v);
    }
    h.add(std::uint64_t{doc.random().state()});
    return h.value();
}

std::string stateHashText(std::uint64_t hash) {
    // Sixteen digits and the terminating null; 0x2a comes out as 000000000000002a.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace volarium
