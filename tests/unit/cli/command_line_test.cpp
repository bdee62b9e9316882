/*
 * Checks how the command line is read: parseCommandLine takes the arguments and returns an error
 * text, a request and a filled set of options. Good lines are asserted to bring no error and then
 * compared option by option; bad lines stand in a table, each with a part of the message it must
 * bring. Some tests go on to what is worked out from the options, such as a film's frame rate, the
 * window's limit on flyers or a gust's text. The last ones hold the help against the tables of
 * options and limits.
 */
#include <algorithm>
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "sim/simulation.h"

namespace volarium {
namespace {

TEST(CommandLine, DefaultsAndEveryKindOfValue) {
    // An empty line is a good one and asks for a run in the window. framesGiven and seedGiven tell
    // a typed number from a default, which the value cannot: --frames 600 would read the same as
    // no --frames.
    const ParsedCommandLine defaults = parseCommandLine({});
    ASSERT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.request, CommandRequest::Run);
    EXPECT_EQ(defaults.options.mode, RunMode::Window);
    EXPECT_FALSE(defaults.options.framesGiven);
    EXPECT_EQ(defaults.options.flyers, 20);
    EXPECT_EQ(defaults.options.frames, 600);
    EXPECT_DOUBLE_EQ(defaults.options.dt, 1.0 / 60.0);
    EXPECT_FALSE(defaults.options.seedGiven);
    EXPECT_EQ(defaults.options.attributes, FlyerAttributes{});
    EXPECT_EQ(defaults.options.meshType, MeshType::SmallBird);

    // Mixes the two spellings, a value as the next argument and one after an equals sign. The line
    // also has to pass the checks between options: one output alone goes to standard output,
    // --trajectory-every comes with --trajectories, the written files have different names, and
    // 0.25 is below the limit of 0.3 for --dt.
    const ParsedCommandLine p = parseCommandLine({"--headless",
                                                  "--seed",
                                                  "42",
                                                  "--flyers=200",
                                                  "--frames",
                                                  "0",
                                                  "--dt",
                                                  "0.25",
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
                                                  "animated-bird",
                                                  "--chart",
                                                  "run.SVG",
                                                  "--trajectories",
                                                  "t.csv.gz",
                                                  "--trajectory-every",
                                                  "10",
                                                  "--summary",
                                                  "sweep.csv"});
    ASSERT_EQ(p.error, "");
    const RunOptions& o = p.options;
    EXPECT_EQ(o.mode, RunMode::Headless);
    EXPECT_TRUE(o.framesGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.flyers, 200);
    // No frames at all make a valid headless run, although the window, --screenshot and --video
    // each need one or more.
    EXPECT_EQ(o.frames, 0);
    EXPECT_DOUBLE_EQ(o.dt, 0.25);
    EXPECT_TRUE(o.switches.vFormationOn);
    EXPECT_FALSE(o.switches.separationOn);
    EXPECT_FLOAT_EQ(o.attributes.maximumSpeed, 400);
    EXPECT_EQ(o.style, TerrainStyle::Chequered);
    EXPECT_EQ(o.shading, ShadingMode::Gouraud);
    EXPECT_EQ(o.structure, StructureLayout::FourTowers);
    EXPECT_EQ(o.meshType, MeshType::AnimatedBird);
    EXPECT_EQ(o.animateSea, false);
    EXPECT_EQ(o.wireframe, true);
    // The path is kept as typed, capitals included, while its format is found without regard to
    // case.
    EXPECT_EQ(o.chartPath, "run.SVG");
    EXPECT_EQ(chartFormatOf(o.chartPath), ChartFormat::Svg);
    EXPECT_EQ(o.trajectoriesPath, "t.csv.gz");
    EXPECT_EQ(o.trajectoryEvery, 10);
    EXPECT_EQ(o.summaryPath, "sweep.csv");
    EXPECT_EQ(o.heights, RunOptions::Heights::Flattened);
    EXPECT_EQ(o.loadPath, "in.ini");
    // The name stays as typed, without a suffix. The check for clashing outputs nonetheless counts
    // --save run as run.ini.
    EXPECT_EQ(o.savePath, "out");
    EXPECT_EQ(o.statsPath, "-");
}

TEST(CommandLine, AttributesAtTheDialogsLimitsAreTaken) {
    // A limit belongs to its range. The minimum speed of 10000 passes because it may equal the
    // maximum and because the same line raises that; against the default maximum of 300 it would
    // be refused.
    const ParsedCommandLine p = parseCommandLine(
        {"--acceleration-rate", "0.1", "--angle-of-vision", "180", "--maximum-speed", "10000",
         "--minimum-speed", "10000", "--wing-strokes-per-second", "0"});
    ASSERT_EQ(p.error, "");
    const FlyerAttributes& a = p.options.attributes;
    EXPECT_FLOAT_EQ(a.accelerationRate, 0.1f);
    EXPECT_FLOAT_EQ(a.angleOfVision, 180);
    EXPECT_FLOAT_EQ(a.maximumSpeed, 10000);
    EXPECT_FLOAT_EQ(a.minimumSpeed, 10000);
    EXPECT_FLOAT_EQ(a.wingStrokesPerSecond, 0);
}

// One setting changed on a flock that flies: read on top of the settings as they stand, so the
// minimum speed is held to the maximum now, and everything not named stays as it was.
TEST(CommandLine, ReadOnTopOfSettingsAsTheyStand) {
    // Handed over as the second argument, these settings take the place of the defaults as the
    // starting point. They differ from them on purpose of the check: 400 flyers against 20 and a
    // maximum speed of 200 against 300, so a reading that began from the defaults would show.
    RunOptions flying;
    flying.mode = RunMode::Headless;
    flying.seed = 9;
    flying.flyers = 400;
    flying.attributes.maximumSpeed = 200;
    flying.attributes.flockingRadius = 80;

    const ParsedCommandLine taken = parseCommandLine({"--headless", "--minimum-speed=190"}, flying);
    ASSERT_EQ(taken.error, "");
    EXPECT_FLOAT_EQ(taken.options.attributes.minimumSpeed, 190);
    EXPECT_FLOAT_EQ(taken.options.attributes.flockingRadius, 80);
    EXPECT_EQ(taken.options.seed, 9u);
    EXPECT_EQ(taken.options.flyers, 400);

    // 250 would pass against the default maximum of 300. A refusal that names 200 shows that the
    // comparison is made with the speed handed in, though the line itself does not mention it.
    const ParsedCommandLine refused =
        parseCommandLine({"--headless", "--minimum-speed=250"}, flying);
    EXPECT_EQ(refused.error,
              "--minimum-speed: 250 is above the maximum speed, 200 (see volarium --help)");
}

// A line to be refused and a part of the message it must bring. The part is searched for, not
// compared whole, so a row may stop at the quoted value, and one line may stand in two rows that
// check different parts of its message.
struct BadLine {
    // Needs at least one argument, as the loop prints the first when a row fails.
    std::vector<std::string> args;
    // Where two outputs meet in one file, the message shows the path as written for the option it
    // names second: --stats s.csv with --summary ./s.csv gives ./s.csv. Paths are compared with
    // their dots resolved, so a/../c.png and c.png are one file, and --save run clashes with
    // run.ini.
    std::string mentions;
};

// Options are held against one another once the whole line is read, so their order does not
// matter. --minimum-speed 200 is within the default maximum of 300 and is still refused when
// --maximum-speed 100 follows; --camera-distance 1072 is measured by the --camera follow:2 that
// comes after it.
TEST(CommandLine, BadLinesNameTheProblemInOneLine) {
    // Some rows rest on sums. A film's rate is 1 / (step x every): at the default 1/60 s, 60 /
    // 100000000 is 6e-07, and at 0.3 s with every fourth frame, 1 / 1.2 is 0.833333. The camera's
    // distance is limited twice: 70 and 3241 lie outside 71..3240, which spans both camera modes,
    // and are refused as values, while 500 lies inside it yet below the landscape's 573.
    const BadLine cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        // A file name alone is no option: the message says how to load one.
        {{"flock.ini"},
         "unexpected 'flock.ini': every argument is an option, and a configuration file is "
         "loaded with --load FILE"},
        {{"--headless", "--flyers", "10", "flock.ini"}, "unexpected 'flock.ini'"},
        // In the window too: it flies as large a flock as a run without one.
        {{"--flyers", "10000"}, "--flyers: '10000' is not N: flyers at set-up, 0..9999"},
        {{"--headless", "--flyers", "-1"}, "--flyers: '-1'"},
        {{"--flyers", "12abc"}, "--flyers: '12abc'"},
        {{"--flyers", "0x10"}, "--flyers: '0x10'"},
        {{"--frames"}, "--frames needs a value: N"},
        {{"--load="}, "--load needs a value: FILE"},
        {{"--headless", "--dt", "0"}, "--dt: '0'"},
        {{"--headless", "--dt", "0.31"},
         "--dt: '0.31' is not SECONDS: simulated time per "
         "frame, 0.000001..0.3"},
        {{"--headless", "--dt", "1e-300"}, "--dt: '1e-300'"},
        // Values beyond the attributes' limits are refused, not quietly held to them.
        {{"--acceleration-rate", "0"}, "--acceleration-rate: '0' is not X: per second, 0.1..10"},
        {{"--angle-of-vision", "-5"}, "--angle-of-vision: '-5'"},
        {{"--collision-distance", "900"}, "--collision-distance: '900'"},
        {{"--maximum-speed", "20000"}, "--maximum-speed: '20000'"},
        {{"--wing-strokes-per-second", "1e9"}, "--wing-strokes-per-second: '1e9'"},
        {{"--minimum-speed", "400"}, "--minimum-speed: 400 is above the maximum speed, 300"},
        {{"--minimum-speed", "200", "--maximum-speed", "100"},
         "--minimum-speed: 200 is above the maximum speed, 100"},
        {{"--headless", "--dt", "nan"}, "--dt: 'nan'"},
        {{"--maximum-speed", "inf"}, "--maximum-speed: 'inf'"},
        {{"--seed", "4294967296"}, "--seed: '4294967296' is not N: random seed, 0..4294967295"},
        {{"--cohesion", "yes"}, "--cohesion: 'yes' is not on|off"},
        {{"--landscape", "mars"}, "--landscape: 'mars' is not chequered|coastline|green|none"},
        {{"--shading", "1"}, "--shading: '1'"},
        {{"--help=1"}, "--help takes no value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--load", ""}, "--load"},
        {{"--headless", "--chart", "flock.jpg"}, "--chart: 'flock.jpg' is not FILE.png|FILE.svg"},
        {{"--headless", "--chart", "charts/"}, "--chart: 'charts/' is not FILE.png|FILE.svg"},
        {{"--headless", "--trajectories", "t.csv", "--trajectory-every", "0"},
         "--trajectory-every: '0' is not N"},
        {{"--headless", "--trajectory-every", "5"}, "--trajectory-every needs --trajectories"},
        {{"--headless", "--summary", "-"}, "--summary: '-' is not FILE"},
        {{"--headless", "--stats", "-", "--trajectories", "-"},
         "--stats and --trajectories cannot both write to standard output"},
        // Two outputs writing one file would spoil each other.
        {{"--headless", "--stats", "same.csv", "--trajectories", "same.csv"},
         "--stats and --trajectories name the same file, same.csv"},
        {{"--headless", "--stats", "s.csv", "--summary", "./s.csv"},
         "--stats and --summary name the same file, ./s.csv"},
        {{"--headless", "--save", "run", "--summary", "run.ini"},
         "--save and --summary name the same file, run.ini"},
        {{"--headless", "--chart", "a/../c.png", "--trajectories", "c.png"},
         "--trajectories and --chart name the same file, a/../c.png"},
        // Each mode refuses the other's options.
        {{"--stats", "out.csv"}, "--stats only works with --headless"},
        {{"--dt", "0.1"}, "--dt only works with --headless"},
        {{"--save=x.ini"}, "--save only works with --headless"},
        {{"--summary", "s.csv"}, "--summary only works with --headless"},
        {{"--chart", "c.png"}, "--chart only works with --headless"},
        {{"--video", "a.mp4"}, "--video only works with --headless"},
        {{"--view-size", "640x480"}, "--view-size only works with --headless"},
        // Pictures and films.
        {{"--screenshot", "a.jpg"}, "--screenshot: 'a.jpg' is not FILE.png"},
        {{"--headless", "--video", "a.avi"}, "--video: 'a.avi' is not FILE.mp4|FILE.webm"},
        {{"--headless", "--video", "a.mp4", "--video-every", "0"}, "--video-every: '0'"},
        {{"--headless", "--video-every", "2"}, "--video-every needs --video"},
        {{"--headless", "--video-fps", "30"}, "--video-fps needs --video"},
        {{"--headless", "--video", "a.mp4", "--video-fps", "0.5"}, "--video-fps: '0.5'"},
        // A film's rate made from the time step, held to --video-fps's limits.
        {{"--headless", "--video", "a.mp4", "--video-every", "100000000"},
         "--video: one frame filmed every 100000000 of 0.0166667 s makes 6e-07 frames per "
         "second, not 1..240; give --video-fps, or another --video-every or --dt"},
        {{"--headless", "--video", "a.webm", "--dt", "0.00001"},
         "makes 100000 frames per second, not 1..240"},
        {{"--headless", "--video", "a.webm", "--dt", "0.3", "--video-every", "4"},
         "makes 0.833333 frames per second, not 1..240"},
        {{"--headless", "--view-size", "641x480"}, "--view-size: '641x480' is not WxH"},
        {{"--headless", "--view-size", "8x8"}, "--view-size: '8x8'"},
        {{"--headless", "--view-size", "7682x480"}, "--view-size: '7682x480'"},
        {{"--headless", "--view-size", "640"}, "--view-size: '640'"},
        {{"--headless", "--view-size", "640x480x2"}, "--view-size: '640x480x2'"},
        // A film no larger than its encoder keeps within 1 GB; a still may be larger.
        {{"--headless", "--video", "a.mp4", "--view-size", "7680x4320"},
         "--view-size: 7680x4320 is too large for an MP4 film, which holds at most as many "
         "pixels as 3840x2160 to keep its encoding within 1 GB of memory"},
        {{"--headless", "--video", "a.webm", "--view-size", "3840x2160"},
         "--view-size: 3840x2160 is too large for a WebM film, which holds at most as many "
         "pixels as 2560x1440"},
        {{"--headless", "--video", "a.webm", "--view-size", "2562x1440"}, "too large for a WebM"},
        {{"--camera", "follow:0"},
         "--camera: 'follow:0' is not landscape|follow:N|orbit:DEG_PER_S"},
        {{"--camera", "follow:21"}, "--camera: follow:21 names no flyer of 20"},
        {{"--camera", "orbit:nan"}, "--camera: 'orbit:nan'"},
        {{"--camera", "orbit:361"}, "--camera: 'orbit:361'"},
        {{"--camera", "landscape:2"}, "--camera: 'landscape:2'"},
        {{"--camera", "above"}, "--camera: 'above'"},
        // The camera's distance and elevation as the panel shows them in the camera's mode.
        {{"--camera-distance", "3241"}, "--camera-distance: '3241'"},
        {{"--camera-distance", "70"}, "--camera-distance: '70'"},
        {{"--camera-distance", "1000.5"}, "--camera-distance: '1000.5'"},
        {{"--camera-distance", "500"},
         "--camera-distance: 500 is beyond the distances the panel shows over the landscape, "
         "573..3240"},
        {{"--camera", "orbit:10", "--camera-distance", "572"}, "over the landscape, 573..3240"},
        {{"--camera-distance", "1072", "--camera", "follow:2"},
         "--camera-distance: 1072 is beyond the distances the panel shows riding with a flyer, "
         "71..1071"},
        {{"--camera-elevation", "91"}, "--camera-elevation: '91'"},
        {{"--camera-elevation", "-91", "--camera", "follow:1"}, "--camera-elevation: '-91'"},
        {{"--camera-elevation", "-1"},
         "--camera-elevation: -1 is beyond the elevations the panel shows over the landscape, "
         "0..90"},
        {{"--draw-mode", "shaded"},
         "--draw-mode: 'shaded' is not flat|gouraud|points|unlit-flat|wireframe"},
        {{"--headless", "--frames", "0", "--screenshot", "a.png"},
         "--screenshot needs 1 frame or more"},
        {{"--headless", "--frames", "0", "--video", "a.webm"}, "--video needs 1 frame or more"},
        {{"--headless", "--video", "x.mp4", "--screenshot", "x.mp4"},
         "--screenshot: 'x.mp4' is not FILE.png"},
        {{"--headless", "--chart", "x.png", "--screenshot", "./x.png"},
         "--chart and --screenshot name the same file, ./x.png"},
        {{"--headless", "--statistics-window"}, "--statistics-window only works in the window"},
        // The hunt's numbers, choices and gusts.
        {{"--predators", "17"}, "--predators: '17' is not N: predators hunting the flock, 0..16"},
        {{"--predators", "-1"}, "--predators: '-1'"},
        {{"--predator-speed", "10001"},
         "--predator-speed: '10001' is not X: Predator Speed, world units per second, 0..10000 "
         "(default 500)"},
        {{"--predator-turn-rate", "0.5"}, "--predator-turn-rate: '0.5' is not X"},
        {{"--navigation-gain", "nan"}, "--navigation-gain: 'nan'"},
        {{"--predator-at", "-2"}, "--predator-at: '-2' is not AT_S"},
        {{"--predator-target", "weakest"},
         "--predator-target: 'weakest' is not centre|isolated|nearest|picked"},
        {{"--predator-pursuit", "lead"}, "--predator-pursuit: 'lead' is not direct|proportional"},
        {{"--prey-reaction", "freeze"},
         "--prey-reaction: 'freeze' is not centre|dive|turn-away|zig-zag"},
        {{"--gust", "20,5,150"}, "--gust: '20,5,150' is not AT_S,DURATION_S,SPEED,HEADING"},
        {{"--gust", "20,5,150"}, "it needs 4, 5 or 9 numbers apart by commas, not 3"},
        {{"--gust", "20,5,150,90,0,1,2"}, "not 7"},
        {{"--gust", "20,-5,150,90"}, "the duration, -5, must be above 0 seconds"},
        {{"--gust", "20,0,150,90"}, "the duration, 0, must be above 0 seconds"},
        {{"--gust", "20,5,inf,90"}, "the speed, 'inf', is not a finite number"},
        {{"--gust", "20,5,150,nan"}, "the heading, 'nan', is not a finite number"},
        {{"--gust", "20,5,,90"}, "the speed, '', is not a finite number"},
        {{"--gust", "-1,5,150,90"}, "the start, -1, is before the run's"},
        {{"--gust", "1,5,-150,90"}, "the speed, -150, must be 0 or more"},
        {{"--gust", "1,5,150,90,95"}, "the climb, 95, must be within -90..90 degrees"},
        {{"--gust", "1,5,150,90,0,0,0,0,0"}, "the radius, 0, must be above 0"},
        // Each number is kept as a float: one beyond them would blow no number at all.
        {{"--gust", "0,5,150,1e39"},
         "the heading, 1e39, lies beyond a float's range, -3.40282e+38..3.40282e+38"},
        {{"--gust", "0,5,1e100,90"}, "the speed, 1e100, lies beyond a float's range"},
        {{"--gust", "0,5,-1e100,90"}, "the speed, -1e+100, must be 0 or more"},
        {{"--gust", "0,5,150,90,1e39"}, "the climb, 1e+39, must be within -90..90 degrees"},
        {{"--gust", "0,5,150,90,0,0,-1e39,0,100"}, "y, -1e39, lies beyond a float's range"},
        {{"--gust", "0,5,150,90,0,0,0,0,1e39"}, "the radius, 1e39, lies beyond a float's range"},
        {{"--gust", "0,5,150,90,0,0,0,0,1e-320"},
         "the radius, 1e-320, is below the least float above 0, 1.4013e-45"},
        {{"--gust", "1,5,150,90", "--gust", "1,5,150"}, "--gust: '1,5,150'"},
        {{"--headless", "--events", "e.csv"}, "--events needs --predators or --gust"},
        {{"--events", "e.csv", "--predators", "1"}, "--events only works with --headless"},
        {{"--headless", "--predators", "1", "--events", "-", "--stats", "-"},
         "--events and --stats cannot both write to standard output"},
        {{"--headless", "--predators", "1", "--events", "e.csv", "--stats", "e.csv"},
         "--stats and --events name the same file, e.csv"},
        {{"--state-hash", "h.txt"}, "--state-hash only works with --headless"},
        {{"--headless", "--state-hash", "-", "--trajectories", "-"},
         "--trajectories and --state-hash cannot both write to standard output"},
        {{"--headless", "--predators", "1", "--events", "-", "--state-hash", "-"},
         "--events and --state-hash cannot both write to standard output"},
        {{"--headless", "--state-hash", "run.ini", "--save", "run"},
         "--save and --state-hash name the same file, run.ini"},
        // The window's own limits.
        {{"--frames", "0"}, "--frames: the window needs 1 frame or more"},
    };
    // The gust rows also fix which fault is named when a number has two: a speed of -1e100 is
    // refused as negative, one of 1e100 as beyond a float. A radius of 1e-320 is above 0 as a
    // double but would become 0 as a float, so it is refused although it passes the plain test for
    // being above 0.
    for (const auto& c : cases) {
        // No settings are handed in, so the rows are judged against the defaults: 20 flyers, which
        // follow:21 exceeds, and a maximum speed of 300.
        const ParsedCommandLine p = parseCommandLine(c.args);
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << c.args[0] << " gave: " << p.error;
        // Asked of each row here, so the table need not repeat the pointer to the help.
        EXPECT_NE(p.error.find("(see volarium --help)"), std::string::npos) << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    }
}

TEST(CommandLine, PicturesFilmsAndTheCamera) {
    // With 200 flyers, follow:200 names the last one. Distance 71 and elevation -60 pass because
    // the camera rides with a flyer: over the landscape the distance starts at 573 and the
    // elevation at 0.
    const ParsedCommandLine film =
        parseCommandLine({"--headless", "--flyers",           "200",        "--video",
                          "f.WEBM",     "--video-every",      "2",          "--view-size",
                          "640x360",    "--camera",           "follow:200", "--camera-distance",
                          "71",         "--camera-elevation", "-60",        "--draw-mode",
                          "wireframe",  "--numbers",          "on",         "--screenshot",
                          "s.png"});
    ASSERT_EQ(film.error, "");
    const RunOptions& o = film.options;
    EXPECT_EQ(o.videoPath, "f.WEBM");
    EXPECT_EQ(videoFormatOf(o.videoPath), VideoFormat::WebM);
    EXPECT_EQ(o.videoEvery, 2);
    EXPECT_EQ(o.viewWidth, 640);
    EXPECT_EQ(o.viewHeight, 360);
    EXPECT_EQ(o.camera.mode, CameraStartMode::Follow);
    EXPECT_EQ(o.camera.followed, 199);  // counted from 1 on the line
    EXPECT_EQ(o.camera.distance, 71);   // as the panel shows them riding with a flyer
    EXPECT_EQ(o.camera.elevation, -60);
    EXPECT_EQ(o.drawMode, DrawMode::Wireframe);
    EXPECT_EQ(o.numbers, true);
    EXPECT_EQ(o.screenshotPath, "s.png");
    // Simulated time at real speed: 60 steps a second, one in two filmed.
    EXPECT_DOUBLE_EQ(filmFramesPerSecond(o), 30.0);

    // Without --video-fps the default step of 1/60 s would make 60 frames a second; the 24 given
    // replaces that. The turning rate may be negative and keeps its fraction.
    const ParsedCommandLine orbit = parseCommandLine(
        {"--headless", "--video", "f.mp4", "--video-fps", "24", "--camera", "orbit:-12.5"});
    ASSERT_EQ(orbit.error, "");
    EXPECT_EQ(orbit.options.camera.mode, CameraStartMode::Orbit);
    EXPECT_DOUBLE_EQ(orbit.options.camera.orbitDegreesPerSecond, -12.5);
    EXPECT_DOUBLE_EQ(filmFramesPerSecond(orbit.options), 24.0);
    // The largest films, in either shape, and a still as large as a picture may be.
    for (const auto& [name, size] : {std::pair{"f.mp4", "3840x2160"},
                                     {"f.mp4", "2160x3840"},
                                     {"f.webm", "2560x1440"},
                                     {"f.webm", "1440x2560"}}) {
        // The limit counts pixels rather than width and height apart: 3840 x 2160 is 8294400
        // whichever side is the longer, and 2560 x 1440 is 3686400. So both shapes pass, and the
        // limit itself is still allowed.
        EXPECT_EQ(parseCommandLine({"--headless", "--video", name, "--view-size", size}).error, "");
    }
    // The bad lines refuse this size for an MP4 film. With a screenshot alone no encoder's limit
    // applies.
    EXPECT_EQ(
        parseCommandLine({"--headless", "--screenshot", "s.png", "--view-size", "7680x4320"}).error,
        "");
    // A rate given stands for one the time step would make out of limits.
    EXPECT_EQ(parseCommandLine({"--headless", "--video", "f.webm", "--dt", "0.00001", "--video-fps",
                                "240", "--video-every", "100000000"})
                  .error,
              "");
    EXPECT_EQ(orbit.options.viewWidth, 1280);  // the default size
    EXPECT_EQ(orbit.options.viewHeight, 720);

    // The window takes the camera and the look at start, and a loaded flock may hold the flyer.
    const ParsedCommandLine window = parseCommandLine(
        {"--camera", "follow:3", "--flyers", "3", "--draw-mode", "points", "--numbers", "off"});
    ASSERT_EQ(window.error, "");
    // The last of three flyers: 3 on the line becomes index 2.
    EXPECT_EQ(window.options.camera.followed, 2);
    // Without --load this would be refused as follow:21 is, since the default flock has 20. With a
    // file named, the number is let through before the size of the loaded flock is known, so a
    // line without an error does not prove that the flyer exists.
    EXPECT_EQ(parseCommandLine({"--camera", "follow:50", "--load", "big.ini"}).error, "");
}

// Four outputs name one path, which is refused when it is an ordinary file. The exception goes by
// the kind of file, so /dev/null has to be a character device where the test runs, as it is on
// Linux. Standard output has no such exception: two outputs given as - are refused.
TEST(CommandLine, OutputsMayShareACharacterDevice) {
    // The null device or a terminal takes each output as it comes.
    EXPECT_EQ(parseCommandLine({"--headless", "--stats", "/dev/null", "--trajectories", "/dev/null",
                                "--save", "/dev/null", "--summary", "/dev/null"})
                  .error,
              "");
}

TEST(CommandLine, EachModeTakesItsOwnOptionsAndTheLastOfARepeat) {
    // --screenshot is good in both modes, --statistics-window in this one alone.
    const ParsedCommandLine window = parseCommandLine(
        {"--flyers", "200", "--frames", "5", "--screenshot", "a.png", "--statistics-window"});
    ASSERT_EQ(window.error, "");
    EXPECT_EQ(window.options.screenshotPath, "a.png");
    EXPECT_TRUE(window.options.showStatistics);
    EXPECT_TRUE(window.options.framesGiven);

    // --headless comes after --frames 0, which the window would refuse, so the mode has to be
    // settled from the whole line before its rules are applied. Of the two flock sizes the later
    // one stands, even in the other spelling.
    const ParsedCommandLine headless =
        parseCommandLine({"--flyers", "9999", "--frames", "0", "--headless", "--flyers=3",
                          "--stats", "-", "--landscape", "none"});
    ASSERT_EQ(headless.error, "");
    EXPECT_EQ(headless.options.mode, RunMode::Headless);
    EXPECT_EQ(headless.options.flyers, 3);
    EXPECT_EQ(headless.options.statsPath, "-");
    EXPECT_TRUE(headless.options.drawNothing);
}

// The window's slider and Add Flyer reach 200, or the larger flock it was started with.
TEST(CommandLine, TheWindowFliesTheFlockItIsGivenUpToItsLimit) {
    // The limit is the larger of the flock and kWindowMaxFlyers: 200 flyers leave it at 200, 201
    // raise it to 201. In the last row 7 replaces 9999 and the limit drops back with it, so it has
    // to follow from the finished options and not from values met on the way.
    const struct {
        std::vector<std::string> args;
        int flyers;
        int limit;
    } cases[] = {
        {{}, 20, kWindowMaxFlyers},
        {{"--flyers", "200"}, 200, kWindowMaxFlyers},
        {{"--flyers", "201"}, 201, 201},
        {{"--flyers", "9999"}, 9999, Simulation::kMaxHeadlessFlyers},
        {{"--flyers", "9999", "--flyers", "7"}, 7, kWindowMaxFlyers},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine p = parseCommandLine(c.args);
        ASSERT_EQ(p.error, "") << ::testing::PrintToString(c.args);
        EXPECT_EQ(p.options.mode, RunMode::Window);
        EXPECT_EQ(p.options.flyers, c.flyers) << ::testing::PrintToString(c.args);
        EXPECT_EQ(windowFlyerLimit(p.options), c.limit) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLine, TheHuntInEitherModeAndGustsInTheirOrder) {
    // Neither predators nor a gust: there is no hunt, and its settings stay at their defaults.
    const ParsedCommandLine none = parseCommandLine({"--headless"});
    ASSERT_EQ(none.error, "");
    EXPECT_FALSE(none.options.hasHunt());
    EXPECT_EQ(none.options.hunt, HuntSettings{});

    // There is no --headless here, so the window has to take the hunt's options too. The gusts
    // come in the three lengths allowed: four numbers, five with a climb, and nine with a place
    // and a radius as well.
    const ParsedCommandLine p = parseCommandLine(
        {"--predators", "16", "--predator-at", "12.5", "--predator-speed", "600",
         "--relaxation-time=0", "--predator-target", "isolated", "--predator-pursuit",
         "proportional", "--prey-reaction", "zig-zag", "--gust", "20,5,150,90", "--gust",
         "30,2.5,80,-45,10", "--gust=0,1,10,180,-5,100,50,-200,300"});
    ASSERT_EQ(p.error, "");
    const RunOptions& o = p.options;
    EXPECT_TRUE(o.hasHunt());
    EXPECT_EQ(o.predators, Hunt::kMaxPredators);
    EXPECT_DOUBLE_EQ(o.predatorsAt, 12.5);
    EXPECT_EQ(o.hunt.predatorSpeed, 600.0f);
    EXPECT_EQ(o.hunt.relaxSeconds, 0.0f);
    EXPECT_EQ(o.hunt.target, TargetChoice::Isolated);
    EXPECT_EQ(o.hunt.pursuit, PursuitLaw::Proportional);
    EXPECT_EQ(o.hunt.reaction, PreyReaction::ZigZag);
    // Repeats of --gust add up, where a repeated --flyers replaces the value before. They keep the
    // order of the line and are not sorted by time: the third starts at 0 s, the first at 20 s.
    // The size is asserted because the list is indexed next.
    ASSERT_EQ(o.gusts.size(), 3u);
    // The flag says whether the gust has a place. With four or five numbers it is false and the
    // point and the radius stay zero; with nine it is true. A climb not given is 0.
    EXPECT_EQ(o.gusts[0], (Gust{20.0, 5.0, 150.0f, 90.0f, 0.0f, false, {}, 0.0f}));
    EXPECT_EQ(o.gusts[1], (Gust{30.0, 2.5, 80.0f, -45.0f, 10.0f, false, {}, 0.0f}));
    EXPECT_EQ(o.gusts[2], (Gust{0.0, 1.0, 10.0f, 180.0f, -5.0f, true, {100, 50, -200}, 300.0f}));
    // Written back as taken.
    EXPECT_EQ(gustText(o.gusts[0]), "20,5,150,90");
    // gustText writes 4, 5 or 9 numbers as the gust needs them, so its text can be read again as a
    // value of --gust. The first gust, with a climb of 0 and no place, gets along with four.
    EXPECT_EQ(gustText(o.gusts[1]), "30,2.5,80,-45,10");
    EXPECT_EQ(gustText(o.gusts[2]), "0,1,10,180,-5,100,50,-200,300");

    // The largest numbers a float holds blow a wind that is a number.
    const ParsedCommandLine largest =
        parseCommandLine({"--gust", "0,5,3.4e38,-3.4e38,90,3.4e38,-3.4e38,3.4e38,3.4e38"});
    ASSERT_EQ(largest.error, "");
    // Speed and heading lie just inside a float's range, which ends near 3.40282e+38. If a step of
    // the reckoning overflowed to infinity, the sine of that, or its product with 0, would be NaN;
    // isfinite catches both in each part of the drift.
    const Point3 drift = largest.options.gusts[0].drift();
    EXPECT_TRUE(std::isfinite(drift.x) && std::isfinite(drift.y) && std::isfinite(drift.z));

    // Every number of the hunt at its limits, from the table the dialog reads too.
    for (const HuntField& field : kHuntFields) {
        // Both ends of a range are good values themselves, so neither may be refused.
        for (const float limit : {field.lowest, field.highest}) {
            // A stream writes six significant digits unless told otherwise. That is enough for
            // limits with no more digits than that; a longer one would be read back as a
            // neighbouring value and fail the exact comparison below.
            std::ostringstream value;
            value << limit;
            const ParsedCommandLine at =
                parseCommandLine({"--headless", std::string("--") + field.name, value.str()});
            ASSERT_EQ(at.error, "") << field.name;
            // field.member is a pointer to member, so this line reads whichever setting the row
            // stands for. A row added to kHuntFields is covered without a change here.
            EXPECT_EQ(at.options.hunt.*field.member, limit) << field.name;
        }
    }
}

TEST(CommandLine, HelpAndVersionAreRequestsInEitherMode) {
    // --help counts wherever it stands, before or after other options and in either mode, and the
    // line still has to be free of errors.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"--headless", "--help"},
                                                 {"--help", "--flyers", "9"}}) {
        const ParsedCommandLine p = parseCommandLine(args);
        EXPECT_EQ(p.error, "");
        EXPECT_EQ(p.request, CommandRequest::Help);
    }
    EXPECT_EQ(parseCommandLine({"--version"}).request, CommandRequest::Version);
    EXPECT_EQ(parseCommandLine({"--headless", "--version"}).request, CommandRequest::Version);
    // rfind with a start of 0 can match at the very beginning alone, so this asks for a prefix;
    // find would accept the word further on as well.
    EXPECT_EQ(versionLine().rfind("volarium ", 0), 0u);
    EXPECT_NE(versionLine().find('.'), std::string::npos);  // "volarium 0.92"
}

TEST(CommandLine, HelpListsEveryOptionWithTheLimitsItChecks) {
    const std::string help = commandLineHelp();
    EXPECT_NE(help.find("Usage: volarium"), std::string::npos);
    // An option's name and the placeholder of its value must stand side by side, as in
    // --collision-distance X. One that takes no value, such as --headless, is looked up by its
    // name alone.
    for (const OptionDoc& doc : optionDocs()) {
        EXPECT_NE(help.find(doc.name + (doc.value.empty() ? "" : " " + doc.value)),
                  std::string::npos)
            << doc.name;
        EXPECT_NE(help.find(doc.group), std::string::npos) << doc.group;
    }
    // The limits come from the tables the checks read.
    EXPECT_NE(help.find("0.." + std::to_string(Simulation::kMaxHeadlessFlyers)), std::string::npos);
    // Kept in one vector because the two iterators given to find_if, and the end compared with its
    // result, have to belong to the same one.
    const std::vector<OptionDoc> docs = optionDocs();
    for (const AttributeField& field : kAttributeFields) {
        const auto doc = std::find_if(docs.begin(), docs.end(), [&](const OptionDoc& d) {
            return d.name == std::string("--") + field.name;
        });
        // An attribute without an entry in the help stops the test here, before doc is
        // dereferenced.
        ASSERT_NE(doc, docs.end()) << field.name;
        std::ostringstream limits;
        limits << field.lowest << "..";
        // Such a row has no fixed top, as the minimum speed is held to the maximum, so the lower
        // limit and the dots are searched for alone. Other rows need both ends: for
        // --acceleration-rate the text is 0.1..10.
        if (!field.atMostMaximumSpeed) {
            limits << field.highest;
        }
        EXPECT_NE(doc->help.find(limits.str()), std::string::npos) << doc->help;
    }
    // The loop over optionDocs cannot notice an option that is missing from that very list, so
    // these names are written out.
    for (const char* name : {"--help", "--version", "--headless", "--seed", "--flyers", "--frames",
                             "--dt", "--load", "--save", "--stats", "--screenshot", "--cohesion",
                             "--land-avoidance-lines", "--acceleration-rate",
                             "--wing-strokes-per-second", "--mesh", "--landscape", "--heights"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
    EXPECT_NE(help.find("--collision-distance X"), std::string::npos);
    // What the options alone do not say: a target is one the predator can see, and a file is
    // loaded by its option, never named alone.
    const auto target = std::find_if(
        docs.begin(), docs.end(), [](const OptionDoc& d) { return d.name == "--predator-target"; });
    // Asserted for the same reason as the attributes' entries: the next line reads through the
    // iterator.
    ASSERT_NE(target, docs.end());
    EXPECT_NE(target->help.find("among the flyers within its detection radius"), std::string::npos);
    EXPECT_NE(help.find("a file name alone is refused"), std::string::npos);
    EXPECT_NE(help.find("0..500 (default 50)"), std::string::npos);
    // The top of this range is another setting, so it stands in words instead of a number.
    EXPECT_NE(help.find("0..maximum speed (default 150)"), std::string::npos);
}

}  // namespace
}  // namespace volarium
