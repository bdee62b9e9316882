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

/// The CSV header and one row, without line end.
std::string statisticsHeader();
std::string statisticsRow(double timeSeconds, const FlockStatistics& s);

}  // namespace volarium
