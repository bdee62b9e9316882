/*
 * Passes argument lists straight to parseHeadlessOptions and checks the ParsedOptions that comes
 * back: an empty error together with the expected options, or an error that names the offending
 * option. Good lines are covered first, then numbers beyond their limits, then lines that must be
 * refused. The last test searches the text of headlessUsage for option names. Each test builds its
 * own arguments and shares no state with the others, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "headless/headless_options.h"

namespace volarium {
namespace {

TEST(HeadlessOptions, DefaultsAndEveryKindOfValue) {
    // The --headless switch itself is accepted and changes none of the defaults checked here, so
    // callers need not strip it first.
    const ParsedOptions defaults = parseHeadlessOptions({"--headless"});
    ASSERT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.flyers, 20);
    EXPECT_EQ(defaults.options.frames, 600);
    EXPECT_DOUBLE_EQ(defaults.options.dt, 1.0 / 60.0);
    EXPECT_FALSE(defaults.options.seedGiven);
    EXPECT_EQ(defaults.options.attributes, FlyerAttributes{});
    EXPECT_EQ(defaults.options.meshType, MeshType::SmallBird);

    // Values are given both as the next argument and after an equals sign, and the two forms may
    // be mixed on one line. The lone "-" after --stats must be read as that option's value,
    // although it starts with a dash.
    const ParsedOptions p = parseHeadlessOptions({"--seed",
                                                  "42",
                                                  "--flyers=200",
                                                  "--frames",
                                                  "0",
                                                  "--dt",
                                                  "0.5",
                                                  "--v-formation",
                                                  "on",
                                                  "--separation=off",
                                                  "--maximum-speed",
                                                  "400",
                                                  "--landscape",
                                                  "chequered",
                                                  "--shading",
                                                  "gouraud",
                                                  "--structure",
                                                  "four-towers",
                                                  "--animate-sea",
                                                  "off",
                                                  "--heights",
                                                  "flat",
                                                  "--wireframe",
                                                  "on",
                                                  "--load",
                                                  "in.ini",
                                                  "--save",
                                                  "out",
                                                  "--stats",
                                                  "-",
                                                  "--mesh",
                                                  "animated-bird"});
    // An assertion rather than an expectation: after a parse error the checks below would only add
    // misleading failures.
    ASSERT_EQ(p.error, "");
    const HeadlessOptions& o = p.options;
    EXPECT_EQ(o.seed, 42u);
    // Tells a seed asked for on the command line from the default, where this flag stays false.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.flyers, 200);
    // Zero frames is a valid request and must not fall back to the default of 600.
    EXPECT_EQ(o.frames, 0);
    EXPECT_DOUBLE_EQ(o.dt, 0.5);
    EXPECT_TRUE(o.switches.vFormationOn);
    EXPECT_FALSE(o.switches.separationOn);
    EXPECT_FLOAT_EQ(o.attributes.maximumSpeed, 400);
    EXPECT_EQ(o.style, TerrainStyle::Chequered);
    EXPECT_EQ(o.shading, ShadingMode::Gouraud);
    EXPECT_EQ(o.structure, StructureLayout::FourTowers);
    EXPECT_EQ(o.meshType, MeshType::AnimatedBird);
    EXPECT_EQ(o.animateSea, false);
    EXPECT_EQ(o.wireframe, true);
    EXPECT_EQ(o.heights, HeadlessOptions::Heights::Flattened);
    EXPECT_EQ(o.loadPath, "in.ini");
    EXPECT_EQ(o.savePath, "out");
    EXPECT_EQ(o.statsPath, "-");
}

// Attributes outside their range are moved to the nearest limit and leave the error empty, unlike
// a flock size of 10000, which is refused. For example a collision distance of 900 becomes 500 and
// an acceleration rate of 0 becomes 0.1. The -5 also shows that a negative number is read as a
// value, not as another option.
TEST(HeadlessOptions, AttributesAreLimitedAsTheDialogLimitsThem) {
    const ParsedOptions p =
        parseHeadlessOptions({"--acceleration-rate", "0", "--angle-of-vision", "-5",
                              "--collision-distance", "900", "--maximum-speed", "20000",
                              "--minimum-speed", "15000", "--wing-strokes-per-second", "1e9"});
    ASSERT_EQ(p.error, "");
    const FlyerAttributes& a = p.options.attributes;
    EXPECT_FLOAT_EQ(a.accelerationRate, 0.1f);
    EXPECT_FLOAT_EQ(a.angleOfVision, 0);
    EXPECT_FLOAT_EQ(a.collisionDistance, 500);
    EXPECT_FLOAT_EQ(a.maximumSpeed, 10000);
    // Both speeds are limited separately to 10000, so 15000 and 20000 end up equal.
    EXPECT_FLOAT_EQ(a.minimumSpeed, 10000);
    EXPECT_FLOAT_EQ(a.wingStrokesPerSecond, 10);
}

// One refused command line and a piece of text its error must contain; the rest of the message is
// free to change.
struct BadLine {
    std::vector<std::string> args;
    std::string mentions;
};

TEST(HeadlessOptions, BadLinesNameTheProblem) {
    // The numeric cases mark edges: "12abc" must not pass as 12, 4294967296 is 2^32 and so one
    // more than 32 unsigned bits hold, and nan and inf are refused rather than limited. An option
    // without its value, a value for --help and an empty path are errors too.
    const BadLine cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--flyers", "10000"}, "--flyers: '10000'"},
        {{"--flyers", "-1"}, "--flyers"},
        {{"--flyers", "12abc"}, "--flyers: '12abc'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "nan"}, "--dt: 'nan'"},
        {{"--maximum-speed", "inf"}, "--maximum-speed: 'inf'"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--cohesion", "yes"}, "--cohesion: 'yes' is not on|off"},
        {{"--landscape", "mars"}, "--landscape: 'mars'"},
        {{"--help=1"}, "--help takes no value"},
        {{"--load", ""}, "--load"},
    };
    for (const auto& c : cases) {
        const ParsedOptions p = parseHeadlessOptions(c.args);
        // The first argument and the actual error are printed on failure, since all cases share
        // this one check.
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << c.args[0] << " gave: " << p.error;
        // The error has to stay on a single line, without even a newline at its end.
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

// The names are listed by hand, so a new option is checked here only once it is added to the list.
TEST(HeadlessOptions, HelpListsEveryOption) {
    const std::string usage = headlessUsage();
    for (const char* name : {"--seed",
                             "--flyers",
                             "--frames",
                             "--dt",
                             "--load",
                             "--save",
                             "--stats",
                             "--cohesion",
                             "--alignment",
                             "--separation",
                             "--v-formation",
                             "--random",
                             "--fixed-speed",
                             "--v-formation-lines",
                             "--land-avoidance-lines",
                             "--acceleration-rate",
                             "--angle-of-vision",
                             "--collision-distance",
                             "--flock-forming-distance",
                             "--flocking-radius",
                             "--maximum-speed",
                             "--minimum-speed",
                             "--range-of-flock-headings",
                             "--wing-strokes-per-second",
                             "--landscape",
                             "--shading",
                             "--wireframe",
                             "--structure",
                             "--animate-sea",
                             "--heights"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace volarium
