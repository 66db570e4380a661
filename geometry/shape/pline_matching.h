// The partner search both forms of PLine's match tests share; they differ in
// when a mapped point counts as close.
#pragma once

#include <algorithm>
#include <vector>

#include "geometry/math/matrix3d.h"
#include "geometry/math/point_grid.h"
#include "geometry/shape/pline.h"

// Same point count, and every point a of `line` has a point q of `other` with
// close(map(q) - a). `close` never accepts a difference with a component of
// `tolerance` or more, so the mapped partners are bucketed in a grid and each
// point looks only at the cubes that can hold its partners: the answer of
// comparing every pair, in about linear time. Where a coordinate does not fit
// the grid (not finite, or too far out), every pair is compared.
template <typename Map, typename Close>
bool matchesMapped(const PLine& line, const PLine& other, Map map, Close close, double tolerance) {
    if (line.size() != other.size())
        return false;
    std::vector<Point3d> mapped;
    mapped.reserve(static_cast<std::size_t>(other.size()));
    for (const Point3d& q : other)
        mapped.push_back(map(q));
    const auto anyPartner = [&](const Point3d& a) {
        return std::any_of(mapped.begin(), mapped.end(),
                           [&](const Point3d& q) { return close(q - a); });
    };
    const PointGrid grid(mapped, tolerance);
    if (!grid.usable() ||
        !std::all_of(line.begin(), line.end(), [&](const Point3d& a) { return grid.fits(a); }))
        return std::all_of(line.begin(), line.end(), anyPartner);
    return std::all_of(line.begin(), line.end(), [&](const Point3d& a) {
        return grid.anyNear(a, [&](const Point3d& q) { return close(q - a); });
    });
}

// The two match tests of PLine, with `close` deciding on the difference.
template <typename Close>
bool matchesTransformedBy(const PLine& line, const PLine& other, const Matrix3d& m, Close close,
                          double tolerance) {
    return matchesMapped(
        line, other, [&](const Point3d& q) { return transformPoint(q, m); }, close, tolerance);
}
template <typename Close>
bool matchesScaledBy(const PLine& line, const PLine& other, const Point3d& s, Close close,
                     double tolerance) {
    return matchesMapped(
        line, other, [&](const Point3d& q) { return q.multiply(s); }, close, tolerance);
}
