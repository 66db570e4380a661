// Shapes derived from a Shape: polyline, segment and outline copies.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

std::unique_ptr<Shape> Shape::polylineCopy() const {
    auto copy = std::make_unique<Shape>();
    copy->Name = Name;
    copy->Transform = Transform;
    copy->flags = flags;
    copy->steps = steps;
    for (const Spline* s : m_splines) {
        if (!s->isLengthValid())
            continue;
        std::unique_ptr<Spline> line = s->polylineCopy();
        if (line)
            copy->keepSpline(line);
    }
    // The polylines lie in this Shape's coordinates; handing its transform
    // down to them keeps them in place.
    copy->setTransform(Matrix3d(), false);
    return copy;
}

std::unique_ptr<Shape> Shape::segmentCopy() const {
    auto copy = std::make_unique<Shape>();
    copy->Name = Name + QStringLiteral("segm");
    copy->Transform = Transform;
    copy->flags = flags;
    copy->steps = steps;
    for (const Spline* s : m_splines)
        copy->absorb(s->splitSegments());
    return copy;
}

std::unique_ptr<Shape> Shape::outlineCopy(double width, bool flat, double tolerance) const {
    auto outline = std::make_unique<Shape>();
    // A copy, so that only splines of more than one knot with rebuilt
    // caches are offset and this Shape stays as it is.
    const Shape source(*this);
    for (Spline* s : source.m_splines) {
        auto left = newPlainSpline();
        if (!s->offset(width / 2.0, *left, flat, tolerance))
            continue;
        outline->keepSpline(left);
        auto right = newPlainSpline();
        if (s->offset(-width / 2.0, *right, flat, tolerance))
            outline->keepSpline(right);
    }
    if (outline->isEmpty())
        return nullptr;
    outline->flags = flags;
    outline->steps = steps;
    outline->Transform = Transform;
    return outline;
}
