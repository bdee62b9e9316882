#include "base/portable_trig.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// Every constant below is worked out by tools/trig_constants.py (mpmath) and written as the
// exact double it is. Unevaluated sums of two doubles carry what one double would round away
// where the rounding would show in the last place: the reduced argument, the table's angles, the
// ratio an arctangent is taken of.

namespace volarium::trig {

namespace {

/// An unevaluated sum hi + lo, |lo| at most about an ulp of hi.
struct Pair {
    double hi;
    double lo;
};

/// a + b exactly, for any a and b.
Pair twoSum(double a, double b) {
    const double s = a + b;
    const double bPart = s - a;
    return {s, (a - (s - bPart)) + (b - bPart)};
}

/// a + b exactly, for |a| >= |b| or a == 0.
Pair fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

/// a as two halves of 26 bits each, whose products with another's are exact.
Pair split(double a) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double t = kSplitter * a;
    const double hi = t - (t - a);
    return {hi, a - hi};
}

/// a * b exactly (no fused multiply-add: not every target has one that rounds the same), for
/// products far from overflow and underflow.
Pair twoProduct(double a, double b) {
    const double p = a * b;
    const Pair x = split(a);
    const Pair y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

/// a / b to about twice a double's precision: a quotient within an ulp or so, then what it
/// leaves, exactly, over b. One division: the quotient needs no more than the reciprocal.
Pair divide(Pair a, Pair b) {
    const double inverse = 1.0 / b.hi;
    const double q = a.hi * inverse;
    const Pair back = twoProduct(q, b.hi);  // within an ulp or two of a.hi: the difference is exact
    return {q, ((((a.hi - back.hi) - back.lo) + a.lo) - q * b.lo) * inverse};
}

Pair negated(Pair a) {
    return {-a.hi, -a.lo};
}

// pi/2 in parts: the first three hold 33 bits each, so n times each is exact for |n| <= 2^20.
constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPi3 = 0x1.3198a2e000000p-69;
constexpr double kHalfPi4 = 0x1.b839a252049c1p-104;
/// What pi/2 holds beyond kHalfPi1, to a double's precision: n times it is within n 2^-86 of
/// the truth, enough while the reduced argument is not much smaller than that.
constexpr double kHalfPi1Rest = 0x1.0b4611a626331p-34;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kHalfPiHi = 0x1.921fb54442d18p+0;
constexpr double kHalfPiLo = 0x1.1a62633145c07p-54;
constexpr double kPiHi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;
constexpr double kQuarterPiHi = 0x1.921fb54442d18p-1;
constexpr double kQuarterPiLo = 0x1.1a62633145c07p-55;

/// Up to here the count of quarter turns stays within 2^20 and the three-part reduction is
/// exact; beyond it the bits of 2/pi are multiplied out.
constexpr double kCodyWaiteLimit = 0x1p20 * kHalfPiHi;

/// Below this sin(x) rounds to x, atan(x) and asin(x) too, and cos(x) to 1.
constexpr double kTiny = 0x1p-27;

// sin x = x + x^3 (S0 + S1 x^2 + ...), cos x = 1 - x^2 / 2 + x^4 (C0 + C1 x^2 + ...), fitted
// for |x| <= pi/4 + 2^-20.
constexpr double kSin[] = {-0x1.5555555555555p-3, 0x1.1111111111110p-7,   -0x1.a01a01a019938p-13,
                           0x1.71de3a5460950p-19, -0x1.ae645412c4390p-26, 0x1.61217f0a95ad6p-33,
                           -0x1.ab17d37ab5989p-41};
constexpr double kCos[] = {0x1.5555555555555p-5,   -0x1.6c16c16c16967p-10, 0x1.a01a019f4eaf9p-16,
                           -0x1.27e4fa17d9624p-22, 0x1.1eeb68e88cbb9p-29,  -0x1.907da2e9cd397p-37};

// asin x = x + x^3 (A0 + A1 x^2 + ...), fitted for |x| <= 1/2.
constexpr double kAsin[] = {0x1.5555555555556p-3, 0x1.3333333332ecap-4, 0x1.6db6db6e31f13p-5,
                            0x1.f1c71c1db0623p-6, 0x1.6e8bb1c8209a2p-6, 0x1.1c4d35cf95421p-6,
                            0x1.c9cf07674736ap-7, 0x1.782651caa6547p-7, 0x1.52420b04b37bep-7,
                            0x1.65a9c4dfcf8b2p-8, 0x1.1d189408314eep-6, -0x1.e6aaa8a0a04ccp-7,
                            0x1.d72b2bc8155f8p-6};

// atan(k / 8), k = 0..8, as hi + lo.
constexpr double kAtanEighthsHi[] = {
    0x0.0p+0,
    0x1.fd5ba9aac2f6ep-4,
    0x1.f5b75f92c80ddp-3,
    0x1.6f61941e4def1p-2,
    0x1.dac670561bb4fp-2,
    0x1.1e00babdefeb4p-1,
    0x1.4978fa3269ee1p-1,
    0x1.700a7c5784634p-1,
    0x1.921fb54442d18p-1,
};
constexpr double kAtanEighthsLo[] = {
    0x0.0p+0,
    -0x1.cd37686760c17p-59,
    0x1.8ab6e3cf7afbdp-57,
    -0x1.c63aae6f6e918p-56,
    0x1.a2b7f222f65e2p-56,
    -0x1.928df287a668fp-58,
    0x1.2419a87f2a458p-56,
    -0x1.8c34d25aadef6p-56,
    0x1.1a62633145c07p-55,
};

/// 2/pi after the binary point, 32 bits a word: enough for the largest double's reduction.
constexpr std::uint32_t kTwoOverPiWords[] = {
    0xa2f9836eu, 0x4e441529u, 0xfc2757d1u, 0xf534ddc0u, 0xdb629599u, 0x3c439041u, 0xfe5163abu,
    0xdebbc561u, 0xb7246e3au, 0x424dd2e0u, 0x06492eeau, 0x09d1921cu, 0xfe1deb1cu, 0xb129a73eu,
    0xe88235f5u, 0x2ebb4484u, 0xe99c7026u, 0xb45f7e41u, 0x3991d639u, 0x835339f4u, 0x9c845f8bu,
    0xbdf9283bu, 0x1ff897ffu, 0xde05980fu, 0xef2f118bu, 0x5a0a6d1fu, 0x6d367ecfu, 0x27cb09b7u,
    0x4f463f66u, 0x9e5fea2du, 0x7527bac7u, 0xebe5f17bu, 0x3d0739f7u, 0x8a5292eau, 0x6bfb5fb1u,
    0x1f8d5d08u, 0x56033046u, 0xfc7b6babu, 0xf0cfbc20u, 0x9af4361du,
};

/// sin(x + y) for |x| <= pi/4 (and a little), y below an ulp of x: sin x + y cos x, the cosine
/// taken as 1 - x^2 / 2, enough for so small a y.
double sinKernel(double x, double y) {
    const double z = x * x;
    const double rest =
        kSin[1] + z * (kSin[2] + z * (kSin[3] + z * (kSin[4] + z * (kSin[5] + z * kSin[6]))));
    const double cubic = z * x * (kSin[0] + z * rest);
    return x + ((cubic - 0.5 * z * y) + y);
}

/// cos(x + y), as sinKernel: cos x - y sin x. 1 - x^2 / 2 rounds by up to half an ulp of 1, which
/// is put back exactly: it is (1 - w) - x^2 / 2.
double cosKernel(double x, double y) {
    const double z = x * x;
    const double halfZ = 0.5 * z;
    const double w = 1.0 - halfZ;
    const double rest =
        z * z *
        (kCos[0] + z * (kCos[1] + z * (kCos[2] + z * (kCos[3] + z * (kCos[4] + z * kCos[5])))));
    return w + (((1.0 - w) - halfZ) + (rest - x * y));
}

/// (asin(s) - s) / s for s^2 = z <= 1/4, in Estrin's order: a shorter chain than Horner's.
double asinRest(double z) {
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double z8 = z4 * z4;
    const double a01 = kAsin[0] + kAsin[1] * z, a23 = kAsin[2] + kAsin[3] * z;
    const double a45 = kAsin[4] + kAsin[5] * z, a67 = kAsin[6] + kAsin[7] * z;
    const double a89 = kAsin[8] + kAsin[9] * z, a1011 = kAsin[10] + kAsin[11] * z;
    const double low = (a01 + a23 * z2) + (a45 + a67 * z2) * z4;
    const double high = (a89 + a1011 * z2) + kAsin[12] * z4;
    return z * (low + high * z8);
}

/// The 64 bits of `words` (little-endian 32-bit words, `count` of them) from bit `at` up.
std::uint64_t bitsAt(const std::uint32_t* words, int count, int at) {
    const auto word = [&](int i) -> std::uint64_t { return i < count ? words[i] : 0u; };
    const int i = at >> 5;
    const int shift = at & 31;
    const std::uint64_t low = word(i) | (word(i + 1) << 32);
    return shift == 0 ? low : (low >> shift) | (word(i + 2) << (64 - shift));
}

/// x = n pi/2 + r with |r| <= pi/4, for x >= kCodyWaiteLimit (finite): x's 53 bits times the
/// bits of 2/pi that reach the last two of the count and the first 128 after its point. Returns
/// n mod 4.
int reduceLarge(double x, Pair& r) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int exponent = static_cast<int>(bits >> 52) - 1075;  // x = mantissa * 2^exponent
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    // Words before `first` give multiples of 4 quarter turns: nothing to the angle.
    const int first = exponent >= 2 ? (exponent - 2) / 32 : 0;
    constexpr int kWindow = 8;
    std::uint32_t window[kWindow];
    for (int k = 0; k < kWindow; ++k) {
        window[k] = kTwoOverPiWords[first + kWindow - 1 - k];
    }
    const std::uint32_t m[2] = {static_cast<std::uint32_t>(mantissa),
                                static_cast<std::uint32_t>(mantissa >> 32)};
    std::uint32_t product[kWindow + 2] = {};
    for (int i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (int k = 0; k < kWindow; ++k) {
            const std::uint64_t t =
                std::uint64_t{m[i]} * window[k] + product[i + k] + carry;  // below 2^64
            product[i + k] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product[i + kWindow] = static_cast<std::uint32_t>(carry);
    }
    // The product's bit of units: from 223 to 288, so 128 bits below it are all there.
    const int units = 32 * (first + kWindow) - exponent;
    std::uint64_t n = bitsAt(product, kWindow + 2, units) & 3u;
    std::uint64_t high = bitsAt(product, kWindow + 2, units - 64);
    std::uint64_t low = bitsAt(product, kWindow + 2, units - 128);
    const bool negative = (high >> 63) != 0;  // past half a quarter turn: r from the next one
    if (negative) {
        ++n;
        low = ~low + 1u;
        high = ~high + (low == 0 ? 1u : 0u);
    }
    // The fraction, at most 1/2, as a pair of doubles, then times pi/2.
    const auto rounded = static_cast<double>(high);
    const auto below = static_cast<std::int64_t>(high - static_cast<std::uint64_t>(rounded));
    const Pair fraction =
        fastTwoSum(rounded * 0x1p-64,
                   (static_cast<double>(below) + static_cast<double>(low) * 0x1p-64) * 0x1p-64);
    const Pair p = twoProduct(fraction.hi, kHalfPiHi);
    r = fastTwoSum(p.hi, p.lo + (fraction.hi * kHalfPiLo + fraction.lo * kHalfPiHi));
    if (negative) {
        r = negated(r);
    }
    return static_cast<int>(n & 3u);
}

/// x = n pi/2 + r with |r| <= pi/4 (and a little), for finite x. Returns n mod 4.
int reduce(double x, Pair& r) {
    const double ax = std::fabs(x);
    if (ax <= kQuarterPiHi) {
        r = {x, 0.0};
        return 0;
    }
    if (ax < kCodyWaiteLimit) {
        // The nearest count, near enough: a count one off would leave r a hair past pi/4.
        const double n =
            static_cast<double>(static_cast<std::int64_t>(x * kTwoOverPi + (x < 0.0 ? -0.5 : 0.5)));
        const double t = x - n * kHalfPi1;  // exact: n * kHalfPi1 is, and lies within 2x of x
        // Most arguments: the rest of pi/2 as one double, whose error of n 2^-86 is well below
        // 2^-60 of what is left.
        const double w = n * kHalfPi1Rest;
        const double quick = t - w;
        if (std::fabs(quick) > std::fabs(n) * 0x1p-26) {
            r = {quick, (t - quick) - w};
            return static_cast<int>(static_cast<std::int64_t>(n) & 3);
        }
        // Close to a multiple of pi/2: every part, each product exact but the last.
        const Pair u = twoSum(t, -(n * kHalfPi2));
        const Pair v = twoSum(u.hi, -(n * kHalfPi3));
        r = twoSum(v.hi, (u.lo + v.lo) - n * kHalfPi4);
        return static_cast<int>(static_cast<std::int64_t>(n) & 3);
    }
    const int n = reduceLarge(ax, r);
    if (x < 0.0) {
        r = negated(r);
        return (4 - n) & 3;
    }
    return n;
}

/// atan(v) for 0 <= v <= 1 (v.hi + v.lo): atan(k/8) from the table plus the arctangent of
/// (v - k/8) / (1 + v k/8), at most 1/16, by its series to the 15th power.
Pair atanUnit(Pair v) {
    const int k = static_cast<int>(v.hi * 8.0 + 0.5);
    Pair r = v;
    if (k > 0) {
        const double c = k * 0.125;
        const Pair offset = twoSum(v.hi - c, v.lo);  // v.hi - c is exact: within 2x of c
        const Pair vc = twoProduct(v.hi, c);
        const Pair one = fastTwoSum(1.0, vc.hi);
        r = divide(offset, fastTwoSum(one.hi, one.lo + (vc.lo + v.lo * c)));
    }
    const double z = r.hi * r.hi;
    const double series =
        z * (-1.0 / 3.0 +
             z * (1.0 / 5.0 +
                  z * (-1.0 / 7.0 + z * (1.0 / 9.0 + z * (-1.0 / 11.0 +
                                                          z * (1.0 / 13.0 + z * (-1.0 / 15.0)))))));
    const double rest = r.hi * series + r.lo;
    if (k == 0) {
        return {r.hi, rest};
    }
    const Pair sum = twoSum(kAtanEighthsHi[k], r.hi);
    return {sum.hi, sum.lo + (rest + kAtanEighthsLo[k])};
}

/// The angle of (x, y) for x, y >= 0, not both 0, in [0, pi/2]: atan(y / x) or pi/2 - atan(x / y),
/// whichever takes a ratio of at most 1.
Pair firstQuadrantAngle(Pair y, Pair x) {
    if (y.hi <= x.hi) {
        return atanUnit(divide(y, x));
    }
    const Pair a = atanUnit(divide(x, y));
    const Pair s = twoSum(kHalfPiHi, -a.hi);
    return {s.hi, s.lo + (kHalfPiLo - a.lo)};
}

double signedAs(double value, bool negative) {
    return negative ? -value : value;
}

}  // namespace

double sin(double x) {
    if (!(std::fabs(x) < std::numeric_limits<double>::infinity())) {
        return x - x;  // NaN for NaN and for either infinity
    }
    if (std::fabs(x) < kTiny) {
        return x;
    }
    Pair r{};
    switch (reduce(x, r)) {
        case 0:
            return sinKernel(r.hi, r.lo);
        case 1:
            return cosKernel(r.hi, r.lo);
        case 2:
            return -sinKernel(r.hi, r.lo);
        default:
            return -cosKernel(r.hi, r.lo);
    }
}

double cos(double x) {
    if (!(std::fabs(x) < std::numeric_limits<double>::infinity())) {
        return x - x;
    }
    if (std::fabs(x) < kTiny) {
        return 1.0;
    }
    Pair r{};
    switch (reduce(x, r)) {
        case 0:
            return cosKernel(r.hi, r.lo);
        case 1:
            return -sinKernel(r.hi, r.lo);
        case 2:
            return -cosKernel(r.hi, r.lo);
        default:
            return sinKernel(r.hi, r.lo);
    }
}

double atan(double x) {
    const double ax = std::fabs(x);
    if (!(ax == ax)) {
        return x + x;
    }
    if (ax < kTiny) {
        return x;
    }
    if (ax > 0x1p60) {  // pi/2 - 1/x rounds to pi/2; infinity too
        return signedAs(kHalfPiHi, x < 0.0);
    }
    const Pair a = firstQuadrantAngle({ax, 0.0}, {1.0, 0.0});
    return signedAs(a.hi + a.lo, x < 0.0);
}

double asin(double x) {
    const double ax = std::fabs(x);
    if (!(ax <= 1.0)) {
        return ax == ax ? std::numeric_limits<double>::quiet_NaN() : x + x;
    }
    if (ax < kTiny) {
        return x;
    }
    if (ax <= 0.5) {
        return x + x * asinRest(x * x);
    }
    if (ax == 1.0) {
        return signedAs(kHalfPiHi, x < 0.0);
    }
    // asin x = pi/2 - 2 asin s, s = sqrt((1 - x) / 2) <= 1/2, the root kept as a pair: twice its
    // rounding would show in the result.
    const double w = (1.0 - ax) * 0.5;  // exact
    const double rootHi = std::sqrt(w);
    const Pair back = twoProduct(rootHi, rootHi);
    const double rootLo = ((w - back.hi) - back.lo) / (2.0 * rootHi);
    const Pair twice = twoSum(kHalfPiHi, -2.0 * rootHi);
    const double rest = kHalfPiLo - 2.0 * (rootLo + rootHi * asinRest(w));
    return signedAs(twice.hi + (twice.lo + rest), x < 0.0);
}

double atan2(double y, double x) {
    if (!(x == x) || !(y == y)) {
        return x + y;
    }
    const bool left = std::signbit(x);
    const bool below = std::signbit(y);
    if (y == 0.0) {
        return left ? signedAs(kPiHi, below) : y;
    }
    if (x == 0.0) {
        return signedAs(kHalfPiHi, below);
    }
    double ax = std::fabs(x);
    double ay = std::fabs(y);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    Pair a{};
    if (ax == kInfinity || ay == kInfinity) {
        a = ax != kInfinity   ? Pair{kHalfPiHi, kHalfPiLo}
            : ay != kInfinity ? Pair{0.0, 0.0}
                              : Pair{kQuarterPiHi, kQuarterPiLo};
    } else {
        // Both brought near 1 by the same power of two, so that no product overflows; a ratio
        // that then underflows was below the smallest angle anyway.
        const double larger = ax > ay ? ax : ay;
        const double scale = larger > 0x1p500 ? 0x1p-600 : larger < 0x1p-500 ? 0x1p600 : 1.0;
        ax *= scale;
        ay *= scale;
        a = firstQuadrantAngle({ay, 0.0}, {ax, 0.0});
    }
    if (left) {
        const Pair s = twoSum(kPiHi, -a.hi);
        return signedAs(s.hi + (s.lo + (kPiLo - a.lo)), below);
    }
    return signedAs(a.hi + a.lo, below);
}

}  // namespace volarium::trig
