#!/usr/bin/env python3
"""Works out the constants of src/base/portable_trig.cpp with mpmath and prints them as C++.

The polynomials are Chebyshev fits (near minimax) of the kernels' remainders over the reduced
range, each coefficient rounded to the nearest double; the parts of pi/2 are cut so that each
part times a reduction count below 2^20 is exact; the words of 2/pi feed the reduction of large
arguments. Run it again to check the file: it prints what the file holds.
"""

import mpmath
from mpmath import mp, mpf

mp.prec = 1600


def hexdouble(x):
    """The nearest double to x, as a C++ hexadecimal literal."""
    return float(x).hex()


def double_of(x):
    """The nearest double to x, then back as an exact mpf."""
    return mpf(float(mp.mpf(x)))


def cut(x, bits):
    """x truncated to `bits` significant bits (x in [1, 2) or below)."""
    e = mpmath.floor(mpmath.log(x, 2))
    scale = mpf(2) ** (bits - 1 - e)
    return mpmath.floor(x * scale) / scale


def fit(f, interval, degree):
    coefficients, error = mpmath.chebyfit(f, interval, degree + 1, error=True)
    return [double_of(c) for c in reversed(coefficients)], error


def main():
    half_pi = mp.pi / 2
    # Reduction by pi/2: three parts of 33 bits, then the rest.
    p1 = cut(half_pi, 33)
    p2 = cut(half_pi - p1, 33)
    p3 = cut(half_pi - p1 - p2, 33)
    p4 = double_of(half_pi - p1 - p2 - p3)
    print("// pi/2 in parts: the first three hold 33 bits each, so n times each is exact for |n| <= 2^20")
    for name, value in (("kHalfPi1", p1), ("kHalfPi2", p2), ("kHalfPi3", p3), ("kHalfPi4", p4)):
        assert mpf(float(value)) == value
        print(f"constexpr double {name} = {hexdouble(value)};")
    print(f"constexpr double kHalfPi1Rest = {hexdouble(half_pi - p1)};")
    print(f"constexpr double kTwoOverPi = {hexdouble(2 / mp.pi)};")
    hi = double_of(half_pi)
    print(f"constexpr double kHalfPiHi = {hexdouble(hi)};")
    print(f"constexpr double kHalfPiLo = {hexdouble(half_pi - hi)};")
    hi = double_of(mp.pi)
    print(f"constexpr double kPiHi = {hexdouble(hi)};")
    print(f"constexpr double kPiLo = {hexdouble(mp.pi - hi)};")
    hi = double_of(mp.pi / 4)
    print(f"constexpr double kQuarterPiHi = {hexdouble(hi)};")
    print(f"constexpr double kQuarterPiLo = {hexdouble(mp.pi / 4 - hi)};")

    # The reduced argument stays within pi/4 and a little (the count is rounded from a
    # rounded product).
    top = (mp.pi / 4 + mpf(2) ** -20) ** 2

    def sin_rest(z):
        if z == 0:
            return mpf(-1) / 6
        r = mpmath.sqrt(z)
        return (mpmath.sin(r) - r) / (z * r)

    def cos_rest(z):
        if z == 0:
            return mpf(1) / 24
        r = mpmath.sqrt(z)
        return (mpmath.cos(r) - 1 + z / 2) / (z * z)

    def asin_rest(z):
        if z == 0:
            return mpf(1) / 6
        r = mpmath.sqrt(z)
        return (mpmath.asin(r) - r) / (z * r)

    # asin x = x + x^3 A(x^2) for |x| <= 1/2; beyond, through asin of sqrt((1 - |x|) / 2).
    for name, f, degree, end in (("kSin", sin_rest, 6, top), ("kCos", cos_rest, 5, top),
                                 ("kAsin", asin_rest, 12, mpf(1) / 4)):
        coefficients, error = fit(f, [0, end], degree)
        print(f"// {name}: fit error {mpmath.nstr(error, 3)}")
        print(f"constexpr double {name}[] = {{" +
              ", ".join(hexdouble(c) for c in coefficients) + "};")

    # atan(k / 8) for the table of the arctangent.
    print("constexpr double kAtanEighthsHi[] = {")
    los = []
    for k in range(9):
        value = mpmath.atan(mpf(k) / 8)
        hi = double_of(value)
        los.append(value - hi)
        print(f"    {hexdouble(hi)},")
    print("};")
    print("constexpr double kAtanEighthsLo[] = {")
    for lo in los:
        print(f"    {hexdouble(lo)},")
    print("};")

    # 2/pi as 32-bit words after the binary point, enough for the largest double.
    words = []
    value = 2 / mp.pi
    for _ in range(40):
        value *= 2 ** 32
        word = int(mpmath.floor(value))
        words.append(word)
        value -= word
    print("constexpr std::uint32_t kTwoOverPiWords[] = {")
    for i in range(0, len(words), 6):
        print("    " + ", ".join(f"0x{w:08x}u" for w in words[i:i + 6]) + ",")
    print("};")


if __name__ == "__main__":
    main()
