#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "files/file_result.h"
#include "headless/output_file.h"

namespace volarium {

class Simulation;

/// Where a run's trajectories go, every flyer's place and motion at sampled frames: standard
/// output ("-"), a device, pipe or socket, or a file, gzip-compressed when its name ends in ".gz".
/// A file is written under a temporary name and takes its own only when the run is done, so a
/// failed run leaves nothing half-written. Memory stays the same however long the run: each sampled
/// frame is written out as it is made.
class TrajectoryOutput {
public:
    /// Samples frame 0, every `every`th frame after it, and the last.
    TrajectoryOutput(std::string path, long long every, std::ostream& standardOutput);
    ~TrajectoryOutput();
    TrajectoryOutput(const TrajectoryOutput&) = delete;
    TrajectoryOutput& operator=(const TrajectoryOutput&) = delete;

    /// Makes the file; says why when it cannot.
    FileResult open();
    bool toStandardOutput() const { return output_.toStandardOutput(); }
    /// The settings line, then the column names.
    void writeHeader(const std::string& settingsLine);
    /// Frame `frame`'s rows when it is sampled; `last` marks the run's last frame.
    void writeFrameIfDue(long long frame, bool last, double timeSeconds, const Simulation& doc);
    /// Flushes, and completes the file into `files`; says why when a write failed.
    FileResult finish(PendingFiles& files);

    /// The column names, without line end.
    static const char* header();

private:
    class Compressor;
    void write(const std::string& text);

    bool compressed_;  ///< the name ends in ".gz"
    OutputFile output_;
    long long every_;
    std::unique_ptr<Compressor> gzip_;
    std::string rows_;  ///< one frame's rows, its room kept from frame to frame
};

}  // namespace volarium
