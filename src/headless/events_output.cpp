#include "headless/events_output.h"

#include <cstdio>

namespace volarium {

namespace {

/// An index numbered from 1, or nothing for none.
std::string numbered(int index) {
    return index >= 0 ? std::to_string(index + 1) : std::string();
}

}  // namespace

EventsOutput::EventsOutput(std::string path, std::ostream& standardOutput)
    : output_(std::move(path), "cannot write the events", standardOutput) {}

const char* EventsOutput::header() {
    return "time_s,event,predator,flyer,gust,recovery_s";
}

void EventsOutput::writeHeader(const std::string& settingsLine) {
    output_.write(settingsLine + "\n" + header() + "\n");
}

void EventsOutput::writeRow(double time, std::string_view event, int predator, int flyer, int gust,
                            const std::string& recovery) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f", time);
    output_.write(std::string(seconds) + "," + std::string(event) + "," + numbered(predator) + "," +
                  numbered(flyer) + "," + numbered(gust) + "," + recovery + "\n");
}

void EventsOutput::write(const HuntEvent& e) {
    writeRow(e.time, wordFor(e.kind), e.predator, e.flyer, e.gust, {});
}

namespace {

struct Source {
    int predator = -1;
    int flyer = -1;
    int gust = -1;
};

Source sourceOf(const RecoveryWatch::Disturbance& d) {
    if (d.cause == RecoveryWatch::Cause::Gust) {
        return {-1, -1, d.source};
    }
    return {d.source, d.flyer, -1};
}

}  // namespace

void EventsOutput::writeRecovered(const RecoveryWatch::Disturbance& d) {
    const Source s = sourceOf(d);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", d.recoverySeconds().value_or(0.0));
    writeRow(d.recoveredAt.value_or(0.0), "recovered", s.predator, s.flyer, s.gust, seconds);
}

void EventsOutput::writeNotRecovered(const RecoveryWatch::Disturbance& d, double endSeconds) {
    const Source s = sourceOf(d);
    writeRow(endSeconds, "not-recovered", s.predator, s.flyer, s.gust, {});
}

}  // namespace volarium
