#pragma once

#include <iosfwd>
#include <string>

#include "files/file_result.h"
#include "headless/output_file.h"
#include "sim/hunt.h"
#include "stats/recovery_watch.h"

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
    void write(const HuntEvent& event);
    /// A disturbance's recovery, at the time it was seen.
    void writeRecovered(const RecoveryWatch::Disturbance& disturbance);
    /// A disturbance the flock had not come back from when the run ended at `endSeconds`.
    void writeNotRecovered(const RecoveryWatch::Disturbance& disturbance, double endSeconds);
    /// Completes the file into `files`; says why when a row could not be written.
    FileResult finish(PendingFiles& files) { return output_.finish(files); }

    /// The column names, without line end.
    static const char* header();

private:
    void writeRow(double time, std::string_view event, int predator, int flyer, int gust,
                  const std::string& recovery);

    OutputFile output_;
};

}  // namespace volarium
