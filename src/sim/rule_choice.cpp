/*
 * Lays the switched-on rules' weights end to end and lets one random number pick among them.
 */
#include "sim/rule_choice.h"

namespace volarium {

FrameRule chooseFrameRule(const BehaviourSwitches& switches, Random& random) {
    const int wC = switches.cohesionOn ? 1 : 0;
    const int wA = switches.alignmentOn ? 11 : 0;
    const int wV = switches.vFormationOn ? 15 : 0;
    const int wR = switches.randomOn ? 1 : 0;
    const int total = wC + wA + wV + wR;
    // Also keeps the remainder below from dividing by zero.
    if (total == 0) {
        return FrameRule::None;
    }
    // With all four on, total is 28: 0 gives Cohesion, 1 to 11 Alignment, 12 to 26 VFormation, 27
    // Random.
    const int k = random.next() % total;
    if (k < wC) {
        return FrameRule::Cohesion;
    }
    if (k < wC + wA) {
        return FrameRule::Alignment;
    }
    if (k < wC + wA + wV) {
        return FrameRule::VFormation;
    }
    return FrameRule::Random;
}

}  // namespace volarium
