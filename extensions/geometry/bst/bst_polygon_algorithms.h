// Polygon algorithms of the bst library: point-in-polygon tests, star-shaped
// polygons by polar order and convex hulls by insertion and by wrapping.
// Polygons they build run clockwise (the inside on the right of each vertex's
// edge to the next); points are classified in plan with tolerance 1e-10,
// which takes points within a sine of 0.001 of a line as on it. Ring
// algorithms read an ordered point ring (bstPointRing, or a bstEdgeTree whose
// entries stand for their org) and start at its first entry in key order
// unless they say otherwise; they move its window.
#pragma once

#include <memory>
#include <vector>

#include "extensions/geometry/bst/bst_ordered_tree.h"
#include "extensions/geometry/bst/bst_polygon.h"

// The probe point that hullByInsertion sets and insideConvexPolygon,
// closerToProbe and tangentVertex read; process-wide, the origin at load.
const bstPoint& probePoint();
void setProbePoint(const bstPoint& probe);
// The polar origin that the star polygons set and polarCompare reads;
// process-wide, the origin at load.
const bstPoint& polarOrigin();
void setPolarOrigin(const bstPoint& origin);

// How a rightward ray from p meets the edge e.
namespace RayCrossing {
constexpr int Touching = 0;    // p lies on e
constexpr int Crossing = 1;    // the ray crosses e (the edge's lower end excluded)
constexpr int NotCounted = 2;  // anything else
}  // namespace RayCrossing
int crossingType(const bstPoint& p, const bstEdge& e);

// Where a point lies against a polygon.
namespace PolygonSide {
constexpr int Inside = 0;
constexpr int Outside = 1;
constexpr int Boundary = 2;
}  // namespace PolygonSide
// By the parity of ray crossings over the polygon's edges; the current
// vertex is where it was. An empty polygon has nothing inside.
int evenOddInside(const bstPoint& p, bstPolygon& polygon);

// Whether the probe point lies inside or on the clockwise convex polygon
// (within 1e-10 of a lone vertex, on the segment of two); an empty polygon
// contains nothing. The current vertex is where it was.
bool insideConvexPolygon(bstPolygon& polygon);
// -1 when p is nearer to the probe point (3-D distance), 1 when q is, 0 when
// equally near.
int closerToProbe(const bstPoint& p, const bstPoint& q);
// Makes the vertex nearest to the probe point current (the first of equally
// near ones from the current vertex on). Nothing for an empty polygon.
void nearestVertex(bstPolygon& polygon);
// Moves the current vertex towards its neighbour on `side` (0 next, 1
// previous) while that neighbour's class against probe -> current is `side`
// (left for next, right for previous), beyond, or between with more than two
// vertices, at most size steps; returns the last class (PointClass::), or
// PointClass::None for an empty polygon.
int tangentVertex(bstPolygon& polygon, int side);

// Orders p and q by the polar angle about the polar origin (plan), then by
// 3-D distance from it (nearer first): -1, 0 or 1.
int polarCompare(const bstPoint& p, const bstPoint& q);
// A polygon through every point that runs from s[0], the new polar origin,
// in decreasing polar order about it (clockwise). Empty for no points.
std::unique_ptr<bstPolygon> starPolygon(const std::vector<bstPoint>& s);
// starPolygon of the ring's points taken from the entry thirteen steps on
// from the window (wrapping round a smaller ring), which becomes the origin.
template <class T>
std::unique_ptr<bstPolygon> starPolygonFromRing(bstOrderedTree<T>& ring);

// The convex hull of the ring's points, built by inserting them in key order;
// printed with bstPolygon::dump. Empty for an empty ring.
template <class T>
std::unique_ptr<bstPolygon> hullByInsertion(bstOrderedTree<T>& ring);
// The convex hull of the points by gift wrapping from the lexicographically
// smallest; points on a hull edge are left out. Null for no points.
std::unique_ptr<bstPolygon> hullByWrapping(std::vector<bstPoint> s);
