// A third of a float without a division, for loops over millions of points
// where the divider is the bottleneck.
#pragma once

// s / 3.0f, bit for bit. The product is rounded to double and then to float;
// that gives the quotient's own rounding unless the double falls on the
// other side of a point halfway between two floats than the exact third. In
// units of s's last place the third is m / 3 (m an integer) and the halfway
// points near it are odd multiples of a power of two 1/2^k, so they are
// |2^k·m − 3·odd| / (3·2^k) ≥ 1 / (3·2^k) away, at least 2^-26 of the third
// (2^k is at most 2^25 over the third's size, subnormal thirds included),
// while the double is within 2^-52 of it. Thirds that are floats come out
// exactly; zeros keep their sign, infinities and NaNs pass as in division.
inline float thirdOf(float s) {
    return static_cast<float>(static_cast<double>(s) * (1.0 / 3.0));
}
