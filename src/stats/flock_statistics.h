#pragma once

#include <array>
#include <string>
#include <vector>

namespace volarium {

class Simulation;

/// The largest number of predators the statistics measure: Hunt::kMaxPredators.
inline constexpr int kMeasuredPredators = 16;

/// The hunt at one moment: measured only in a run that has had predators or gusts.
struct HuntStatistics {
    bool present = false;  ///< the run has had predators or gusts
    int predators = 0;     ///< predators flying now
    /// Each flying predator's distance to its nearest flyer, world units (infinity with none).
    std::array<double, kMeasuredPredators> predatorNearest{};
    int attacks = 0;         ///< attacks begun since the start
    int catches = 0;         ///< flyers caught since the start
    int reacting = 0;        ///< flyers alarmed now
    double windSpeed = 0.0;  ///< of the gusts blowing now, together, world units per second
    int gustsStarted = 0;    ///< gusts that have begun to blow since the start
};

/// The numbers flocks are studied by, for one moment of a simulation.
struct FlockStatistics {
    int flyers = 0;
    /// |sum of unit velocities| / N: 1 when all fly the same way, near 0 when disordered.
    double polarization = 0.0;
    /// |sum of (unit offset from the centre) x (unit velocity)| / N: 1 when circling the centre.
    double milling = 0.0;
    double meanSpeed = 0.0;  ///< world units per second
    /// Mean distance to the nearest other flyer's nearest copy across the wrap; NaN below 2.
    double meanNearestNeighbour = 0.0;
    /// Connected components of flyers linked when within flockingRadius.
    int groups = 0;
    double largestGroupShare = 0.0;  ///< flyers in the largest group / N
    int inVFormation = 0;            ///< flyers following a leader
    int belowGround = 0;             ///< flyers inside the ground or a structure (built landscape)
    HuntStatistics hunt;             ///< measured while the hunt is present
};

/// Measures the flock as it stands, and the hunt when present. Pairs are found through a neighbour
/// grid, so a spread flock costs about N times its neighbours, not N^2.
FlockStatistics measureFlock(const Simulation& doc);

/// One statistic: its CSV column, its name in a chart's legend, how the CSV writes it, and its
/// value.
struct StatisticField {
    const char* column;  ///< "polarization"
    const char* label;   ///< "Polarization"
    const char* format;  ///< printf format of one value: "%.4f"
    double (*value)(const FlockStatistics& s);
};

/// Every statistic, in the order of the CSV's columns after time_s.
inline constexpr StatisticField kStatisticFields[] = {
    {"flyers", "Flyers", "%.0f", [](const FlockStatistics& s) -> double { return s.flyers; }},
    {"polarization", "Polarization", "%.4f",
     [](const FlockStatistics& s) { return s.polarization; }},
    {"milling", "Milling", "%.4f", [](const FlockStatistics& s) { return s.milling; }},
    {"mean_speed", "Mean speed", "%.2f", [](const FlockStatistics& s) { return s.meanSpeed; }},
    {"mean_nearest_neighbour", "Mean nearest neighbour", "%.2f",
     [](const FlockStatistics& s) { return s.meanNearestNeighbour; }},
    {"groups", "Groups", "%.0f", [](const FlockStatistics& s) -> double { return s.groups; }},
    {"largest_group_share", "Largest group share", "%.4f",
     [](const FlockStatistics& s) { return s.largestGroupShare; }},
    {"in_v_formation", "In V-formation", "%.0f",
     [](const FlockStatistics& s) -> double { return s.inVFormation; }},
    {"below_ground", "Below ground", "%.0f",
     [](const FlockStatistics& s) -> double { return s.belowGround; }},
};

/// `value` as the statistics CSV writes `field`.
std::string formatStatistic(const StatisticField& field, double value);

/// The hunt's columns a run's statistics carry after kStatisticFields': none for a run without
/// predators or gusts; otherwise `predator1_nearest` ... for `predators` predators, then
/// `attacks`, `catches`, `reacting` and `wind_speed`.
struct HuntColumns {
    bool present = false;
    int predators = 0;  ///< 0..kMeasuredPredators
};

/// The hunt's columns for a run whose hunt is `present` with up to `predators` predators.
HuntColumns huntColumnsFor(bool present, int predators);

/// One column of a statistics row: its name, its value, and how the CSV writes that.
struct StatisticColumn {
    std::string name;    ///< "time_s", "polarization", "predator1_nearest"
    double value = 0.0;  ///< NaN for a predator not flying yet, or one with no flyer to measure
    const char* format;  ///< printf format of the value: "%.4f"
};

/// A row's columns in order, time_s first: what the header names and the row writes, for
/// readers that want the numbers themselves.
std::vector<StatisticColumn> statisticsColumns(double timeSeconds, const FlockStatistics& s,
                                               const HuntColumns& hunt = {});

/// The CSV header and one row, without line end; a predator not flying yet is written "nan".
std::string statisticsHeader(const HuntColumns& hunt = {});
std::string statisticsRow(double timeSeconds, const FlockStatistics& s,
                          const HuntColumns& hunt = {});

}  // namespace volarium
