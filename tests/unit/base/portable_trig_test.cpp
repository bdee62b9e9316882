// The simulation's own trigonometry against the C library's and against a long-double
// reference: the special values exactly as C gives them, the hard arguments and sweeps within the
// bounds measured when the functions were written.

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/portable_trig.h"

namespace volarium {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMin = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();

/// Measured over ten million arguments of each kind (as the sweeps below, wider) and the hard
/// cases: sin and cos at most 0.83 ulp from the true value, asin 0.69, atan and atan2 0.505 (the
/// table of arctangents and the ratio it is taken of carry twice a double's precision, so nearly
/// every result is the nearest double). The bounds leave a little to the reference's own error.
constexpr double kSinCosUlps = 0.85;
constexpr double kAsinUlps = 0.75;
constexpr double kArcUlps = 0.51;

/// True when long double is wider than double: the reference is then exact enough to measure
/// a fraction of an ulp.
constexpr bool kWideReference = std::numeric_limits<long double>::digits > 60;

/// The distance from `value` to the true result `reference`, in ulps of the double nearest it.
double ulpsFrom(double value, long double reference) {
    const double nearest = static_cast<double>(reference);
    int exponent = 0;
    std::frexp(nearest, &exponent);
    const double ulp = std::max(std::ldexp(1.0, exponent - 53), kMin);
    return static_cast<double>(std::fabs(static_cast<long double>(value) - reference) / ulp);
}

/// How many doubles lie between a and b (0 for the same value, +0 and -0 apart by 1).
std::uint64_t doublesApart(double a, double b) {
    const auto ordered = [](double x) {
        const auto bits = std::bit_cast<std::int64_t>(x);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t x = ordered(a), y = ordered(b);
    return x > y ? static_cast<std::uint64_t>(x - y) : static_cast<std::uint64_t>(y - x);
}

/// The same bits, NaN matching any NaN.
bool sameValue(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct Unary {
    const char* name;
    double (*ours)(double);
    double (*theirs)(double);
    long double (*reference)(long double);
    double bound;
};

const Unary kUnary[] = {
    {"sin", trig::sin, [](double x) { return std::sin(x); }, [](long double x) { return sinl(x); },
     kSinCosUlps},
    {"cos", trig::cos, [](double x) { return std::cos(x); }, [](long double x) { return cosl(x); },
     kSinCosUlps},
    {"asin", trig::asin, [](double x) { return std::asin(x); },
     [](long double x) { return asinl(x); }, kAsinUlps},
    {"atan", trig::atan, [](double x) { return std::atan(x); },
     [](long double x) { return atanl(x); }, kArcUlps},
};

// Where C's value is exact or a constant correctly rounded (zeros, NaN, infinities, the limits
// of the arctangents), ours is the same to the bit, sign of zero included.
TEST(PortableTrig, SpecialValuesAsC) {
    const double arguments[] = {0.0,  -0.0, kNaN,  -kNaN,  kInf,    -kInf,   1.0,      -1.0, 1.5,
                                -1.5, kMin, -kMin, 1e-300, -1e-300, 0x1p-30, -0x1p-30, kMax, -kMax};
    for (const Unary& f : kUnary) {
        for (const double x : arguments) {
            const bool exact = std::isnan(x) || std::isinf(x) || x == 0.0 ||
                               std::fabs(x) < 0x1p-27 ||
                               (f.ours == trig::asin && std::fabs(x) >= 1.0);
            if (exact) {
                EXPECT_PRED2(sameValue, f.ours(x), f.theirs(x)) << f.name << "(" << x << ")";
            }
        }
    }
    EXPECT_EQ(trig::atan(1e300), std::atan(1e300));
    EXPECT_EQ(trig::atan(-kMax), std::atan(-kMax));
}

TEST(PortableTrig, Atan2QuadrantsZerosAndInfinitiesAsC) {
    const double values[] = {0.0,   -0.0, 1.0,   -1.0, 3.5,   -0.25, kMin,
                             -kMin, kMax, -kMax, kInf, -kInf, kNaN};
    for (const double y : values) {
        for (const double x : values) {
            const double ours = trig::atan2(y, x);
            const double theirs = std::atan2(y, x);
            const bool special = std::isnan(x) || std::isnan(y) || std::isinf(x) || std::isinf(y) ||
                                 x == 0.0 || y == 0.0;
            if (special) {
                EXPECT_PRED2(sameValue, ours, theirs) << "atan2(" << y << ", " << x << ")";
            } else {
                EXPECT_LE(doublesApart(ours, theirs), 1u) << "atan2(" << y << ", " << x << ")";
                EXPECT_EQ(std::signbit(ours), std::signbit(y)) << "atan2(" << y << ", " << x << ")";
            }
        }
    }
}

/// Arguments where a careless reduction or table shows: multiples of pi/2 as doubles and their
/// neighbours, the worst case known for reduction, the ends of the exact reduction's range and
/// the largest doubles, and the arctangent table's seams.
std::vector<double> hardArguments() {
    std::vector<double> xs = {0x1.921fb54442d18p+0,
                              0x1.921fb54442d18p+1,
                              0x1.921fb54442d18p+2,
                              0x1.2d97c7f3321d2p+1,
                              0x1.6ac5b262ca1ffp+849,
                              1e22,
                              0x1p1023,
                              kMax,
                              0x1.921fb54442d18p+19,
                              0x1.2d97c7f3321d2p+21,
                              1647099.0,
                              1647100.0,
                              0x1.8p+20,
                              355.0,
                              103993.0,
                              0x1.5fdbbe9bba775p+1020,
                              0.0625,
                              0.0624999,
                              0.4142135623730951,
                              2.414213562373095,
                              0.5,
                              0.4999999999999999,
                              0.7071067811865476,
                              0.9999999999999999,
                              0x1p-27,
                              0x1.fffffffffffffp-28,
                              0.7853981633974483,
                              0.7853981633974484};
    for (long k = 1; k <= 100000; k += 7) {
        const double m = static_cast<double>(k * 1.5707963267948966192313216916397514L);
        xs.push_back(m);
        xs.push_back(std::nextafter(m, kInf));
        xs.push_back(std::nextafter(m, 0.0));
    }
    const std::size_t n = xs.size();
    for (std::size_t i = 0; i < n; ++i) {
        xs.push_back(-xs[i]);
    }
    return xs;
}

TEST(PortableTrig, HardArgumentsWithinTheBound) {
    if (!kWideReference) {
        GTEST_SKIP() << "long double is no wider than double here";
    }
    for (const Unary& f : kUnary) {
        double worst = 0.0;
        double worstAt = 0.0;
        for (const double x : hardArguments()) {
            if (f.ours == trig::asin && std::fabs(x) > 1.0) {
                continue;
            }
            const double e = ulpsFrom(f.ours(x), f.reference(x));
            if (e > worst) {
                worst = e;
                worstAt = x;
            }
        }
        EXPECT_LE(worst, f.bound) << f.name << " at " << worstAt;
    }
}

/// Uniform doubles in [low, high), the same on every machine.
class Uniform {
public:
    explicit Uniform(std::uint64_t seed) : bits_(seed) {}
    double operator()(double low, double high) {
        return low + (high - low) * static_cast<double>(bits_() >> 11) * 0x1p-53;
    }
    bool coin() { return (bits_() & 1u) != 0; }

private:
    std::mt19937_64 bits_;
};

struct Sweep {
    const char* name;
    int functionIndex;
    std::function<double(Uniform&)> argument;
};

// The arguments the flock takes (headings and positions as angles, a climb's sine, a bearing's
// ratio) and wider: the bound holds for each kind, and ours is never more than one double from
// the C library's.
TEST(PortableTrig, SweepsWithinTheBound) {
    if (!kWideReference) {
        GTEST_SKIP() << "long double is no wider than double here";
    }
    const Sweep sweeps[] = {
        {"sin, flock's angles", 0, [](Uniform& u) { return u(-7.0, 7.0); }},
        {"sin, large", 0, [](Uniform& u) { return u(-2e6, 2e6); }},
        {"sin, huge", 0,
         [](Uniform& u) { return std::exp(u(14.0, 700.0)) * (u.coin() ? 1.0 : -1.0); }},
        {"cos, flock's angles", 1, [](Uniform& u) { return u(-7.0, 7.0); }},
        {"cos, large", 1, [](Uniform& u) { return u(-2e6, 2e6); }},
        {"asin", 2, [](Uniform& u) { return u(-1.0, 1.0); }},
        {"asin near 1", 2, [](Uniform& u) { return 1.0 - std::exp(u(-36.0, -1.0)); }},
        {"atan", 3, [](Uniform& u) { return u(-3.0, 3.0); }},
        {"atan, any size", 3,
         [](Uniform& u) { return std::exp(u(-40.0, 40.0)) * (u.coin() ? 1.0 : -1.0); }},
    };
    constexpr int kCount = 200000;
    for (const Sweep& s : sweeps) {
        const Unary& f = kUnary[s.functionIndex];
        Uniform u(12345);
        double worst = 0.0;
        double worstAt = 0.0;
        std::uint64_t apart = 0;
        for (int i = 0; i < kCount; ++i) {
            const double x = s.argument(u);
            const double ours = f.ours(x);
            const double e = ulpsFrom(ours, f.reference(x));
            if (e > worst) {
                worst = e;
                worstAt = x;
            }
            apart = std::max(apart, doublesApart(ours, f.theirs(x)));
        }
        EXPECT_LE(worst, f.bound) << s.name << " at " << worstAt;
        EXPECT_LE(apart, 1u) << s.name;
    }
    Uniform u(6789);
    double worst = 0.0;
    std::uint64_t apart = 0;
    for (int i = 0; i < kCount; ++i) {
        double y = u(-3.0, 3.0), x = u(-3.0, 3.0);
        if (i % 2 == 1) {  // far apart in size, either way
            y = std::exp(u(-300.0, 300.0)) * (u.coin() ? 1.0 : -1.0);
            x = std::exp(u(-300.0, 300.0)) * (u.coin() ? 1.0 : -1.0);
        }
        const double ours = trig::atan2(y, x);
        worst = std::max(worst, ulpsFrom(ours, atan2l(y, x)));
        apart = std::max(apart, doublesApart(ours, std::atan2(y, x)));
    }
    EXPECT_LE(worst, kArcUlps) << "atan2";
    EXPECT_LE(apart, 1u) << "atan2";
}

// A sine and cosine of one argument make a point of the unit circle, wherever the argument.
TEST(PortableTrig, SineAndCosineStayOnTheCircle) {
    for (const double x : hardArguments()) {
        const double s = trig::sin(x), c = trig::cos(x);
        EXPECT_NEAR(s * s + c * c, 1.0, 6e-16) << x;
        EXPECT_LE(std::fabs(s), 1.0) << x;
    }
}

}  // namespace
}  // namespace volarium
