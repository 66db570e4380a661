// Knot: one vertex of a cubic Bezier spline: its point, its in and out handles
// (absolute positions, not offsets), the handle type that says how the
// handles follow the neighbours, the arc-length values the owning spline
// caches, and a speed for the route graph. The reference positions keep the
// point and handles as the knot was made or read. "The later builds" here
// are G3-G4; members marked "later builds only" exist there alone.
#pragma once

#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"

struct Quat3d;
class QDomDocument;
class QDomElement;
class QDomNode;
class QPainter;

class Knot : public CustomFlag {
  public:
    // Handle types; files may carry other values, whose handles then stay as read.
    enum Type : int {
        Corner = 0,     // both handles on the point
        Aligned = 1,    // handles on one line through the point, each keeping its length
        Automatic = 2,  // each a third of the way towards the neighbour's facing handle
        Fitted = 3,     // as if the point were inserted on the neighbours' segment
    };

    Point3d point;
    Point3d inVec;               // control point before the knot
    Point3d outVec;              // control point after the knot
    double segmentLength = 0.0;  // arc length to the next knot (the spline fills it)
    double startLength = 0.0;    // arc length from the spline's first knot
    double parameter = 0.0;      // startLength / the spline's length
    int type = Aligned;
    double speed = 0.0;  // route-graph speed; lengths are divided by it
    // The point and handles as constructed or read; no operation changes them.
    Point3d referencePoint;
    Point3d referenceInVec;
    Point3d referenceOutVec;

    // Everything 0 and type Aligned.
    Knot() = default;
    // Everything 0 and the given type.
    explicit Knot(int type);
    // A knot read from a "Knot" element (see readXml) into a zero knot.
    explicit Knot(const QDomElement& element);
    // Copies carry the reference positions, flags, parameter and speed. The
    // first builds' copies leave the cached arc lengths behind (they belong
    // to the spline the original sits in); the later builds' copy them too.
    Knot(const Knot& other);
    Knot& operator=(const Knot& other);
    // A corner knot at `point`.
    Knot(const Point3d& point, double parameter, int flagWord);
    // Handles from the arguments, or both on the point for a Corner.
    Knot(const Point3d& point, const Point3d& in, const Point3d& out, int type);
    // An Aligned knot with the given handles and parameter.
    Knot(const Point3d& point, const Point3d& in, const Point3d& out, double parameter);

    // Recomputes the handles by type from the previous and next knot (either
    // may be null), unless Flag::HandlesComputed is set; sets that flag.
    // Corner: both on the point. Fitted: as a knot inserted on the
    // neighbours' segment at the ratio of the distances to them would get
    // (on the point without both neighbours). The first builds align an
    // Aligned knot's handles on the line in -> out and give an Automatic knot
    // thirds towards its neighbours' facing handles; the later builds align
    // both with the longer handle (on the line in -> out at equal lengths;
    // handles at one place stay) and leave an Automatic knot's handles, and
    // put a Fitted knot lying on both neighbours' points on its point.
    void updateTangents(const Knot* previous, const Knot* next);
    // Later builds only. The in handle recomputed: a third of the previous
    // segment's length (or its own length without a previous knot) in the
    // direction of that segment's end (or its own). With a length of 0 or an
    // Aligned knot the direction is opposite to the out handle instead, or,
    // with that on the point, opposite to the start of the next segment.
    void updateInHandle(const Knot* previous, const Knot* next);
    // Later builds only. The mirror image of updateInHandle for the out handle.
    void updateOutHandle(const Knot* previous, const Knot* next);
    // Stores `type` and recomputes the handles. A non-corner knot made
    // Automatic keeps its present handles.
    void setType(int type, const Knot* previous, const Knot* next);
    // Point and handles multiplied by `m`.
    void transform(const Matrix3d& m);
    // The knot's frame: X along the out handle (`outward`) or the in handle,
    // (1, 0, 0) when that handle is shorter than 0.001; Y = normalized(up x X);
    // Z = `up` as given; origin the point.
    Matrix3d frame(const Point3d& up, bool outward) const;
    // Applies `m` in the knot's own frame (up (0, 0, 1), outward), so `m` must
    // carry the frame back; a Corner moves all three positions to m.Row3.
    void transformLocal(const Matrix3d& m);
    // Later builds only. The frame at the point with X along the out handle
    // (from the in handle through the point when the out handle is shorter
    // than 0.001, the reference's Row0 when both are), Z the reference's Row2
    // as given and Y = unit(Z x X). When that Y vanishes (X along Row2, or
    // Row2 zero) Y is the reference's Row1 (Row0 when that is along X) made
    // perpendicular to X, and Z = X x Y.
    Matrix3d frame(const Matrix3d& reference) const;
    // Applies `p` within the frame `q`: every position x becomes x * inverse(q) * p * q.
    // Nothing moves when `q` has no inverse.
    void transformInFrame(const Matrix3d& p, const Matrix3d& q);
    // Later builds only. Each handle turned about the point by `q`.
    void rotateHandles(const Quat3d& q);
    // Later builds only. Grows [min, max] per axis by the point and, with
    // `withHandles`, by both handles.
    void extendBox(Point3d& min, Point3d& max, bool withHandles) const;

    // Point and both handles moved by d.
    void translate(const Point3d& d);
    // The point moved to p, the handles keeping their offsets.
    void moveTo(const Point3d& p);
    // With flag ComparedFlat on either knot: points closer than 1e-10 in x
    // and y. Otherwise points, in handles and out handles each closer than
    // 0.001 (3-D).
    bool equals(const Knot& other) const;

    // The handles as offsets from the point; with `unit` their unit vectors.
    Point3d inVector(bool unit = false) const;
    Point3d outVector(bool unit = false) const;
    // Later builds only. Distances from the point to each handle.
    double inHandleLength() const;
    double outHandleLength() const;
    void resetHandles() { inVec = outVec = point; }
    void resetInHandle() { inVec = point; }
    void resetOutHandle() { outVec = point; }
    void swapHandles();

    // Paints the knot in the painter's x/y coordinates: a disc of `radius`
    // (red when selected, green when `highlight`, else white, dark gray
    // outline); a selected Aligned or Automatic knot also shows each handle
    // that is off its point as a translucent blue disc joined to the point by
    // a light gray hairline.
    void draw(QPainter& painter, double radius, bool highlight) const;

    // Appends a "Knot" element ("type", "speed", "flags"; children "Point" and,
    // unless a Corner, "inVec" and "outVec") to `parent`.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // Reads type, speed and the point and handles from a "Knot" element, all
    // with z = 0 (a Corner's handles on its point); ORs its flags in and sets
    // Flag::HandlesComputed. Missing values read as 0; a point or handle
    // whose x or y is there but no finite number (unreadable, "nan", "inf")
    // marks the knot Removed, so that no spline reader keeps it. The
    // later builds put an Aligned knot's handles on the line in -> out, each
    // keeping its distance (handles at one place stay). The reference
    // positions become those read.
    void readXml(const QDomElement& element);

  private:
    // The reference positions set to the present ones.
    void keepAsReference();
    // What both forms of readXml read.
    void readXmlValues(const QDomElement& element);
    // Handles on the line through the point along `u`, each keeping its
    // distance: the in handle behind, the out handle ahead.
    void alignHandles(const Point3d& u);
    // The handles that a knot inserted at `t` on the segment from `previous`
    // to `next` would get, moved to this knot's point.
    void fitHandles(const Knot& previous, const Knot& next, double t);
};

// Speed conversions: km/h to m/s (v * 10 / 36) and back (v * 3.6).
double kmhToMs(double v);
double msToKmh(double v);
