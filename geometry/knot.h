// Knot: one vertex of a cubic Bezier spline: its point, its in and out handles
// (absolute positions, not offsets), the handle type that says how the
// handles follow the neighbours, the arc-length values the owning spline
// caches, and a speed for the route graph.
#pragma once

#include "geometry/custom_flag.h"
#include "geometry/matrix3d.h"
#include "geometry/point3d.h"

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

    // Everything 0 and type Aligned.
    Knot() = default;
    // A knot read from a "Knot" element (see readXml) into a zero knot.
    explicit Knot(const QDomElement& element);
    // Copies carry no cached arc lengths: those belong to the spline the
    // original sits in. The parameter, flags and speed are copied.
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
    void updateTangents(const Knot* previous, const Knot* next);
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
    // Applies `p` within the frame `q`: every position x becomes x * inverse(q) * p * q.
    void transformInFrame(const Matrix3d& p, const Matrix3d& q);

    // Point and both handles moved by d.
    void translate(const Point3d& d);
    // The point moved to p, the handles keeping their offsets.
    void moveTo(const Point3d& p);
    // With flag ComparedFlat on either knot: points closer than 1e-10 in x
    // and y. Otherwise points, in handles and out handles each closer than
    // 0.001 (3-D).
    bool equals(const Knot& other) const;

    Point3d inVector() const { return inVec - point; }
    Point3d outVector() const { return outVec - point; }
    void resetHandles() { inVec = outVec = point; }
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
    // Flag::HandlesComputed. Missing or unreadable values read as 0.
    void readXml(const QDomElement& element);
};

// Speed conversions: km/h to m/s (v * 10 / 36) and back (v * 3.6).
double kmhToMs(double v);
double msToKmh(double v);
