/*
 * Carries splines between library and host knot by knot, with one table giving the knot types in
 * both directions. Outgoing splines share appendKnots, with or without a transform. Incoming ones
 * start at shapeFromNode, which evaluates the node at time 0 and passes the host shape to
 * readBezierShape; there the host selection becomes knot flags and splineFromHostSpline builds
 * each spline. Object offset, names and wire colour are applied last, once the Shape holds its
 * splines.
 */
#include "extensions/primitives/shape_conversion.h"

#include <memory>

#include "extensions/primitives/surface_routines.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "host/scene/spline_shape.h"
#include "plugin/host_conversions.h"

namespace {

// Host knot type by library knot type.
constexpr int kHostTypes[] = {KTYPE_CORNER, KTYPE_BEZIER, KTYPE_BEZIER_CORNER, KTYPE_AUTO};

// The further integers of a host knot made here: none carries a meaning for
// the library.
constexpr int kNoAux = -1;

// The mask wraps rather than clamps: 0.5 gives 128 and 1.0 gives 255, but 2.0 gives 510, which is
// cut to 254.
int wireChannel(float c) {
    const float scaled = c * 255.0f;
    return static_cast<int>(scaled + 0.5f) & 0xFF;
}

// An index past the end reads as not selected, so a selection array shorter than its spline needs
// no check by the caller.
bool bitSet(const BitArray& bits, int i) {
    return i >= 0 && i < bits.GetSize() && bits[i];
}

// Null stands for an index outside the list. The pointer goes into the list itself, so it holds
// until the list is resized.
template <typename T>
const T* entry(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

// The knots of host spline i that its shape's selection level selects.
BitArray selectedKnots(const BezierShape& shape, int i, bool& wholeSpline) {
    const Spline3D& spline = *shape.GetSpline(i);
    const int count = spline.KnotCount();
    BitArray knots(count);
    wholeSpline = false;
    if (shape.selLevel == SHAPE_LEVEL_VERTEX) {
        if (const BitArray* vertices = entry(shape.vertSel, i)) {
            // Vertex selections hold three bits per knot and the middle one is the knot's own, so
            // knot 2 is read from bit 7.
            for (int k = 0; k < count; ++k)
                knots.Set(k, bitSet(*vertices, 3 * k + 1));
        }
    } else if (shape.selLevel == SHAPE_LEVEL_SEGMENT) {
        if (const BitArray* segments = entry(shape.segSel, i)) {
            for (int j = 0; j < spline.Segments(); ++j) {
                if (bitSet(*segments, j)) {
                    knots.Set(j);
                    // The remainder closes the ring: segment 3 of a closed four-knot spline
                    // selects knots 3 and 0.
                    knots.Set((j + 1) % count);
                }
            }
        }
    } else if (shape.selLevel == SHAPE_LEVEL_SPLINE && bitSet(shape.splineSel, i)) {
        knots.SetAll();
        // Tells the caller that the spline itself is selected, which a full set of knot bits alone
        // would not show.
        wholeSpline = true;
    }
    return knots;
}

bool appendKnots(const Spline* spline, Spline3D& hostSpline, const Matrix3d* tm) {
    if (!spline || spline->count() <= 1)
        return false;
    for (int k = 0; k < spline->count(); ++k)
        hostSpline.AddKnot(splineKnotFromKnotTransformed(spline->knot(k), tm), -1);
    hostSpline.SetClosed(spline->Closed);
    return true;
}

}  // namespace

int hostKnotType(int knotType) {
    return knotType >= 0 && knotType < 4 ? kHostTypes[knotType] : KTYPE_CORNER;
}

// Searches the same table that hostKnotType indexes, so a change to the table's order keeps both
// directions in step as long as its four entries stay distinct.
int knotTypeFromHost(int hostType) {
    for (int type = 0; type < 4; ++type) {
        if (kHostTypes[type] == hostType)
            return type;
    }
    return Knot::Corner;
}

Point3 colorToPoint3(const QColor& color) {
    return Point3(static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
                  static_cast<float>(color.blueF()));
}

QColor point3ToColor(const Point3& color) {
    QColor result;
    // The cast cuts toward zero, so a slight overshoot still passes: 1.001 becomes 255 and -0.003
    // becomes 0, while 1.01 becomes 258 and is refused below.
    const auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
    const int r = channel(color.x), g = channel(color.y), b = channel(color.z);
    // An invalid colour rather than the warning QColor gives for values out of range.
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        return result;
    result.setRgb(r, g, b, 255);
    return result;
}

DWORD wireColorFromPoint3(const Point3& color) {
    // The shifts bind before the ORs: the triple (1, 0.5, 0) gives 255, 128 and 0, packed as
    // 0x0080FF.
    return static_cast<DWORD>(wireChannel(color.x) | wireChannel(color.y) << 8 |
                              wireChannel(color.z) << 16);
}

QColor colorFromWireColor(DWORD word) {
    QColor result;
    result.setRgbF((word & 0xFF) / 255.0, (word >> 8 & 0xFF) / 255.0, (word >> 16 & 0xFF) / 255.0,
                   1.0);
    return result;
}

SplineKnot splineKnotFromKnot(const Knot& knot) {
    return splineKnotFromKnotTransformed(knot, nullptr);
}

SplineKnot splineKnotFromKnotTransformed(const Knot& knot, const Matrix3d* tm) {
    SplineKnot result;
    result.ktype = hostKnotType(knot.type);
    result.ltype = LTYPE_CURVE;
    // Handles are positions, not offsets from the knot, so all three go through the full matrix,
    // in double precision before narrowing.
    result.point = toPoint3(tm ? knot.point * *tm : knot.point);
    result.inVec = toPoint3(tm ? knot.inVec * *tm : knot.inVec);
    result.outVec = toPoint3(tm ? knot.outVec * *tm : knot.outVec);
    result.aux.fill(kNoAux);
    result.flags = 0;
    return result;
}

bool hostSplineFromSpline(const Spline* spline, Spline3D& hostSpline) {
    // A null spline falls through to appendKnots, which refuses it.
    if (spline && spline->hasFlag(Flag::NotPainted))
        return false;
    return appendKnots(spline, hostSpline, nullptr);
}

bool hostSplineFromSplineTransformed(const Spline* spline, Spline3D& hostSpline) {
    return appendKnots(spline, hostSpline, spline ? &spline->Transform : nullptr);
}

Knot knotFromSplineKnot(const SplineKnot& hostKnot) {
    return Knot(toPoint3d(hostKnot.point), toPoint3d(hostKnot.inVec), toPoint3d(hostKnot.outVec),
                knotTypeFromHost(hostKnot.ktype));
}

bool splineFromHostSpline(const Spline3D& hostSpline, Spline& spline, const BitArray* selected) {
    for (int k = 0; k < hostSpline.KnotCount(); ++k) {
        // The flag is set before insertion because k counts host knots; once a knot has merged
        // into its neighbour, the library index lags behind k.
        Knot knot = knotFromSplineKnot(hostSpline.GetKnot(k));
        if (selected)
            knot.setFlags(Flag::Selected, bitSet(*selected, k));
        spline.insertKnot(knot, -1);
    }
    spline.Closed = (hostSpline.Flags() & SPLINE_CLOSED) != 0;
    // Counted after the loop, since merging can leave fewer knots than the host spline had. On
    // false the knots already inserted stay in the spline, which readBezierShape then discards.
    if (spline.count() < 2)
        return false;
    spline.updateLengths();
    return true;
}

bool readBezierShape(const BezierShape& bezierShape, Shape& shape) {
    shape.clear();
    for (int i = 0; i < bezierShape.SplineCount(); ++i) {
        bool wholeSpline = false;
        const BitArray knots = selectedKnots(bezierShape, i, wholeSpline);
        Spline read(QStringLiteral("Spline"), -1.0, Qt::black, Qt::gray);
        if (wholeSpline)
            read.addFlags(Flag::Selected);
        if (splineFromHostSpline(*bezierShape.GetSpline(i), read, &knots))
            shape.addSpline(std::make_unique<Spline>(read));
    }
    return true;
}

bool shapeFromNode(INode* node, Shape& shape) {
    shape.clear();
    if (!node)
        return false;
    constexpr TimeValue t = 0;
    Object* object = node->EvalWorldState(t).obj;
    const Matrix3 nodeTM = node->GetNodeTM(t);
    if (!object || object->SuperClassID() != SHAPE_SUPER_CLASS || !invertibleTransform(nodeTM))
        return false;
    const ConvertedObject spline(object, t, splineShapeClassID);
    if (!spline)
        return false;
    // The offset is what remains of the object transform once the node transform is taken out:
    // with the object at x = 15 and the node at x = 10, unrotated and unscaled, the knots shift by
    // 5 and the Shape's Transform supplies the other 10.
    const Matrix3d offset = toMatrix3d(node->GetObjectTM(t) * Inverse(nodeTM));
    const QString name = toQString(node->GetName());
    shape.Transform = toMatrix3d(nodeTM);
    shape.Name = name;
    shape.z_view = 0.0;
    readBezierShape(static_cast<SplineShape*>(spline.get())->shape, shape);
    const QColor wire = colorFromWireColor(node->GetWireColor());
    for (int i = 0; i < shape.count(); ++i) {
        Spline* read = shape.spline(i);
        read->transform(offset);
        // The offset may scale the knots, which would leave the lengths cached while reading out
        // of date.
        read->updateLengths();
        // Numbers follow the splines kept, so a host spline dropped for too few knots leaves no
        // gap in the names.
        read->Name = name + QStringLiteral("_%1").arg(i);
        read->line_color = wire;
    }
    return !shape.isEmpty();
}
