// Whatever values the attribute dialog accepts, no NaN or infinity may enter a flyer's state.

#include <cmath>

#include "sim/rule_choice.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FlockFixture;

// The request is checked along with the motion, so a bad value is caught even where it has not
// reached the flyer's speed or headings.
bool finite(const Flyer& f) {
    const auto m = f.motion(), r = f.requested();
    const Point3 p = f.position(), d = f.direction();
    for (float v : {m.speed, m.hHeading, m.vHeading, r.speed, r.hHeading, r.vHeading, p.x, p.y, p.z,
                    d.x, d.y, d.z}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

struct Extremes {
    const char* what;
    FlyerAttributes attributes;
};

class FlockRobustness : public FlockFixture {
protected:
    /// Scatters flyers, some on top of each other, and flies every rule for `frames` frames.
    void fly(int frames) {
        BehaviourSwitches& s = doc.switches();
        s.vFormationOn = s.randomOn = true;
        Random scatter(3);
        for (int i = 0; i < 24; ++i) {
            const float x = static_cast<float>(scatter.next() % 200 - 100);
            const float z = i % 4 == 0 ? 0.0f : static_cast<float>(scatter.next() % 200 - 100);
            // Every fourth flyer goes to the origin, six of the 24 on one spot, so the rules meet
            // neighbours at distance zero, where an offset has no length to divide by.
            place(i % 4 == 0 ? 0.0f : x, 0, z, 200, static_cast<float>(scatter.next() % 360 - 179));
        }
        for (int frame = 0; frame < frames; ++frame) {
            ticks.advanceSeconds(frame % 7 == 0 ? 0.31 : 0.3);
            for (int i = 0; i < doc.flyerCount(); ++i) {
                Flyer& f = doc.flyer(i);
                // Flyers are stepped one after another, so a later one sees the earlier ones
                // already moved. move comes last, once every rule has had its turn at the request.
                f.cohere();
                f.align();
                f.formV();
                f.wander();
                f.separate();
                f.move();
                // A failed ASSERT returns from fly alone: the calling test still empties the flock
                // and goes on to its next case.
                ASSERT_TRUE(finite(f)) << "flyer " << i << " frame " << frame;
            }
        }
    }
};

TEST_F(FlockRobustness, ExtremeAttributesKeepEveryFlyerFinite) {
    FlyerAttributes zero;
    zero.collisionDistance = zero.angleOfVision = zero.flockingRadius = 0;
    zero.flockFormingDistance = zero.rangeOfFlockHeadings = zero.minimumSpeed = 0;
    zero.maximumSpeed = zero.wingStrokesPerSecond = 0;
    FlyerAttributes huge;
    huge.accelerationRate = 10;
    huge.collisionDistance = huge.flockFormingDistance = huge.flockingRadius = 1e6f;
    huge.maximumSpeed = 10000;
    // Equal limits leave a speed range of no width, as the all-zero case does, so a division by
    // that range would show.
    huge.minimumSpeed = 10000;
    huge.angleOfVision = huge.rangeOfFlockHeadings = 360;
    huge.wingStrokesPerSecond = 1e30f;
    const Extremes cases[] = {{"all zero", zero}, {"huge", huge}, {"defaults", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole set, so no extreme value carries over from the case before.
        doc.attributes() = c.attributes;
        fly(40);
        // fly adds 24 flyers to whatever is there; without this the later cases would run with 48
        // and 72.
        while (doc.flyerCount() > 0) {
            doc.removeLastFlyer();
        }
    }
}

}  // namespace
}  // namespace volarium
