// The dash pattern of a spline as intervals of curve parameter: the one place
// that decides where dashes lie, for every caller that cuts, samples or
// strokes them.
#pragma once

#include <vector>

class Spline;

// A dash from curve parameter `start` to `end`; `end` may lie past 1 (see
// DashEnds).
struct DashInterval {
    double start = 0.0;
    double end = 0.0;
};

// Which dashes near the spline's end count.
enum class DashEnds {
    // Every dash starting below 1; the last may end past 1, where the caller
    // cuts it at an open spline's end or wraps it past a Closed one's start.
    RunPast,
    // Only whole dashes, ending by 1.
    WholeOnly,
};

// More dashes than this give none: a pattern that fine is no pattern, and
// building it would take unbounded time and memory.
constexpr int kMaxDashPieces = 100000;

// Dashes of g = thickness * dush along the cached total length L, from 0,
// separated by gaps of g * dush_aspect. None when thickness, dush or
// dush_aspect is below 0.001 or not finite (a thickness of -1 is the readers'
// default), while the cache is stale (it is read as it stands, never rebuilt
// here), for L below 0.001, or when more than kMaxDashPieces would result.
std::vector<DashInterval> dashIntervals(const Spline& spline, DashEnds ends);
