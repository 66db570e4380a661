// Shape: a named group of splines placed as a whole by one transform; also
// the holder of a route graph over its splines and the node type of that graph
// (a junction), which lists the splines whose ends meet at its position.
#pragma once

#include <QList>
#include <QPainterPath>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"
#include "geometry/shape/route_edge.h"

class EpsSubpaths;
class QDomDocument;
class QDomElement;
class QDomNode;
class QPainter;
class Spline;

// A Shape either owns its splines (the usual case: it deletes them and is
// named as their owner) or only lists splines held elsewhere (junctions and
// route walks), never deleting them nor changing their owner. Owning Shapes
// keep only splines of more than one knot, except those the shapefile reader
// gives them.
class Shape : public CustomFlag {
  public:
    enum class Holding { Owns, Borrows };

    // World position of a knot point p of spline s: p * s.Transform * Transform.
    Matrix3d Transform;
    // The point a junction stands for; without meaning for other Shapes.
    Point3d position;
    double z_view = 0.0;
    QString Name = QStringLiteral("Shape");

    // Empty, flags 0, identity Transform, name "Shape".
    explicit Shape(Holding holding = Holding::Owns);
    // An owning Shape filled by loadFile(path); a file that cannot be read
    // leaves it empty (call loadFile to learn why).
    explicit Shape(const QString& path);
    // An owning Shape that reads the element with readXml (a node that is no
    // element leaves it empty).
    explicit Shape(const QDomNode& node);
    // An owning Shape of copies of the other's splines that keep more than
    // one knot, with its Transform, z_view and Name; flags 0, position and
    // route graph not copied. Copies carry no junctions.
    Shape(const Shape& other);
    // Splines know their Shape by address, so a Shape is not moved or assigned.
    Shape& operator=(const Shape&) = delete;
    ~Shape();

    bool ownsSplines() const { return m_holding == Holding::Owns; }

    // ---- the spline list ----

    int count() const { return m_splines.size(); }
    bool isEmpty() const { return m_splines.isEmpty(); }
    // Spline i, or null when i is not an index of the list.
    Spline* spline(int i) const;
    const QList<Spline*>& splines() const { return m_splines; }
    QList<Spline*>::const_iterator begin() const { return m_splines.begin(); }
    QList<Spline*>::const_iterator end() const { return m_splines.end(); }
    // Index of `spline` in the list; -1 when it is not listed.
    int indexOf(const Spline* spline) const;

    // Owning Shapes: takes the spline when it has more than one knot (its
    // owner becomes this Shape, its junctions null) and returns true; otherwise, and always for a
    // borrowing Shape, `spline` stays with the caller and the result is false.
    bool addSpline(std::unique_ptr<Spline>& spline);
    // As above; a spline that is not taken is destroyed.
    bool addSpline(std::unique_ptr<Spline>&& spline) { return addSpline(spline); }
    // Borrowing Shapes: lists the spline when it has more than one knot;
    // neither its owner nor its junctions change. False for an owning Shape.
    bool listSpline(Spline* spline);
    // ---- splines of any knot count (G4) ----
    // G4: addSpline takes any non-null spline into an owning Shape. The
    // readers, copies and splits that drop splines of one knot or none say so
    // by keepSpline, which is the first builds' addSpline in every generation.
    bool keepSpline(std::unique_ptr<Spline>& spline);
    bool keepSpline(std::unique_ptr<Spline>&& spline) { return keepSpline(spline); }
    // G4: appends a copy of `spline` (the copying constructor) whatever its
    // knot count, with this Shape as its owner; nothing for null or a
    // borrowing Shape.
    void addSplineCopy(const Spline* spline);
    // Moves the other Shape's splines of more than one knot to the end of
    // this list (owner set, no junctions), then destroys it with what is left
    // and its route graph. Both must own their splines; otherwise nothing
    // moves. Nothing for null.
    void absorb(std::unique_ptr<Shape> other);
    // absorb of a copy of `other` re-expressed in this Transform, so that its
    // splines keep their world positions.
    void mergeCopy(const Shape& other);
    // Owning Shapes: removes spline i and hands it over with this Transform
    // folded into its own (world position kept), no owner and no junctions.
    // Removing a spline drops the route graph. Null for an index out of range
    // or a borrowing Shape.
    std::unique_ptr<Spline> takeSpline(int i);
    // takeSpline and destroy; false when nothing was taken.
    bool deleteSplineAt(int i);
    bool deleteSpline(const Spline* spline);
    // The first spline named exactly `name`, or null.
    Spline* splineByName(const QString& name) const;
    // Orders the list by Name (QString's operator<, by UTF-16 code units).
    void sortByName();
    // Drops the route graph, then empties the list, destroying the splines of
    // an owning Shape. Transform, name and flags stay.
    void clear();

    // ---- files ----
    //
    // Readers add to the Shape: flags are ORed in and splines appended (only
    // those of more than one knot, owned by this Shape; the shapefile reader
    // also keeps one-knot splines). A reader that reports false leaves the
    // Shape unchanged unless its comment says otherwise.

    // Reads the file by its suffix, the text after the last dot of the file
    // name compared case-sensitively: "xml" by loadXml, any other (or none)
    // by loadShapefile.
    bool loadFile(const QString& path);
    // Appends an element `tag` ("Name", "flags", "z_view", a "Transform"
    // child, then a "Spline" child per spline with knots) to `parent`;
    // nothing when the Shape is flagged Removed or holds no splines.
    void writeXml(QDomDocument& document, QDomNode& parent, const QString& tag) const;
    // Adds a Shape element: an empty name reads as "Shape", missing or
    // unreadable numbers as 0; "Spline" and "Transform" children are read in
    // document order, others ignored.
    void readXml(const QDomElement& element);
    // Writes the shape file: document type "ORLA", document element "Shape",
    // UTF-8. False, an existing file kept whole, when it cannot be written or
    // a number it would hold is not finite (hasFiniteXmlNumbers).
    bool saveXml(const QString& path) const;
    // Reads the first "Shape" element, at any depth, of the XML file at
    // `path`. False when the file cannot be read, is not well-formed, nests
    // elements deeper than kMaxXmlNesting (xml_file.h) or holds no "Shape"
    // element.
    bool loadXml(const QString& path);
    // Writes a KML 2.2 document in UTF-8: the Shape's name, the six styles
    // and one placemark per spline with knots and without flag Removed, knot
    // points as stored (longitude and latitude in degrees, altitude in
    // metres). False, an existing file kept whole, when it cannot be written
    // or a knot point it would hold is not finite.
    bool saveKml(const QString& path) const;
    // readKmlCoordinates of the whole KML file at `path`; false when the file
    // cannot be read, is not well-formed or nests elements deeper than
    // kMaxXmlNesting (xml_file.h).
    bool loadKml(const QString& path);
    // Appends one plain spline of corner knots per "coordinates" element at
    // any depth below `node`, in document order, from the tuples of three
    // numbers "lon,lat,alt" in its text: a number is an optional sign ("-"
    // or "+"), digits with an optional fraction (or a fraction alone) and an
    // optional exponent, so "30,60,1e-5" reads as (30, 60, 0.00001);
    // anything between tuples, two-number tuples included, is skipped.
    // A tuple with a number that is not finite ("1e400") is skipped like any
    // other text that is no tuple. Four or more tuples whose last
    // repeats the first make a Closed spline without the repeated point.
    void readKmlCoordinates(const QDomNode& node);
    // Writes two shapefile sets beside `path`, named after its base name B
    // (the file name up to its first dot): B_p (.shp, .shx, .dbf) of PolygonZ
    // records, one ring each, for the Closed and filled splines, and B_l of
    // ArcZ records for the others; knot points as stored (no Transform), a
    // Closed spline's first point repeated at its end, no measures. Splines
    // flagged Removed or with fewer than two knots are not written. Each table
    // gets the numeric field "Z" (width 7, 3 decimals, value 0.0) with its
    // first record. False when a file cannot be created or written, and,
    // with no file made, when a knot point it would hold is not finite.
    bool saveShapefiles(const QString& path) const;
    // Appends one plain spline of corner knots per record of the shapefile at
    // `path` (opened read-only, with its .dbf when there is one), all parts
    // joined, z from the record (0 for two-dimensional types). Polygon
    // records (Polygon, PolygonZ, PolygonM) lose their last vertex, unseen,
    // and become Closed. Knotless splines are dropped, one-knot splines kept.
    // False, the Shape unchanged, when the file cannot be opened, has no
    // records, a record cannot be read or holds a coordinate that is not
    // finite, or the .dbf has another record count.
    bool loadShapefile(const QString& path);
    // Appends the subpaths of the Illustrator EPS file at `path` (drawing
    // operators after "%%EndSetup", coordinates as written, z = 0) as plain
    // splines by finishEpsSpline. True at the end of the file; false when the
    // file cannot be opened, a line is longer than 255 bytes or an operator's
    // numbers do not read; the splines finished by then, and the one being
    // read, stay in the Shape. A last line without a line end is not read.
    bool loadEps(const QString& path);
    // Closes, types and keeps a spline read from an EPS path: fewer than two
    // knots is discarded; a last knot equal to the first (Knot::equals) is
    // folded into it (its in handle kept) and the spline closed, or discarded
    // when fewer than two knots remain. Knot types follow the handles (both
    // on the point: corner; one: automatic; opposite and in line within
    // 0.001: aligned; otherwise automatic), the handles themselves kept. The
    // spline is discarded when one of this Shape's splines has the same knot
    // count and length and every knot point within 0.001; else appended.
    void finishEpsSpline(std::unique_ptr<Spline> spline);
    // finishEpsSpline comparing with `kept`, an index of this Shape's
    // splines (made once per file by loadEps), to which a kept spline is
    // added.
    void finishEpsSpline(std::unique_ptr<Spline> spline, EpsSubpaths& kept);

    // ---- G4 only: SVG files ----
    // Appends the drawing of the SVG file at `path`: the children of its
    // first "svg" element, groups ("g") flattened in document order with
    // their own attributes unread, each other element read by
    // Spline::readSvgElement into a spline named "Spline" (open, thickness
    // -1, black line, gray fill) and added as a copy unless it got no knot.
    // The Shape takes the file's base name. False, the Shape unchanged, when
    // the file cannot be read, is not well-formed, nests elements deeper
    // than kMaxXmlNesting (xml_file.h) or has no "svg" element.
    bool loadSvg(const QString& path);
    // The children of `node` read as loadSvg reads those of "svg".
    void readSvgGroup(const QDomNode& node);

    // ---- flags ----

    // Sets (`on`) or clears `mask` on the Shape, every spline and every knot.
    void setFlag(int mask, bool on);
    void clearFlag(int mask) { setFlag(mask, false); }

    // ---- geometry ----

    // Multiplies every knot of every spline by m (local coordinates); no
    // Transform changes.
    void transform(const Matrix3d& m);
    // Makes n the Transform without moving any spline in the world: each
    // spline's Transform s becomes s * old * inverse(n), or with `bake` its
    // knots are multiplied by that and s becomes the identity.
    void setTransform(const Matrix3d& n, bool bake);
    // Frames every visible spline (no flag Removed) in its own minimal box,
    // then makes the Transform the upright (Z = (0, 0, 1)) minimal box of all
    // visible splines' points, world positions of every spline kept.
    void alignToMinBox();
    // Sum of the splines' lengths, each spline's cache rebuilt (local units).
    double length();
    // Widens [min, max] by every knot point through its spline's Transform
    // (not this Shape's).
    void extendBox(Point3d& min, Point3d& max) const;
    // Mean of the splines' box centres through their Transforms; NaN
    // coordinates without splines.
    Point3d center() const;

    // ---- network editing (knot points as stored; each drops the route graph) ----

    // Owning Shapes: cuts every spline at each of its Selected knots
    // (Spline::splitAtFlaggedKnot, repeated on the piece cut off; a Closed
    // spline is opened at its first such knot and then cut further). The
    // pieces are appended to this Shape in the order they are cut off; every
    // cut knot loses flag Selected. Nothing for a borrowing Shape.
    void splitAtFlaggedKnots();
    // Gives every pair of crossing splines a knot at each crossing (found by
    // Spline::intersect within 0.001), both knots moved exactly onto it. A
    // knot of the crossing's segment within 1e-6 of the point is reused, and
    // so is the segment end insertKnotAt(t, tolerance) takes (tolerance a
    // length). Splines flagged NotPainted are left out; Fixed ones get no
    // knots, their partners do. Caches rebuilt.
    void insertIntersectionKnots(float tolerance);
    // Owning Shapes: removes the piece of `s` around curve parameter x between
    // the crossings (with every spline not flagged NotPainted, itself
    // included) on either side of it, or from the nearer end to the crossing
    // when x lies beyond the first or last one. Knots are inserted at the
    // crossings, in the crossing splines too. A Closed spline is first opened
    // at x and trimmed at both of its new ends. Returns the piece beyond the
    // removed part when the cut lay between two crossings (appended to this
    // Shape, rebuilt cache, no junctions), else null; nothing crossing leaves
    // `s` as it is. Null, nothing changed, for a spline that is not this
    // Shape's or x NaN.
    Spline* trimSpline(Spline* s, double x);
    // Extends the open spline `s` from its last end (x > 0.5) or its first
    // along its end tangent to the nearest crossing, in the XY plane, with
    // another spline of this Shape (its 0.01-degree flattening), and adds a
    // corner knot there (cache rebuilt). Crossings behind the end or on it
    // do not count. False, nothing changed, for a Closed spline, one that is
    // not this Shape's, a singular Transform or no crossing ahead.
    bool extendToIntersection(Spline* s, double x);
    // ---- later network edits (G4) ----
    // G4 replaces insertIntersectionKnots(float) by this form: every pair of
    // splines not flagged Removed, NotPainted or Fixed gets its crossing
    // knots from Spline::intersect(other, true, tolerance, angle), which puts
    // both knots onto the crossing point. Caches rebuilt.
    // G4's extendToIntersection probes no spline flagged Removed or
    // NotPainted, and a hit within 1e-10 of the end is the end itself.
    void insertIntersectionKnots(double tolerance, double angle);
    // G4: trims the open spline `s` at its crossings (Spline::intersect
    // within 0.001, 5 degrees) with every spline not flagged NotPainted,
    // itself included at both parameters of a crossing, one per place: for
    // t before the first crossing the knots before a knot inserted there go,
    // otherwise those after a knot at the last crossing (insertKnotAt, 0.001;
    // cache rebuilt). False, nothing changed, without a crossing, when the
    // crossing is the far end knot, for a Closed s, one this Shape does not
    // hold, or t not finite.
    bool trimAtIntersections(Spline* s, double t);
    // G4, owning Shapes: cuts `s` at a knot at t (insertKnotAt, 0.001; an
    // existing knot serves too) and trims the new ends back to their nearest
    // crossings as trimAtIntersections does, the cut ends touching each other
    // (within 0.001 of the cut point) not counting as a crossing. Open: the
    // piece after the cut (appended to this Shape, outer end handles on their
    // points) loses the part up to its first crossing, or is deleted when it
    // has none; `s` loses the part after its last one, or is flagged Removed.
    // Returns the piece kept, else null. A Closed `s` is opened at the cut and
    // trimmed at both ends; an open one cut at an end knot at that end only.
    // Null, nothing changed, for an `s` this Shape does not own, t not finite
    // or no segment.
    Spline* cutAndTrim(Spline* s, double t);
    // ---- painting and derived Shapes ----

    // Paints every spline (Spline::draw, no knot markers) through the
    // painter's transform after this Transform, then the name label (size
    // 12, shown with Flag::NameShown); the painter's transform is restored.
    // Nothing for Removed or NotPainted; otherwise flag Drawn is set.
    void draw(QPainter& painter);
    // Every spline's painter path (Spline::painterPath, rebuilding its cache)
    // mapped through the spline's Transform in the XY plane. This Shape's own
    // Transform is not applied. Empty without splines and for Removed or
    // NotPainted.
    QPainterPath painterPath() const;
    // A new Shape with this Name, Transform and flags holding
    // Spline::polylineCopy of every spline whose cache is valid (a spline
    // whose length was never rebuilt is left out); the copy then takes the
    // identity Transform without baking, so each spline carries this
    // Transform and nothing moves in the world.
    std::unique_ptr<Shape> polylineCopy() const;
    // A new Shape named Name + "segm" with this Transform and flags holding
    // the one-segment pieces of every spline (Spline::splitSegments).
    std::unique_ptr<Shape> segmentCopy() const;
    // A new Shape with this Transform and flags holding, for every spline of
    // more than one knot, its offsets by +width/2 and -width/2
    // (Spline::offset into plain splines, the second tried only when the
    // first succeeded). Null when no offset succeeded.
    std::unique_ptr<Shape> outlineCopy(double width, bool flat, double tolerance) const;
    // Deletes every spline whose knot points all lie within 0.001 of an
    // earlier spline's, knot for knot in this Shape's coordinates (point *
    // spline Transform); the first of each group stays. Nothing for a
    // borrowing Shape.
    void removeDuplicateSplines();
    // Spline::insertKnotsEvery(step, skipShort) of every spline, each cache
    // rebuilt first.
    void insertKnotsEvery(double step, bool skipShort);

    // ---- route graph (graph Shapes own their splines) ----
    //
    // Junctions are borrowing Shapes owned by the graph. Every spline of the
    // Shape points to the junctions at its two ends (Spline::firstJunction,
    // lastJunction); the graph is dropped, and those pointers cleared, when it
    // is rebuilt, when the Shape is cleared or destroyed and when a spline is
    // taken out. Searches use the graph of the last build.

    // Rebuilds the graph: junctions where spline ends meet (|dx|, |dy| and,
    // unless `flat`, |dz| below `tolerance`, knot points as stored) and one
    // edge per open spline with a junction at each end. Closed splines get
    // flag RouteExcluded and no edge. Nothing for a borrowing Shape.
    void buildRouteGraph(bool flat, double tolerance);
    // The junction step of buildRouteGraph: the old graph dropped, then
    // Spline::connectJunctions of every spline in list order.
    void connectJunctions(double tolerance, bool flat);
    // The junction that lists `spline` at a position near p, or a new one at
    // p listing it (appended to the graph).
    Shape* junctionAt(Spline* spline, const Point3d& p, bool flat, double tolerance);
    // Destroys the junctions (never the splines they list), empties the edge
    // list and clears the junction pointers of this Shape's splines.
    void deleteRouteNodes();
    int nodeCount() const { return static_cast<int>(m_nodes.size()); }
    // Junction i, or null when i is not a node index.
    Shape* node(int i) const;
    // Node index of `junction`, or -1.
    int nodeIndex(const Shape* junction) const;
    const QVector<RouteEdge>& edges() const { return m_edges; }
    // The position of junction i, or this Shape's own position when i is not
    // a node index.
    Point3d nodePosition(int i) const;

    // A new plain spline (see newPlainSpline) along the shortest route from
    // node `start` to node `target`, by length or by travel time, built from
    // the edges the search took; flag RoutePassed when this Shape has it.
    // Null when there is no route: an index out of range, start = target, the
    // target unreached, or a graph too large for the search (RouteSearch).
    std::unique_ptr<Spline> shortestPath(int start, int target, bool byTime) const;
    // The route between the junctions nearest to p and to q: each point's
    // nearest spline and its end on the side of the projection (first end
    // below parameter 0.5). Null when a spline or a junction is missing.
    std::unique_ptr<Spline> shortestPathBetween(const Point3d& p, const Point3d& q, bool byTime,
                                                bool flat);
    // The nearest spline without flag RouteExcluded (distances in x and y
    // with `flat`; the earlier on a tie), with the curve parameter of the
    // nearest point in `t`; null, t unchanged, when there is none within 1e7.
    Spline* nearestSpline(const Point3d& p, bool flat, double& t) const;
    // On a junction: of its splines without RouteExcluded, the one with an
    // end nearest to p (3-D); it is marked RouteExcluded and reversed when its
    // last end was the nearer, so that it starts at that end. Null when none.
    Spline* takeNearestEnd(const Point3d& p);
    // On a borrowing route Shape whose last spline is where the walk stands:
    // greedily appends splines, depth first from the junction nearer to p,
    // until the last spline is `target`; dead ends are taken back. Junctions
    // and splines passed keep flag RouteExcluded (callers clear it). False for
    // an empty or owning Shape and when the target is not reached.
    bool walkRoute(const Point3d& p, const Spline* target);

    // ---- the later builds' Shape operations (G4 unless said) ----
    //
    // draw(QPainter&) and painterPath() are the forms of G1-G3; G4 has the
    // overloads below. G4's loadEps reads as above but keeps subpaths by
    // finishImportedSpline.

    // Every generation: interpolation steps handed to host spline shapes, 6
    // for a new Shape; copied by the copy constructor, polylineCopy,
    // segmentCopy and outlineCopy.
    int steps = 6;
    // The box of every knot point through its spline's Transform and, unless
    // `local`, this Transform (the box of the rotated geometry, not of two
    // turned corners); (0, 0, 0) twice when no spline has knots.
    void boundingBox(Point3d& min, Point3d& max, bool local) const;
    // Owning Shapes: repeatedly appends (Spline::append from knot 0) to each
    // open spline sharing a bit with `mask` every later open spline whose end
    // meets one of its ends within `tolerance` (Spline::matchEnds, reversing
    // as needed; knot points as stored), flagging the appended one Removed.
    // Then every Removed spline is deleted and the others drop knots closer
    // than `tolerance` (Spline::removeShortSegments). Closed splines, having
    // no free end, are never joined. Nothing for a borrowing Shape.
    void joinSplines(double tolerance, int mask);
    // As draw(painter), but the painter's transform is left as it is (this
    // Transform not applied) when `untransformed`.
    void draw(QPainter& painter, bool untransformed);
    // painterPath(), then mapped through this Transform unless `untransformed`.
    QPainterPath painterPath(bool untransformed) const;
    // finishEpsSpline with the later tests: handles closer than 1e-10 to
    // their point lie on it, and a subpath folded onto its first knot is
    // closed by Spline::close.
    void finishImportedSpline(std::unique_ptr<Spline> spline);
    void finishImportedSpline(std::unique_ptr<Spline> spline, EpsSubpaths& kept);
    // ---- G4: frame reset, cuts at Selected knots and stroke outlines ----
    // A new Transform F without moving anything in the world: identity axes at
    // center() through this Transform, or with `fitPlane` the minBoundingBox
    // of the world points (each spline not flagged Removed flattened at 0.01
    // degree through its Transform and this one; identity axes at the centre
    // for fewer than three points); with `keepZ` F's axes are then turned in
    // world axes by alignZAxis((0, 0, 1)), its origin kept. With `perSpline`
    // every spline not flagged Removed first gets Spline::resetFrame(fitPlane,
    // keepZ). Every spline's Transform s becomes s * old * inverse(F). Returns
    // the spline count; 0, nothing changed, without splines or when F is not
    // finite or cannot be inverted.
    int resetFrame(bool perSpline, bool fitPlane, bool keepZ);
    // Owning Shapes: cuts every spline at each of its Selected knots by the
    // later Spline::splitAtFlaggedKnot (mask Selected, ends not straightened),
    // cutting on each piece it appends to this Shape until none comes back; a
    // Closed spline is opened at its first such knot. Drops the route graph.
    // Nothing for a borrowing Shape.
    void splitAtSelectedKnots();
    // A new Shape with this Transform, flags and steps holding, for every
    // spline of more than one knot, with h half its thickness: an unchanged
    // copy when threshold > h; else its offsets at +h and -h (Spline::offset
    // with `flat`, each kept when it succeeds, thickness -1), taken from every
    // dash (dashIntervals of its 5-degree flattening; pieces of corner knots
    // flagged Selected, not Dashed) when it is Dashed and has dashes. Null
    // when nothing results.
    std::unique_ptr<Shape> strokeOutlines(bool flat, double threshold) const;
    // ---- G4: cusp splitting for the host's shapes ----
    // A new owning Shape with this Transform and steps holding every spline
    // cut at its cusps (splitSplineAtCusps with `angle`), the pieces in list
    // order, each keeping its spline's Transform, so nothing moves in the
    // world. With angle 0 no spline is cut.
    std::unique_ptr<Shape> splitAtCusps(double angle) const;

  private:
    // Owning Shapes take a non-null spline of at least `minKnots` knots (owner
    // set, junctions cleared); false, the spline left with the caller, else.
    bool adoptSpline(std::unique_ptr<Spline>& spline, int minKnots);

    Holding m_holding;
    QList<Spline*> m_splines;
    std::vector<std::unique_ptr<Shape>> m_nodes;
    QVector<RouteEdge> m_edges;
};

// The new spline that readers and network operations start from: named
// "Spline", thickness -1 (screen units), black line, gray fill, open, not
// filled, identity Transform.
std::unique_ptr<Spline> newPlainSpline();

// Two splines count as equal when Spline::matches holds within 0.001.
bool splinesMatch(Spline& a, Spline& b);

// True when the splines have as many knots and each knot point of one lies
// within `tolerance` (3-D distance) of the other's at the same index, both
// taken through their splines' Transforms.
bool sameKnotPoints(const Spline& a, const Spline& b, double tolerance);
