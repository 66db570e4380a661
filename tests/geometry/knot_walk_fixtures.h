// Splines that knot-inserting walks are tried on, and a fingerprint of every
// bit of a spline's knots and length cache, so that a walk's result can be
// compared exactly with results recorded earlier.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/spline/spline.h"
#include "tests/geometry/spline_fixtures.h"

namespace knot_walk_test {

// FNV-1a over the bytes of every knot's point, handles, type, flags, speed
// and cache values, and of the cached total length.
class Fingerprint {
  public:
    explicit Fingerprint(const Spline& s) {
        for (int i = 0; i < s.count(); ++i) {
            const Knot& k = s.knot(i);
            for (const Point3d& p : {k.point, k.inVec, k.outVec}) {
                add(p.x);
                add(p.y);
                add(p.z);
            }
            add(k.segmentLength);
            add(k.startLength);
            add(k.parameter);
            add(k.speed);
            add(static_cast<double>(k.type));
            add(static_cast<double>(k.flags));
        }
        add(s.length());
        add(s.isLengthValid() ? 1.0 : 0.0);
    }
    uint64_t value() const { return m_hash; }

  private:
    void add(double v) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (const unsigned char b : bytes) {
            m_hash = (m_hash ^ b) * 1099511628211ull;
        }
    }
    uint64_t m_hash = 14695981039346656037ull;
};

// A spline the walks are tried on, by name.
struct WalkSpline {
    const char* name;
    Spline spline;
};

inline Spline walkCurve(bool closed) {
    using spline_test::smoothKnot;
    Spline s;
    s.insertKnot(smoothKnot({0, 0, 0}, {-3, -1, 0}, {3, 1, 0.5}));
    s.insertKnot(smoothKnot({10, 6, 1}, {-4, -2, 0}, {4, 2, 0}));
    s.insertKnot(smoothKnot({21, -3, 0}, {-2, 3, 0}, {2, -3, 0}));
    s.insertKnot(smoothKnot({12, -14, 2}, {5, 1, 0}, {-5, -1, 0}));
    s.Closed = closed;
    s.updateLengths();
    return s;
}

// Straight, curved, closed and uneven splines, their caches current.
inline std::vector<WalkSpline> walkSplines() {
    using spline_test::polyline;
    std::vector<WalkSpline> splines;
    splines.push_back({"straight", polyline({{0, 0, 0}, {97.3, 13.1, 2}})});
    splines.push_back(
        {"uneven polyline",
         polyline(
             {{0, 0, 0}, {3.5, 0, 0}, {4.5, 0, 0}, {13.7, 2, 0}, {13.9, 2.1, 0}, {30, -4, 1}})});
    splines.push_back({"curved open", walkCurve(false)});
    splines.push_back({"curved closed", walkCurve(true)});
    splines.push_back(
        {"closed polygon", polyline({{0, 0, 0}, {17, 0, 0}, {17, 0.6, 0}, {5, 9, 0}}, true)});
    return splines;
}

// The spline of walkSplines() called `name`.
inline Spline walkSpline(const char* name) {
    for (WalkSpline& w : walkSplines()) {
        if (std::string(w.name) == name) {
            return std::move(w.spline);
        }
    }
    ADD_FAILURE() << "no spline " << name;
    return Spline();
}

// `s` has `count` knots and the recorded fingerprint; the actual ones are
// printed, ready to be recorded, when not.
inline void expectFingerprint(const Spline& s, int count, uint64_t expected) {
    const uint64_t actual = Fingerprint(s).value();
    EXPECT_EQ(s.count(), count);
    EXPECT_EQ(actual, expected) << "actual: " << s.count() << ", 0x" << std::hex << actual << "ull";
}

}  // namespace knot_walk_test
