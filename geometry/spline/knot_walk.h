// One walk along a spline that inserts knots as it goes, giving exactly the
// knots and the length cache that inserting them one by one with
// Spline::insertKnotAt would give, in time linear in the knots inserted.
//
// insertKnotAt rebuilds the whole cache after every knot: each segment is
// measured again and every parameter divided anew by the total. Knot
// insertion keeps every other segment as it is, so the walk measures only
// the two halves of the segment it cuts; the total, on which every
// parameter depends to the last bit, is summed again in the same order from
// the cut on, which costs a sum over the segments still ahead, and nothing
// when that sum starts from the same value as the last time.
#pragma once

#include <memory>
#include <vector>

#include "geometry/curves/knot.h"

class Spline;

class KnotWalk {
  public:
    // Takes the knots of `spline`, which must have a segment, and measures
    // them (updateLengths). The walk stands at segment 0.
    explicit KnotWalk(Spline& spline);
    // Gives the knots back (finish).
    ~KnotWalk();
    KnotWalk(const KnotWalk&) = delete;
    KnotWalk& operator=(const KnotWalk&) = delete;

    // The knot count, inserted knots included.
    int count() const;
    // The index of the knot the walk stands at (the current segment's start).
    int index() const { return static_cast<int>(m_done.size()) - 1; }
    // Whether the walk stands at a segment (not at an open spline's last knot).
    bool atSegment() const;
    // The cached total length, as insertKnotAt would leave it.
    double total() const { return m_total; }
    // The current segment's length and the parameters of its start and end
    // knots (1 for the end of a Closed spline's closing segment).
    double segmentLength() const;
    double startParameter() const;
    double endParameter() const;

    // Moves to the next segment (or onto an open spline's last knot); false
    // when there is none. moveTo goes to knot i (0 <= i < count()).
    bool advance();
    void moveTo(int i);
    // Spline::segmentAt of t: moves to the segment holding t; false when
    // none does (t past an open spline's last knot).
    bool locate(double t);
    // Spline::insertKnotAt(t, tolerance) for tolerance > 0: moves to the
    // segment localParameter finds for t, cuts it there by the generation's
    // rule and returns the index insertKnotAt returns.
    int insertAt(double t, double tolerance);

    // Gives the knots back to the spline, with the cache as insertKnotAt
    // would leave it (untouched when no knot went in). Later calls do nothing.
    void finish();

  private:
    Knot& current() { return *m_done.back(); }
    const Knot& current() const { return *m_done.back(); }
    // The current segment's end knot; null at an open spline's last knot.
    Knot* next();
    const Knot* next() const;
    // The start length of the knot after the current one, as summed.
    double nextStart() const;
    bool canAdvance() const;
    void moveBack();
    // Moves so that the walk stands where localParameter would for t.
    void seek(double t);
    void sumTotal();

    Spline& m_spline;
    bool m_closed;
    double m_total;
    bool m_inserted = false;
    bool m_finished = false;
    // Knots from 0 up to the current one, and the rest in reverse order
    // (the next knot last), so that inserting and advancing cost O(1).
    std::vector<std::unique_ptr<Knot>> m_done;
    std::vector<std::unique_ptr<Knot>> m_rest;
    // The total as last summed over the bottom m_tail knots of m_rest, from
    // the running sum m_tailStart before them.
    size_t m_tail = 0;
    double m_tailStart = 0.0;
    double m_tailTotal = 0.0;
};
