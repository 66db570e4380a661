// The later generations' PLine operations: building from a spline with the
// knot each point came from, centroid, parameters of points, corner offsets.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "extensions/geometry/curves/point_segment_class.h"
#include "extensions/geometry/spline/spline_tolerances_later.h"
#include "geometry/math/matrix3d.h"
#include "geometry/shape/pline.h"
#include "geometry/spline/spline.h"

namespace {
// Where p's plan foot on segment i lands, when on the segment: the segment
// point a + t (b - a) at the foot's parameter. Measuring from this point
// rather than from the foot keeps the segment's height (the plan foot has
// a's) and keeps the distance of a point the classification calls collinear
// (whose foot is the point itself).
bool segmentPointOf(const PLine& line, int i, const Point3d& p, double tolerance,
                    Point3d& onSegment) {
    constexpr int kOnSegment = SegmentWord::AtStart | SegmentWord::AtEnd | SegmentWord::Between;
    const Point3d& a = line[i];
    const Point3d& b = line[i + 1];
    double t = 0.0;
    if (!(classifyPointSegment(p, a, b, true, tolerance, nullptr, &t) & kOnSegment))
        return false;
    onSegment = a + (b - a) * t;
    return true;
}

double fractionOf(double along, double total) {
    return total > 0.0 ? along / total : 0.0;
}
}  // namespace

PLine::PLine(const Spline& spline) {
    reserve(spline.count());
    for (int i = 0; i < spline.count(); ++i)
        append(transformPoint(spline.knot(i).point, spline.Transform));
    fillSourceIndex();
}

void PLine::fillSourceIndex() {
    if (isEmpty())
        return;
    sourceIndex.resize(size());
    std::iota(sourceIndex.begin(), sourceIndex.end(), 0);
}

Point3d PLine::centroid() const {
    Point3d sum;
    for (const Point3d& p : *this)
        sum += p;
    return isEmpty() ? sum : sum / static_cast<double>(size());
}

double PLine::nearestParameter(const Point3d& p, double& parameter, double tolerance) const {
    const double total = length();
    double best = 10000000.0;
    parameter = -1.0;
    double run = 0.0;
    for (int i = 0; i + 1 < size(); ++i) {
        Point3d s;
        if (segmentPointOf(*this, i, p, tolerance, s)) {
            const double d = (p - s).length(true);
            if (d < best) {
                best = d;
                parameter = fractionOf(run + (s - at(i)).length(), total);
            }
        }
        run += (at(i + 1) - at(i)).length();
    }
    return best;
}

bool PLine::parameterOf(const Point3d& p, double& parameter, double tolerance) const {
    const double total = length();
    double run = 0.0;
    for (int i = 0; i + 1 < size(); ++i) {
        Point3d s;
        if (segmentPointOf(*this, i, p, tolerance, s) && (p - s).length() < tolerance) {
            parameter = fractionOf(run + (s - at(i)).length(), total);
            return true;
        }
        run += (at(i + 1) - at(i)).length();
    }
    return false;
}

PLine PLine::offset(double distance, bool closed) const {
    PLine result;
    const int n = size();
    for (int i = 0; i < n; ++i) {
        const Point3d& p = at(i);
        Point3d a = (at((i + 1) % n) - p).normalized();
        Point3d b = (at((i + n - 1) % n) - p).normalized();
        if (!closed && i == n - 1)
            a = -b;
        if (!closed && i == 0)
            b = -a;
        const double s = std::sin(std::acos(std::clamp(a.dot(b), -1.0, 1.0)) * 0.5);
        result.append(
            std::fabs(s) > Tolerance::kZeroSine ? p + (a + b).normalized() * (distance / s) : p);
    }
    return result;
}
