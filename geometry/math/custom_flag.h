// The flag word that knots, splines, shapes, polylines, labels, tree nodes and
// airport items carry, with the bit meanings shared across the library.
#pragma once

#include <climits>

namespace Flag {
constexpr int Removed = 0x4;                  // not written, exported or painted
constexpr int Selected = 0x8;                 // painted red; knots worked on by edits
constexpr int RouteExcluded = 0x10;           // spline kept out of routes; junction already walked
constexpr int NotPainted = 0x20;              // left out of painting
constexpr int Fixed = 0x40;                   // no knots inserted at crossings; painted dimmed
constexpr int RouteMark = 0x80;               // route-graph mark, cleared with RouteExcluded
constexpr int HandlesComputed = 0x100;        // a knot's handles stay as they are
constexpr int Drawn = 0x400;                  // set by the painters
constexpr int ComparedFlat = 0x4000;          // positions compared in x and y only
constexpr int NameShown = 0x8000;             // the item's name label is painted
constexpr int Dashed = 0x10000;               // painted with a dash pattern
constexpr int RoutePassed = 0x80000;          // passed from a route shape to its path spline
constexpr int SpeedStop = 0x400000;           // a knot where a vehicle stops: speed 0
constexpr int Hidden = Removed | NotPainted;  // the not-painted test of every painter
// KML style of a spline: the first set bit of these four, in this order.
constexpr int KmlRunway = 0x10000000;
constexpr int KmlRout = 0x20000000;
constexpr int KmlObject = 0x40000000;
constexpr int KmlParking = INT_MIN;  // bit 31
}  // namespace Flag

// A base holding one flag word; the operations that change it return the word
// as it was before, so a caller can put it back. Its destructor is virtual so
// that the records built on it (knots, splines, shapes, polylines, bst points)
// can be deleted through a base pointer; copying and moving stay plain.
class CustomFlag {
  public:
    int flags = 0;

    CustomFlag() = default;
    CustomFlag(const CustomFlag&) = default;
    CustomFlag(CustomFlag&&) = default;
    CustomFlag& operator=(const CustomFlag&) = default;
    CustomFlag& operator=(CustomFlag&&) = default;
    virtual ~CustomFlag() = default;

    int flagWord() const { return flags; }
    // True when any bit of `mask` is set.
    bool hasFlag(int mask) const { return (flags & mask) != 0; }
    // Replaces the whole word.
    int replaceFlags(int word);
    // ORs `mask` into the word.
    int addFlags(int mask);
    // Replaces the two lowest bits by those of `value`; the other bits stay.
    int setLowFlags(int value);
    void clearFlags(int mask) { flags &= ~mask; }
    // Sets `mask` when `on`, clears it otherwise.
    void setFlags(int mask, bool on);
    void resetFlags() { flags = 0; }
};
