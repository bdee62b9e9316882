#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sim/hunt.h"
#include "stats/recovery_watch.h"

namespace volarium {

/// One row of a run's events, as --events writes it and the Python module hands it out.
struct EventRow {
    double time = 0.0;       ///< simulated seconds, on the run's FrameClock
    std::string_view event;  ///< "attack-start", ..., "gust-end", "recovered", "not-recovered"
    int predator = -1;       ///< the predator's index, or -1
    int flyer = -1;          ///< the flyer's index, or -1
    int gust = -1;           ///< the gust's index, or -1
    std::optional<double> recoverySeconds;  ///< a recovered row's: from the attack's or gust's end

    bool operator==(const EventRow&) const = default;
};

/// A run's events as rows, in the order they are told: each frame's hunt events at the time that
/// frame ends, a `recovered` row for each attack and gust when a statistics sample shows the
/// flock back (see RecoveryWatch), and at the end a `not-recovered` row for each it has not come
/// back from. What the events file and the Python module both tell.
class EventLog {
public:
    /// The hunt's events of the frame that ends at `time`.
    void frame(std::span<const HuntEvent> events, double time);
    /// The statistics at `time`, after every earlier sample: the recoveries they show.
    void sample(double time, double polarization, double largestGroupShare);
    /// The run ends at `time`: each attack and gust not recovered from is told so, and is then
    /// watched no more.
    void end(double time);

    /// The rows told since the last take, in order.
    std::vector<EventRow> take();
    /// The time of the last sample, if any.
    std::optional<double> lastSample() const { return lastSample_; }
    const RecoveryWatch& recovery() const { return watch_; }

private:
    /// A row for disturbance `d`, with its source.
    static EventRow rowFor(const RecoveryWatch::Disturbance& d, std::string_view event,
                           double time);

    RecoveryWatch watch_;
    std::vector<bool> givenUp_;  ///< by disturbance: told not recovered from
    std::optional<double> lastSample_;
    std::vector<EventRow> rows_;
};

}  // namespace volarium
