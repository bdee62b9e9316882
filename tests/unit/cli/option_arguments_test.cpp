// A run's options written back as the command line's arguments: read again, they give the same
// flock and look to the bit, with only what differs from the defaults written.

#include "cli/option_arguments.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/command_line.h"

namespace volarium {
namespace {

// Puts "--headless" in front of the arguments and parses the line as a run would. EXPECT_EQ does
// not stop the test, so after a parse error the options still come back and the checks that follow
// may fail as well.
RunOptions headless(const std::vector<std::string>& args) {
    std::vector<std::string> line{"--headless"};
    line.insert(line.end(), args.begin(), args.end());
    const ParsedCommandLine parsed = parseCommandLine(line);
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
}

// Both checks compare whole vectors, so an extra argument, a missing one or a changed order fails.
// In the second, --cohesion=on, --flyers=20, the --dt value and --camera landscape are left out as
// defaults, while --shading and --numbers stay.
TEST(OptionArguments, TheDefaultsNeedTheSeedAlone) {
    // The seed is given as two arguments, "--seed" and "7", and comes back as one, "--seed=7".
    EXPECT_EQ(optionArguments(headless({"--seed", "7"})), std::vector<std::string>{"--seed=7"});
    // A setting given its default needs no argument; a landscape setting or the numbers chosen,
    // even as the landscape starts, is written as chosen.
    EXPECT_EQ(optionArguments(headless({"--seed=7", "--cohesion=on", "--flyers=20", "--dt",
                                        "0.016666666666666666", "--shading=flat", "--numbers",
                                        "off", "--camera", "landscape"})),
              (std::vector<std::string>{"--seed=7", "--shading=flat", "--numbers=off"}));
}

TEST(OptionArguments, ReadBackTheyGiveTheSameOptionsToTheBit) {
    // Several values show up rounding: cut to six significant digits, 123.456789 would read back
    // as 123.457 and 2.000001 as 2. The fourth line repeats --gust with four, nine and five
    // numbers, so a repeated option must keep all its entries, their lengths and their order.
    const std::vector<std::vector<std::string>> lines = {
        {"--seed=4294967295", "--flyers=500", "--frames=0", "--dt=0.0123456789012345",
         "--cohesion=off", "--v-formation=on", "--land-avoidance-lines=on",
         "--flocking-radius=123.456789", "--maximum-speed=10000", "--minimum-speed=99.99",
         "--acceleration-rate=0.1", "--mesh=animated-bird", "--draw-mode=points", "--numbers=on"},
        {"--seed=1", "--landscape=green", "--shading=gouraud", "--wireframe=on",
         "--structure=four-towers", "--animate-sea=off", "--heights=random"},
        {"--seed=2", "--landscape=none", "--frames=1234"},
        {"--seed=3", "--predators=3", "--predator-at=2.5", "--predator-speed=777.7",
         "--alarm-delay=0.1", "--predator-target=isolated", "--predator-pursuit=proportional",
         "--prey-reaction=zig-zag", "--remove-caught=on", "--gust=0.5,1,150,90",
         "--gust=1.25,2.000001,3.3,45.5,-10,1,-2,3.14159265,400", "--gust=0,1,0,0,7"},
        {"--seed=5", "--flyers=9", "--camera=follow:3", "--camera-distance=500",
         "--camera-elevation=-30"},
        {"--seed=6", "--camera=orbit:-12.345", "--camera-elevation=45"},
    };
    for (const std::vector<std::string>& line : lines) {
        // Each line begins with a different seed, so its first argument is enough to tell which
        // line failed.
        SCOPED_TRACE(line.front());
        const RunOptions o = headless(line);
        const std::vector<std::string> args = optionArguments(o);
        // headless adds "--headless" again, as the written arguments do not hold the mode.
        const RunOptions back = headless(args);
        EXPECT_EQ(optionValues(back), optionValues(o));
        // Writing the options that were read back must give the same text, so repeated saving and
        // reading cannot drift.
        EXPECT_EQ(optionArguments(back), args);
        // The fields are compared one by one because the two checks above see only what the writer
        // knows of. A field it left out would be missing on both sides there and pass.
        EXPECT_EQ(back.seed, o.seed);
        EXPECT_EQ(back.flyers, o.flyers);
        // Compared apart from the number, so that the first line's --frames=0 still counts as
        // given after the round trip.
        EXPECT_EQ(back.framesGiven, o.framesGiven);
        EXPECT_EQ(back.frames, o.frames);
        // EXPECT_EQ compares with == and no tolerance. A near comparison would let a lost last
        // digit through.
        EXPECT_EQ(back.dt, o.dt);
        EXPECT_EQ(back.switches, o.switches);
        EXPECT_EQ(back.attributes, o.attributes);
        EXPECT_EQ(back.meshType, o.meshType);
        EXPECT_EQ(back.style, o.style);
        EXPECT_EQ(back.drawNothing, o.drawNothing);
        EXPECT_EQ(back.shading, o.shading);
        EXPECT_EQ(back.wireframe, o.wireframe);
        EXPECT_EQ(back.structure, o.structure);
        EXPECT_EQ(back.animateSea, o.animateSea);
        EXPECT_EQ(back.heights, o.heights);
        EXPECT_EQ(back.predators, o.predators);
        EXPECT_EQ(back.predatorsAt, o.predatorsAt);
        EXPECT_EQ(back.hunt, o.hunt);
        EXPECT_EQ(back.gusts, o.gusts);
        EXPECT_EQ(back.camera.mode, o.camera.mode);
        EXPECT_EQ(back.camera.followed, o.camera.followed);
        EXPECT_EQ(back.camera.orbitDegreesPerSecond, o.camera.orbitDegreesPerSecond);
        EXPECT_EQ(back.camera.distance, o.camera.distance);
        EXPECT_EQ(back.camera.elevation, o.camera.elevation);
        EXPECT_EQ(back.drawMode, o.drawMode);
        EXPECT_EQ(back.numbers, o.numbers);
    }
}

TEST(OptionArguments, NumbersTakeTheFewestDigitsThatReadBack) {
    // A whole part is written in full, never as a power of ten.
    const std::vector<std::string> args =
        optionArguments(headless({"--seed=0", "--flocking-radius=0.1", "--dt=0.02",
                                  "--maximum-speed=10000", "--gust=0.1,3,1e-7,90"}));
    // The step was given after the flocking radius but is written before it: the order is the
    // writer's own, not the command line's. 1e-7 comes back with a two-digit exponent, as 1e-07.
    EXPECT_EQ(args, (std::vector<std::string>{"--seed=0", "--dt=0.02", "--flocking-radius=0.1",
                                              "--maximum-speed=10000", "--gust=0.1,3,1e-07,90"}));
}

TEST(OptionArguments, EveryOptionOfTheFlockAndItsLookIsWritten) {
    // What a run asks for besides its flock and look: requests, the mode, files and pictures.
    const std::vector<std::string> others = {
        "--help",        "--version",      "--headless",
        "--load",        "--save",         "--stats",
        "--chart",       "--trajectories", "--trajectory-every",
        "--summary",     "--state-hash",   "--statistics-window",
        "--events",      "--screenshot",   "--video",
        "--video-every", "--video-fps",    "--view-size"};
    // The gust is given so that the values have an entry for it. The other options of the flock
    // and look are expected here without being given.
    const std::vector<OptionValue> values = optionValues(headless({"--gust=0,1,2,3"}));
    for (const OptionDoc& doc : optionDocs()) {
        // An option value's name has no dashes and a documented name has them, so they are added
        // before comparing.
        const bool written = std::any_of(values.begin(), values.end(), [&](const OptionValue& v) {
            return "--" + v.name == doc.name;
        });
        const bool other = std::find(others.begin(), others.end(), doc.name) != others.end();
        // Two bools that differ mean exactly one is true. An option newly added to the documented
        // ones fails here until it is either written by optionValues or listed among the others,
        // and one found in both places fails too.
        EXPECT_NE(written, other) << doc.name;
    }
}

}  // namespace
}  // namespace volarium
