/*
 * Checks how chooseFrameRule turns the behaviour switches and one draw from a Random into a rule.
 * The table test picks seeds by their first draw, so values right beside a border between two
 * rules are hit on purpose. The other tests cover the case with nothing to choose and the long-run
 * share under default switches.
 */
#include <gtest/gtest.h>

#include "sim/rule_choice.h"

namespace volarium {
namespace {

BehaviourSwitches withRules(bool c, bool a, bool v, bool r) {
    BehaviourSwitches s;
    s.cohesionOn = c;
    s.alignmentOn = a;
    s.vFormationOn = v;
    s.randomOn = r;
    return s;
}

/// A seed whose first value reduces to k modulo `total`.
Random randomGiving(int k, int total) {
    for (std::uint32_t seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.next() % total == k) {
            // The probe has used up its first value, so a fresh generator is returned. The search
            // can end only if k lies in 0..total-1.
            return Random(seed);
        }
    }
}

struct DrawCase {
    BehaviourSwitches switches;
    int total;
    int k;
    FrameRule want;
};

TEST(RuleChoice, WeightsSplitTheDraw) {
    const auto defaults = withRules(true, true, false, false);
    const auto all = withRules(true, true, true, true);
    const auto vAndRandom = withRules(false, false, true, true);
    // Weights stack in the order cohesion 1, alignment 11, V formation 15, random 1. With all on,
    // V takes 12..26; without the first two it takes 0..14.
    const DrawCase cases[] = {
        {defaults, 12, 0, FrameRule::Cohesion},
        {defaults, 12, 1, FrameRule::Alignment},
        {defaults, 12, 11, FrameRule::Alignment},
        {all, 28, 0, FrameRule::Cohesion},
        {all, 28, 11, FrameRule::Alignment},
        {all, 28, 12, FrameRule::VFormation},
        {all, 28, 26, FrameRule::VFormation},
        {all, 28, 27, FrameRule::Random},
        {vAndRandom, 16, 14, FrameRule::VFormation},
        {vAndRandom, 16, 15, FrameRule::Random},
        {withRules(false, false, false, true), 1, 0, FrameRule::Random},
    };
    for (const auto& c : cases) {
        Random random = randomGiving(c.k, c.total);
        EXPECT_EQ(chooseFrameRule(c.switches, random), c.want) << "k=" << c.k << " of " << c.total;
    }
}

TEST(RuleChoice, NoRuleAndNoDrawWhenAllFourAreOff) {
    Random random(7), untouched(7);
    EXPECT_EQ(chooseFrameRule(withRules(false, false, false, false), random), FrameRule::None);
    EXPECT_EQ(random.next(), untouched.next());
}

TEST(RuleChoice, DefaultsGiveAlignmentElevenTimesInTwelve) {
    Random random(99);
    int cohesion = 0;
    constexpr int kDraws = 120000;
    for (int i = 0; i < kDraws; ++i) {
        cohesion += chooseFrameRule(BehaviourSwitches{}, random) == FrameRule::Cohesion;
    }
    // Expects 10000 within 1000, about ten standard deviations, so chance alone hardly fails it.
    EXPECT_NEAR(cohesion, kDraws / 12, kDraws / 120);
}

}  // namespace
}  // namespace volarium
