/*
 * Builds, empties, indexes and edits a spline's knot list, and sweeps flags and speeds over its
 * knots. Each knot sits behind its own unique_ptr, so inserting or erasing one shifts pointers and
 * leaves the other Knot objects at their addresses. The insertions and removals here do not
 * refresh the arc-length cache, so updateLengths() has to follow them, as the constructor from
 * points does once after its loop.
 */
#include "geometry/spline/spline.h"

#include <QDebug>

#include "geometry/curves/ring_index.h"

Spline::Spline(const QString& name, double thickness, const QColor& line, const QColor& fill)
    : line_color(line), fill_color(fill), thickness(thickness), Name(name) {}

Spline::~Spline() = default;

Spline::Spline(const QVector<Point3d>& points)
    : line_color(Qt::black), fill_color(Qt::black), thickness(1.0), Name(QStringLiteral("Spline")) {
    for (const Point3d& p : points) {
        addPoint(p);
    }
    updateLengths();
}

void Spline::reset() {
    clear();
    clearFlags(Flag::Removed);
}

void Spline::refill() {
    // reset() goes through clear(), which drops the owner, so it is saved before the call and put
    // back after.
    Shape* const heldBy = m_owner;
    reset();
    m_owner = heldBy;
}

void Spline::resetFlags() {
    CustomFlag::resetFlags();
    zeroKnotFlags();
}

Knot* Spline::knotAtIndex(int i) {
    return const_cast<Knot*>(static_cast<const Spline*>(this)->knotAtIndex(i));
}

const Knot* Spline::knotAtIndex(int i) const {
    const int n = count();
    if (n == 0) {
        return nullptr;
    }
    const int folded = wrapIndex(i, n);
    // A changed index means i lay outside the list: with 4 knots, -1 folds to 3, which only a
    // Closed spline accepts.
    if (folded != i && !Closed) {
        return nullptr;
    }
    return m_knots[static_cast<size_t>(folded)].get();
}

void Spline::setSpeed(double speed) {
    for (auto& k : m_knots) {
        k->speed = speed;
    }
}

double Spline::meanSpeed() const {
    if (m_knots.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const auto& k : m_knots) {
        sum += k->speed;
    }
    return sum / count();
}

void Spline::setKnotFlags(int mask, bool on) {
    for (auto& k : m_knots) {
        k->setFlags(mask, on);
    }
}

void Spline::clearKnotFlags(int mask) {
    for (auto& k : m_knots) {
        k->clearFlags(mask);
    }
}

void Spline::zeroKnotFlags() {
    for (auto& k : m_knots) {
        k->resetFlags();
    }
}

void Spline::insertKnotPointer(std::unique_ptr<Knot> knot, int index) {
    if (!knot) {
        return;
    }
    if (index < 0 || index > count()) {
        m_knots.push_back(std::move(knot));
    } else {
        m_knots.insert(m_knots.begin() + index, std::move(knot));
    }
}

void Spline::removeKnot(int index) {
    if (index >= 0 && index < count()) {
        m_knots.erase(m_knots.begin() + index);
    }
}

void Spline::removeDeletedKnots(int mask) {
    // Walks backwards because erasing knot i moves the later ones down by one; a forward walk
    // would skip the knot after each removed one.
    for (int i = count() - 1; i >= 0; --i) {
        if (knot(i).hasFlag(mask)) {
            removeKnot(i);
        }
    }
}

void Spline::dump() const {
    const Spline shown(*this);
    for (int i = 0; i < shown.count(); ++i) {
        const Point3d& p = shown.knotPoint(i);
        qDebug().nospace() << "[" << p.x << ", " << p.y << ", " << p.z << "]";
    }
}

void clampParameter(double& t) {
    if (t < 0.0) {
        t = 0.0;
    } else if (t > 1.0) {
        t = 1.0;
    }
}

bool knotLessX(const Knot& a, const Knot& b) {
    return a.point.x < b.point.x;
}

bool knotLessY(const Knot& a, const Knot& b) {
    return a.point.y < b.point.y;
}

bool knotLessZ(const Knot& a, const Knot& b) {
    return a.point.z < b.point.z;
}
