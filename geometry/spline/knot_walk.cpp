// The knot-inserting walk: the spline's knots split in two stacks at the
// walk's place, lengths kept as insertKnotAt's rebuild would leave them.
#include "geometry/spline/knot_walk.h"

#include <cmath>

#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/spline.h"

KnotWalk::KnotWalk(Spline& spline)
    : m_spline(spline), m_closed(spline.Closed), m_total(spline.m_length) {
    std::vector<std::unique_ptr<Knot>>& knots = spline.m_knots;
    m_done.reserve(knots.size());
    m_rest.reserve(knots.size());
    m_done.push_back(std::move(knots.front()));
    for (size_t i = knots.size(); i-- > 1;) {
        m_rest.push_back(std::move(knots[i]));
    }
    knots.clear();
}

KnotWalk::~KnotWalk() {
    finish();
}

int KnotWalk::count() const {
    return static_cast<int>(m_done.size() + m_rest.size());
}

bool KnotWalk::atSegment() const {
    return !m_rest.empty() || m_closed;
}

Knot* KnotWalk::next() {
    return const_cast<Knot*>(static_cast<const KnotWalk*>(this)->next());
}

const Knot* KnotWalk::next() const {
    if (!m_rest.empty()) {
        return m_rest.back().get();
    }
    return m_closed ? m_done.front().get() : nullptr;
}

double KnotWalk::nextStart() const {
    // The running sum of the cache's rebuild, in its order.
    return current().startLength + current().segmentLength;
}

double KnotWalk::segmentLength() const {
    return current().segmentLength;
}

double KnotWalk::startParameter() const {
    return current().startLength / m_total;
}

double KnotWalk::endParameter() const {
    return m_rest.empty() ? 1.0 : nextStart() / m_total;
}

bool KnotWalk::canAdvance() const {
    // localParameter's scan: an open spline's last segment ends at its last
    // knot, a Closed one's runs back from it.
    return m_rest.size() >= (m_closed ? 1u : 2u);
}

bool KnotWalk::advance() {
    if (m_rest.empty()) {
        return false;
    }
    const double start = nextStart();
    m_done.push_back(std::move(m_rest.back()));
    m_rest.pop_back();
    current().startLength = start;
    if (m_rest.size() < m_tail) {
        m_tail = 0;  // the remembered sum ran over the knot just passed
    }
    return true;
}

void KnotWalk::moveBack() {
    m_rest.push_back(std::move(m_done.back()));
    m_done.pop_back();
}

void KnotWalk::moveTo(int i) {
    while (index() > i) {
        moveBack();
    }
    while (index() < i && advance()) {
    }
}

void KnotWalk::seek(double t) {
    // Parameters grow along the knots, so the first segment whose end lies
    // beyond t is found from wherever the walk stands.
    while (index() > 0 && startParameter() > t) {
        moveBack();
    }
    while (canAdvance() && nextStart() / m_total <= t) {
        advance();
    }
}

bool KnotWalk::locate(double t) {
    if (m_closed && count() == 1) {
        return false;  // segmentAt finds no segment from knot 0 back to itself
    }
    seek(t);
    return m_closed || nextStart() / m_total > t;
}

int KnotWalk::insertAt(double t, double tolerance) {
    clampParameter(t);
    double u = 0.0;
    if (std::abs(t) < Tolerance::kSameParameter) {
        // localParameter takes the start of segment 0, which any tolerance
        // above 0 keeps whole.
        return 0;
    }
    if (std::abs(1.0 - t) < Tolerance::kSameParameter) {
        moveTo(count() - (m_closed ? 1 : 2));
        u = 1.0;
    } else {
        seek(t);
        const double s = (t - startParameter()) * m_total;
        u = BezierSegment(current(), *next()).parameterAtLength(s, Tolerance::kSameParameter);
    }
    Knot& from = current();
    Knot& to = *next();
    std::unique_ptr<Knot> cut;
    const int side = Spline::cutSegment(from, to, t, u, tolerance, m_total, cut);
    if (side < 0) {
        return index();
    }
    if (side > 0) {
        return m_rest.empty() ? 0 : index() + 1;
    }
    from.segmentLength = BezierSegment(from, *cut).length();
    cut->segmentLength = BezierSegment(*cut, to).length();
    m_rest.push_back(std::move(cut));
    m_inserted = true;
    sumTotal();
    return index() + 1;
}

void KnotWalk::sumTotal() {
    const double start = nextStart();
    double sum = start;
    size_t i = m_rest.size();
    while (i > m_tail) {
        sum += m_rest[--i]->segmentLength;
    }
    if (m_tail > 0 && sum == m_tailStart) {
        m_total = m_tailTotal;  // the knots ahead sum as last time
        return;
    }
    sum = start;
    for (i = m_rest.size(); i > 0;) {
        sum += m_rest[--i]->segmentLength;
    }
    m_tail = m_rest.size();
    m_tailStart = start;
    m_tailTotal = sum;
    m_total = sum;
}

void KnotWalk::finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    std::vector<std::unique_ptr<Knot>>& knots = m_spline.m_knots;
    knots = std::move(m_done);
    knots.reserve(knots.size() + m_rest.size());
    while (!m_rest.empty()) {
        knots.push_back(std::move(m_rest.back()));
        m_rest.pop_back();
    }
    if (m_inserted) {
        // Every segment length is current: only the sums are redone.
        m_spline.sumLengths();
    }
}
