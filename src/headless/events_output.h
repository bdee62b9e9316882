#pragma once

#include <iosfwd>
#include <string>

#include "files/file_result.h"
#include "headless/output_file.h"
#include "stats/event_log.h"

namespace volarium {

/// Where a run's hunt events go (--events): after the `#` settings line, one CSV row per event as
/// it happens, `time_s,event,predator,flyer,gust,recovery_s`, the predator, flyer and gust
/// numbered from 1 and empty where the event has none. After each attack and gust comes a
/// `recovered` row when the flock has come back (recovery_s the seconds from the attack's or
/// gust's end), and at the end of the run a `not-recovered` row for each that has not. Written
/// whole or not at all, as the statistics are.
class EventsOutput {
public:
    EventsOutput(std::string path, std::ostream& standardOutput);

    /// Makes the file; says why when it cannot.
    FileResult open() { return output_.open(); }
    bool toStandardOutput() const { return output_.toStandardOutput(); }
    /// The settings line, then the column names.
    void writeHeader(const std::string& settingsLine);
    /// One row, as the run's EventLog tells it.
    void write(const EventRow& row);
    /// Completes the file into `files`; says why when a row could not be written.
    FileResult finish(PendingFiles& files) { return output_.finish(files); }

    /// The column names, without line end.
    static const char* header();

private:
    OutputFile output_;
};

}  // namespace volarium
