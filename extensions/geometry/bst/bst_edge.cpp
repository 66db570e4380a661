/*
 * Orders, compares and intersects directed edges in the plan, each running from org to dest. The
 * two-point constructor sorts its ends, while directed keeps them as given. Positions along an
 * edge are a parameter t, 0 at org and 1 at dest, which pointAt and split take and intersect and
 * cross give back.
 */
#include "extensions/geometry/bst/bst_edge.h"

#include <utility>

#include "extensions/geometry/bst/bst_debug_text.h"
#include "geometry/math/point_tolerances.h"

bstEdge::bstEdge(const bstPoint& a, const bstPoint& b) : org(a), dest(b) {
    if (b.less(a))
        std::swap(org, dest);
}

bstEdge bstEdge::directed(const bstPoint& a, const bstPoint& b) {
    bstEdge edge;
    edge.org = a;
    edge.dest = b;
    return edge;
}

int bstEdge::compare(const bstEdge& e, const bstEdge& f) {
    if (const int byOrg = comparePoints(e.org, f.org))
        return byOrg;
    return comparePoints(e.dest, f.dest);
}

// Matches either direction within a tolerance, unlike compare, which is directional, so edges
// equal here may still order apart in a tree.
bool bstEdge::equals(const bstEdge& other) const {
    const auto near = [](const Point3d& p, const Point3d& q) {
        return (p - q).length() < Tolerance::kSamePoint;
    };
    return (near(org, other.org) && near(dest, other.dest)) ||
           (near(org, other.dest) && near(dest, other.org));
}

void bstEdge::flip() {
    std::swap(org, dest);
}

// A clockwise quarter turn about the midpoint: (0,0)->(2,0) becomes (1,1)->(1,-1). Both ends take
// the mean z.
void bstEdge::rotate90() {
    const Point3d m = (org + dest) * 0.5;
    const double dx = dest.x - org.x, dy = dest.y - org.y;
    org = bstPoint(m.x - dy / 2, m.y + dx / 2, m.z);
    dest = bstPoint(m.x + dy / 2, m.y - dx / 2, m.z);
}

bstPoint bstEdge::pointAt(double t) const {
    return bstPoint(org + (dest - org) * t, -1);
}

double bstEdge::slope() const {
    const double dx = dest.x - org.x;
    // A vertical edge gets a tiny slope instead of a division by zero, so yAt stays close to org.y
    // there.
    return dx == 0.0 ? 1e-10 : (dest.y - org.y) / dx;
}

double bstEdge::yAt(double x) const {
    return slope() * (x - org.x) + org.y;
}

bstEdge bstEdge::split(double t) {
    // The cut is taken before dest moves, since pointAt reads dest.
    const bstPoint cut = pointAt(t);
    bstEdge rest = directed(cut, dest);
    dest = cut;
    return rest;
}

bstEdge::Relation bstEdge::intersect(const bstEdge& other, double& t) const {
    const Point3d& a = org;
    const Point3d& c = other.org;
    // (nx, ny) is normal to other, so t solves for this edge's point on other's line: (0,0)->(4,0)
    // against (1,-1)->(1,1) gives 8 / 32...
    const double nx = other.dest.y - c.y, ny = -(other.dest.x - c.x);
    const double denominator = (dest.x - a.x) * nx + (dest.y - a.y) * ny;
    if (denominator == 0.0) {
        const int side = bstPointClass(a, c, other.dest);
        return side == PointClass::Left || side == PointClass::Right ? Parallel : Collinear;
    }
    t = -((a.x - c.x) * nx + (a.y - c.y) * ny) / denominator;
    return Skew;
}

bstEdge::Relation bstEdge::cross(const bstEdge& other, double& t) const {
    const auto within = [](double u) { return u >= 0.0 && u <= 1.0; };  // false for NaN
    const auto atEnd = [](double u) { return u == 0.0 || u == 1.0; };
    double s = 0.0;
    const Relation lines = other.intersect(*this, s);
    if (lines != Skew)
        return lines;
    if (!within(s))
        return NotCrossing;
    double u = 0.0;
    const Relation back = intersect(other, u);
    if (back != Skew)
        return back;
    t = u;
    if (!within(u) || (atEnd(s) && atEnd(u)))
        return NotCrossing;
    return Crossing;
}

void bstEdge::dump() const {
    bstPrint("[" + std::to_string(org.index) + ", " + std::to_string(dest.index) + "]  \t[" +
             bstFixed1(org.x) + ", " + bstFixed1(org.y) + "][" + bstFixed1(dest.x) + ", " +
             bstFixed1(dest.y) + "]\n");
}
