/*
 * Manages a shape's splines together with the selection bits kept per spline, vertex and segment,
 * and turns the curves into polylines. The selection arrays run parallel to splines_, so adding or
 * deleting a spline must adjust them too.
 */
#include "host/scene/bezier_shape.h"

Spline3D* BezierShape::GetSpline(int i) {
    return i >= 0 && i < SplineCount() ? &splines_[static_cast<size_t>(i)] : nullptr;
}

const Spline3D* BezierShape::GetSpline(int i) const {
    return i >= 0 && i < SplineCount() ? &splines_[static_cast<size_t>(i)] : nullptr;
}

Spline3D* BezierShape::NewSpline() {
    splines_.emplace_back();
    // The new spline is still empty here, so its bit sets must be sized again once knots are
    // added.
    UpdateSels();
    return &splines_.back();
}

void BezierShape::Init() {
    *this = BezierShape();
}

void BezierShape::UpdateSels(bool) {
    splineSel.SetSize(SplineCount());
    vertSel.resize(splines_.size());
    segSel.resize(splines_.size());
    for (size_t i = 0; i < splines_.size(); ++i) {
        // Each knot takes three bits.
        vertSel[i].SetSize(3 * splines_[i].KnotCount());
        segSel[i].SetSize(splines_[i].Segments());
    }
}

void BezierShape::DeleteSpline(int i) {
    if (i < 0 || i >= SplineCount())
        return;
    splines_.erase(splines_.begin() + i);
    if (static_cast<size_t>(i) < vertSel.size())
        vertSel.erase(vertSel.begin() + i);
    if (static_cast<size_t>(i) < segSel.size())
        segSel.erase(segSel.begin() + i);
    BitArray kept(SplineCount());
    for (int k = 0; k < SplineCount(); ++k) {
        // Splines after the deleted one move down by one: with i = 1, new index 1 takes the bit of
        // old index 2.
        const int old = k < i ? k : k + 1;
        if (old < splineSel.GetSize() && splineSel[old])
            kept.Set(k);
    }
    splineSel = kept;
}

void BezierShape::MakePolyShape(PolyShape& out, int steps, bool optimize) const {
    out.lines.clear();
    if (steps < 0)
        steps = 0;
    for (const Spline3D& spline : splines_) {
        PolyLine line;
        line.closed = spline.Closed();
        for (int k = 0; k < spline.KnotCount(); ++k) {
            line.pts.push_back({spline.GetKnotPoint(k)});
            // A knot that starts no segment, such as an open spline's last, adds only itself.
            if (k >= spline.Segments() || (optimize && spline.IsStraightSegment(k)))
                continue;
            for (int s = 1; s <= steps; ++s) {
                // Only inner points are made, as the knots supply the ends: steps = 3 gives u =
                // 0.25, 0.5 and 0.75.
                const float u = static_cast<float>(s) / static_cast<float>(steps + 1);
                line.pts.push_back({spline.InterpBezier3D(k, u)});
            }
        }
        out.lines.push_back(std::move(line));
    }
}

void BezierShape::Transform(const Matrix3& tm) {
    for (Spline3D& spline : splines_)
        spline.Transform(tm);
}
