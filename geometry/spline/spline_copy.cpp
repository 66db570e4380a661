// The first builds' copying, assignment and knot insertion, with the
// per-coordinate coincidence test.
#include "geometry/spline/spline.h"

// Copies through insertKnot, so the new spline can hold fewer knots than the source: Removed ones
// are dropped and coincident successive ones merge.
Spline::Spline(const Spline& other) : CustomFlag(), SplineIdentity() {
    for (const auto& k : other.m_knots) {
        insertKnot(*k);
    }
    copyAttributes(other);
    // The cached length just copied may not fit the knots kept above.
    updateLengths();
}

Spline& Spline::assign(const Spline& other) {
    if (&other == this) {
        return *this;
    }
    // clear() drops the owner, so it is saved here and put back last.
    Shape* const heldBy = m_owner;
    clear();
    append(other, 0);
    // Must follow clear(), whose Removed flag is overwritten here by the source's flags.
    copyAttributes(other);
    firstJunction = nullptr;
    lastJunction = nullptr;
    m_owner = heldBy;
    return *this;
}

void Spline::clear() {
    m_knots.clear();
    m_owner = nullptr;
    firstJunction = nullptr;
    lastJunction = nullptr;
    addFlags(Flag::Removed);
    m_lengthValid = false;
}

void Spline::copyAttributes(const Spline& other) {
    Closed = other.Closed;
    line_color = other.line_color;
    fill_color = other.fill_color;
    filled = other.filled;
    flags = other.flags;
    thickness = other.thickness;
    m_lengthValid = other.m_lengthValid;
    m_length = other.m_length;
    Name = other.Name;
    Transform = other.Transform;
    z_view = other.z_view;
}

// Skips insertKnot's coincidence test, so repeated points stay separate knots.
void Spline::addPoint(const Point3d& point, int knotFlags) {
    m_knots.push_back(std::make_unique<Knot>(point, 0.0, knotFlags));
}

void Spline::insertKnot(const Knot& k, int index) {
    if (k.hasFlag(Flag::Removed)) {
        return;
    }
    // The last knot keeps its in handle and takes only the new out handle.
    if (!m_knots.empty() && k.point == lastPoint()) {
        knot(count() - 1).outVec = k.outVec;
        return;
    }
    insertKnotPointer(std::make_unique<Knot>(k), index);
}
