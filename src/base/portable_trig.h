#pragma once

// The simulation's own trigonometry. The C libraries round sines and arctangents differently
// (glibc and emscripten's libc disagree on about 3% of results, glibc's processor variants among
// themselves too), and one bit's difference in a heading sends a seeded flock elsewhere within
// seconds. These are made of additions, multiplications, divisions and square roots alone, which
// IEEE 754 rounds the same everywhere (with -ffp-contract=off: nothing is fused), so a seed
// flies the same flock to the bit on every platform and build.
//
// Each is within about one unit in the last place of the true value (the tests measure the
// bound: 0.83 for sin and cos, 0.69 for asin, 0.51 for atan and atan2), gives NaN for NaN, and
// treats signed zeros and infinities as the C functions do. sin and cos reduce every finite
// argument correctly, however large and however close to a multiple of pi/2: up to 1.6e6
// (2^20 quarter turns) by pi/2 cut in parts whose multiples are exact, beyond it by the bits of
// 2/pi multiplied out, up to the largest double.

namespace volarium::trig {

double sin(double x);
double cos(double x);
/// NaN outside [-1, 1].
double asin(double x);
double atan(double x);
/// The angle of (x, y) in [-pi, pi], every quadrant, zero and infinity as C's atan2 gives it.
double atan2(double y, double x);

}  // namespace volarium::trig
