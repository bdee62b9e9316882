// The frame step shares one neighbour gathering between the frame's rule and Separation, and
// skips look-aheads that cannot reach the ground. Neither may change what the flock does: the
// same flock stepped rule by rule, each rule scanning for itself and every probe made, must end
// bit for bit the same.

#include <gtest/gtest.h>

#include "land/landscape.h"
#include "sim/flyer.h"
#include "sim/recording_renderer.h"
#include "sim/rule_choice.h"
#include "sim/simulation.h"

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
    ManualTickSource ticks{1'000'000'000};
    RecordingRenderer renderer{false};
    Simulation doc{ticks, renderer};

    FlockRun(bool everyRule, StructureLayout layout) {
        doc.setSeedSource([] { return 11u; });
        doc.setTargetCount(60);
        BehaviourSwitches& s = doc.switches();
        s.vFormationOn = s.randomOn = everyRule;
        doc.setUpScene();
        doc.landscape()->selectStructure(layout);
    }
};

/// What drawScene's frame step does, spelled out the plain way.
void plainFrame(Simulation& doc) {
    doc.landscape()->draw(doc.renderer());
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

TEST(FrameStepEquivalence, SharedGatheringAndSkippedProbesChangeNothing) {
    // Towers stop most look-ahead skips; an open beach lets most flyers skip.
    const std::pair<bool, StructureLayout> cases[] = {{false, StructureLayout::FourTowers},
                                                      {true, StructureLayout::None}};
    for (const auto& [everyRule, layout] : cases) {
        FlockRun fast(everyRule, layout), plain(everyRule, layout);
        BoundlessGround boundless(*plain.doc.landscape());
        plain.doc.setGround(&boundless);
        for (int frame = 0; frame < 400; ++frame) {
            fast.ticks.advanceSeconds(1.0 / 30.0);
            plain.ticks.advanceSeconds(1.0 / 30.0);
            fast.doc.drawScene();
            plainFrame(plain.doc);
        }
        for (int i = 0; i < fast.doc.flyerCount(); ++i) {
            const Flyer& a = fast.doc.flyer(i);
            const Flyer& b = plain.doc.flyer(i);
            ASSERT_EQ(a.position(), b.position()) << "flyer " << i;
            ASSERT_EQ(a.motion(), b.motion()) << "flyer " << i;
            ASSERT_EQ(a.requested(), b.requested()) << "flyer " << i;
            ASSERT_EQ(a.formation(), b.formation()) << "flyer " << i;
        }
    }
}

}  // namespace
}  // namespace volarium
