// Library Shapes into host spline shapes and shape nodes: cusp cuts, dashes
// and outlines, and selections that follow the spline each host spline came
// from.
#include <cmath>
#include <vector>

#include "extensions/geometry/spline/spline_dashes.h"
#include "extensions/primitives/shape_conversion.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "host/scene/spline_shape.h"
#include "host/text/host_text.h"
#include "plugin/host_conversions.h"
#include "plugin/scene_access.h"

namespace {

// Knots at most this far apart along a spline flattened for the host.
constexpr double kFlatKnotStep = 30.0;
// The flattening step of dashed outlines, taken in single precision as the
// host's angles are.
constexpr double kOutlineFlatStep = static_cast<float>(kPolylineAngle);

// Host splines being made, with the spline whose selection each one carries.
class HostSplines {
  public:
    explicit HostSplines(BezierShape& target) : target_(target) {}

    // The spline's knots (hostSplineFromSpline) taken through `tm` as one
    // host spline; nothing when no knot went in.
    void add(const Spline& spline, const Matrix3d& tm, const Spline& source) {
        Spline3D hostSpline;
        if (!hostSplineFromSpline(&spline, hostSpline))
            return;
        hostSpline.Transform(toMatrix3(tm));
        *target_.NewSpline() = std::move(hostSpline);
        sources_.push_back(&source);
    }

    void addTransformed(const Spline& spline) {
        Spline3D hostSpline;
        if (!hostSplineFromSplineTransformed(&spline, hostSpline))
            return;
        *target_.NewSpline() = std::move(hostSpline);
        sources_.push_back(&spline);
    }

    // Every selection sized to its host spline and cleared, then set from
    // the source splines.
    void select() const {
        const int n = target_.SplineCount();
        target_.splineSel = BitArray(n);
        target_.vertSel.assign(static_cast<size_t>(n), BitArray());
        target_.segSel.assign(static_cast<size_t>(n), BitArray());
        for (int h = 0; h < n; ++h) {
            const Spline3D& hostSpline = *target_.GetSpline(h);
            const Spline& source = *sources_[static_cast<size_t>(h)];
            const int count = hostSpline.KnotCount();
            BitArray& vertices = target_.vertSel[static_cast<size_t>(h)];
            BitArray& segments = target_.segSel[static_cast<size_t>(h)];
            vertices.SetSize(3 * count);
            segments.SetSize(hostSpline.Segments());
            if (source.hasFlag(Flag::Selected))
                target_.splineSel.Set(h);
            // Knot flags mean nothing for a host spline of other knots.
            if (source.count() != count)
                continue;
            const auto selected = [&](int k) { return source.knot(k).hasFlag(Flag::Selected); };
            for (int k = 0; k < count; ++k) {
                if (selected(k))
                    vertices.Set(3 * k + 1);
            }
            for (int k = 0; k < hostSpline.Segments(); ++k) {
                if (selected(k) && selected((k + 1) % count))
                    segments.Set(k);
            }
        }
    }

  private:
    BezierShape& target_;
    std::vector<const Spline*> sources_;
};

// The pieces of the spline between the dashes' curve parameters; none
// without a usable pattern. A dash running past the end stops there on an
// open spline and wraps round past the start of a Closed one.
std::vector<Spline> dashPieces(Spline& spline) {
    std::vector<Spline> pieces;
    if (!spline.hasFlag(Flag::Dashed))
        return pieces;
    spline.updateLengths();
    for (const DashInterval& dash : dashIntervals(spline, DashEnds::RunPast)) {
        double end = dash.end;
        if (end > 1.0)
            end = spline.Closed ? std::fmin(end - 1.0, dash.start) : 1.0;
        pieces.push_back(spline.subSplineByParams(dash.start, end));
    }
    return pieces;
}

// The spline moved sideways by `distance`, or null.
std::unique_ptr<Spline> offsetOf(Spline& spline, double distance) {
    auto target = std::make_unique<Spline>();
    spline.updateLengths();
    if (!spline.offset(distance, *target, true, 0.0))
        return nullptr;
    return target;
}

void addWhole(HostSplines& out, const Spline& s, double angle) {
    Spline c(s);
    if (angle > 0.0) {
        c.flatten(angle);
        c.insertKnotsEvery(kFlatKnotStep, false, true);
    }
    const std::vector<Spline> dashes = dashPieces(c);
    if (dashes.empty()) {
        out.add(c, s.Transform, s);
        return;
    }
    for (const Spline& dash : dashes)
        out.add(dash, s.Transform, s);
}

void addOutlines(HostSplines& out, const Spline& s, double angle) {
    const double half = s.thickness / 2.0;
    std::vector<Spline> dashes;
    if (s.hasFlag(Flag::Dashed)) {
        Spline c(s);
        c.flatten(kOutlineFlatStep);
        dashes = dashPieces(c);
    }
    if (dashes.empty()) {
        Spline whole(s);
        for (const double side : {half, -half}) {
            const std::unique_ptr<Spline> edge = offsetOf(whole, side);
            if (!edge)
                continue;
            if (angle > 0.0)
                edge->flatten(angle);
            out.add(*edge, edge->Transform, s);
        }
        return;
    }
    for (Spline& dash : dashes) {
        dash.clearFlags(Flag::Dashed);
        dash.Transform = s.Transform;
        for (int k = 0; k < dash.count(); ++k) {
            Knot& knot = dash.knot(k);
            knot.addFlags(Flag::Selected);
            knot.type = Knot::Corner;
            knot.resetHandles();
        }
        const std::unique_ptr<Spline> left = offsetOf(dash, half);
        const std::unique_ptr<Spline> right = left ? offsetOf(dash, -half) : nullptr;
        if (!right)
            continue;
        out.add(*left, left->Transform, s);
        out.add(*right, right->Transform, s);
    }
}

}  // namespace

bool fillBezierShape(const Shape* shape, BezierShape& bezierShape, bool outline, double angle) {
    if (!shape || shape->hasFlag(Flag::NotPainted))
        return false;
    bezierShape.Init();
    bezierShape.steps = shape->steps;
    const std::unique_ptr<Shape> cut = shape->splitAtCusps(angle);
    HostSplines out(bezierShape);
    for (const Spline* s : *cut) {
        if (s->count() <= 1)
            continue;
        if (outline && s->thickness > 0.0)
            addOutlines(out, *s, angle);
        else
            addWhole(out, *s, angle);
    }
    out.select();
    bezierShape.UpdateSels(false);
    bezierShape.InvalidateGeomCache();
    return true;
}

bool fillBezierShapeSimple(const Shape* shape, BezierShape& bezierShape) {
    bezierShape.Init();
    HostSplines out(bezierShape);
    if (shape) {
        for (const Spline* s : *shape)
            out.addTransformed(*s);
    }
    out.select();
    return true;
}

INode* createShapeNode(const Shape* shape, const QString& name, bool outline, float angle) {
    if (!shape || shape->isEmpty() || shape->hasFlag(Flag::NotPainted))
        return nullptr;
    std::unique_ptr<SplineShape> object = GetSplineShapeDescriptor()->Create(false);
    fillBezierShape(shape, object->shape, outline, angle);
    Interface* ip = coreInterface();
    INode* node = ip->CreateObjectNode(std::move(object));
    Text unique = fromQString(name);
    ip->MakeNameUnique(unique);
    node->SetName(unique);
    const Spline& first = *shape->spline(0);
    QColor wire = first.line_color;
    if (wire == QColor(Qt::transparent))
        wire = first.Closed && first.filled ? first.fill_color : QColor(Qt::white);
    node->SetWireColor(wireColorFromPoint3(colorToPoint3(wire)));
    node->SetNodeTM(ip->GetTime(), toMatrix3(shape->Transform));
    return node;
}
