// The later builds' copying, assignment and knot insertion: points closer
// than 1e-10 (Euclidean) merge, removed items are not copied from, and a copy
// or an assigned spline starts without an identifier. Style copying.
#include "geometry/math/point_tolerances.h"
#include "geometry/spline/spline.h"

namespace {
// What copyStyle and copyAttributes call the style.
void copyStyleValues(Spline& to, const Spline& from) {
    to.line_color = from.line_color;
    to.fill_color = from.fill_color;
    to.filled = from.filled;
    to.thickness = from.thickness;
    to.dush = from.dush;
    to.dush_aspect = from.dush_aspect;
    to.flags = from.flags;
}
}  // namespace

Spline::Spline(const Spline& other) : CustomFlag(other), SplineIdentity() {
    for (const auto& k : other.m_knots) {
        insertKnot(*k);
    }
    copyAttributes(other);
    Name = other.Name;
    Transform = other.Transform;
    updateLengths();
}

Spline& Spline::assign(const Spline& other) {
    if (&other == this) {
        return *this;
    }
    // The knots are copied before any is dropped, in case they are shared.
    std::vector<Knot> source;
    for (const auto& k : other.m_knots) {
        source.push_back(*k);
    }
    m_knots.clear();
    for (const Knot& k : source) {
        insertKnot(k);
    }
    copyAttributes(other);
    updateLengths();
    return *this;
}

void Spline::clear() {
    m_knots.clear();
    m_owner = nullptr;
    firstJunction = nullptr;
    lastJunction = nullptr;
    addFlags(Flag::Removed);
    m_lengthValid = false;
    Transform = Matrix3d();
}

void Spline::copyAttributes(const Spline& other) {
    Closed = other.Closed;
    firstJunction = nullptr;
    lastJunction = nullptr;
    // A removed source has no style worth taking; its flags would make this
    // spline removed too.
    if (!other.hasFlag(Flag::Removed)) {
        copyStyleValues(*this, other);
    }
    z_view = other.z_view;
    dropIdentity();
    shapeTransform = other.shapeTransform;
}

void Spline::copyStyle(const Spline& other) {
    if (!hasFlag(Flag::Removed)) {
        copyStyleValues(*this, other);
    }
}

void Spline::addPoint(const Point3d& point, int knotFlags) {
    if ((knotFlags & Flag::Removed) != 0) {
        return;
    }
    if (!m_knots.empty() && point.equalsWithin(lastPoint(), Tolerance::kSamePoint)) {
        knot(count() - 1).outVec = point;
    } else {
        m_knots.push_back(std::make_unique<Knot>(point, 0.0, knotFlags));
    }
    // The curve changed, so the next length query measures it again.
    m_lengthValid = false;
}

void Spline::insertKnot(const Knot& k, int index) {
    if (k.hasFlag(Flag::Removed)) {
        return;
    }
    if (!m_knots.empty() && k.point.equalsWithin(lastPoint(), Tolerance::kSamePoint)) {
        knot(count() - 1).outVec = k.outVec;
    } else {
        insertKnotPointer(std::make_unique<Knot>(k), index);
    }
}
