/*
 * Formats hunt events as CSV text and hands each finished line to an output file. The settings and
 * column names are written by one call and each row by another, so the caller must write the
 * header first.
 */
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

void EventsOutput::write(const EventRow& row) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f", row.time);
    char recovery[32] = "";
    if (row.recoverySeconds) {
        std::snprintf(recovery, sizeof recovery, "%.3f", *row.recoverySeconds);
    }
    // Time 12.5, predator 0, flyer 4, gust -1 and no recovery give 12.500000, the event, 1, 5 and
    // two empty fields; the commas stay, so the columns keep their places.
    output_.write(std::string(seconds) + "," + std::string(row.event) + "," +
                  numbered(row.predator) + "," + numbered(row.flyer) + "," + numbered(row.gust) +
                  "," + recovery + "\n");
}

}  // namespace volarium
