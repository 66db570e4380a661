// Airport: the airport document. It holds the geodetic origin of its local
// coordinates (azimuthal equidistant metres about the origin on the fixed
// ellipsoid: x east, y north, z the altitude itself), the reference point,
// the descriptive texts and the items it owns.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "airport/airfield.h"
#include "airport/label.h"
#include "airport/light.h"
#include "airport/light_group.h"
#include "airport/light_type.h"
#include "airport/parking.h"
#include "airport/port_point.h"
#include "airport/runway.h"
#include "airport/track.h"
#include "geodesy/coordinates/geo_position.h"
#include "geodesy/rasters/geo_image.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"
#include "geometry/shape/shape.h"

class QPainter;
class Spline;

class Airport {
  public:
    int flags = 0;       // always 0
    bool valid = false;  // the document has a usable origin
    // Origin of the local coordinates; a new document's is not valid, has no
    // altitude and is locked at (0, 0, 0).
    GeoPosition origin;
    GeoPosition kta;   // the airport reference point ("KTA")
    Point3d ktaLocal;  // its local position, kept by clear()
    QString name = QStringLiteral("newAirport");
    QString aip;
    QString country;
    QString category;  // "А" .. "Е" (see categoryIndex)
    QString filePath;  // path of the document's main file

    // Owned items, each list in its order.
    std::vector<std::unique_ptr<Shape>> objects;  // object outlines
    std::vector<std::unique_ptr<GeoImage>> images;
    std::unique_ptr<Shape> airplaneRoute;  // aircraft route network, or none
    std::unique_ptr<Shape> carRoute;       // vehicle route network, or none
    std::vector<std::unique_ptr<Runway>> runways;
    std::vector<std::unique_ptr<Airfield>> airfields;
    // The document's own lights, in its local coordinates; runways keep
    // theirs.
    std::vector<std::unique_ptr<Light>> lights;
    std::vector<std::unique_ptr<Parking>> parkings;
    std::vector<std::unique_ptr<Track>> tracks;
    std::vector<std::unique_ptr<PortPoint>> portPoints;
    std::vector<std::unique_ptr<Label>> labels;
    // Root of the tree of `lights` by on/off group, then type; it lists them,
    // it does not own them.
    LightGroup lightTree;
    // One type per name, in QString order; every light of the document and
    // of its runways refers to the entry of its type name.
    std::map<QString, std::unique_ptr<LightType>> lightTypes;

    // An empty, not valid document named "newAirport".
    Airport() = default;
    // A deep copy with flags 0: the texts, origin and reference point, a copy
    // of every item but those flagged Removed (so a copy never writes or
    // exports them again), copies of both routes and of every light type.
    // The copy's lights and its runways' lights and light trees refer to the
    // copy's own types, found by name; a name without a type gets a default
    // one. Images share their clip outline with the source's.
    Airport(const Airport& other);
    // Not assignable: the copy re-binds lights to types, which an assignment
    // member by member would not.
    Airport& operator=(const Airport&) = delete;
    // clear(), then releases what is left.
    ~Airport();

    // Empties the texts (the name too), makes the reference point valid with
    // altitude and locked at (0, 0, 0), deletes every item and the routes and
    // makes the document not valid. The origin and ktaLocal are kept, so the
    // document can be filled again in the same local coordinates.
    void clear();
    // Each deletes every item of one list, front to back, the slot emptied
    // before its item goes, then empties the list.
    void clearRunways();
    void clearAirfields();
    void clearParkings();
    void clearTracks();
    void clearPortPoints();
    void clearLabels();
    void clearObjects();
    void clearImages();
    // Empties the document's and every runway's light tree, deletes the
    // document's lights and every light type. The runways keep their lights,
    // with no type (they paint black) until loadLightTypes binds them again.
    void clearLights();

    // ---- lights ----

    // Files the light in the document's light tree by its on/off group and
    // type; the caller keeps it in `lights`.
    void addLightToTree(Light& light);
    // Empties the light tree and files every light of `lights` again, in
    // order.
    void rebuildLightTree();
    // Takes the light out of the document's light tree, then out of `lights`
    // or, failing that, out of the first runway that has it (the light is
    // then given document coordinates), and hands it over; null for null and
    // a foreign light.
    std::unique_ptr<Light> takeLight(const Light* light);
    // takeLight, the caller owning the light from then on: true when it was
    // the document's.
    bool removeLight(Light* light);
    // removeLight, then deletes the light; false, nothing deleted, when it
    // was not the document's.
    bool deleteLight(Light* light);

    // ---- the XML files ----
    //
    // The main file is UTF-8 under an XML declaration and the document type
    // "ORLA", root "Airport"; in separate mode the groups, the routes and each
    // object shape go to files in the folder "AirData" beside it, each named
    // from its element's "filename". Reading resolves "filename" with
    // resolveSubFilePath (runway_files.h), so no file outside the document's
    // folder is ever read.

    // A new document (as Airport() but with an empty name), then load(path);
    // fileProblems() tells what could not be read.
    explicit Airport(const QString& path);
    // Writes the document to `path` and, with `separate`, its sub-files;
    // then the light-types file "lights" beside it. An unset KTA is written
    // without Longitude and Latitude, so it reloads as the origin. filePath becomes `path`
    // even when nothing can be written. The main file is written last, whole
    // or not at all; when it cannot be written nothing is. A sub-file that
    // cannot be written is written inline instead. False, the files listed in
    // fileProblems(), when anything was not written as asked.
    bool saveXml(const QString& path, bool separate);
    // Reads the main file at `path` and the files it names into a cleared
    // document, valid afterwards; the light-types file is not read. A named
    // file that is refused, cannot be read or lacks its group leaves the group
    // to the main file's element; a "BPW" element that is refused is left
    // out; each such file is listed in fileProblems() and the result is false
    // after the rest was read. When the main file cannot be read, has no
    // "Airport" element or no Longitude or Latitude on it: false, the
    // document unchanged.
    bool loadXml(const QString& path);
    // loadXml, then readies what was read: the reference point's and the
    // thresholds' local positions, each runway's frame from its thresholds
    // (keeping its stored Length), the aircraft route flattened onto the
    // ground as an open network, every airfield's reference (the document's
    // reference point when it has none) and the light-types file beside the
    // main file. False, without any of that, when the main file cannot be
    // used; false after all of it when some other file could not.
    bool load(const QString& path);
    // Shows a chooser: caption, start folder and filter in, the chosen path
    // (empty: cancelled) out.
    using FileChooser = std::function<QString(const QString& caption, const QString& folder,
                                              const QString& filter)>;
    // Lets the user choose a file ("Open Airport file", "Airport file
    // (*.xml)", starting in `folder`) and loads it; false when cancelled, the
    // document unchanged. Without `choose`, the platform's file-open dialog
    // when a QApplication runs, else a cancel (no dialog can be shown). The
    // document is kept until a chosen file loads.
    bool openDialog(const QString& folder, const FileChooser& choose = FileChooser());
    // The files the last saveXml, loadXml or load could not write, read or
    // accept, as paths.
    const QStringList& fileProblems() const { return m_fileProblems; }
    // What the exports and the runways' strips leave out of the document:
    // each marker group whose marks pass the bound on one runway's group
    // marks (kMaxRunwayGroupMarks, see RunwayProp::groupsBuilt), as
    // "<runway>: <group>: <n> marks", runways and groups in order. The
    // groups stay in the document and are saved as they are.
    QStringList markingProblems() const;

    // ---- the light-types file ----

    // Writes every type's block (LightType::writeText), in name order, to
    // the file at `path` as UTF-8 with "\n" line ends, replacing it only
    // once complete. False when it cannot be written, the old file kept
    // whole. An empty table writes nothing and leaves the file: true.
    bool saveLightTypes(const QString& path) const;
    // Rebuilds the table: a default type for every name the document's and
    // its runways' lights use, overwritten or joined by the blocks of the
    // file at `path` (UTF-8, or Windows-1251 when it is not valid UTF-8);
    // every light and type node is then re-pointed to the new entries before
    // the old ones are freed. A missing or unreadable file leaves the
    // defaults, quietly.
    void loadLightTypes(const QString& path);

    // ---- finding, removing, extent and painting ----

    // The first parking named exactly `name`; null when none.
    Parking* findParking(const QString& name) const;
    // Deletes the shape from whichever holder has it: the aircraft route,
    // the vehicle route, a runway's strip, a parking's Region, the object
    // list (tried in that order). True for null (nothing to do) and when it
    // was found; false for a foreign shape.
    bool removeShape(Shape* shape);
    // Deletes the spline from the first holder that has it: the routes, the
    // runways' strips, the parkings' Regions, the tracks (a track is deleted
    // as the Track it is), the object shapes. False when none has it.
    bool removeSpline(Spline* spline);
    // Each takes the item out of its list and deletes it; false when the
    // list does not hold it.
    bool removeTrack(Track* track);
    bool removeRunway(Runway* runway);
    bool removeParking(Parking* parking);
    // Grows [min, max] by the routes' knots, the runways' extents and the
    // positions of the parkings and the document's lights; other items do not
    // count.
    void extendBox(Point3d& min, Point3d& max) const;
    // Paints the routes, runways, lights, tracks (no knot markers), port
    // points, objects and parkings, in that order, each by its own painting.
    // Airfields, labels and images are not painted.
    void paint(QPainter& painter);

    // 1 .. 6 when the category is one of the Cyrillic capitals А, Б, В, Г, Д,
    // Е (compared as text), else 0.
    int categoryIndex() const;

    // ---- georeference ----
    //
    // Geographic positions are degrees (longitude east, latitude north) and
    // metres; every position returned is flagged valid, hasAltitude and
    // locked. Geodesics are those of the fixed ellipsoid (fixed_geodesics.h):
    // a local point and back agree within a millimetre (measured for offsets
    // from 1 m to 50 km in every direction, at latitudes up to 85°).

    // The origin becomes `position` (all its fields) and the document valid.
    // Items keep their local coordinates.
    void setOrigin(const GeoPosition& position);
    // (d·sin A, d·cos A, altitude): d and A the geodesic distance and azimuth
    // from the origin to the position (altitudes not used for them); z is the
    // position's altitude as stored. Neither valid nor the origin's altitude
    // is consulted. HUGE_VAL in x and y when the geodesic does not settle
    // (nearly antipodal points).
    Point3d geoToLocal(const GeoPosition& position) const;
    // The position at local (x, y) along the geodesic from the origin, with
    // altitude p.z; offsets below 1e-8 m on both axes give the origin's
    // longitude and latitude exactly.
    GeoPosition localToGeo(const Point3d& p) const;
    // Geocentric X, Y, Z (metres, fixed ellipsoid) of a local point, and back.
    Point3d localToGeocentric(const Point3d& p) const;
    Point3d geocentricToLocal(const Point3d& p) const;

    // The gnomonic plane on the Krassovsky ellipsoid. The two directions are
    // centred at different points: gnomonicToGeo at the origin, geoToGnomonic
    // at the reference point (kta), so a round trip returns the start only
    // when the two coincide. Plane coordinates in metres, z carried as the
    // altitude. HUGE_VAL coordinates when the projection cannot be used or
    // the point does not project.
    GeoPosition gnomonicToGeo(const Point3d& p) const;
    Point3d geoToGnomonic(const GeoPosition& position) const;
    Point3d localToGnomonic(const Point3d& p) const;
    Point3d gnomonicToLocal(const Point3d& p) const;

    // Knots read as (longitude, latitude, height) in degrees become local
    // metres (geoToLocal, height kept); corner knots get both handles on
    // their point, the handles of other knots are converted like points. The
    // length cache is rebuilt; the spline's Transform is not used or changed.
    void splineGeoToLocal(Spline& spline) const;
    // The reverse (localToGeo, height kept). The length cache is marked
    // stale, since the knots are now in degrees.
    void splineLocalToGeo(Spline& spline) const;
    // The spline conversions applied to every spline of the shape in order.
    void shapeGeoToLocal(Shape& shape) const;
    void shapeLocalToGeo(Shape& shape) const;

    // A point in `source`'s local coordinates, carried into this document's
    // (through the geographic position; z unchanged).
    void rebasePoint(const Airport& source, Point3d& p) const;
    // A frame in `source`'s local coordinates carried into this document's:
    // its origin and the tips of its three axes are carried, the axes rebuilt
    // from them and given back their old lengths. Returns the matrix.
    Matrix3d& rebaseFrame(const Airport& source, Matrix3d& m) const;

    // ---- exports ----
    //
    // Items flagged Removed take no part. Outlines leave in degrees
    // (splineLocalToGeo); a spline left with a coordinate that is not finite
    // is not written, and the export then reports false.

    // Fills `shape` (empty on entry) with straight-segment copies of the
    // outlines, in local coordinates with identity Transforms, and names it
    // after the document: per runway its outline (style runway) and markings
    // (its strip, or markings and designator glyphs built for the export
    // from the glyph files in the "images" folder beside the document, else
    // in "./images"), the aircraft route (style rout), the vehicle route
    // (no style), the object shapes (style object) and the parkings' regions
    // (style parking). The style bits stay set on the document's own route,
    // object and region shapes, their splines and knots.
    void toShape(Shape& shape);
    // Writes the gathered outlines and two 1 m circles at each runway's
    // thresholds (refreshing the thresholds' local positions) as KML to
    // `path`; then, when there are images, the ground overlays to
    // <folder>/<base name up to its first dot>_images.kml, each overlay's
    // JPEG beside it. Both are UTF-8. No images file when the outlines could
    // not be written. False when a file cannot be written or an overlay's
    // image cannot be loaded or written (the others are still written).
    bool saveKml(const QString& path);
    // Writes the gathered outlines as the shapefile sets <base>_p (filled
    // closed outlines as polygons) and <base>_l (the others as lines) beside
    // `path`; false when that fails.
    bool saveShapefiles(const QString& path);

    // Makes `position` the origin and re-expresses every local coordinate
    // about it: the reference point's local position, the runways' frames
    // (from their first threshold's geographic position), the x and y of the
    // lights, parkings, port points and labels, and the knots of the tracks,
    // routes and objects (z kept everywhere). Airfields and images are stored
    // geographically and stay; runway-held items move with their frame. False,
    // nothing changed, when a coordinate would not be finite (a point nearly
    // antipodal to the new origin).
    bool changeOrigin(const GeoPosition& position);

  private:
    // The files the last save or load could not write, read or accept.
    QStringList m_fileProblems;

    // loadXml without the result for the named files: false only when the
    // main file cannot be used.
    bool readMainFile(const QString& path);
    // Local positions, runway frames, the flattened aircraft route, the
    // airfields' references and the light-types file, after a read.
    void prepareLoaded();
    // The table's entry named `name`, made with default settings when
    // absent.
    LightType& lightTypeNamed(const QString& name);
    // Gives every light of the document and of its runways the entry of its
    // type name (lightTypeNamed), then re-points every type node of their
    // trees to the table (LightGroup::applyType).
    void bindLightTypes();
};

// A new owning Shape: a copy of `shape` (its splines of more than one knot)
// when given, else an empty one.
std::unique_ptr<Shape> newShape(const Shape* shape = nullptr);
// Appends a copy of `spline` to `shape` (which becomes its owner) when it has
// more than one knot; otherwise nothing is added.
void addSplineCopy(Shape& shape, const Spline& spline);

// Geocentric X, Y, Z (fixed ellipsoid) of a position, height = its altitude,
// and back.
Point3d geoToGeocentric(const GeoPosition& position);
GeoPosition geocentricToGeo(const Point3d& p);

// Datum shifts of the GeoDatum table (1 PZ-90, 2 PZ-90.02, 3 SK-42, the last
// through PZ-90.02). Any other datum type (WGS-84 itself included) gives the
// position unchanged; a shifted one is flagged valid, hasAltitude and locked.
GeoPosition wgs84ToDatum(const GeoPosition& position, int datumType);
GeoPosition datumToWgs84(const GeoPosition& position, int datumType);
