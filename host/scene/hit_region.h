// Hit regions of the viewport's hit tests and the list of sub-object hits a
// test fills.
#pragma once

#include <cstddef>
#include <vector>

#include "host/math/point2.h"
#include "host/win/win_shim.h"

// Region types.
constexpr int POINT_RGN = 1;

// Sub-object hit-test flags: faces are tested (other levels find nothing in
// the stand-in), and a face counts wherever the region meets it.
constexpr DWORD SUBHIT_FACES = 0x20;
constexpr DWORD SUBHIT_FACES_ANYWHERE = 0x2000000;

// A region of the window that a hit test looks in. A point region covers the
// pixels within `epsilon` of `pt` along each axis: the square from
// pt - epsilon to pt + epsilon + 1 in window coordinates (x to the right, y
// down, a pixel's centre half a unit into it). `crossing` is kept for the
// region types that have an inside; a point region has none.
struct HitRegion {
    int type = 0;
    int crossing = 0;
    int epsilon = 0;
    IPoint2 pt;
};

// Makes a region of `type` around the pixel `p` (only POINT_RGN is known to
// the stand-in; another type makes a region nothing lies in).
void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsilon, const IPoint2* p);

// One sub-object hit: the component's index and its distance from the eye
// along the view axis.
struct MeshSubHitRec {
    float dist = 0.0f;
    DWORD index = 0;
};

// The hits of one test, in the order they were found.
class SubObjHitList {
  public:
    void AddHit(float dist, DWORD index) { hits_.push_back({dist, index}); }
    bool IsEmpty() const { return hits_.empty(); }
    int Count() const { return static_cast<int>(hits_.size()); }
    const MeshSubHitRec& operator[](int i) const { return hits_.at(static_cast<std::size_t>(i)); }
    std::vector<MeshSubHitRec>::const_iterator begin() const { return hits_.begin(); }
    std::vector<MeshSubHitRec>::const_iterator end() const { return hits_.end(); }

  private:
    std::vector<MeshSubHitRec> hits_;
};
