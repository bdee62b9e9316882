// Predators, the flock's fright and gusts: the hunt's cycle and events, the prey's answers, the
// wind's drift, and a flock without any of them flying as it always has.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "sim/hunt.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FlockFixture;

class HuntTest : public FlockFixture {
protected:
    static constexpr double kStep = 1.0 / 30.0;

    Hunt& hunt() { return doc.hunt(); }
    /// Frames for `seconds`, gathering every event.
    void fly(double seconds) {
        for (int k = 0; k < static_cast<int>(seconds / kStep + 0.5); ++k) {
            flight.frame(kStep);
            const auto e = hunt().frameEvents();
            events.insert(events.end(), e.begin(), e.end());
        }
    }
    int count(HuntEventKind kind) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const HuntEvent& e) { return e.kind == kind; }));
    }

    std::vector<HuntEvent> events;
};

TEST_F(HuntTest, APredatorAttacksCatchesRestsClimbsAndCruisesAgain) {
    using K = HuntEventKind;
    place(0, 0, 0, 200, 0);  // flying north
    HuntSettings& s = hunt().settings();
    s.cruiseSeconds = 0;  // attacks at once
    s.handlingSeconds = 1;
    s.climbSeconds = 1;
    hunt().addPredator({0, 0, 300}, 0);  // 300 behind, also flying north
    fly(0.5);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, K::AttackStart);
    EXPECT_EQ(events[1].kind, K::Lock);
    EXPECT_EQ(events[1].flyer, 0);
    EXPECT_EQ(hunt().predator(0).phase, Predator::Phase::Attack);
    fly(6.0);
    const auto first = [&](K kind) {
        return std::find_if(events.begin(), events.end(),
                            [&](const HuntEvent& e) { return e.kind == kind; });
    };
    const auto caught = first(K::Catch);
    ASSERT_NE(caught, events.end());
    EXPECT_LT(first(K::AlarmOnset), caught);  // it saw the predator coming
    EXPECT_EQ(std::next(caught)->kind, K::AttackEnd);
    EXPECT_LE(hunt().closestApproaches()[0], s.catchRadius);
    // It rests a second and climbs a second; with no cruise it then attacks again. Each phase
    // turns at a frame, one at a time.
    const auto again = std::find_if(caught, events.end(),
                                    [](const HuntEvent& e) { return e.kind == K::AttackStart; });
    ASSERT_NE(again, events.end());
    EXPECT_GE(again->time - caught->time, 2.0 - kStep);
    EXPECT_LE(again->time - caught->time, 2.0 + 4 * kStep);
    EXPECT_EQ(hunt().attacks(), count(K::AttackStart));
    EXPECT_EQ(hunt().catches(), count(K::Catch));
}

TEST_F(HuntTest, ACaughtFlyerLeavesTheFlockOnlyWhenTheSettingsSaySo) {
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "removed" : "kept");
        WindowlessFlight own{1'000'000};
        Simulation& sim = own.doc;
        const auto put = [&](float x, float z) {
            Flyer& f = sim.appendFlyer();
            f.setPosition(x, 0, z);
            f.setMotion(200, 0, 0);
            f.setRequested(200, 0, 0);
        };
        put(2000, 0);  // far off, before the prey
        put(0, 0);     // the prey, flying north
        put(-2000, 0);
        const std::uint64_t after = sim.flyer(2).serial();
        const int targetCount = sim.targetCount();
        HuntSettings& s = sim.hunt().settings();
        s.cruiseSeconds = 0;
        s.removeCaught = remove;
        sim.hunt().addPredator({0, 0, 300}, 0);
        sim.hunt().setPickedFlyer(2);
        bool caught = false;
        for (int k = 0; k < 300 && !caught; ++k) {
            own.frame(kStep);
            const auto e = sim.hunt().frameEvents();
            caught = std::any_of(e.begin(), e.end(), [](const HuntEvent& h) {
                return h.kind == HuntEventKind::Catch && h.flyer == 1;
            });
        }
        ASSERT_TRUE(caught);
        own.frame(kStep);  // the flock changes between frames
        EXPECT_EQ(sim.flyerCount(), remove ? 2 : 3);
        EXPECT_EQ(sim.targetCount(), remove ? targetCount - 1 : targetCount);
        const int nowAt = remove ? 1 : 2;
        EXPECT_EQ(sim.flyer(nowAt).serial(), after);
        EXPECT_EQ(sim.flyer(nowAt).index(), nowAt);
        EXPECT_EQ(sim.hunt().pickedFlyer(), nowAt);  // the pick follows its flyer down
        EXPECT_EQ(sim.hunt().catches(), 1);
    }
}

TEST_F(HuntTest, TwoPredatorsReachingOneFlyerTogetherCatchItOnceWhenItLeavesTheFlock) {
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "removed" : "kept");
        WindowlessFlight own{1'000'000};
        Simulation& sim = own.doc;
        Flyer& prey = sim.appendFlyer();
        prey.setPosition(0, 0, 0);
        prey.setMotion(200, 0, 0);
        prey.setRequested(200, 0, 0);
        HuntSettings& s = sim.hunt().settings();
        s.cruiseSeconds = 0;
        s.removeCaught = remove;
        // Side by side behind it: they close on it as one and reach it in the same frame.
        sim.hunt().addPredator({0, 0, 40}, 0);
        sim.hunt().addPredator({0, 0, 40}, 0);
        std::vector<HuntEvent> all;
        for (int k = 0; k < 60 && sim.hunt().catches() == 0; ++k) {
            own.frame(kStep);
            const auto e = sim.hunt().frameEvents();
            all.insert(all.end(), e.begin(), e.end());
        }
        const auto catches = std::count_if(all.begin(), all.end(), [](const HuntEvent& e) {
            return e.kind == HuntEventKind::Catch;
        });
        // A flyer that stays may be caught by each; one that leaves, by one only, and the other
        // predator's attack ends as for any lost target.
        EXPECT_EQ(catches, remove ? 1 : 2);
        EXPECT_EQ(sim.hunt().catches(), remove ? 1 : 2);
        EXPECT_EQ(sim.hunt().predator(0).phase, Predator::Phase::Rest);
        EXPECT_EQ(sim.hunt().predator(1).phase, Predator::Phase::Rest);
        own.frame(kStep);
        EXPECT_EQ(sim.flyerCount(), remove ? 0 : 1);
    }
}

TEST_F(HuntTest, AnAttackEndsUncaughtAfterItsLongestTime) {
    place(0, 0, 0, 300, 0);
    HuntSettings& s = hunt().settings();
    s.cruiseSeconds = 0;
    s.attackSeconds = 0.5f;
    s.handlingSeconds = 100;
    hunt().addPredator({0, 0, 700}, 0);  // too far to close 700 in half a second
    fly(1.0);
    EXPECT_EQ(count(HuntEventKind::AttackStart), 1);
    EXPECT_EQ(count(HuntEventKind::AttackEnd), 1);
    EXPECT_EQ(count(HuntEventKind::Catch), 0);
    EXPECT_EQ(hunt().predator(0).phase, Predator::Phase::Rest);
    ASSERT_EQ(hunt().closestApproaches().size(), 1u);
    EXPECT_GT(hunt().closestApproaches()[0], 400.0f);
}

TEST_F(HuntTest, OverTheLandPredatorsAtTheTopSpeedsKeepWithinTheWorldAndHunt) {
    const struct {
        const char* name;
        float HuntSettings::*speed;
    } cases[] = {{"attacking", &HuntSettings::predatorSpeed},
                 {"cruising", &HuntSettings::cruiseSpeed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowlessFlight own{1'000'000};
        test::FlatGround ground;
        own.doc.setGround(&ground);
        for (int i = 0; i < 10; ++i) {
            Flyer& f = own.doc.appendFlyer();
            f.setPosition(static_cast<float>(40 * i), 0, 0);
            f.setMotion(200, 0, 0);
            f.setRequested(200, 0, 0);
        }
        Hunt& h = own.doc.hunt();
        h.settings().*c.speed = 10000.0f;  // the most either takes
        h.addPredator({0, 0, 600}, 0);
        float highest = -std::numeric_limits<float>::infinity();
        for (int k = 0; k < 600; ++k) {
            own.frame(kStep);
            highest = std::max(highest, h.predator(0).position.y);
        }
        EXPECT_LE(highest, kOpenWorldTop);
        EXPECT_GE(h.attacks(), 2);
    }
}

TEST_F(HuntTest, TheTargetIsChosenAsTheSettingSays) {
    // A lone flyer nearest the predator, and a cluster of three beyond; the flock's middle lies
    // between, nearest flyer 3.
    place(-300, 0, 0);
    place(300, 0, 0);
    place(320, 0, 0);
    place(280, 0, 0);
    doc.switches() = BehaviourSwitches{};
    const struct {
        TargetChoice choice;
        int picked;
        int expected;
    } cases[] = {{TargetChoice::Nearest, -1, 0},
                 {TargetChoice::Isolated, -1, 0},
                 {TargetChoice::Centre, -1, 3},
                 {TargetChoice::Picked, 2, 2},
                 {TargetChoice::Picked, -1, 0}};
    for (const auto& c : cases) {
        Hunt fresh(doc.attributes(), doc.flock(), doc.ground());
        fresh.settings().target = c.choice;
        fresh.settings().cruiseSeconds = 0;
        fresh.settings().predatorDetection = 5000;
        fresh.setPickedFlyer(c.picked);
        fresh.addPredator({-500, 0, 0}, 90);
        fresh.beginFrame(0.0, 0.0);
        EXPECT_EQ(fresh.predator(0).target, c.expected) << static_cast<int>(c.choice);
    }
}

/// A target led along a path by hand, chased from 600 units south by one predator under `law`.
struct Chase {
    double caughtAt = -1.0;   ///< seconds, or -1 when it got away
    float sightSwing = 0.0f;  ///< how far the line of sight turned, degrees, until then
};

Chase chase(Simulation& doc, PursuitLaw law, const std::function<Point3(double)>& path) {
    constexpr double kDt = 1.0 / 60.0;
    Flyer& target = doc.flyer(0);
    target.setPosition(path(0.0));
    Hunt hunt(doc.attributes(), doc.flock(), doc.ground());
    hunt.settings().cruiseSeconds = 0;
    hunt.settings().pursuit = law;
    hunt.addPredator(path(0.0) + Point3{0, 0, 600}, 0);
    Chase result;
    float lastSight = 0.0f;
    for (int k = 0; k < 600 && hunt.catches() == 0; ++k) {
        const double now = k * kDt;
        target.setPosition(path(now));
        hunt.beginFrame(now, kDt);
        const Point3 rel = target.position() - hunt.predator(0).position;
        const float sight = headingOf(rel, rel.length()).h;
        if (k > 0) {
            result.sightSwing += std::fabs(std::remainder(sight - lastSight, 360.0f));
        }
        lastSight = sight;
        result.caughtAt = hunt.catches() > 0 ? now : -1.0;
    }
    return result;
}

TEST_F(HuntTest, ProportionalNavigationLeadsAManoeuvringTargetWhereDirectPursuitTrailsIt) {
    place(0, 0, 0);
    constexpr double kSpeed = 200.0;  // the target's, a flyer's cruise
    const struct {
        const char* manoeuvre;
        std::function<Point3(double)> path;
    } cases[] = {
        {"crossing",
         [](double t) {
             return Point3{static_cast<float>(kSpeed * t), 0, 0};
         }},
        {"turning",  // a circle of 200 units, once round in about six seconds
         [](double t) {
             return Point3{static_cast<float>(200.0 * std::sin(t)), 0,
                           static_cast<float>(200.0 * (1.0 - std::cos(t)))};
         }},
        {"weaving",  // east, swinging 60 units north and south every two seconds
         [](double t) {
             return Point3{static_cast<float>(kSpeed * t), 0,
                           static_cast<float>(60.0 * std::sin(kPi * t))};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manoeuvre);
        const Chase direct = chase(doc, PursuitLaw::Direct, c.path);
        const Chase navigated = chase(doc, PursuitLaw::Proportional, c.path);
        ASSERT_GE(direct.caughtAt, 0.0);
        ASSERT_GE(navigated.caughtAt, 0.0);
        // Direct pursuit turns after the target and falls in behind it; navigation turns ahead
        // of it, holding the line of sight near still, and meets it sooner.
        EXPECT_LT(navigated.caughtAt, direct.caughtAt);
        EXPECT_LT(navigated.sightSwing, 0.5f * direct.sightSwing);
    }
}

TEST_F(HuntTest, AFlyerThatSeesAPredatorFleesAsTheSettingSaysAndPassesTheAlarmOn) {
    const struct {
        PreyReaction reaction;
        float hHeading;  ///< away from a predator to the east
        float vHeading;
    } cases[] = {{PreyReaction::TurnAway, -90, 0},
                 {PreyReaction::ZigZag, -45, 0},  // the first half second swings right
                 {PreyReaction::Dive, -90, -45}};
    for (const auto& c : cases) {
        WindowlessFlight other{1'000'000};
        other.doc.switches() = BehaviourSwitches{};
        other.doc.switches().cohesionOn = other.doc.switches().alignmentOn = false;
        Hunt& h = other.doc.hunt();
        h.settings().reaction = c.reaction;
        h.settings().alarmDelay = 0.2f;
        h.settings().cruiseSeconds = 100;        // it only cruises
        for (const float x : {0.0f, -100.0f}) {  // the second hears of it, 100 to the west
            Flyer& f = other.doc.appendFlyer();
            f.setPosition(x, 0, 0);
            f.setMotion(200, 0, 0);
            f.setRequested(200, 0, 0);
        }
        h.addPredator({200, 0, 0}, -90);  // 200 east of the first, within its 250
        other.frame(kStep);
        const Flyer& seer = other.doc.flyer(0);
        EXPECT_FLOAT_EQ(seer.requested().speed, other.doc.attributes().maximumSpeed);
        EXPECT_NEAR(seer.requested().hHeading, c.hHeading, 2.0) << static_cast<int>(c.reaction);
        EXPECT_NEAR(seer.requested().vHeading, c.vHeading, 2.0) << static_cast<int>(c.reaction);
        EXPECT_EQ(h.reacting(), 1);  // the neighbour waits for the delay
        for (int k = 0; k < 9; ++k) {
            other.frame(kStep);
        }
        EXPECT_EQ(h.reacting(), 2) << static_cast<int>(c.reaction);
    }
}

TEST_F(HuntTest, AFrightFadesAfterTheRelaxationTime) {
    Flyer& f = place(0, 0, 0, 200, 0);
    hunt().settings().relaxSeconds = 1.0f;
    hunt().settings().cruiseSeconds = 100;
    hunt().settings().cruiseSpeed = 0;   // the predator hangs where it is
    hunt().addPredator({0, 0, 150}, 0);  // just behind
    fly(0.1);
    EXPECT_EQ(hunt().reacting(), 1);
    fly(1.5);  // flown well out of sight at 300 a second
    EXPECT_EQ(hunt().reacting(), 0);
    EXPECT_LT(f.position().z, -300);
    EXPECT_EQ(count(HuntEventKind::AlarmOnset), 1);
}

TEST_F(HuntTest, AGustCarriesEveryFlyerItCoversForItsDuration) {
    doc.switches() = BehaviourSwitches{};
    doc.switches().cohesionOn = doc.switches().alignmentOn = doc.switches().separationOn = false;
    doc.switches().fixedSpeed = true;
    Flyer& inside = place(0, 0, 0, 225, 0);
    Flyer& outside = place(800, 0, 0, 225, 0);
    Gust g;
    g.at = 0.5;
    g.duration = 1.0;
    g.speed = 90;
    g.heading = 90;  // towards +x
    g.local = true;
    g.centre = {0, 0, -200};
    g.radius = 400;
    hunt().addGust(g);
    fly(2.0);
    EXPECT_EQ(count(HuntEventKind::GustStart), 1);
    EXPECT_EQ(count(HuntEventKind::GustEnd), 1);
    EXPECT_NEAR(inside.position().x, 90.0, 4.0);  // 90 a second for a second
    EXPECT_NEAR(outside.position().x, 800.0, 1e-3);
}

TEST_F(HuntTest, PredatorsAndGustsFlyTheSameForTheSameSeed) {
    const auto run = [] {
        WindowlessFlight f;
        f.doc.setSeedSource([] { return 17u; });
        f.doc.setTargetCount(80);
        f.doc.setUpScene();
        f.doc.hunt().releasePredators(3, 1.0);
        f.doc.hunt().addGust({2.0, 1.0, 150, 45, 10, false, {}, 0});
        std::vector<HuntEvent> all;
        for (int k = 0; k < 300; ++k) {
            f.frame(1.0 / 30.0);
            all.insert(all.end(), f.doc.hunt().frameEvents().begin(),
                       f.doc.hunt().frameEvents().end());
        }
        std::vector<Point3> where;
        for (int i = 0; i < f.doc.flyerCount(); ++i) {
            where.push_back(f.doc.flyer(i).position());
        }
        for (int k = 0; k < f.doc.hunt().predatorCount(); ++k) {
            where.push_back(f.doc.hunt().predator(k).position);
        }
        return std::pair{where, all};
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(first.first.size(), 83u);
    EXPECT_FALSE(first.second.empty());
}

TEST_F(HuntTest, WithoutPredatorsOrGustsTheHuntDoesNothing) {
    const auto run = [](bool touchSettings) {
        WindowlessFlight f;
        f.doc.setSeedSource([] { return 5u; });
        f.doc.setTargetCount(60);
        f.doc.setUpScene();
        if (touchSettings) {
            f.doc.hunt().settings().reaction = PreyReaction::Dive;
            f.doc.hunt().settings().preyDetection = 5000;
        }
        for (int k = 0; k < 200; ++k) {
            f.frame(1.0 / 30.0);
        }
        EXPECT_FALSE(f.doc.hunt().present());
        std::vector<Point3> where;
        for (int i = 0; i < f.doc.flyerCount(); ++i) {
            where.push_back(f.doc.flyer(i).position());
        }
        return where;
    };
    EXPECT_EQ(run(false), run(true));
}

}  // namespace
}  // namespace volarium
