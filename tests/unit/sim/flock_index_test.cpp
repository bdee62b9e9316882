// The neighbour index only narrows the search, so it is right exactly when every flyer within a
// radius is among its candidates, each named once (and, in a small flock, in index order). Checked
// against the scan of every flyer, with both ways the flock measures a pair (the rules' offset and
// the statistics' wrapped length), over random flocks and the places a grid gets wrong: seams, cell
// edges, one crowded cell, flyers outside the world box, and radii from nothing to past the whole
// world.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sim/flock_index.h"

namespace volarium {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// Both definitions of "within radius" the flock uses: the rules' and the statistics'.
bool withinByEitherMeasure(const Point3& centre, const Point3& p, float radius, bool wrapV) {
    if (wrappedOffset(centre, p, wrapV).length() <= radius) {
        return true;
    }
    Point3 wrapped = p - centre;
    wrapToWorld(wrapped, wrapV);
    return wrapped.length() <= radius;
}

using Placement = std::function<Point3(std::mt19937&, int)>;

float uniform(std::mt19937& rng, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(rng);
}

Point3 anywhereInBox(std::mt19937& rng, int) {
    return {uniform(rng, -1200, 1200), uniform(rng, -300, 300), uniform(rng, -1200, 1200)};
}

/// Exactly on the seams and on the edges of cells of any width the grid may choose, and one float
/// step either side of them.
Point3 onEdges(std::mt19937& rng, int) {
    const auto edge = [&](float half) {
        const int cells = std::uniform_int_distribution<int>(1, 40)(rng);
        const int k = std::uniform_int_distribution<int>(0, cells)(rng);
        float v = -half + 2.0f * half * static_cast<float>(k) / static_cast<float>(cells);
        switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
            case 0:
                v = std::nextafter(v, -kInf);
                break;
            case 1:
                v = std::nextafter(v, kInf);
                break;
            default:
                break;
        }
        return std::clamp(v, -half, half);
    };
    return {edge(1200), edge(300), edge(1200)};
}

Point3 oneCrowdedCell(std::mt19937& rng, int) {
    return {uniform(rng, 1199, 1200), uniform(rng, -300, -299), uniform(rng, -3, 3)};
}

/// Half spread, half crowded at first; the spread ones then crowd in after them, past the room the
/// crowded cell's block was given.
Point3 crowdingIn(std::mt19937& rng, int i) {
    return i % 2 == 0 ? anywhereInBox(rng, i) : oneCrowdedCell(rng, i);
}

/// Mostly in the box, some far outside it (after a long step or from a file), some NaN, and a
/// little flock high above the world or deep below it.
Point3 withStrays(std::mt19937& rng, int i) {
    switch (i % 7) {
        case 3:
            return {uniform(rng, -30, 30), (i % 2 ? 1 : -1) * uniform(rng, 90000, 90030),
                    uniform(rng, -30, 30)};
        case 0:
            return {uniform(rng, -90000, 90000), uniform(rng, -400000, 400000), 0.0f};
        case 1:
            return {1200.5f, 0.0f, -1201.0f};
        case 2:
            return {0.0f, kNaN, 0.0f};
        default:
            return anywhereInBox(rng, i);
    }
}

struct IndexCase {
    const char* name;
    int count;
    Placement place;
};

TEST(FlockIndex, NamesEveryFlyerTheWholeFlockScanFindsOnce) {
    const IndexCase cases[] = {
        {"empty", 0, anywhereInBox},         {"one flyer", 1, anywhereInBox},
        {"two flyers", 2, onEdges},          {"random flock", 250, anywhereInBox},
        {"seams and edges", 300, onEdges},   {"one crowded cell", 120, oneCrowdedCell},
        {"strays outside", 140, withStrays}, {"crowding into a full cell", 90, crowdingIn},
    };
    const float radii[] = {0.0f,    1.0f,    50.0f,   150.0f,  299.9f, 300.0f, 599.0f, 1199.0f,
                           1200.0f, 1201.0f, 2400.0f, 5000.0f, kInf,   kNaN,   -1.0f};
    const float reaches[] = {0.0f, 50.0f, 300.0f, 1000.0f, kInf};
    std::mt19937 rng(20261215);
    for (const IndexCase& c : cases) {
        for (const bool wrapV : {true, false}) {
            for (const float reach : reaches) {
                FlockIndex index;
                std::vector<Point3> where(static_cast<std::size_t>(c.count));
                for (int i = 0; i < c.count; ++i) {
                    where[i] = c.place(rng, i);
                }
                index.rebuild(c.count, reach, wrapV, [&](int i) { return where[i]; });
                // Move half of them, some into other cells, some into full blocks, some out of
                // or into the box, some twice.
                for (int i = 0; i < c.count; i += 2) {
                    where[i] = c.place(rng, i + 1);
                    index.place(i, where[i]);
                }
                for (int i = 0; i < c.count; i += 6) {
                    where[i] = c.place(rng, i + 3);
                    index.place(i, where[i]);
                }
                // Filed again under the same layout, with a few moved only now.
                for (int i = 1; i < c.count; i += 5) {
                    where[i] = c.place(rng, i + 2);
                }
                index.rebuild(c.count, reach, wrapV, [&](int i) { return where[i]; });
                ASSERT_EQ(index.namesInOrder(), c.count <= FlockIndex::kMaxInOrder) << c.name;
                // Queries from the flyers' own places (a few dozen are enough) and the odd ones.
                std::vector<Point3> centres(where.begin(),
                                            where.begin() + std::min<std::ptrdiff_t>(c.count, 60));
                centres.push_back({1200.0f, 300.0f, -1200.0f});
                centres.push_back({3000.0f, 0.0f, 0.0f});
                centres.push_back({0.0f, kNaN, 0.0f});
                for (const float radius : radii) {
                    for (const Point3& centre : centres) {
                        std::vector<int> named(static_cast<std::size_t>(c.count), 0);
                        int previous = -1;
                        index.forEachCandidate(centre, radius, [&](int i, const Point3& p) {
                            ++named[i];
                            if (index.namesInOrder()) {
                                EXPECT_GT(i, previous) << c.name << ": out of order";
                                previous = i;
                            }
                            // Bit for bit, NaN included.
                            EXPECT_EQ(std::memcmp(&p, &where[i], sizeof p), 0)
                                << c.name << ": flyer " << i;
                        });
                        for (int i = 0; i < c.count; ++i) {
                            ASSERT_LE(named[i], 1) << c.name << ": flyer " << i << " named twice";
                            if (withinByEitherMeasure(centre, where[i], radius, wrapV)) {
                                ASSERT_EQ(named[i], 1)
                                    << c.name << ", reach " << reach << ", radius " << radius
                                    << ", wrapV " << wrapV << ": flyer " << i << " at ("
                                    << where[i].x << ", " << where[i].y << ", " << where[i].z
                                    << ") missed from (" << centre.x << ", " << centre.y << ", "
                                    << centre.z << ")";
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(FlockIndex, LooksAtAFewCellsNotTheWholeFlock) {
    std::mt19937 rng(7);
    constexpr int kCount = 2000;
    for (const bool wrapV : {true, false}) {
        FlockIndex index;
        index.rebuild(kCount, 300.0f, wrapV, [&](int i) { return anywhereInBox(rng, i); });
        long long named = 0;
        for (int i = 0; i < kCount; ++i) {
            index.forEachCandidate(index.position(i), 150.0f, [&](int, const Point3&) { ++named; });
        }
        // Eight cells a side, two looked at: a sixteenth of the flock flat, less in layers.
        EXPECT_LT(named, kCount * kCount / 10) << "wrapV " << wrapV;
    }
}

// The square limit stands in for "length <= radius" on every candidate, so it must sit exactly at
// the last square whose rounded root is within: one step further must fall outside.
TEST(SquareWithin, EndsExactlyWhereTheRoundedRootLeavesTheRadius) {
    const auto within = [](double square, float radius) {
        return static_cast<float>(std::sqrt(square)) <= radius;
    };
    const auto next = [](double square) {
        return std::nextafter(square, std::numeric_limits<double>::infinity());
    };
    const float radii[] = {0.0f,
                           -0.0f,
                           1e-45f,
                           1e-30f,
                           0.5f,
                           1.0f,
                           3.0f,
                           50.0f,
                           150.0f,
                           151.0f,
                           300.0f,
                           1200.0f,
                           1e20f,
                           3e38f,
                           std::numeric_limits<float>::max(),
                           std::nextafter(150.0f, 0.0f),
                           std::nextafter(300.0f, kInf)};
    for (const float radius : radii) {
        const double limit = squareWithin(radius);
        ASSERT_GE(limit, 0.0) << radius;
        EXPECT_TRUE(within(limit, radius)) << radius;
        EXPECT_FALSE(within(next(limit), radius)) << radius;
    }
    EXPECT_EQ(squareWithin(kInf), std::numeric_limits<double>::infinity());
    for (const float none : {-1.0f, -1e-45f, -kInf, kNaN}) {
        EXPECT_LT(squareWithin(none), 0.0) << none;
    }
}

TEST(FlockIndex, AFlyerMovedIsNamedWhereItNowIs) {
    FlockIndex index;
    const Point3 start[] = {{0, 0, 0}, {600, 0, 600}, {10, 0, 0}};
    index.rebuild(3, 300.0f, true, [&](int i) { return start[i]; });
    index.place(2, {-1100, 0, 0});  // to another cell
    index.place(1, {5, 0, 5});      // into the first flyer's cell
    std::vector<int> named;
    index.forEachCandidate({0, 0, 0}, 100.0f, [&](int i, const Point3&) { named.push_back(i); });
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<int>{0, 1}));
    named.clear();
    index.forEachCandidate({1150, 0, 0}, 100.0f, [&](int i, const Point3&) { named.push_back(i); });
    EXPECT_EQ(named, std::vector<int>{2});  // across the seam
}

}  // namespace
}  // namespace volarium
