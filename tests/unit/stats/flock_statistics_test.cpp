#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "base/flight_math.h"
#include "stats/flock_statistics.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FlockFixture;

using FlockStatisticsTest = FlockFixture;

TEST_F(FlockStatisticsTest, AnOrderedFlockFlyingOneWay) {
    place(0, 0, 0, 200, 90);
    place(100, 0, 0, 220, 90);
    place(0, 0, 100, 240, 90);
    const FlockStatistics s = measureFlock(doc);
    EXPECT_EQ(s.flyers, 3);
    EXPECT_NEAR(s.polarization, 1.0, 1e-6);
    EXPECT_NEAR(s.meanSpeed, 220, 1e-9);
    EXPECT_NEAR(s.meanNearestNeighbour, 100, 1e-3);
    EXPECT_EQ(s.groups, 1);  // 100 apart, within the flocking radius of 150
    EXPECT_DOUBLE_EQ(s.largestGroupShare, 1.0);
}

TEST_F(FlockStatisticsTest, AMillAroundItsCentreAcrossTheSeam) {
    // Four flyers circling a centre on the x seam, each flying at right angles to its offset.
    place(1100, 0, 0, 200, 0);      // west of the centre, flying north
    place(-1100, 0, 0, 200, 180);   // east across the seam, flying south
    place(1200, 0, -100, 200, 90);  // north, flying east
    place(1200, 0, 100, 200, -90);  // south, flying west
    const FlockStatistics s = measureFlock(doc);
    EXPECT_NEAR(s.polarization, 0.0, 1e-3);
    EXPECT_NEAR(s.milling, 1.0, 1e-3);
    EXPECT_NEAR(s.meanNearestNeighbour, std::sqrt(2.0) * 100, 1e-2);
    EXPECT_EQ(s.groups, 1);
}

TEST_F(FlockStatisticsTest, GroupsFormationAndGround) {
    place(0, 0, 0);
    place(140, 0, 0);  // linked to the first
    place(600, 0, 0);  // alone
    Flyer& follower = place(-600, -350, 0);
    follower.setFormation({0, Flyer::FormationSide::RightWing, -1, -1});
    test::FlatGround ground(-300);
    doc.setGround(&ground);
    const FlockStatistics s = measureFlock(doc);
    EXPECT_EQ(s.groups, 3);
    EXPECT_DOUBLE_EQ(s.largestGroupShare, 0.5);
    EXPECT_EQ(s.inVFormation, 1);
    EXPECT_EQ(s.belowGround, 1);
}

TEST_F(FlockStatisticsTest, EmptyAndLoneFlocks) {
    FlockStatistics s = measureFlock(doc);
    EXPECT_EQ(s.groups, 0);
    place(0, 0, 0);
    s = measureFlock(doc);
    EXPECT_TRUE(std::isnan(s.meanNearestNeighbour));
    EXPECT_EQ(s.groups, 1);
    EXPECT_EQ(statisticsRow(1.0, s).substr(0, 8), "1.000,1,");
}

/// The pair measures the plain way, every pair once: what the neighbour grid must reproduce.
struct PairMeasures {
    double meanNearest;
    int groups;
    double largestShare;
};

PairMeasures measurePairsPlainly(const Simulation& doc) {
    const int n = doc.flyerCount();
    const bool wrapV = !doc.isLandscapeBuilt();
    const float radius = doc.attributes().flockingRadius;
    std::vector<int> group(static_cast<std::size_t>(n));
    std::iota(group.begin(), group.end(), 0);
    const auto root = [&](int i) {
        while (group[i] != i) {
            i = group[i];
        }
        return i;
    };
    std::vector<double> nearest(static_cast<std::size_t>(n),
                                std::numeric_limits<double>::infinity());
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            Point3 rel = doc.flyer(j).position() - doc.flyer(i).position();
            wrapToWorld(rel, wrapV);
            const double d = rel.length();
            nearest[i] = std::min(nearest[i], d);
            nearest[j] = std::min(nearest[j], d);
            if (d <= radius) {
                group[root(i)] = root(j);
            }
        }
    }
    std::vector<int> sizes(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        ++sizes[root(i)];
    }
    const int largest = n > 0 ? *std::max_element(sizes.begin(), sizes.end()) : 0;
    return {
        std::accumulate(nearest.begin(), nearest.end(), 0.0) / n,
        static_cast<int>(std::count_if(sizes.begin(), sizes.end(), [](int k) { return k > 0; })),
        static_cast<double>(largest) / n};
}

// Clusters straddling the seams, strays outside the world, the ground's no-wrap layers and
// radii from nothing to the whole world: to the bit what every pair would give.
TEST_F(FlockStatisticsTest, ThePairMeasuresAreThoseOfEveryPair) {
    std::mt19937 rng(42);
    const auto near = [&](float centre, float spread) {
        return std::uniform_real_distribution<float>(centre - spread, centre + spread)(rng);
    };
    for (int i = 0; i < 400; ++i) {
        switch (i % 5) {
            case 0:
                place(near(1190, 20), near(290, 15), near(-1190, 20));
                break;
            case 1:
                place(near(0, 1200), near(0, 300), near(0, 1200));
                break;
            case 2:
                place(near(-300, 60), near(-100, 60), near(500, 60));
                break;
            case 3:
                // Strays beyond the box, as a loaded file may place them; every step
                // brings a flyer back into it.
                place(near(0, 1800), near(0, 450), 0);
                break;
            default:
                place(near(700, 400), near(0, 5), near(-700, 400));
                break;
        }
    }
    // Pairs exactly at a radius apart: linked.
    place(5, 5, 5);
    place(5, 5, 5);
    place(100, 0, 0);
    place(140, 0, 0);
    test::FlatGround ground(-1e9f);
    for (const bool landscape : {false, true}) {
        doc.setGround(landscape ? &ground : nullptr);
        for (const float radius : {0.0f, 40.0f, 150.0f, 900.0f, 10000.0f}) {
            doc.attributes().flockingRadius = radius;
            const FlockStatistics s = measureFlock(doc);
            const PairMeasures plain = measurePairsPlainly(doc);
            EXPECT_EQ(s.meanNearestNeighbour, plain.meanNearest) << radius << " " << landscape;
            EXPECT_EQ(s.groups, plain.groups) << radius << " " << landscape;
            EXPECT_EQ(s.largestGroupShare, plain.largestShare) << radius << " " << landscape;
        }
    }
}

}  // namespace
}  // namespace volarium
