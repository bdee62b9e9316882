/*
 * Measures a flock at one moment and lays the numbers out as CSV columns. measureFlock makes one
 * pass for the centre, one for order and rotation about that centre, and one over neighbours for
 * spacing and groups. Header and row are both built from statisticsColumns, so names and values
 * stay in step as long as the caller passes the same HuntColumns to both.
 */
#include "stats/flock_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <numeric>
#include <vector>

#include "base/flight_math.h"
#include "base/portable_trig.h"
#include "sim/flock_index.h"
#include "sim/flyer.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

/// Mean of values on a circle of the given period, so a flock straddling a seam has its centre
/// among its flyers rather than in the middle of the world.
double circularMean(const std::vector<double>& values, double period) {
    // Each value becomes an angle, and the direction of the summed unit vectors is the mean. With
    // period 100, 98 and 4 become -7.2 and 14.4 degrees; their mean direction, 3.6 degrees, maps
    // back to 1, where a plain average would give 51. The result lies between minus half a period
    // and plus half a period.
    double s = 0.0, c = 0.0;
    for (const double v : values) {
        const double a = v / period * 2.0 * std::numbers::pi;
        s += trig::sin(a);
        c += trig::cos(a);
    }
    // Sums of exactly zero point in no direction, so 0 stands in for the mean.
    if (s == 0.0 && c == 0.0) {
        return 0.0;
    }
    return trig::atan2(s, c) / (2.0 * std::numbers::pi) * period;
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Union-find over flyer indices.
class Components {
public:
    // Each flyer starts as its own root, a group of one.
    explicit Components(int n) : parent_(static_cast<std::size_t>(n)) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    int find(int i) {
        while (parent_[i] != i) {
            // Pointing each visited node at its grandparent shortens the path for later lookups
            // without changing its root.
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }
    // Links root to root, so whole groups merge; joining two flyers already in one group changes
    // nothing.
    void join(int a, int b) { parent_[find(a)] = find(b); }

private:
    std::vector<int> parent_;
};

}  // namespace

namespace {

HuntStatistics measureHunt(const Hunt& hunt) {
    HuntStatistics h;
    h.present = true;
    // Keeps the index inside predatorNearest: with 20 predators, the first 16 are measured.
    h.predators = std::min(hunt.predatorCount(), kMeasuredPredators);
    for (int i = 0; i < h.predators; ++i) {
        h.predatorNearest[static_cast<std::size_t>(i)] = hunt.nearestFlyerDistance(i);
    }
    h.attacks = hunt.attacks();
    h.catches = hunt.catches();
    h.reacting = hunt.reacting();
    h.windSpeed = hunt.windSpeed();
    h.gustsStarted = hunt.gustsStarted();
    return h;
}

}  // namespace

FlockStatistics measureFlock(const Simulation& doc) {
    FlockStatistics s;
    // Done before the return for an empty flock, so attacks and catches are still reported when no
    // flyer is left.
    if (doc.hunt().present()) {
        s.hunt = measureHunt(doc.hunt());
    }
    const int n = doc.flyerCount();
    s.flyers = n;
    s.meanNearestNeighbour = std::numeric_limits<double>::quiet_NaN();
    // The code below divides by n and reads the largest element of a list of n, so it needs at
    // least one flyer.
    if (n == 0) {
        return s;
    }
    const bool wrapVertically = !doc.isLandscapeBuilt();
    const auto offset = [&](const Point3& from, const Point3& to) {
        Point3 rel = to - from;
        wrapToWorld(rel, wrapVertically);
        return rel;
    };

    std::vector<double> xs, ys, zs;
    for (int i = 0; i < n; ++i) {
        const Point3& p = doc.flyer(i).position();
        xs.push_back(p.x);
        ys.push_back(p.y);
        zs.push_back(p.z);
    }
    // Height is averaged on a circle only when the world wraps vertically; over a built landscape
    // it has no seam and a plain mean serves.
    const Point3 centre{
        static_cast<float>(circularMean(xs, kWorldWidth)),
        static_cast<float>(wrapVertically ? circularMean(ys, kWorldHeight)
                                          : std::accumulate(ys.begin(), ys.end(), 0.0) / n),
        static_cast<float>(circularMean(zs, kWorldWidth))};

    double px = 0, py = 0, pz = 0, mx = 0, my = 0, mz = 0, speed = 0;
    for (int i = 0; i < n; ++i) {
        const Flyer& f = doc.flyer(i);
        const Flyer::Motion m = f.motion();
        // A speed of 1 makes every heading weigh the same, so a fast flyer pulls polarization no
        // more than a slow one. Two flyers heading opposite ways cancel to about 0.
        const Point3 v = velocityOf(1.0f, m.hHeading, m.vHeading);
        px += v.x;
        py += v.y;
        pz += v.z;
        speed += m.speed;
        // Normalised so that distance from the centre carries no weight. Flyers circling in the
        // same sense have cross products that point the same way and add up, while those on
        // opposite sides flying in parallel cancel.
        Point3 r = offset(centre, f.position());
        r.normalise();
        Point3 turn;
        turn.cross(r, v);
        mx += turn.x;
        my += turn.y;
        mz += turn.z;
        if (f.formation().formationSide != Flyer::FormationSide::None) {
            ++s.inVFormation;
        }
        const Point3& p = f.position();
        if (doc.isLandscapeBuilt() && doc.ground().isBelowGround(p.x, p.y, p.z)) {
            ++s.belowGround;
        }
    }
    s.polarization = std::sqrt(px * px + py * py + pz * pz) / n;
    s.milling = std::sqrt(mx * mx + my * my + mz * mz) / n;
    s.meanSpeed = speed / n;

    // The pairs through a neighbour grid: each flyer's nearest neighbour by a search that widens
    // until it holds one, whose first round, at least the flocking radius wide, also finds the
    // pairs that link groups. Each pair is measured as the scan of every pair measured it, and
    // minimum and union take no account of order.
    const float radius = doc.attributes().flockingRadius;
    FlockIndex index;
    index.rebuild(n, radius, wrapVertically, [&](int i) { return doc.flyer(i).position(); });
    Components components(n);
    // Infinity lets the first candidate replace it, and keeps the search going while none has been
    // found.
    std::vector<double> nearest(static_cast<std::size_t>(n),
                                std::numeric_limits<double>::infinity());
    constexpr float kFirstSearch = 50.0f;
    for (int i = 0; i < n; ++i) {
        const Point3& here = index.position(i);
        // A search of radius r finds every flyer within r, so a nearest one found within it is
        // the nearest of all; the last search, of every flyer, ends it whatever it finds.
        bool firstRound = true;
        for (float search = std::max(radius, kFirstSearch);; search *= 2.0f) {
            // Doubling must end even for a lone flyer, which never finds a neighbour; past this
            // width one unlimited search is the last.
            const bool everyone = search > 2.0f * kWorldWidth;
            index.forEachCandidate(
                here, everyone ? kInfinity : search, [&](int j, const Point3& there) {
                    if (j == i) {
                        return;
                    }
                    const double d = wrappedOffset(here, there, wrapVertically).length();
                    nearest[i] = std::min(nearest[i], d);
                    // Taking only j > i joins each pair once. The distance test is needed because
                    // the search may be wider than the flocking radius; later rounds can add no
                    // link, as the first already covers that radius.
                    if (firstRound && j > i && d <= radius) {
                        components.join(i, j);
                    }
                });
            // A candidate may lie beyond the search width. After a search of 50, a nearest
            // distance of 60 is not final, since a flyer at 55 may have been missed; the next
            // search, of 100, settles it.
            if (everyone || nearest[i] <= search) {
                break;
            }
            firstRound = false;
        }
    }
    // A lone flyer's entry is still infinite, so its mean stays NaN.
    if (n >= 2) {
        s.meanNearestNeighbour = std::accumulate(nearest.begin(), nearest.end(), 0.0) / n;
    }
    // Flyers are counted at their group's root, and other entries stay 0. If flyers 0, 1 and 2 are
    // linked, and 3 and 4 are, the two nonzero entries are 3 and 2: two groups, with a largest
    // share of 0.6.
    std::vector<int> sizes(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        ++sizes[components.find(i)];
    }
    s.groups =
        static_cast<int>(std::count_if(sizes.begin(), sizes.end(), [](int k) { return k > 0; }));
    s.largestGroupShare = static_cast<double>(*std::max_element(sizes.begin(), sizes.end())) / n;
    return s;
}

std::string formatStatistic(const StatisticField& field, double value) {
    char text[64];
    std::snprintf(text, sizeof text, field.format, value);
    return text;
}

HuntColumns huntColumnsFor(bool present, int predators) {
    return {present, present ? std::clamp(predators, 0, kMeasuredPredators) : 0};
}

std::vector<StatisticColumn> statisticsColumns(double timeSeconds, const FlockStatistics& s,
                                               const HuntColumns& hunt) {
    std::vector<StatisticColumn> columns = {{"time_s", timeSeconds, "%.3f"}};
    for (const StatisticField& field : kStatisticFields) {
        columns.push_back({field.column, field.value(s), field.format});
    }
    if (hunt.present) {
        const HuntStatistics& h = s.hunt;
        constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
        // The column count comes from `hunt`, not from the predators flying now, so rows keep
        // their width as that number changes.
        for (int i = 0; i < hunt.predators; ++i) {
            // A predator not yet released, or one with no flyer to measure to, has no distance.
            const double d =
                i < h.predators ? h.predatorNearest[static_cast<std::size_t>(i)] : kNone;
            // Names count from 1 while the array counts from 0. An infinite distance becomes NaN
            // as well, so both cases read alike in the CSV.
            columns.push_back({"predator" + std::to_string(i + 1) + "_nearest",
                               std::isfinite(d) ? d : kNone, "%.2f"});
        }
        columns.push_back({"attacks", static_cast<double>(h.attacks), "%.0f"});
        columns.push_back({"catches", static_cast<double>(h.catches), "%.0f"});
        columns.push_back({"reacting", static_cast<double>(h.reacting), "%.0f"});
        columns.push_back({"wind_speed", h.windSpeed, "%.2f"});
    }
    return columns;
}

std::string statisticsHeader(const HuntColumns& hunt) {
    std::string header;
    // Only the names are used, so a zero time and blank statistics will do.
    for (const StatisticColumn& column : statisticsColumns(0.0, FlockStatistics{}, hunt)) {
        header += (header.empty() ? "" : ",") + column.name;
    }
    return header;
}

std::string statisticsRow(double timeSeconds, const FlockStatistics& s, const HuntColumns& hunt) {
    std::string row;
    for (const StatisticColumn& column : statisticsColumns(timeSeconds, s, hunt)) {
        char text[64];
        // Text longer than 63 characters would be cut to fit.
        std::snprintf(text, sizeof text, column.format, column.value);
        row += (row.empty() ? "" : ",") + std::string(text);
    }
    return row;
}

}  // namespace volarium
