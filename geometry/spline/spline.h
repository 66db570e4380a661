// Spline: a cubic Bezier spline made of knots it owns, with the attributes a
// drawing or an airport item needs and the frame its knots lie in. Every
// position along it is one curve parameter t in [0, 1], proportional to arc
// length in the spline's local coordinates (knot positions as stored).
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/knot.h"
#include "geometry/math/angles.h"
#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"
#include "geometry/spline/spline_identity.h"

class Arc3d;
class FrameVisit;
class KnotPlaces;
class PLine;
class QDomDocument;
class QDomElement;
class QDomNode;
class QPainter;
class Shape;
struct OutlinePiece;

// The turn per piece (5 degrees, in radians) of the polylines derived from
// splines: areas, polyline copies and minimal boxes.
constexpr double kPolylineAngle = 5 * Angle::kRadiansPerDegree;

// Segment i runs from knot i to knot i + 1; a Closed spline has one more
// segment, from the last knot back to knot 0. An open spline of n knots has
// n - 1 segments, a closed one n.
//
// Arc-length cache: the spline's total length and, in each knot, the length of
// its segment, the length up to it and its parameter. It is valid only for a
// spline longer than 0.001; editing operations say whether they rebuild it, and
// queries rebuild a stale one unless their comment says otherwise.
class Spline : public CustomFlag, private SplineIdentity {
  public:
    // World position = local position * Transform.
    Matrix3d Transform;
    // The owning Shape's transform as the Shape last handed it over (its
    // reader does, for the splines it reads); identity otherwise.
    Matrix3d shapeTransform;
    // Dash pattern of a spline flagged Dashed: dashes `dush` times the
    // thickness long, gaps `dush_aspect` times a dash.
    double dush = 1.0;
    double dush_aspect = 1.0;
    // The route-graph junctions at the two ends; set only by the route-graph
    // code, never owned.
    Shape* firstJunction = nullptr;
    Shape* lastJunction = nullptr;
    // The outline cached by the painting code.
    QPainterPath path;
    bool Closed = false;
    QColor line_color;
    QColor fill_color;
    bool filled = false;
    // Line width; negative values are screen units to the painter.
    double thickness = 0.0;
    QString Name;
    double z_view = 0.0;

    // ---- construction, copying, attributes ----

    // Empty and open: no knots, flags 0, identity Transform, invalid colours.
    Spline() = default;
    Spline(const QString& name, double thickness, const QColor& line, const QColor& fill);
    // One corner knot per point; named "Spline", thickness 1, black colours;
    // the length cache is built.
    explicit Spline(const QVector<Point3d>& points);
    // An empty spline filled by readXml from a "Spline" element.
    explicit Spline(const QDomElement& element);
    // The copying constructor: the other's knots through insertKnot (removed
    // knots dropped, a knot coinciding with the one before merged into it),
    // its attributes (copyAttributes), and a rebuilt cache. A copy has no
    // owner and no junctions until a Shape or the route graph sets them.
    // G4: the copy starts with the other's flags and also takes its Name and
    // Transform besides the later copyAttributes.
    Spline(const Spline& other);
    // Takes over the other's knots and attributes unchanged, pointers included.
    Spline(Spline&& other) = default;
    // Assignment is assign().
    Spline& operator=(const Spline& other) { return assign(other); }
    ~Spline();

    // Replaces the knots by the other's (append from index 0, with its join
    // handling), takes its attributes and recomputes the first knot's handles
    // by its type.
    // Both junctions become null; the owner stays, as this spline stays where
    // it is held. Assigning a spline to itself changes nothing.
    // G4: the knots go through insertKnot, the first knot's handles stay, and
    // the later copyAttributes leaves Name and Transform as they were.
    Spline& assign(const Spline& other);
    // A copy by the copying constructor.
    Spline clone() const { return Spline(*this); }

    // ---- identifiers (see SplineIdentity) ----

    // Copies start without an identifier, a moved-to spline takes over the
    // moved one's, and assignment keeps the spline's own.
    using SplineIdentity::clearRegistryForTests;
    using SplineIdentity::currentId;
    using SplineIdentity::id;
    // The spline registered under `id`, or null.
    static Spline* findById(int id) { return static_cast<Spline*>(lookup(id)); }

    // Deletes every knot; owner and junctions become null, flag Removed is set
    // and the cache is invalid. Closed, colours, name, thickness, Transform and
    // z_view stay (G4: Transform becomes the identity).
    void clear();
    // clear(), then flag Removed cleared again.
    void reset();
    // Copies Closed, the colours, filled, the flag word, thickness, the cache
    // values (total and valid flag, though the knots differ), Name, Transform
    // and z_view. Owner and junctions say where this spline object is held,
    // not what it looks like, and are not copied; nor is the painter path.
    // G4: Closed, z_view and shapeTransform; the colours, filled, thickness,
    // dash pattern and flag word unless the other is Removed; junctions
    // cleared and the identifier dropped; not Name, Transform or the cache.
    void copyAttributes(const Spline& other);

    // ---- knots ----

    int count() const { return static_cast<int>(m_knots.size()); }
    bool isEmpty() const { return m_knots.empty(); }
    // Knot i, 0 <= i < count().
    Knot& knot(int i) { return *m_knots[static_cast<size_t>(i)]; }
    const Knot& knot(int i) const { return *m_knots[static_cast<size_t>(i)]; }
    // The point of knot i, 0 <= i < count().
    Point3d& knotPoint(int i) { return knot(i).point; }
    const Point3d& knotPoint(int i) const { return knot(i).point; }
    // The first and last knot's point; the spline must not be empty.
    Point3d& firstPoint() { return knot(0).point; }
    const Point3d& firstPoint() const { return knot(0).point; }
    Point3d& lastPoint() { return knot(count() - 1).point; }
    const Point3d& lastPoint() const { return knot(count() - 1).point; }
    // The knot at i wrapped into 0 ... count - 1 when the spline is Closed;
    // null for an empty spline and, on an open one, for i outside the range.
    Knot* knotAtIndex(int i);
    const Knot* knotAtIndex(int i) const;
    // G4: the first and last knot's point, null without knots.
    Point3d* firstPointOrNull();
    Point3d* lastPointOrNull();
    // G4: knot i + offset; outside the list an open spline gives null and a
    // Closed one wraps. Null for i outside the list or without knots.
    Knot* knotAtOffset(int i, int offset);
    // G4: the first knot from `start` on (included) with a flag of `mask`,
    // up to the last knot of an open spline or once round a Closed one.
    // Null when none has one or `start` is outside the list.
    Knot* nextFlaggedKnot(int mask, int start);

    // G4: each knot with a flag of `mask`, in index order, gets its in (out)
    // handle recomputed from its neighbours by Knot::updateInHandle
    // (updateOutHandle), or put on its point without `recompute`. The cache
    // is not rebuilt.
    void updateInHandles(int mask, bool recompute);
    void updateOutHandles(int mask, bool recompute);
    // G4: each knot with a flag of `mask` (not the ends of an open spline)
    // becomes a corner, flagged HandlesComputed, where the tangent lines at
    // its neighbours meet; the neighbours' facing handles go on their
    // points. A knot whose neighbours give no tangent or whose tangent lines
    // do not meet stays. The cache is not rebuilt.
    void sharpenKnots(int mask);
    // G4: segment i becomes a corner at knot i where the segment's end
    // tangents meet, and the knot after i is removed (on the last knot of a
    // Closed spline, knot 0). Nothing without a following knot, when the
    // tangents do not meet, or on a Closed spline of one knot. Rebuilds the
    // cache.
    void cornerFromSegment(int i);

    // The Shape whose spline list holds this spline, or null; not owned.
    Shape* owner() const { return m_owner; }
    void setOwner(Shape* shape) { m_owner = shape; }

    void setSpeed(double speed);
    // The flag word of the spline and of every knot becomes 0.
    void resetFlags();
    // Mean knot speed; 0 without knots.
    double meanSpeed() const;
    double averageSpeed() const { return meanSpeed(); }
    // Sets (`on`) or clears `mask` on every knot.
    void setKnotFlags(int mask, bool on);
    void clearKnotFlags(int mask);
    void zeroKnotFlags();

    // Appends a corner knot (type 0, both handles on the point) with the given
    // knot flags; no coincidence test (G4: nothing for flags holding Removed,
    // and a point within 1e-10 of the last only moves its out handle). The
    // cache is not rebuilt (G4: marked stale, so length() measures again).
    void addPoint(const Point3d& point, int knotFlags = 0);
    void addPoint(double x, double y, double z, int knotFlags = 0) {
        addPoint(Point3d(x, y, z), knotFlags);
    }
    // Inserts a copy of `knot` at `index` (appended when the index is outside
    // 0 ... count - 1). A knot flagged Removed is ignored; a knot within 1e-6
    // per coordinate (G4: 1e-10 in distance) of the current last knot only
    // gives that knot its out handle. The cache is not rebuilt.
    void insertKnot(const Knot& knot, int index = -1);
    // Takes over `knot`, inserted at `index` (appended when the index is
    // negative or past the end); nothing for null. No coincidence test.
    void insertKnotPointer(std::unique_ptr<Knot> knot, int index = -1);
    // Removes and deletes knot `index`; nothing for an index outside the list.
    void removeKnot(int index);
    // Removes every knot with a flag of `mask`. The cache is not rebuilt.
    void removeDeletedKnots(int mask = Flag::Removed);

    // ---- arc-length cache and evaluation (local coordinates) ----

    // The total length: the cached value as it stands (valid only when
    // isLengthValid()); G4 rebuilds a stale or NaN cache first.
    double length() const;
    bool isLengthValid() const { return m_lengthValid; }
    // Marks the cache stale without rebuilding it (after the knots changed
    // their units, for example).
    void invalidateLengths() { m_lengthValid = false; }
    // Rebuilds the cache and returns the total length; the cache counts as
    // valid only above 0.001, and below that the knot parameters keep their
    // old values. A cache, so a const spline may rebuild it too.
    double updateLengths() const;
    // updateLengths() for a spline whose cache was current before only the
    // knots `changed` moved or got new handles: just the segments into and
    // out of those are measured again.
    double updateLengthsAround(const std::vector<int>& changed) const;
    // Arc length at t (t clamped to [0, 1]).
    double lengthAt(double t);
    // s / total length; 0 for a spline of length 0.
    double parameterAtLength(double s);
    // The segment holding t, read from the cache as it is (no rebuild): the
    // first i with parameter(i) <= t < parameter(i + 1), the closing segment
    // taking every t from the last knot's parameter on. False, with `from`
    // and `to` unchanged, when none holds t (t = 1 on an open spline). G4
    // takes t on a Closed spline by whole turns first (see parameterByTurns).
    bool segmentAt(double t, int& from, int& to) const;
    // The segment and Bezier parameter for t, clamped to [0, 1], rebuilding a
    // stale cache. t within 1e-10 of 0 or 1 maps to the first or the last
    // segment without the cache. Without a segment (no knots, one knot on an
    // open spline, or t NaN) `from` and `to` are -1 and the result is 0.
    // G4 takes a finite t on a Closed spline by whole turns (1.25 is 0.25)
    // instead of clamping it.
    double localParameter(double t, int& from, int& to);
    // The Bezier segment from knot a to knot b (a's point and out handle, b's
    // in handle and point), through Transform unless `local`. A zero segment
    // when a or b is not a knot index.
    BezierSegment segmentBetween(int a, int b, bool local = true) const;
    // segmentBetween(i, (i + 1) mod count).
    BezierSegment segment(int i, bool local = true) const;
    // The segment holding t (clamped); t = 1 on an open spline gives the last
    // segment. Without a segment: the first knot's segment to itself (a zero
    // segment without knots).
    BezierSegment segmentAtParameter(double t, bool local = true);
    // The knot at the start or end of the segment segmentAtParameter takes;
    // null without a segment.
    Knot* segmentStartKnot(double t);
    Knot* segmentEndKnot(double t);

    // Evaluation at t. Where there is no segment (see localParameter) the
    // curve is taken to be its first knot: pointAt gives the first knot's
    // point, outHandleAt its out handle, knotAt a copy of it (the origin and a
    // default knot without knots), and frameAt fails.
    Point3d pointAt(double t);
    Point3d pointAtLength(double s);
    // The out handle a knot inserted at t would get.
    Point3d outHandleAt(double t);
    // A knot describing the curve at t: a copy of the knot when t falls on one
    // (within 1e-10 of its segment's ends), else a type-1 knot with the split
    // handles, parameter t and the speed interpolated along the segment. The
    // spline is not changed.
    Knot knotAt(double t);
    // Frame at t: Row0 the unit tangent, Row2 the normal of the curve's plane
    // there ((0, 0, 1) on a straight segment, then Row1 = Row2 x Row0), Row3
    // the curve point; segment ends are taken at 0.001 and 0.999 inside. False
    // for t > 1 or without a segment.
    bool frameAt(double t, Matrix3d& frame);
    // Frame of a vehicle heading along the curve, Z always (0, 0, 1). Without
    // `direction`: X towards the point w*d further along. With it: X blends
    // the direction (weight 1 - w) with the curve tangent at t turned to agree
    // with it (weight w); origin the curve point at t.
    void headingFrame(double t, double d, double w, const Point3d* direction, Matrix3d& frame);
    // Curve parameter of the point of the curve nearest to p, with its
    // distance, segment index and Bezier parameter; with `flat` distances are
    // taken in x and y. A point within 0.001 of a knot's point (the start knot
    // of a segment) returns that knot's parameter with distance 0 and leaves
    // `frame` unwritten. Otherwise `frame`, when given, gets the frame of the
    // projection with Row3 the curve point. -1 with the outputs unchanged when
    // the spline has no segment; 0 for a spline of length 0.
    double projectPoint(const Point3d& p, double& distance, int& segmentIndex,
                        double& segmentParameter, bool flat, Matrix3d* frame = nullptr);
    // Lifts p onto the curve's height: within the inner half-width `inner` of
    // the curve (measured in x and y in the frame of the nearest point) p.z
    // becomes the curve's z, between `inner` and `outer` it blends linearly to
    // its own z at `outer`. False, p unchanged, beyond `outer` or while the
    // cache is stale (it is not rebuilt here).
    bool blendHeight(Point3d& p, double inner, double outer);
    // G4 frames and height blending (see also heightFromFrame below).
    // The identity turned (local) by Quat3d::between((1, 0, 0), d) with the
    // curve point at t as origin; d points from that point to the out handle
    // a knot inserted there would get (just along the curve where that
    // handle lies on the point). Without a segment: the identity at the first
    // knot's point, the origin without knots.
    Matrix3d matrixAt(double t);
    // The frame of a vehicle looking `distance` * `weight` along the curve
    // from t (t2 = t + distance * weight / length(); t2 = t for a spline not
    // longer than 0.001 or a look-ahead that is not finite). With
    // `reference`: the reference blended by `weight` towards the tangent of
    // knotAt(t) turned to agree with it, then by `weight` towards the
    // tangent of knotAt(t2). Without: the mean of the tangent at t and the
    // direction to the point at t2. A knot's tangent points to its out
    // handle, or from its in handle where the out handle lies on its point
    // (an open spline's end). Row1 = unit((0, 0, 1) x Row0), Row2 =
    // (0, 0, 1) (not made square to a sloping Row0), Row3 the point of
    // knotAt(t). A direction without a horizontal part, or no segment, gives
    // the identity at that point (as matrixAt).
    Matrix3d lookAheadFrame(double t, double distance, double weight, const Point3d* reference);
    // Sets p.z from the curve beside it, as heightFromFrame does against the
    // level line through the curve point nearest p in x and y (a knot within
    // 0.001 of p: the knot, on the segment leaving it) along the curve's
    // horizontal direction there, with that point's height. With
    // `extendEnds`, a point whose nearest point is an open spline's end takes
    // the height of the 3-D end tangent line at p's plan position, blended
    // by its plan distance g to the end (no side filter; false when the
    // tangent is vertical). False, p unchanged, while the cache is stale (not
    // rebuilt here), without a segment, for non-finite p.x, p.y, inner or
    // outer, or for g beyond both distances.
    bool blendHeight(Point3d& p, double inner, double outer, bool keepLeft, bool keepRight,
                     bool extendEnds);
    // Widens [min, max] by every knot point (through Transform unless local).
    void extendBox(Point3d& min, Point3d& max, bool local) const;
    // Centre of the local axis-aligned box of the knot points; the origin
    // without knots.
    Point3d boxCenter() const;
    // Appends the curve flattened so that no piece turns more than `angle`
    // radians (through Transform unless local); a Closed spline's points end
    // with the first point again.
    void appendPolyline(QVector<Point3d>& points, double angle, bool local) const;
    // Area enclosed in the XY plane by the 5-degree flattening (an open
    // spline closed by its chord); 0 for an open spline when `closedOnly`.
    double area(bool closedOnly) const;
    // The curve point d further along from t, written to `point` unless
    // another segment passes within d of it (or there is no frame there).
    // Reads the cache as it is.
    void clearAheadPoint(Point3d& point, double t, double d);

    // ---- editing ----

    // Splits the segment holding t with a new knot (type 1, flag Selected)
    // and returns its index; returns the segment's end knot instead when t
    // lies within `tolerance`/length of it in segment terms. -1 without a
    // segment. Rebuilds the cache.
    int insertKnotAt(double t, double tolerance);
    // insertKnotAt at each of `ts` in turn, on a spline whose cache is
    // current: the indices it gives, and in `added` whether each call added
    // a knot. The knots and the cache are those of the single calls, but
    // only the two segments each new knot makes are measured.
    std::vector<int> insertKnotsAt(const std::vector<double>& ts, double tolerance,
                                   std::vector<bool>& added);
    // Appends copies of the other's knots from `start`. From a start above 0
    // the join knot (this spline's last) gets a handle continuing the other
    // spline's preceding piece. Rebuilds the cache and returns the length.
    double append(const Spline& other, int start);
    // Reverses the curve: handles swapped, knot order reversed, junctions
    // swapped and renamed "First Junction" and "Last Junction". Rebuilds the
    // cache.
    void reverse();
    // A new open spline with this spline's attributes and copies of knots a
    // to b (both included), walking forward or backward (handles swapped) and
    // wrapping past either end. Empty when a = b, when a is not a knot index,
    // or on an open spline walking forward with b < a. The end knots become
    // automatic.
    Spline subSplineByKnots(int a, int b, bool forward) const;
    // A new open spline of the curve from t0 to t1 (within [0, 1]), wrapping
    // past the start on a Closed spline when t0 >= t1; knots are inserted at
    // both ends and knots closer than 0.001 merged. Empty on an open spline
    // with t0 > t1, or when a parameter is NaN.
    Spline subSplineByParams(double t0, double t1);
    // Merges a last knot coinciding with the first into it (rebuilding the
    // cache), then sets Closed.
    void setClosed(bool closed);
    // On a Closed spline with 0 < i < count, rotates the knots so knot i is first.
    void setStartKnot(int i);
    // Sorts the knots by ascending x of their points.
    void sortKnotsByX();
    // G4: knots ordered by ascending x, y or z of their points (axis 0, 1,
    // 2), keeping the order of equal ones and putting NaN last; nothing for
    // another axis.
    void sortKnots(int axis);
    // G4: leaves the spline Closed. Ends closer than 0.001 merge (the first
    // knot takes the last one's in handle, Automatic when their types
    // differ; the cache is rebuilt); otherwise end handles longer than the
    // closing chord b are cut to b / 3. One knot or none: only Closed set.
    void close();
    // G4: copies of the other's knots inserted in order from `index` (an
    // index outside 0 ... count appends); no merging and no cache rebuild.
    void insertKnots(const Spline& other, int index);
    // G4: the colours, filled, thickness, dash pattern and flag word of the
    // other spline; nothing when this one is Removed.
    void copyStyle(const Spline& other);
    // G4: Transform * shapeTransform (Transform applied first).
    Matrix3d worldTransform() const;
    // G4: appends the curve to `target`, each segment flattened by
    // appendToPLine at the angle `step`, through Transform unless `local`; a
    // Closed spline ends with its closing segment; one knot gives its point.
    // Nothing without knots.
    void toPLine(PLine& target, double step, bool local) const;
    PLine toPLine(double step, bool local) const;
    // Adds the offset to every knot's point and handles. Cache not rebuilt.
    void translate(const Point3d& offset);
    // Gives the spline the frame M without moving it in the world (knots
    // multiplied by Transform * inverse(M)). Cache not rebuilt.
    void setTransform(const Matrix3d& m);
    // Re-frames the spline in the minimal box of its 5-degree flattening, with
    // Z up; world positions do not change. Cache not rebuilt.
    void alignToMinBox();
    // A new spline of straight corner knots following the curve within 5
    // degrees of turn, in world coordinates (identity Transform), with this
    // spline's attributes and its own cache; null for fewer than two knots.
    std::unique_ptr<Spline> polylineCopy() const;
    // For every knot with a flag of `mask`: a handle longer than half its
    // segment is cut to a third of the segment along its direction, any other
    // goes onto the point (also the first in / last out handle of an open
    // spline). Cache not rebuilt.
    void limitInHandles(int mask);
    void limitOutHandles(int mask);
    // Prints each knot's point, "[x, y, z]", one line each through qDebug
    // (of a copy, so removed knots are not shown).
    void dump() const;

    // ---- transforms, knot types and smoothing (local coordinates) ----

    // Every knot's point and handles multiplied by M; Transform and the cache
    // are not touched.
    void transform(const Matrix3d& m);
    // Whether the two splines meet end to end: ends closer than `tolerance`
    // per coordinate (x and y only with `flat`). With `reorder`, the splines
    // are reversed as needed so that this spline's last point meets the
    // other's first. False when either has no knots.
    bool matchEnds(Spline& other, bool reorder, double tolerance, bool flat);
    // Recomputes knot i's handles by its type from its neighbours (wrapping
    // on a Closed spline); nothing when there is no knot i.
    void updateKnotTangents(int i);
    // updateKnotTangents for every knot, then rebuilds the cache.
    void updateAllTangents();
    // updateKnotTangents for every Selected knot, rebuilds the cache and
    // returns the length.
    double updateSelectedTangents();
    // Gives every knot with a flag of `mask` the type (Knot::setType with its
    // neighbours). Cache not rebuilt.
    void setKnotType(int mask, int type);
    // Makes knot i automatic (Knot::setType 2); nothing when there is no knot i.
    void makeKnotAutomatic(int i);
    // Makes corners of the knots between two straight segments and of those
    // already of type 0; an open spline's first knot is left alone. Rebuilds
    // the cache and returns the length.
    double straightenCorners();
    // Drops every knot closer than `distance` (3-D) to the kept knot before
    // it, which takes the dropped knot's out handle and the smaller speed; on
    // a Closed spline also the first knot against the last. Rebuilds the
    // cache; returns the number of knots dropped.
    int removeShortSegments(double distance);
    // Removes the knots where two straight (within 5 degrees) segments meet
    // in line or turn back, of the inner knots on an open spline; with a
    // non-zero mask only knots whose neighbours and themselves carry a flag
    // of it. Cache not rebuilt.
    void removeCollinearKnots(int mask);
    // Coarse equality: same knot count, lengths within `tolerance` and the
    // vector sum of the knot-point differences no longer than it (differences
    // of opposite sign cancel). Rebuilds both caches.
    bool matches(Spline& other, double tolerance);

    // ---- generated figures (local coordinates) ----
    // Arc knots get handles along the arc's tangents, kArcHandleFactor * r *
    // sweep long per Bezier piece, and flag HandlesComputed. Builders that
    // clear the spline first keep its owner.

    // Named "Spline_Arc", thickness 1, black colours, flags 0: the arc in one
    // piece (two above a sweep of pi), its first knot Automatic; cache built.
    explicit Spline(const Arc3d& arc);
    // Appends `arc` as n Bezier pieces of equal sweep (a single piece above pi
    // is halved), n + 1 Aligned knots; a first point within 1e-6 of the last
    // knot joins it (only its out handle set). Without `clear` the first new
    // knot is Automatic. Nothing for n < 1, n > kMaxArcPieces or an invalid
    // arc. Rebuilds the
    // cache and returns the length.
    double addArc(const Arc3d& arc, int n, bool clear);
    // addArc of the arc from a through b to c; returns its radius, or 0 with
    // nothing changed when the points give no arc, n < 1 or n > kMaxArcPieces.
    double addArcThrough(const Point3d& a, const Point3d& b, const Point3d& c, int n, bool clear);
    // Continues from the last knot (a corner at the origin when there is
    // none) with a tangent arc of `angle` radians and radius r in n pieces,
    // turning towards +Y of the last knot's frame (X its out handle, Z the
    // Transform's Z axis) for positive angle and radius. Without `clear` the
    // joining knot becomes Automatic and keeps its in handle. |angle| or |r|
    // below 0.001 is returned with nothing changed; n < 1 or n > kMaxArcPieces
    // changes nothing.
    // Rebuilds the cache and returns the length.
    double extendWithArc(double angle, double r, int n, bool clear);
    // A Closed circle of radius r about the origin, four Aligned knots from
    // (0, -r, 0) counter-clockwise seen from +Z; returns the length. |r| below
    // 0.001 is returned with nothing changed.
    double makeCircle(double r);
    // A Closed rectangle of corner knots (flags 0) named "Rectangle":
    // width w along x and height h along y about the origin, counter-clockwise
    // from (-w/2, -h/2) for positive sizes; or with the corners a, (b.x, a.y,
    // b.z), b, (a.x, b.y, a.z). Rebuilds the cache and returns the length.
    double makeRectangle(double w, double h);
    double makeRectangle(const Point3d& a, const Point3d& b);

    // ---- G4 only: styled construction, later arcs, ellipses, SVG elements ----
    // Empty, flags 0, identity Transform and shapeTransform, dash pattern 1
    // and 1, no identifier, with the look and Closed and filled as given.
    Spline(const QString& name, bool closed, double thickness, const QColor& line, bool filled,
           const QColor& fill);
    // The later arc forms: an arc of sweep s and radius r is laid in the
    // fewest pieces of at most 2*pi/3 (n doubled until one fits), knots by
    // Arc3d::knotAt with handles 4/3 * tan(s/n/4) * r long (signed, so that
    // they point along the travel), each flagged Selected and none
    // HandlesComputed; the first arc knot is merged into an existing last
    // knot however far apart they are (that knot keeps its place and in
    // handle, takes the arc's out handle and becomes Automatic with
    // HandlesComputed). addArc changes nothing, and returns length(), for
    // n < 1, an invalid arc, a sweep or radius not finite, or more than
    // kMaxArcPieces pieces (an infinite sweep never fits). extendWithArc
    // turns out of the last knot's frame (Knot::frame by Transform; the
    // identity without knots or with `clear`), that knot becoming Automatic:
    // centre on the left of the travel for r >= 0, on the right for r < 0, a
    // negative angle turning the frame half about X too, so angle and radius
    // of one sign run forwards. makeCircle is the full turn in four pieces
    // closed onto its first knot. The builders that clear keep the owner and
    // reset Transform (clear()).
    //
    // The bounds of every editing count. A count of more than kMaxArcPieces
    // pieces (addArc, addArcThrough, extendWithArc, filletKnot,
    // filletFlaggedKnots, subdivide, subdivideSegment, divideSegment) is
    // refused at once, the spline unchanged, with the result the call gives
    // for a count below 1. An edit that would give the spline more than
    // kMaxSplineKnots knots (insertKnotsEvery, subdivide, filletFlaggedKnots)
    // is refused the same way: 2^24 knots take gigabytes, and where steps
    // that fine are asked for, no subdivision is meant.
    static constexpr int kMaxArcPieces = 65536;
    static constexpr int kMaxSplineKnots = 1 << 24;
    // A Closed ellipse about the origin of half axes rx along x and ry along
    // y: four Aligned knots from (rx, 0, 0), handles 0.551915024494 of the
    // half axis along them; cleared first as makeCircle. Returns the length;
    // nothing changes when max(|rx|, |ry|) is below 0.001 or not finite.
    double makeEllipse(double rx, double ry);
    // Fills this spline from one SVG element (see Shape::loadSvg): "id" as
    // Name, the stroke, fill and width style, the geometry of "path",
    // "polygon", "polyline", "rect", "line", "circle" or "ellipse", and the
    // element's transform baked into the knots (Transform the identity).
    // Without knots the spline is flagged Removed; otherwise its cache is
    // rebuilt.
    void readSvgElement(const QDomNode& node);

    // ---- splitting and subdividing ----

    // A new owning Shape (the owner's Transform, if any) of one open two-knot
    // spline per segment, each with this spline's attributes, flag Selected
    // cleared, the first in and last out handles on their points; a piece
    // whose knots merged is dropped.
    // G4: the pieces are named Name + "_<segment index>" and keep this
    // Transform; a piece is handed to Shape::addSpline whatever its knot
    // count.
    std::unique_ptr<Shape> splitSegments() const;
    // Inserts n - 1 knots at equal arc-length steps into segment i (tolerance
    // 0.001) and returns the index of the segment's end knot (0 after the last
    // segment). An open spline's last knot returns 0 at once, and n <= 1 or
    // n > kMaxArcPieces the segment's end knot with nothing inserted; -1 when
    // i is not a knot index. Rebuilds a stale cache. One walk, linear in the
    // knots made.
    int subdivideSegment(int i, int n);
    // subdivideSegment of every segment, walking at most the segment count,
    // in one walk. Nothing for n > kMaxArcPieces or when the knots would pass
    // kMaxSplineKnots.
    void subdivide(int n);
    // Inserts knots every `step` of arc length (tolerance 0.001); the last
    // piece is between step and 2 step long. With `skipShort` segments shorter
    // than step stay whole and counting restarts at their end. The step is
    // taken from the cached length as it is (the caller brings it up to
    // date; a stale cache is rebuilt); nothing for step <= 0 or NaN, for a
    // cached length that is not finite, or when the knots would pass
    // kMaxSplineKnots. One walk, linear in the knots made, with the knots
    // and cache the knots inserted one by one (insertKnotAt) would give.
    void insertKnotsEvery(double step, bool skipShort);
    // ---- G4: dashes, frame reset, subdivision and flattening ----
    // The total length as cached, never rebuilt (valid only when
    // isLengthValid()).
    double cachedLength() const { return m_length; }
    // Replaces the knots by one corner knot per point (addPoint with flags 0,
    // so a point within 1e-10 of the one before merges into it); the cache
    // is marked stale.
    void setCornerPoints(const QVector<Point3d>& points);
    // Replaces the knots by the end points of the dashes (dashIntervals, the
    // last dash cut at an open spline's end or wrapping past a Closed one's
    // start, which then ends the list once more) and rebuilds the cache.
    // Returns the cache's valid flag; false, nothing changed, without dashes.
    bool toDashes();
    // Appends to `target` one open spline per whole dash (ending by the
    // spline's end), named Name + "_d_<piece number>", with this spline's
    // Transform and attributes less Dashed and Selected and without a dash
    // pattern. False, nothing changed, unless the spline is Dashed and has
    // dashes, or when `target` does not own its splines.
    bool splitDashes(Shape& target);
    // A new Transform without moving the spline: its knots are taken to world
    // coordinates, then into a frame with identity axes at boxCenter(), or
    // with `fit` the frame of the 5-degree flattening (identity without
    // points, identity axes at a lone point, X along two points with Z up,
    // else minBoundingBox, turned by alignZAxis((0, 0, 1)) with `keepZUp`).
    // A frame that cannot be inverted keeps only its origin. Rebuilds the
    // cache.
    void resetFrame(bool fit, bool keepZUp);
    // Halves each segment (the closing one too) while the arcs fitted to its
    // two halves sweep more than `angle` radians together, each piece at
    // most 20 times and never where insertKnotAt would only find an end
    // knot. Nothing for an angle below 0.001 or not finite, or for a spline
    // not longer than 0.001 (the cache is rebuilt when stale).
    void subdivideCurved(double angle);
    // Inserts knots at m - 1 equal arc-length steps into segment i (tolerance
    // 0.001) and returns the index of the segment's end knot afterwards (0
    // after the closing segment). An open spline's last knot, m < 2 or
    // m > kMaxArcPieces returns (i + 1) mod count at once; -1 when i is not a
    // knot index. One walk, linear in the knots made.
    int divideSegment(int i, int m);
    // Knots every `step` of arc length after rebuilding the cache, nothing
    // for a step below 0.001, a length below 0.001 or not finite, or a length
    // of more steps than kMaxSplineKnots less the knots. With `bisect` every
    // segment longer than the step is halved until none is, segments already
    // shorter staying whole (the skip-short subdivision of shape conversion);
    // `anchorAtLongSegments` is then not used. Otherwise knots go in at step,
    // 2 step, ... short of the end; with `anchorAtLongSegments` a knot
    // falling in a segment longer than the step is put one step after that
    // segment's start instead.
    void insertKnotsEvery(double step, bool anchorAtLongSegments, bool bisect);
    // Replaces the knots, in place, by corner knots at the flattening at the
    // angular `step` (toPLine, local); a Closed spline drops the repeated
    // start. Rebuilds the cache.
    void flatten(double step);
    // A new spline of corner knots at the flattening at the angular `step`
    // (local, a Closed spline's repeated start dropped) with this spline's
    // Name, Transform and attributes, or with `identity` the identity
    // Transform and the same world positions; with its own cache. Null while
    // the cache is stale (not rebuilt here), for fewer than two knots and
    // when flagged Removed or NotPainted.
    std::unique_ptr<Spline> polylineCopy(bool identity, double step) const;
    // The first knot after knot 0 flagged Selected (knot 0 itself only on a
    // Closed spline of one knot), or null.
    Knot* nextFlaggedKnot();
    // The first knot before knot b, walking backwards, with a flag of `mask`;
    // a Closed spline wraps round to b (not tested). Null when none is found,
    // and on an open spline for b <= 0.
    Knot* previousFlaggedKnot(int mask, int b);
    // Cuts at nextFlaggedKnot (clearing its flag). A Closed spline is opened
    // there (a copy of the knot ends it) and null is returned. An open one
    // keeps the knots up to the cut and the result, a new spline of this
    // spline's attributes, holds the rest; both cut knots become Aligned with
    // their outer handle on the point. The piece goes to the owner Shape when
    // there is one that takes it, otherwise into `detached` for the caller.
    // Null without a flagged knot, for two knots or fewer and for a flagged
    // end knot. Rebuilds the caches.
    Spline* splitAtFlaggedKnot(std::unique_ptr<Spline>& detached);
    // G4 (later splitting): cuts at nextFlaggedKnot(mask, 0), which loses
    // `mask`. A Closed spline is first opened there (turned to start at it,
    // a copy of it appended) and then cut at its next flagged knot, if any.
    // An open spline keeps the knots up to the cut; the result, a new spline
    // of the knots from it on (subSplineByKnots) with this spline's
    // attributes, Name and Transform, goes to the owner Shape when there is
    // one that takes it, otherwise into `detached` for the caller. With
    // `straightenEnds` the first in and last out handles of both go onto
    // their points. Null without a flagged knot, for fewer than three knots
    // and for a cut at an end knot. Rebuilds the caches.
    Spline* splitAtFlaggedKnot(int mask, bool straightenEnds, std::unique_ptr<Spline>& detached);
    // Keeps the curve up to t (a knot inserted there, tolerance 0.001) and
    // refills `other` (keeping its attributes and owner) with the curve from
    // t. False, nothing changed, on a Closed or empty spline or when `other`
    // is this spline. Rebuilds both caches.
    bool splitAt(double t, Spline& other);
    // Turns every knot with a flag of `mask` that has a next knot so that its
    // out handle follows the chord to the next knot, and the next knot so that
    // its in handle points back along it; handle lengths stay. Knots whose
    // chord has no direction stay. The cache is not rebuilt.
    // G4: the knot's handles turn about its point by the shortest turn in
    // space (Quat3d::between) taking the out handle onto the chord, the next
    // knot's by the one taking its in handle back along it.
    void alignHandlesToChords(int mask);

    // ---- arc fitting and corner fillets (local coordinates) ----

    // Removes collinear knots (only among Selected knots with `flaggedOnly`)
    // and straightens corners, then replaces each run of knots lying on one
    // circle by an arc of `segmentsPerArc` pieces (addArc). A run is grown
    // while the circle through its first, middle and last knot keeps its
    // radius within `tolerance` (relativeDifference); its knots must carry
    // Selected with `flaggedOnly`, and unless `skipKnotChecks` no knot but the
    // last may be a corner or start a segment turning 5 degrees or less. With
    // `checkShape` the curve between the knots must follow the circle too;
    // radius and sweep stay below the maxima when limited. A Closed spline
    // that is one circle becomes an exact four-knot circle about its box
    // centre. On an open spline no run passes from the last knot to the first.
    // True when the spline was rebuilt, with the owner kept, no junctions and
    // a rebuilt cache. False for segmentsPerArc < 1 (nothing changed), and
    // for fewer than three knots or no run found after the preparation, which
    // then stays done.
    bool fitArcs(int segmentsPerArc, double tolerance, bool flaggedOnly, bool checkShape,
                 bool skipKnotChecks, bool limitRadius, double maxRadius, bool limitSweep,
                 double maxSweep);
    // For every knot with a flag of `mask` (Selected cleared on it whatever
    // the mask) and a successor: replaces the corner where the tangent lines
    // arriving at the knot and leaving its successor meet by a circular
    // fillet tangent to both, of two Bezier pieces with a new Aligned middle
    // knot; the nearer of the two knots to the corner is matched on the other
    // side by a new Aligned knot. New knots carry no flags. A knot whose
    // tangent lines or fillet centre cannot be found is left as it is. The
    // cache is rebuilt.
    void smoothFlaggedCorners(int mask);
    // ---- G4: the later fillets and arc fitting ----
    // smoothFlaggedCorners with handles 4/3 tan(phi/8) R long for a fillet
    // of sweep phi and radius R (each of its two pieces exact for a circle);
    // beside filletFlaggedKnots(r, mask, n).
    void filletFlaggedKnots(int mask);
    // G4 filletKnot(r, i, n): knot i (0 <= i < count) is replaced by the
    // arc of radius r in n pieces (addArc) touching the lines along which the
    // curve arrives at it and leaves it (a segment turning no more than 1
    // degree taken as its chord), inserted without merging; neighbouring
    // handles stay. False, nothing changed, for n < 1, a knot without both
    // neighbours, directions in line (|u2 x u1| < 0.001) or a touching point
    // beyond a neighbour, and for n > kMaxArcPieces. Rebuilds the cache on
    // success.
    // G4 removeCollinearKnots also puts the facing handles of each removed
    // knot's neighbours on their points and flags the one before it 0x200000
    // and the one after it 0x400000 (the ends of the merged run).
    // G4 fitArcs(count, tolerance, selectedOnly, checkKnots, allowCorners,
    // ...): the window stops at merged straight runs, at corners inside it
    // unless `allowCorners`, and when the middle knot changes sides; with
    // `checkKnots` inner knots lie within `tolerance` of the circle and the
    // curve follows it (half lengths in ratio between 0.3 and 3, lengths and
    // mean squared radial error within `tolerance`). A Closed spline that is
    // one arc becomes a four-knot circle about its box centre, keeping its
    // Transform and owner. The scan is bounded.
    // G4: removeShortSegments(distance), then with `joinEnds` the last knot
    // of an open spline lying within `distance` of the first is moved with
    // its handles onto the first knot's point (the cache rebuilt again).
    int removeShortSegments(double distance, bool joinEnds);
    // ---- fillets, handles and offsets (local coordinates) ----

    // Radius of the arc through the curve points at t0, (t0 + t1) / 2 and t1
    // (Arc3d's fit, which meets the bisectors in XY). False, `radius`
    // untouched, when the points give no arc.
    bool radiusBetween(double t0, double t1, double& radius);
    // Replaces the corner at knot a (neighbour rule: wrapped on a Closed
    // spline) by a fillet of radius r in n Aligned pieces: knot a moves to
    // the tangent point on the incoming segment and n copies of it, inserted
    // after it without merging, follow the arc to the tangent point on the
    // outgoing one; the neighbours become Automatic. The handles are r *
    // sweep / (3 n) long. False when n < 1 or n > kMaxArcPieces (nothing
    // changed), for a knot
    // without both neighbours, a straight-through or turning-back corner
    // (|d2 x d1| < 0.001) or tangent points not strictly inside both
    // segments; in all but the first case the knot is left a Corner.
    // Rebuilds the cache on success.
    bool filletKnot(double r, int a, int n);
    // filletKnot(r, i, n) of every knot carrying a flag of `mask`, last to
    // first (the knots a fillet inserts are not visited), then `mask` cleared
    // on every knot. True when every such fillet succeeded; false, nothing
    // changed, for n < 1, n > kMaxArcPieces or fillets that would give more
    // than kMaxSplineKnots knots.
    bool filletFlaggedKnots(double r, int mask, int n);
    // Gives every knot usable handles while the cache is valid (nothing
    // otherwise; it is not rebuilt): each knot made Automatic, then a handle
    // lying on its point (|dx|, |dy| and, unless `flat`, |dz| below
    // `tolerance`) moved onto the curve 0.001 of the parameter away. The ends
    // of an open spline always get handles 1 unit beyond the curve, along
    // its end tangents. A Closed spline's first knot keeps an in handle that
    // lies on its point.
    void ensureHandles(bool flat, double tolerance);
    // G4 (the outline's handles): while the cache is valid (nothing
    // otherwise; it is not rebuilt) Corner knots become Automatic and Fitted
    // ones Aligned, their handles kept; a handle exactly on its point (in x
    // and y with `flag2D`) goes onto the curve 0.001 of the Bezier parameter
    // into its segment, as the segments were before the call, and the ends
    // of an open spline point 1 unit beyond the curve along its end
    // tangents. A knot without neighbours stays.
    void ensureHandles(bool flag2D);
    // Makes `target` this spline moved sideways by `distance` (left of the
    // direction of travel for a positive distance, seen from the Z axis of
    // Transform): this spline's knots one for one, with ensureHandles(flat,
    // tolerance) handles, offset segment by segment, each knot's type kept
    // (the last knot of an open spline becomes Automatic). A handle still on
    // its point takes its direction from the curve beside it (wrapping on a
    // Closed spline); a run of coincident knots is offset as one knot, its
    // first knot keeping the in handle, its last the out handle and the
    // handles between them on their point. `target` takes this spline's
    // attributes, keeps its owner and has no junctions; it may be this
    // spline. Returns target's cache valid flag; false, target untouched,
    // when this spline is not longer than 0.001.
    // G4: false, target untouched, while the cache is invalid (it is not
    // rebuilt). `target` is refilled (its owner kept, no junctions) with this
    // spline's attributes and Transform, named Name + "_outl", without
    // Removed, Selected and Fixed; its knots are new, one at the start of
    // each offset segment (ensureHandles(flat) handles; runs of coincident
    // knots offset as one knot of the run's first knot's type), coincident
    // ones merged, each of its source knot's type (a Corner's out handle on
    // its point) with the previous offset segment's end handle as in handle;
    // an open spline's last knot ends the last segment. `tolerance` is not
    // used.
    bool offset(double distance, Spline& target, bool flat, double tolerance);

    // ---- speeds along the curve (knot speeds, first builds) ----

    // A new spline, named "Spline" (thickness -1, black line, gray fill), of
    // one corner knot per knot at (arc length up to the knot, its speed, 0),
    // Closed as this spline, with its own cache. Rebuilds a stale cache here.
    std::unique_ptr<Spline> speedProfile();
    // Gives every knot the speed `curve` where the arc through the curve
    // halfway to its neighbours has a radius below `radiusLimit`, `straight`
    // elsewhere, and 0 where it carries Flag::SpeedStop. An open spline's end
    // knots keep their speeds; a Closed one measures across the closing
    // segment.
    void setCurveSpeeds(double straight, double curve, double radiusLimit);
    // Limits the speed change per metre of travel to `acceleration` (> 0)
    // and `deceleration` (< 0): speeds beyond the limit are lowered, and
    // where a change is gentler than the limit a knot is inserted where the
    // limited ramp reaches the higher speed (a rise) or leaves it (a fall),
    // so the vehicle keeps that speed beyond. Nothing for limits of the wrong
    // sign or not finite. Rebuilds the cache.
    void limitSpeedChanges(double acceleration, double deceleration);

    // ---- XML and KML ----

    // Appends a "Spline" element (attributes, a "Transform" child, then one
    // "Knot" child per knot) to `parent`; nothing for a spline flagged Removed.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // Adds a "Spline" element to this spline: attributes replaced (an empty
    // name reads as "Spline", colours get their alpha after the name), flags
    // ORed in with Selected then cleared, knots appended (Removed ones
    // dropped, one within 1e-6 per coordinate of the last merged into it),
    // then knots closer than 0.001 merged and the cache rebuilt. Missing or
    // unreadable numbers read as 0, unknown colour names as invalid colours.
    void readXml(const QDomElement& element);
    // The spline's KML "Placemark" (name, style by the first set bit of
    // Flag::KmlRunway ... KmlParking, a "Polygon" when Closed and filled,
    // else a "LineString"), knot points as stored (longitude, latitude,
    // altitude); a spline without knots gets no geometry. Not yet attached.
    QDomElement toKmlPlacemark(QDomDocument& document) const;

    // ---- route-graph junctions (see Shape) ----

    // Makes `network` the owner, clears RouteExcluded and RouteMark, and
    // attaches both ends to junctions of `network` (Shape::junctionAt), listing
    // the other splines whose ends meet them (|dx|, |dy| and, unless `flat`,
    // |dz| below `tolerance`). A Closed spline only gets RouteExcluded; an
    // empty one nothing more. Nothing unless `network` owns this spline.
    void connectJunctions(Shape& network, double tolerance, bool flat);
    // The junction a route walk continues from: the end junction nearer to p
    // (the last one on a tie), or the other one when that is already walked
    // (RouteExcluded) or lists fewer than two splines; it is marked walked.
    // Null when a junction is missing.
    Shape* nearerJunction(const Point3d& p);
    // Appends the first spline listed by `from` that runs between `from` and
    // `to`, reversed when it runs from `to`; the shared junction knot is not
    // doubled. False when none joins them. Rebuilds the cache.
    bool appendRouteEdge(const Shape& from, const Shape& to);
    // Appends `edge`, or a reversed copy when `reversed`, from its knot 1 when
    // this spline has knots. Rebuilds the cache.
    void appendRouteSpline(const Spline& edge, bool reversed);

    // ---- crossings and booleans (local coordinates) ----
    // Every other spline is compared in this spline's frame: its knots are
    // multiplied by other.Transform * inverse(Transform) and back again before
    // the call returns (an exact round trip when the transforms are equal).

    // The crossings of this spline with `other` (this spline itself: no segment
    // paired with itself or the next one), found per segment pair within
    // `tolerance` and reported once per tolerance square in x and y; points in
    // local coordinates, t1 and t2 spline parameters (t2 measured in this
    // frame), knot indices -1. With `insert` each spline not flagged Fixed gets
    // a knot at every crossing (or the knot within `tolerance` is taken),
    // moved with its handles onto the crossing point and named by knot1 /
    // knot2 with t1 / t2 its parameter. Sorted by t1. Empty when either
    // Transform is singular.
    // G4 crosses the segment pairs' flattenings at `angle` radians per piece
    // (BezierSegment::intersectPolylines), keeps one record per `tolerance`
    // disc in x and y, rebuilds the other's cache and sorts by t1 also
    // without `insert`; the first builds take `angle` and ignore it.
    IntersectionList intersect(Spline& other, bool insert, double tolerance,
                               double angle = kPolylineAngle);
    // Replaces this outline by the union (`unite`) or the intersection of the
    // areas of two Closed splines of more than two knots. Both splines keep
    // the knots inserted at the crossings, also on failure. Without crossings
    // a nested outline decides: the result is this spline or a copy of `other`
    // (assign), and true. False, this spline otherwise unchanged, for `other`
    // this spline, open or short splines, a singular Transform, an odd crossing
    // count, disjoint outlines and crossings without a knot on both splines.
    // G4 flattens both outlines by toPLine, starts on this outline's piece
    // after the first or the second crossing (by t1) that leaves the other
    // (union) or enters it (intersection), a tolerance past the crossing, and
    // alternates this outline's pieces forward with the other's pieces, all
    // walked one way; it keeps this spline's Name and Transform and closes
    // by close().
    bool combine(Spline& other, bool unite, double tolerance);
    // combine(other, false, tolerance) and combine(other, true, tolerance).
    bool intersectWith(Spline& other, double tolerance);
    bool uniteWith(Spline& other, double tolerance);
    // Replaces this outline's stretch between the first and the last crossing
    // (by t1) by `other`'s stretch between them: this spline's curve from the
    // last crossing through its start to the first, then `other` onwards in
    // the direction that runs inside this outline. Refused as combine, and for
    // fewer than two crossings.
    // G4 flattens by toPLine, keeps this spline's Name and Transform and
    // closes by close().
    bool merge(Spline& other, double tolerance);

    // ---- containment and painting (local coordinates) ----

    // Whether p lies inside the 5-degree flattening in the XY plane
    // (PLine::contains); false for an open spline.
    bool contains(const Point3d& p) const;
    // Rebuilds and returns the cached outline: a cubic per segment in x and y,
    // the closing one on a Closed spline, closeSubpath() when also filled.
    // Empty without knots, for an open spline of one knot and when flagged
    // Removed or NotPainted.
    QPainterPath& painterPath();
    // Adds the cached outline, as last built, to `target`.
    void addPathTo(QPainterPath& target) const;
    // Paints the spline through the painter's transform after Transform: fill
    // (Closed and filled), stroke, knot markers of radius `knotSize` (none for
    // 0) with the first highlighted, and the name label; the painter's
    // transform is restored. A negative thickness or knotSize is in device
    // units. Nothing for Removed or NotPainted; otherwise flag Drawn is set.
    // G4: fill and stroke in one pass with round caps and joins; a selected
    // spline is stroked at one device unit when it has no width, its fill
    // blended 0.2 towards red; below view scale 1 the colours keep that share
    // of their alpha; Dashed with dush and dush_aspect above 0.001 gives the
    // pen the pattern (dush, dush * dush_aspect) in pen widths.
    void draw(QPainter& painter, double knotSize);
    // Sets the line colour, thickness and fill colour, and turns filling on.
    void setStyle(const QColor& line, double width, const QColor& fill);

  private:
    // Painting: the generation's fill and stroke of the outline; `view` is
    // the painter's transform before this spline's Transform.
    void paintOutline(QPainter& painter, const QTransform& view);

    struct Projection;
    // projectPoint's search, also telling whether a knot was hit.
    bool projectNearest(const Point3d& p, bool flat, Projection& result);
    // The segment segmentAtParameter takes; false without a segment.
    bool segmentIndices(double t, int& from, int& to) const;
    int segmentCount() const;
    void ensureLengths();
    // The cached length of the segment from knot i (0 for the last knot of
    // an open spline), measured again.
    void measureSegment(int i) const;
    // The cache's start lengths, total, validity and knot parameters from
    // the knots' segment lengths, the start lengths up to knot `from` (whose
    // segments before it are unchanged) kept; returns the total.
    double sumLengths(int from = 0) const;
    // insertKnotAt without the rebuild of the cache, which it reads.
    int splitSegmentAt(double t, double tolerance);
    // The generation's cut of the segment from `from` to `to` at Bezier
    // parameter u (clamped) by a knot at curve parameter t, `total` the
    // spline's length: -1 or 1, nothing changed, when u lies within the
    // tolerance of the start or the end; else 0, the new knot in `cut` and
    // the facing handles of `from` and `to` shortened to its halves.
    static int cutSegment(Knot& from, Knot& to, double t, double u, double tolerance, double total,
                          std::unique_ptr<Knot>& cut);
    friend class KnotWalk;
    // append() without the rebuild of the cache.
    void appendKnots(const Spline& other, int start);
    // appendKnots taking over the knots of `other` after `start` rather than
    // copying them, for pieces made only to be joined.
    void appendKnots(Spline&& other, int start);
    // appendKnots, the knots after `start` moved out of `taken` (other's
    // own) when given.
    void appendKnotsFrom(const Spline& other, int start, std::vector<std::unique_ptr<Knot>>* taken);
    // t as the parameter mapping takes it: G1-G3 unchanged, G4 a finite t
    // on a Closed spline by whole turns into [0, 1).
    double parameterByTurns(double t) const;
    void limitHandles(int mask, bool in);
    // reset() for the builders that refill a spline in place: the spline
    // stays where it is held, so its owner is kept.
    void refill();
    // Takes back the knots and attributes of `source`, a copy this spline was
    // emptied from (the owner stays); `source` is left without knots.
    void restoreFrom(Spline& source);
    // Takes back only the knots, with their length cache, that this spline
    // gave `source` (restoreFrom): a refusal leaves the rest as it was.
    void takeKnotsBack(Spline& source);
    // The later booleans: refill() with the attributes and Transform of
    // `source`, the copy they walk, and flag Removed cleared.
    void refillFrom(const Spline& source);
    // The merge's rebuild of this emptied spline from `source`, its working
    // copy: source's stretch from the last crossing forward to the first,
    // then other's from the first to the last, forward when `inside`. False,
    // the spline given back, when fewer than three knots result; the caller
    // closes it otherwise.
    bool joinMergeStretches(Spline& source, const Spline& other, const IntersectionList& crossings,
                            bool inside);
    // The booleans' step after the crossing search, both splines holding
    // knots at the crossings in one frame (`visit`), `source` holding this
    // spline's knots and attributes (restoreFrom): `chain` becomes the
    // result's pieces as chainOutlinePieces finds them, judged within
    // `band`. False when combine fails here, this spline taking back its
    // knots from `source`: crossings without a knot on both splines or an
    // odd count without shared stretches (the crossing knots stay), and no
    // closed outline with area, for which both splines' knots are first put
    // back as `before` and `otherBefore` found them before the search.
    bool chainBooleanPieces(Spline& source, Spline& other, const IntersectionList& crossings,
                            bool unite, double band, FrameVisit& visit, const KnotPlaces& before,
                            const KnotPlaces& otherBefore, std::vector<OutlinePiece>& chain);

    std::vector<std::unique_ptr<Knot>> m_knots;
    mutable bool m_lengthValid = false;
    mutable double m_length = 0.0;
    Shape* m_owner = nullptr;
};

// G4: sets p.z from the frame's height near its X axis, the line from O =
// frame.Row3 through O + frame.Row0. p is classified against it
// (classifyPointSegment, 3-D, tolerance 1e-10) and r is the x-y distance to
// its foot. p must lie left of the line with `keepLeft`, right of it with
// `keepRight`, or on it, and within `inner` or `outer`: then p.z = O.z within
// `inner`, blending linearly to p's own z at `outer`. False, p unchanged,
// otherwise, for a non-finite p, inner or outer, and for a zero Row0 (no
// line) unless p lies on O.
bool heightFromFrame(Point3d& p, double inner, double outer, const Matrix3d& frame, bool keepLeft,
                     bool keepRight);

// The handle length of a Bezier piece standing for an arc, per unit of radius
// and radian of sweep (slightly below the usual 4/3 tan(sweep/4) / sweep).
constexpr double kArcHandleFactor = 0.3512779950446423;

// Clamps t into [0, 1] in place.
void clampParameter(double& t);

// Orders two knots by the x (y, z) of their points.
bool knotLessX(const Knot& a, const Knot& b);
bool knotLessY(const Knot& a, const Knot& b);
bool knotLessZ(const Knot& a, const Knot& b);
