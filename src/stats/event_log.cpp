/*
 * Turns a run's hunt events into rows and passes attacks and gusts on to a RecoveryWatch, whose
 * findings become rows as well. The flags in givenUp_ run parallel to the watch's disturbances;
 * frame keeps the two the same length, which lets sample and end index the flags directly. Taking
 * the rows leaves the watch and the flags as they were.
 */
#include "stats/event_log.h"

namespace volarium {

void EventLog::frame(std::span<const HuntEvent> events, double time) {
    using Cause = RecoveryWatch::Cause;
    for (const HuntEvent& e : events) {
        // Every event of a frame happens at the frame's time: told on the run's clock.
        rows_.push_back({time, wordFor(e.kind), e.predator, e.flyer, e.gust, std::nullopt});
        switch (e.kind) {
            case HuntEventKind::AttackStart:
                watch_.started(Cause::Attack, e.predator, e.flyer, time);
                break;
            case HuntEventKind::AttackEnd:
                watch_.ended(Cause::Attack, e.predator, time);
                break;
            case HuntEventKind::GustStart:
                watch_.started(Cause::Gust, e.gust, -1, time);
                break;
            case HuntEventKind::GustEnd:
                watch_.ended(Cause::Gust, e.gust, time);
                break;
            // Other kinds get their row but start or end no disturbance.
            default:
                break;
        }
    }
    // The watch only appends disturbances, so this adds false for the new ones and keeps the
    // earlier flags.
    givenUp_.resize(watch_.disturbances().size(), false);
}

void EventLog::sample(double time, double polarization, double largestGroupShare) {
    lastSample_ = time;
    for (const std::size_t k : watch_.sample(time, polarization, largestGroupShare)) {
        // The watch knows nothing of givenUp_ and may still report such a disturbance; the test
        // keeps a recovered row from following a not-recovered one.
        if (!givenUp_[k]) {
            const RecoveryWatch::Disturbance& d = watch_.disturbances()[k];
            EventRow row = rowFor(d, "recovered", time);
            row.recoverySeconds = d.recoverySeconds();
            rows_.push_back(row);
        }
    }
}

void EventLog::end(double time) {
    const std::vector<RecoveryWatch::Disturbance>& all = watch_.disturbances();
    for (std::size_t k = 0; k < all.size(); ++k) {
        // This takes in disturbances still under way and those without a baseline. The flag keeps
        // a second call from telling them again.
        if (!all[k].recoveredAt && !givenUp_[k]) {
            rows_.push_back(rowFor(all[k], "not-recovered", time));
            givenUp_[k] = true;
        }
    }
}

std::vector<EventRow> EventLog::take() {
    std::vector<EventRow> taken;
    taken.swap(rows_);
    return taken;
}

EventRow EventLog::rowFor(const RecoveryWatch::Disturbance& d, std::string_view event,
                          double time) {
    // The row holds a view of `event`, not a copy, so the text must outlive the row; the callers
    // here pass literals.
    EventRow row{time, event, -1, -1, -1, std::nullopt};
    if (d.cause == RecoveryWatch::Cause::Gust) {
        row.gust = d.source;
    } else {
        row.predator = d.source;
        row.flyer = d.flyer;
    }
    return row;
}

}  // namespace volarium
