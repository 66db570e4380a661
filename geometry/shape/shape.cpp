/*
 * Keeps a Shape's list of raw spline pointers and moves splines in and out of it. A pointer
 * released from its unique_ptr belongs to the list until takeSpline, absorb or clear removes it,
 * and only an owning Shape deletes its splines. The route graph is dropped before a spline leaves
 * or dies, since junctions and edges point at the splines. The free functions at the end create
 * and compare splines.
 */
#include "geometry/shape/shape.h"

#include <algorithm>

#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

Shape::Shape(Holding holding) : m_holding(holding) {}

// The copy owns its splines even when the other Shape only borrows.
Shape::Shape(const Shape& other)
    : CustomFlag(),
      Transform(other.Transform),
      z_view(other.z_view),
      Name(other.Name),
      steps(other.steps),
      m_holding(Holding::Owns) {
    for (const Spline* s : other.m_splines) {
        auto copy = std::make_unique<Spline>(*s);
        if (copy->count() > 1) {
            copy->setOwner(this);
            m_splines.append(copy.release());
        }
    }
}

Shape::~Shape() {
    clear();
}

Spline* Shape::spline(int i) const {
    return i >= 0 && i < count() ? m_splines[i] : nullptr;
}

int Shape::indexOf(const Spline* spline) const {
    for (int i = 0; i < count(); ++i) {
        if (m_splines[i] == spline) {
            return i;
        }
    }
    return -1;
}

void Shape::absorb(std::unique_ptr<Shape> other) {
    if (!other || !ownsSplines() || !other->ownsSplines()) {
        return;
    }
    // The other graph goes first: its junctions are not this Shape's.
    other->deleteRouteNodes();
    QList<Spline*> left;
    for (Spline* s : other->m_splines) {
        if (s->count() > 1) {
            s->setOwner(this);
            m_splines.append(s);
        } else {
            left.append(s);
        }
    }
    // Only the splines not taken stay listed, so the other's destructor deletes those and not the
    // ones now owned here.
    other->m_splines = left;
}

void Shape::mergeCopy(const Shape& other) {
    auto copy = std::make_unique<Shape>(other);
    // Must come before absorb, which moves splines without converting coordinates. Without baking,
    // only the copies' Transforms change.
    copy->setTransform(Transform, false);
    absorb(std::move(copy));
}

std::unique_ptr<Spline> Shape::takeSpline(int i) {
    if (!ownsSplines() || i < 0 || i >= count()) {
        return nullptr;
    }
    // The junctions list this spline; a graph missing one of its splines
    // would keep pointing at it.
    deleteRouteNodes();
    std::unique_ptr<Spline> taken(m_splines.takeAt(i));
    // The spline's own Transform applies first, then this one: shifts of 1 and 10 along x become
    // one of 11.
    taken->Transform = taken->Transform * Transform;
    taken->setOwner(nullptr);
    return taken;
}

bool Shape::deleteSplineAt(int i) {
    return takeSpline(i) != nullptr;
}

bool Shape::deleteSpline(const Spline* spline) {
    const int i = indexOf(spline);
    return i >= 0 && deleteSplineAt(i);
}

Spline* Shape::splineByName(const QString& name) const {
    for (Spline* s : m_splines) {
        if (s->Name == name) {
            return s;
        }
    }
    return nullptr;
}

void Shape::sortByName() {
    std::stable_sort(m_splines.begin(), m_splines.end(),
                     [](const Spline* a, const Spline* b) { return a->Name < b->Name; });
}

void Shape::clear() {
    // Must run while the splines still exist, because it clears their junction pointers.
    deleteRouteNodes();
    if (ownsSplines()) {
        for (Spline* s : m_splines) {
            delete s;
        }
    }
    m_splines.clear();
}

void Shape::setFlag(int mask, bool on) {
    setFlags(mask, on);
    for (Spline* s : m_splines) {
        s->setFlags(mask, on);
        s->setKnotFlags(mask, on);
    }
}

std::unique_ptr<Spline> newPlainSpline() {
    return std::make_unique<Spline>(QStringLiteral("Spline"), -1.0, QColor(Qt::black),
                                    QColor(Qt::gray));
}

bool splinesMatch(Spline& a, Spline& b) {
    return a.matches(b, Tolerance::kSameSpline);
}

// Compares index by index, so equal points listed in another order do not count as equal. A
// distance of exactly the tolerance still passes, and two knotless splines match.
bool sameKnotPoints(const Spline& a, const Spline& b, double tolerance) {
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        if ((a.knotPoint(i) * a.Transform - b.knotPoint(i) * b.Transform).length() > tolerance)
            return false;
    }
    return true;
}
