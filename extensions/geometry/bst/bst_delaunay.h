// Delaunay triangulation of an ordered point ring (bstPointRing, or a
// bstEdgeTree whose entries stand for their org), grown triangle by triangle
// from directed frontier edges: the side of a frontier edge still open is
// on its right.
#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "extensions/geometry/bst/bst_ordered_tree.h"
#include "extensions/geometry/bst/bst_polygon.h"

// Edges that one triangulation makes; its trees point into it. A deque keeps
// every edge in place as it grows.
using bstEdgeStore = std::deque<bstEdge>;

// A convex-hull edge from the ring's first point (in key order) with every
// other point on its right or on it; its end is the nearest of the points on
// the hull line. None for fewer than two points. Points are judged as
// triangulateDelaunay judges them. Moves the window.
template <class T>
std::optional<bstEdge> firstHullEdge(bstOrderedTree<T>& ring);

// The point that makes the Delaunay triangle on the right of e: of the ring's
// points after its first (in key order) that lie strictly to the right of e,
// the one whose circle through e's ends holds none of the others. False
// when there is no such point, or when `done` holds the segment from e.dest
// to it in either direction (that triangle exists already); otherwise the
// point is copied to `point`. A pass over the ring's points, sorted for each
// call. Moves the window.
template <class T>
bool thirdPoint(const bstEdge& e, bstOrderedTree<T>& ring, bstPoint& point, bstEdgeTree& done);

// Closes the frontier edge a -> b when the frontier holds it (a triangle now
// lies on its open side); otherwise opens b -> a, kept in `store`.
void toggleFrontierEdge(bstEdgeTree& frontier, const bstPoint& a, const bstPoint& b,
                        bstEdgeStore& store);

// The Delaunay triangles of the ring's points, each once, as clockwise
// triangles (newest first); empty under three points or when all points lie
// on one line. A valid triangulation of the points' convex hull: every point
// a corner, no edge in more than two triangles. Sides and circles are judged
// exactly (bst_predicates.h); of four cocircular points the smallest (x,
// then y) counts as outside the circle through the other three, which picks
// one of the equally Delaunay triangulations. Only x and y take part: of
// points with the same x and y the first in key order is used, and points
// with a non-finite x or y are left out. Coordinates beyond the predicates'
// exact range are scaled by a power of two (the same triangles); a set whose
// nonzero coordinates span more than 2^399 in magnitude is refused with an
// empty list (bst_delaunay_points.h). Costs about n log n on any layout.
// The caller owns the list and its polygons. Moves the window.
template <class T>
std::unique_ptr<bstPolygonList> triangulateDelaunay(bstOrderedTree<T>& ring);
