/*
 * Turns clock counts and a wind vector into short English read-outs. clockText does the time
 * arithmetic in integers, and simulationTimeText and flockCutText put words around its result;
 * windText works on its own. Nothing is kept between calls.
 */
#include "ui/readouts.h"

#include <cmath>
#include <numbers>

namespace volarium {

std::string clockText(std::int64_t ticks, std::int64_t frequency) {
    // Such input reads "0.00.00", and no division by zero can follow.
    if (frequency <= 0 || ticks < 0) {
        ticks = 0;
        frequency = 1;
    }
    // At 100 counts a second, 18705 ticks are 187 whole seconds, so 3 minutes 7, and 5 hundredths:
    // "3.07.05".
    const std::int64_t wholeSeconds = ticks / frequency;
    const std::int64_t minutes = wholeSeconds / 60;
    const std::int64_t seconds = wholeSeconds % 60;
    // Counts per hundredth, whole; a counter slower than 100 a second would make that 0.
    const std::int64_t hundredths =
        frequency >= 100 ? ticks / (frequency / 100) % 100 : ticks * 100 / frequency % 100;
    return std::to_string(minutes) + (seconds >= 10 ? "." : ".0") + std::to_string(seconds) +
           (hundredths >= 10 ? "." : ".0") + std::to_string(hundredths);
}

std::string simulationTimeText(std::int64_t ticks, std::int64_t frequency) {
    return "Time: " + clockText(ticks, frequency);
}

std::string windText(const Point3& wind) {
    const long speed = std::lround(wind.length());
    if (!std::isfinite(wind.length()) || speed == 0) {
        return "Wind: calm";
    }
    const std::string words = "Wind: " + std::to_string(speed);
    // The speed in the horizontal plane alone, without y.
    const double across = std::hypot(double{wind.x}, double{wind.z});
    if (across < 0.5) {  // nothing to take a heading from
        return words + (wind.y > 0.0f ? " upwards" : " downwards");
    }
    long heading =
        std::lround(std::atan2(double{wind.x}, -double{wind.z}) * 180.0 / std::numbers::pi);
    // Folds -180 into 180, so that one direction has one reading.
    heading = heading <= -180 ? heading + 360 : heading;
    return words + " towards " + std::to_string(heading) + "\u00b0";
}

std::string flockCutText(std::int64_t ticks, std::int64_t frequency, int count,
                         int framesPerSecond) {
    return "At " + clockText(ticks, frequency) + " the flock was cut to " + std::to_string(count) +
           (count == 1 ? " flyer" : " flyers") + ": " + std::to_string(framesPerSecond) +
           (framesPerSecond == 1 ? " frame" : " frames") + " a second is too slow";
}

}  // namespace volarium
