// The frame step shares one neighbour gathering between the frame's rule and Separation, finds
// neighbours through a grid, and skips look-aheads that cannot reach the ground. None may change
// what the flock does: the same flock stepped rule by rule, each rule scanning the whole flock for
// itself and every probe made, must end bit for bit the same.

#include <gtest/gtest.h>

#include "land/landscape.h"
#include "sim/flyer.h"
#include "sim/rule_choice.h"
#include "sim/simulation.h"
#include "sim/windowless_flight.h"

namespace volarium {
namespace {

/// The landscape without its height bounds.
class BoundlessGround final : public Ground {
public:
    explicit BoundlessGround(const Landscape& land) : land_(land) {}
    bool isBuilt() const override { return land_.isBuilt(); }
    bool isBelowGround(float x, float y, float z) const override {
        return land_.isBelowGround(x, y, z);
    }

private:
    const Landscape& land_;
};

struct FlockRun {
    WindowlessFlight flight;
    ManualTickSource& ticks = flight.ticks;
    Simulation& doc = flight.doc;

    FlockRun(bool everyRule, StructureLayout layout, NeighbourSearch search, int count = 60) {
        doc.setSeedSource([] { return 11u; });
        doc.setTargetCount(count);
        doc.flock().setNeighbourSearch(search);
        BehaviourSwitches& s = doc.switches();
        s.vFormationOn = s.randomOn = everyRule;
        doc.setUpScene();
        doc.landscape()->selectStructure(layout);
    }
};

/// What a frame does, spelled out the plain way.
void plainFrame(Simulation& doc) {
    doc.landscape()->step();
    for (int i = 0; i < doc.flyerCount(); ++i) {
        Flyer& f = doc.flyer(i);
        switch (chooseFrameRule(doc.switches(), doc.random())) {
            case FrameRule::Cohesion:
                f.cohere();
                break;
            case FrameRule::Alignment:
                f.align();
                break;
            case FrameRule::VFormation:
                f.formV();
                break;
            case FrameRule::Random:
                f.wander();
                break;
            case FrameRule::None:
                break;
        }
        if (doc.switches().separationOn) {
            f.separate();
        }
        if (doc.isLandscapeBuilt()) {
            f.avoidLand();
        }
        f.move();
    }
}

void expectSameFlock(const Simulation& fast, const Simulation& plain) {
    ASSERT_EQ(fast.flyerCount(), plain.flyerCount());
    for (int i = 0; i < fast.flyerCount(); ++i) {
        const Flyer& a = fast.flyer(i);
        const Flyer& b = plain.flyer(i);
        ASSERT_EQ(a.position(), b.position()) << "flyer " << i;
        ASSERT_EQ(a.motion(), b.motion()) << "flyer " << i;
        ASSERT_EQ(a.requested(), b.requested()) << "flyer " << i;
        ASSERT_EQ(a.formation(), b.formation()) << "flyer " << i;
    }
}

TEST(FrameStepEquivalence, SharedGatheringAndSkippedProbesChangeNothing) {
    // Towers stop most look-ahead skips; an open beach lets most flyers skip.
    const std::pair<bool, StructureLayout> cases[] = {{false, StructureLayout::FourTowers},
                                                      {true, StructureLayout::None}};
    for (const auto& [everyRule, layout] : cases) {
        FlockRun fast(everyRule, layout, NeighbourSearch::Grid);
        FlockRun plain(everyRule, layout, NeighbourSearch::WholeFlock);
        BoundlessGround boundless(*plain.doc.landscape());
        plain.doc.setGround(&boundless);
        for (int frame = 0; frame < 400; ++frame) {
            fast.ticks.advanceSeconds(1.0 / 30.0);
            plain.ticks.advanceSeconds(1.0 / 30.0);
            fast.doc.advanceFrame();
            plainFrame(plain.doc);
        }
        expectSameFlock(fast.doc, plain.doc);
    }
}

// Thousands of flyers crowd the grid's cells and spill across its seams, with the vertical wrap
// (no landscape) and without it.
TEST(FrameStepEquivalence, TheGridFliesTheFlockTheWholeFlockScanFlies) {
    for (const bool landscape : {false, true}) {
        FlockRun grid(true, StructureLayout::Pier, NeighbourSearch::Grid, 2000);
        FlockRun scan(true, StructureLayout::Pier, NeighbourSearch::WholeFlock, 2000);
        if (!landscape) {
            grid.doc.landscape()->drawNothing();
            scan.doc.landscape()->drawNothing();
        }
        for (int frame = 0; frame < 12; ++frame) {
            grid.ticks.advanceSeconds(1.0 / 30.0);
            scan.ticks.advanceSeconds(1.0 / 30.0);
            grid.doc.advanceFrame();
            scan.doc.advanceFrame();
        }
        ASSERT_EQ(grid.doc.isLandscapeBuilt(), landscape);
        expectSameFlock(grid.doc, scan.doc);
    }
}

}  // namespace
}  // namespace volarium
