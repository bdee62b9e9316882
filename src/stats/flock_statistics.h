#pragma once

#include <string>

namespace volarium {

class Simulation;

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
};

/// Measures the flock as it stands. Pairs are found through a neighbour grid, so a spread flock
/// costs about N times its neighbours, not N^2.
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

/// The CSV header and one row, without line end.
std::string statisticsHeader();
std::string statisticsRow(double timeSeconds, const FlockStatistics& s);

}  // namespace volarium
