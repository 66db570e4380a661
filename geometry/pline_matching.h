// The partner search both forms of PLine's match tests share; they differ in
// when a mapped point counts as close.
#pragma once

#include <algorithm>

#include "geometry/matrix3d.h"
#include "geometry/pline.h"

// Same point count, and every point a of `line` has a point q of `other` with
// close(map(q) - a).
template <typename Map, typename Close>
bool matchesMapped(const PLine& line, const PLine& other, Map map, Close close) {
    if (line.size() != other.size())
        return false;
    return std::all_of(line.begin(), line.end(), [&](const Point3d& a) {
        return std::any_of(other.begin(), other.end(),
                           [&](const Point3d& q) { return close(map(q) - a); });
    });
}

// The two match tests of PLine, with `close` deciding on the difference.
template <typename Close>
bool matchesTransformedBy(const PLine& line, const PLine& other, const Matrix3d& m, Close close) {
    return matchesMapped(
        line, other, [&](const Point3d& q) { return transformPoint(q, m); }, close);
}
template <typename Close>
bool matchesScaledBy(const PLine& line, const PLine& other, const Point3d& s, Close close) {
    return matchesMapped(
        line, other, [&](const Point3d& q) { return q.multiply(s); }, close);
}
