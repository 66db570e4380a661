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
// the hull line. None for fewer than two points. Moves the window.
template <class T>
std::optional<bstEdge> firstHullEdge(bstOrderedTree<T>& ring);

// The point that makes the Delaunay triangle on the right of e: of the ring's
// points after its first (in key order) that lie to the right of e, the one
// whose circle through e's ends has its centre furthest to the left along
// e's perpendicular bisector (the last such in ring order on a tie); a
// candidate whose bisector with e.dest is parallel to e's is skipped. False
// when there is no such point, or when `done` holds the segment from e.dest
// to it in either direction (that triangle exists already); otherwise the
// point is copied to `point`. Moves the window.
template <class T>
bool thirdPoint(const bstEdge& e, bstOrderedTree<T>& ring, bstPoint& point, bstEdgeTree& done);

// Closes the frontier edge a -> b when the frontier holds it (a triangle now
// lies on its open side); otherwise opens b -> a, kept in `store`.
void toggleFrontierEdge(bstEdgeTree& frontier, const bstPoint& a, const bstPoint& b,
                        bstEdgeStore& store);

// The Delaunay triangles of the ring's points, each once, as clockwise
// triangles (newest first); empty under three points. Points within a sine
// of 0.001 of a line through two others count as on it (bstPointClass).
// The caller owns the list and its polygons. Moves the window.
template <class T>
std::unique_ptr<bstPolygonList> triangulateDelaunay(bstOrderedTree<T>& ring);
