// Editing the knot list: appending, reversing, closing, reordering, moving
// and limiting handles.
#include <algorithm>

#include "geometry/curves/curve_tolerances.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Gives `last`, this spline's last knot, the handle that continues the
// appended spline's piece from `before` to `first` (its first appended knot).
void smoothJoin(Knot& last, const Knot& before, const Knot& first) {
    const Point3d chord = first.point - before.point;
    // A third of the chord along it (nothing for a chord outside the
    // normalisation bounds).
    const Point3d third = normalize(chord) * (chord.length() / 3.0);
    if (before.type == Knot::Corner && first.type == Knot::Corner) {
        if (last.type == Knot::Corner) {
            last.resetHandles();
        } else {
            last.type = Knot::Automatic;
            last.outVec = last.point + third;
        }
    } else if ((before.outVec - before.point).length() >= Tolerance::kShortHandle) {
        last.type = Knot::Automatic;
        last.outVec = before.outVec;
    } else if ((last.inVec - last.point).length() >= Tolerance::kShortHandle) {
        last.type = Knot::Automatic;
        last.outVec = last.point + third;
    } else {
        last.type = Knot::Corner;
        last.resetHandles();
    }
    last.speed = before.speed;
}
}  // namespace

double Spline::append(const Spline& other, int start) {
    appendKnots(other, start);
    return updateLengths();
}

void Spline::appendKnots(const Spline& other, int start) {
    appendKnotsFrom(other, start, nullptr);
}

void Spline::appendKnots(Spline&& other, int start) {
    appendKnotsFrom(other, start, &other == this ? nullptr : &other.m_knots);
}

void Spline::appendKnotsFrom(const Spline& other, int start,
                             std::vector<std::unique_ptr<Knot>>* taken) {
    const int old = count();
    start = std::max(start, 0);
    // A spline appended to itself is copied first; another is read in place.
    const bool self = &other == this;
    std::vector<Knot> own;
    for (int k = 0; self && k < count(); ++k) {
        own.emplace_back(knot(k));
    }
    const int size = self ? static_cast<int>(own.size()) : other.count();
    const auto source = [&](int k) -> const Knot& { return self ? own[k] : other.knot(k); };
    for (int k = start; k < size; ++k) {
        if (k > start) {
            m_knots.push_back(taken ? std::move((*taken)[static_cast<std::size_t>(k)])
                                    : std::make_unique<Knot>(source(k)));
            continue;
        }
        if (!isEmpty() && start > 0) {
            smoothJoin(knot(count() - 1), source(k - 1), source(k));
        }
        insertKnot(source(k));
    }
    updateKnotTangents(old);
}

void Spline::reverse() {
    for (auto& k : m_knots) {
        k->swapHandles();
    }
    std::reverse(m_knots.begin(), m_knots.end());
    updateLengths();
    std::swap(firstJunction, lastJunction);
    if (firstJunction) {
        firstJunction->Name = QStringLiteral("First Junction");
    }
    if (lastJunction) {
        lastJunction->Name = QStringLiteral("Last Junction");
    }
}

void Spline::setClosed(bool closed) {
    // Closed is set first so that a rebuilt cache counts the closing segment.
    const bool changed = Closed != closed;
    Closed = closed;
    if (!isEmpty() && lastPoint() == firstPoint()) {
        knot(0).inVec = knot(count() - 1).inVec;
        removeKnot(count() - 1);
        updateLengths();
    } else if (changed) {
        m_lengthValid = false;
    }
}

void Spline::setStartKnot(int i) {
    if (Closed && i > 0 && i < count()) {
        std::rotate(m_knots.begin(), m_knots.begin() + i, m_knots.end());
    }
}

void Spline::sortKnotsByX() {
    // A stable sort stays within bounds even when NaN coordinates break the
    // ordering.
    std::stable_sort(m_knots.begin(), m_knots.end(),
                     [](const auto& a, const auto& b) { return knotLessX(*a, *b); });
}

void Spline::translate(const Point3d& offset) {
    for (auto& k : m_knots) {
        k->point += offset;
        k->inVec += offset;
        k->outVec += offset;
    }
}

void Spline::limitInHandles(int mask) {
    limitHandles(mask, true);
}

void Spline::limitOutHandles(int mask) {
    limitHandles(mask, false);
}

void Spline::limitHandles(int mask, bool in) {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        Knot& k = knot(i);
        if (!k.hasFlag(mask)) {
            continue;
        }
        Point3d& handle = in ? k.inVec : k.outVec;
        if (!Closed && (in ? i == 0 : i == n - 1)) {
            handle = k.point;
            continue;
        }
        const double h =
            (in ? segmentBetween((i + n - 1) % n, i) : segmentBetween(i, (i + 1) % n)).length();
        const double g = (handle - k.point).length();
        handle = h / 2.0 < g ? k.point + normalize(handle - k.point) * (h / 3.0) : k.point;
    }
}
