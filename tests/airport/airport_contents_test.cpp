/*
 * Exercises the airport document as the owner of its items: clearing lights, copying, removing,
 * finding parkings, measuring the extent and moving the origin. Lights and light tree nodes hold
 * plain pointers into the document's lightTypes table, so several tests check that these still
 * point at the document's own entries, or at nothing, after a change. Lights are added first and
 * loadLightTypes is called after them, since it makes and binds entries for the type names in use.
 * Painting after a clear or a copy makes the document read those pointers, so that a sanitizer
 * build can catch a stale one.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>

#include "airport/airport.h"
#include "geometry/math/custom_flag.h"
#include "geometry/spline/spline.h"
#include "tests/airport/document_fixtures.h"
#include "tests/airport/paint_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using airport_test::addLight;
using airport_test::addSlantedRunway;
using spline_test::expectNear;
using spline_test::polyline;

// Wraps a copy of one spline in a new shape that the caller owns, so temporaries such as
// polyline(...) may be passed.
std::unique_ptr<Shape> shapeOf(const Spline& spline) {
    auto shape = std::make_unique<Shape>();
    addSplineCopy(*shape, spline);
    return shape;
}

// A view of 0.02 pixels per metre with y up, so a document a few
// kilometres across fits the 100-pixel test image.
void paintDocument(Airport& airport, QPainter& painter) {
    // The shift has to come before the scale, because the painter applies the later call to
    // coordinates first; the other way round 10 would shrink to 0.2 pixels. A point (1000, 1000)
    // lands at pixel (30, 70), and the 100 pixels span -500 to 4500 metres both ways.
    painter.translate(10, 90);
    painter.scale(0.02, -0.02);
    airport.paint(painter);
}

// A file that cannot be opened gives the same empty result as an empty file, so callers assert
// beforehand that the save succeeded.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The document's lights and each runway's, and every type node of their
// trees, refer to the document's own entry of their type name.
void expectBoundToOwnTypes(const Airport& airport) {
    // Looks a name up without adding it and gives null for a name the table lacks.
    const auto entry = [&airport](const QString& name) -> const LightType* {
        const auto found = airport.lightTypes.find(name);
        return found == airport.lightTypes.end() ? nullptr : found->second.get();
    };
    for (const auto& light : airport.lights) {
        // Checked apart from the comparison below: for a type missing from the table entry() is
        // null too, and two nulls would compare equal.
        EXPECT_NE(light->lightType, nullptr) << light->type.toStdString();
        EXPECT_EQ(light->lightType, entry(light->type)) << light->type.toStdString();
    }
    const auto checkTree = [&entry](const LightGroup& root) {
        // Compares addresses and not contents: a node bound to an equal type in another document's
        // table must fail.
        airport_test::forEachTypeNode(root, [&entry](const QString& key, const LightGroup& node) {
            EXPECT_EQ(node.lightType, entry(key)) << key.toStdString();
        });
    };
    checkTree(airport.lightTree);
    for (const auto& runway : airport.runways) {
        for (const auto& light : runway->lights)
            EXPECT_EQ(light->lightType, entry(light->type)) << light->type.toStdString();
        checkTree(runway->lightTree);
    }
}

}  // namespace

TEST(AirportContents, ClearLightsLeavesRunwayLightsListedWithoutTypes) {
    Airport airport;
    Runway& runway = addSlantedRunway(airport);
    addLight(runway, QStringLiteral("edge"), Point3d(100.0, 20.0, 0.0));
    addLight(runway, QStringLiteral("edge"), Point3d(900.0, -20.0, 0.0));
    addLight(airport, QStringLiteral("apron"), Point3d(50.0, 50.0, 0.0));
    airport.loadLightTypes(QStringLiteral("/nonexistent/lights"));
    // Three lights use two type names, so there are two entries, although the path does not exist:
    // a type without a stored description still gets one.
    ASSERT_EQ(airport.lightTypes.size(), 2u);
    ASSERT_NE(runway.lights[0]->lightType, nullptr);

    // The document's own lights go, but the runway keeps its two. Since the table owns the types,
    // emptying it would leave the runway's lights with dangling pointers unless they are set to
    // null as well.
    airport.clearLights();
    EXPECT_TRUE(airport.lights.empty());
    EXPECT_TRUE(airport.lightTypes.empty());
    EXPECT_TRUE(airport.lightTree.children.empty());
    EXPECT_TRUE(runway.lightTree.children.empty());
    ASSERT_EQ(runway.lights.size(), 2u);
    for (const auto& light : runway.lights)
        EXPECT_EQ(light->lightType, nullptr);
    // Painting reads the lights' types: under the sanitizer a freed one shows.
    EXPECT_FALSE(airport_test::untouched(
        airport_test::painted([&airport](QPainter& painter) { paintDocument(airport, painter); })));

    // Reading the types again binds the runway's lights once more.
    airport.loadLightTypes(QStringLiteral("/nonexistent/lights"));
    expectBoundToOwnTypes(airport);
    // The runway's lights are bound again, but they belong to the runway's tree; the document has
    // no lights of its own left, so its tree stays empty.
    airport.rebuildLightTree();
    EXPECT_TRUE(airport.lightTree.children.empty());
}

TEST(AirportContents, ACopyOutlivesItsSourceAndKeepsTheLightTypes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto source = std::make_unique<Airport>();
    source->setOrigin(GeoPosition(37.0, 55.0, 150.0));
    source->name = QStringLiteral("Field");
    source->category = QStringLiteral("x");
    source->ktaLocal = Point3d(1.0, 2.0, 3.0);

    Runway& runway = addSlantedRunway(*source);
    runway.strip = shapeOf(spline_test::unitSquare());
    addLight(runway, QStringLiteral("edge"), Point3d(100.0, 20.0, 0.0));
    addLight(runway, QStringLiteral("edge"), Point3d(300.0, 20.0, 0.0));
    // A second runway, and below a second light and a second parking, are flagged as removed while
    // still in their lists, to show that copying filters them out.
    addSlantedRunway(*source).addFlags(Flag::Removed);
    addLight(*source, QStringLiteral("apron"), Point3d(50.0, 50.0, 0.0));
    addLight(*source, QStringLiteral("apron"), Point3d(60.0, 50.0, 0.0)).addFlags(Flag::Removed);
    // Comes after the "edge" and "apron" lights, because the at() calls below throw for a name
    // without an entry.
    source->loadLightTypes(QStringLiteral("/nonexistent/lights"));
    // Values unlike the defaults, so that a copy which merely made fresh types would give itself
    // away.
    source->lightTypes.at(QStringLiteral("edge"))->front = QColor(Qt::white);
    source->lightTypes.at(QStringLiteral("edge"))->group = 3;
    source->lightTypes.at(QStringLiteral("apron"))->angle = 30.0;
    // An entry that no light names, so copying the types has to go through the table and not just
    // through the lights.
    source->lightTypes[QStringLiteral("spare")] =
        std::make_unique<LightType>(QStringLiteral("spare"));
    // A light whose type the table lacks: the copy gives it a default one.
    addLight(*source, QStringLiteral("stray"), Point3d(70.0, 50.0, 0.0));

    source->parkings.push_back(std::make_unique<Parking>(QStringLiteral("B737"), 40.0, 35.0));
    source->parkings.back()->Region = source->parkings.back()->buildShape();
    source->parkings.push_back(std::make_unique<Parking>(QStringLiteral("A320"), 40.0, 35.0));
    source->parkings.back()->addFlags(Flag::Removed);
    source->tracks.push_back(std::make_unique<Track>(polyline({{0, 0, 0}, {500, 0, 0}})));
    source->portPoints.push_back(std::make_unique<PortPoint>(airport_test::frameAt(20, 30),
                                                             QStringLiteral("P"), 5.0, Qt::red));
    source->labels.push_back(
        std::make_unique<Label>(QStringLiteral("L"), 20.0, Qt::white, airport_test::frameAt(0, 0)));
    // An airfield from a null node has no data, which is enough here as only the count is checked.
    source->airfields.push_back(std::make_unique<Airfield>(QDomNode()));
    source->objects.push_back(shapeOf(polyline({{0, 0, 0}, {0, 900, 0}})));
    source->images.push_back(std::make_unique<GeoImage>());
    source->airplaneRoute = shapeOf(polyline({{0, 0, 0}, {1000, 0, 0}}));
    source->carRoute = shapeOf(polyline({{0, 0, 0}, {0, 1000, 0}}));

    // Saved now because the source is gone by the time the two files are compared.
    const QString sourceFile = folder.filePath(QStringLiteral("source"));
    ASSERT_TRUE(source->saveLightTypes(sourceFile));

    auto copy = std::make_unique<Airport>(*source);
    // Destroying the source before any check turns whatever the copy still shares with it into a
    // dangling pointer, which the reads and the painting below would touch.
    source.reset();

    EXPECT_EQ(copy->flags, 0);
    EXPECT_TRUE(copy->valid);
    EXPECT_EQ(copy->origin.latitude, 55.0);
    EXPECT_EQ(copy->name, QStringLiteral("Field"));
    expectNear(copy->ktaLocal, Point3d(1.0, 2.0, 3.0), 0.0);
    // Removed items stay behind; the others are all there.
    EXPECT_EQ(copy->runways.size(), 1u);
    EXPECT_EQ(copy->runways[0]->lights.size(), 2u);
    // "apron" and "stray" remain of the three lights added; the removed "apron" is dropped.
    EXPECT_EQ(copy->lights.size(), 2u);
    EXPECT_EQ(copy->parkings.size(), 1u);
    ASSERT_NE(copy->parkings[0]->Region, nullptr);
    EXPECT_EQ(copy->tracks.size(), 1u);
    EXPECT_EQ(copy->tracks[0]->points.size(), 2u);
    EXPECT_EQ(copy->portPoints.size(), 1u);
    EXPECT_EQ(copy->labels.size(), 1u);
    EXPECT_EQ(copy->airfields.size(), 1u);
    EXPECT_EQ(copy->objects.size(), 1u);
    EXPECT_EQ(copy->images.size(), 1u);
    // Stops the test here if a route is missing, since the next check reads through one.
    ASSERT_TRUE(copy->airplaneRoute && copy->carRoute);
    EXPECT_EQ(copy->airplaneRoute->count(), 1);

    expectBoundToOwnTypes(*copy);
    // White was set on the source's "edge" type, so the light finds it through the copy's own
    // entry.
    EXPECT_EQ(copy->runways[0]->lights[0]->color(), QColor(Qt::white));
    EXPECT_FALSE(airport_test::untouched(
        airport_test::painted([&copy](QPainter& painter) { paintDocument(*copy, painter); })));

    // The copy writes the source's file and a default block for "stray".
    const QString copyFile = folder.filePath(QStringLiteral("copy"));
    ASSERT_TRUE(copy->saveLightTypes(copyFile));
    // The whole file is compared byte for byte, so the order of the blocks counts as well as their
    // text; the block for "stray" has to come last.
    EXPECT_EQ(fileBytes(copyFile),
              fileBytes(sourceFile) +
                  "stray {\nfront = 0 0 0\nback = 0 0 0\nround = 0 0 0\nangle = 0\n\t}\n");

    // Clearing also resets validity, which copying had carried over, and drops the routes along
    // with the lists.
    copy->clear();
    EXPECT_FALSE(copy->valid);
    EXPECT_TRUE(copy->runways.empty() && copy->lights.empty() && copy->parkings.empty() &&
                copy->tracks.empty() && copy->portPoints.empty() && copy->labels.empty() &&
                copy->airfields.empty() && copy->objects.empty() && copy->images.empty() &&
                copy->lightTypes.empty() && copy->lightTree.children.empty());
    EXPECT_FALSE(copy->airplaneRoute || copy->carRoute);
}

namespace {

// A document with one item of every kind that holds shapes or splines.
struct FilledAirport : Airport {
    // The removal cases rely on these counts and indices: two splines in the aircraft route, one
    // runway with a strip, one parking with a region, two objects and one track. A change here
    // needs the table below changed too.
    FilledAirport() {
        airplaneRoute = shapeOf(polyline({{0, 0, 0}, {10, 0, 0}}));
        // The second spline lets a case remove spline(1) and still find one left in the route.
        addSplineCopy(*airplaneRoute, polyline({{0, 5, 0}, {10, 5, 0}}));
        carRoute = shapeOf(polyline({{0, 0, 0}, {0, 10, 0}}));
        addSlantedRunway(*this).strip = shapeOf(spline_test::unitSquare());
        parkings.push_back(std::make_unique<Parking>(QStringLiteral("B737"), 40.0, 35.0));
        parkings.back()->Name = QStringLiteral("12");
        parkings.back()->Region = shapeOf(spline_test::unitSquare());
        objects.push_back(shapeOf(polyline({{0, 0, 0}, {5, 5, 0}})));
        objects.push_back(shapeOf(polyline({{1, 0, 0}, {5, 5, 0}})));
        tracks.push_back(std::make_unique<Track>(polyline({{0, 0, 0}, {50, 0, 0}})));
    }
};

}  // namespace

TEST(AirportContents, RemovingShapesSplinesAndItems) {
    // These two belong to no document and live on the stack, so an attempt to delete them would be
    // an error; the cases that use them expect false and an unchanged document.
    Shape foreignShape;
    Spline foreignSpline = polyline({{0, 0, 0}, {1, 1, 1}});
    // Removing a shape takes away the route, strip, region or object itself, whereas removing its
    // last spline leaves an empty shape in place. A track is a spline in its own right and leaves
    // the list whole, through removeSpline or removeTrack.
    const struct {
        const char* what;
        // Looks its target up inside the call, because each case runs on a document of its own
        // that does not exist yet when the table is built.
        std::function<bool(FilledAirport&)> remove;
        // Null is treated differently by the two calls: removeShape(nullptr) returns true,
        // removeSpline(nullptr) returns false, and the checks find the items still there after
        // both.
        bool result;
        // What must hold afterwards; the sanitizer build's leak check tells
        // that a removed item was also deleted.
        std::function<bool(const FilledAirport&)> after;
    } cases[] = {
        {"null shape", [](FilledAirport& a) { return a.removeShape(nullptr); }, true,
         [](const FilledAirport& a) { return a.objects.size() == 2 && a.airplaneRoute; }},
        {"aircraft route", [](FilledAirport& a) { return a.removeShape(a.airplaneRoute.get()); },
         true, [](const FilledAirport& a) { return !a.airplaneRoute && a.carRoute; }},
        {"runway strip", [](FilledAirport& a) { return a.removeShape(a.runways[0]->strip.get()); },
         true, [](const FilledAirport& a) { return !a.runways[0]->strip; }},
        {"parking region",
         [](FilledAirport& a) { return a.removeShape(a.parkings[0]->Region.get()); }, true,
         [](const FilledAirport& a) { return !a.parkings[0]->Region; }},
        {"object", [](FilledAirport& a) { return a.removeShape(a.objects[1].get()); }, true,
         [](const FilledAirport& a) { return a.objects.size() == 1; }},
        {"foreign shape", [&](FilledAirport& a) { return a.removeShape(&foreignShape); }, false,
         [](const FilledAirport& a) { return a.objects.size() == 2 && a.runways[0]->strip; }},
        {"route spline",
         [](FilledAirport& a) { return a.removeSpline(a.airplaneRoute->spline(1)); }, true,
         [](const FilledAirport& a) { return a.airplaneRoute->count() == 1; }},
        {"strip spline",
         [](FilledAirport& a) { return a.removeSpline(a.runways[0]->strip->spline(0)); }, true,
         [](const FilledAirport& a) { return a.runways[0]->strip->isEmpty(); }},
        {"region spline",
         [](FilledAirport& a) { return a.removeSpline(a.parkings[0]->Region->spline(0)); }, true,
         [](const FilledAirport& a) { return a.parkings[0]->Region->isEmpty(); }},
        {"track as a spline", [](FilledAirport& a) { return a.removeSpline(a.tracks[0].get()); },
         true, [](const FilledAirport& a) { return a.tracks.empty(); }},
        {"object spline", [](FilledAirport& a) { return a.removeSpline(a.objects[0]->spline(0)); },
         true, [](const FilledAirport& a) { return a.objects[0]->isEmpty(); }},
        {"foreign spline", [&](FilledAirport& a) { return a.removeSpline(&foreignSpline); }, false,
         [](const FilledAirport& a) { return a.tracks.size() == 1; }},
        {"null spline", [](FilledAirport& a) { return a.removeSpline(nullptr); }, false,
         [](const FilledAirport& a) { return a.tracks.size() == 1; }},
        {"track", [](FilledAirport& a) { return a.removeTrack(a.tracks[0].get()); }, true,
         [](const FilledAirport& a) { return a.tracks.empty(); }},
        {"runway", [](FilledAirport& a) { return a.removeRunway(a.runways[0].get()); }, true,
         [](const FilledAirport& a) { return a.runways.empty(); }},
        {"parking", [](FilledAirport& a) { return a.removeParking(a.parkings[0].get()); }, true,
         [](const FilledAirport& a) { return a.parkings.empty(); }},
        {"foreign parking",
         [](FilledAirport& a) {
             // It has the same type name as the parking in the document, which must stay: removal
             // goes by the object's address and not by its type.
             Parking other(QStringLiteral("B737"), 1.0, 1.0);
             return a.removeParking(&other);
         },
         false, [](const FilledAirport& a) { return a.parkings.size() == 1; }},
        {"from an empty list",
         [](FilledAirport& a) {
             // Once the list is cleared this pointer no longer names a runway of the document, so
             // removeRunway may compare it but must not read through it.
             Runway* runway = a.runways[0].get();
             a.clearRunways();
             return a.removeRunway(runway);
         },
         false, [](const FilledAirport& a) { return a.runways.empty(); }},
    };
    for (const auto& c : cases) {
        // A fresh document for each case keeps one removal from upsetting the counts that the next
        // one expects.
        FilledAirport airport;
        EXPECT_EQ(c.remove(airport), c.result) << c.what;
        EXPECT_TRUE(c.after(airport)) << c.what;
    }
}

TEST(AirportContents, ParkingsAreFoundByTheirExactName) {
    FilledAirport airport;
    airport.parkings.push_back(std::make_unique<Parking>(QStringLiteral("A320"), 40.0, 35.0));
    // The same name as the first parking's: of two parkings with one name, the earlier in the list
    // is found. A trailing space prevents a match, and a null name finds neither.
    airport.parkings.back()->Name = QStringLiteral("12");
    EXPECT_EQ(airport.findParking(QStringLiteral("12")), airport.parkings[0].get());
    EXPECT_EQ(airport.findParking(QStringLiteral("12 ")), nullptr);
    EXPECT_EQ(airport.findParking(QString()), nullptr);
}

TEST(AirportContents, LightsLeaveTheDocumentAliveOrAreDeleted) {
    Airport airport;
    Runway& runway = addSlantedRunway(airport);
    Light& onRunway = addLight(runway, QStringLiteral("edge"), Point3d(100.0, 10.0, 2.0));
    Light& own = addLight(airport, QStringLiteral("apron"), Point3d(5.0, 6.0, 7.0));
    Light& deleted = addLight(airport, QStringLiteral("apron"));
    // Belongs to no document and lives on the stack, so deleteLight must refuse it without
    // destroying it.
    Light foreign(QDomNode{});

    // A runway's light is placed along and across the runway, so on leaving it is converted to the
    // document's coordinates. Along (0.6, 0.8), 100 gives (60, 80); across (-0.8, 0.6), 10 gives
    // (-8, 6). From (100, 200) that makes (152, 286), with the height 2 kept.
    ASSERT_TRUE(airport.removeLight(&onRunway));
    const std::unique_ptr<Light> fromRunway(&onRunway);  // the caller's now
    EXPECT_TRUE(runway.lights.empty());
    // The last light of a type takes its node out of the tree, so no empty "edge" node is left
    // behind.
    EXPECT_TRUE(runway.lightTree.children.empty());
    // (100, 10) along and across the runway from (100, 200), by hand.
    expectNear(fromRunway->position, Point3d(100.0 + 60.0 - 8.0, 200.0 + 80.0 + 6.0, 2.0), 1e-9);

    ASSERT_TRUE(airport.removeLight(&own));
    // removeLight hands the light over without deleting it, so the test has to take ownership or
    // it would leak. This one already stood in document coordinates and keeps its position.
    const std::unique_ptr<Light> fromDocument(&own);
    expectNear(fromDocument->position, Point3d(5.0, 6.0, 7.0), 0.0);
    EXPECT_EQ(airport.lights.size(), 1u);

    EXPECT_FALSE(airport.deleteLight(&foreign));
    EXPECT_FALSE(airport.removeLight(nullptr));
    EXPECT_FALSE(airport.deleteLight(nullptr));
    // Writing to the light after the refused calls would show in a sanitizer build if one of them
    // had freed it.
    foreign.name = QStringLiteral("still here");

    // Unlike removeLight, this destroys the light, so the reference must not be used afterwards.
    EXPECT_TRUE(airport.deleteLight(&deleted));
    EXPECT_TRUE(airport.lights.empty());
    EXPECT_TRUE(airport.lightTree.children.empty());
}

TEST(AirportContents, ExtentCountsRoutesRunwaysParkingsAndLightsOnly) {
    Airport airport;
    Runway& runway = addSlantedRunway(airport);
    // The items share out the limits: the aircraft route sets the lowest x (-500), the parking the
    // lowest z (-5) and highest x (2500), the light the highest y (2600) and z (60). The car route
    // offers -300 for the lowest y.
    airport.airplaneRoute = shapeOf(polyline({{-500, 0, 0}, {0, 0, 0}}));
    airport.carRoute = shapeOf(polyline({{0, -300, 40}, {0, 0, 0}}));
    airport.parkings.push_back(std::make_unique<Parking>(QStringLiteral("B737"), 40.0, 35.0));
    airport.parkings.back()->Position = Point3d(2500.0, 0.0, -5.0);
    addLight(airport, QStringLiteral("apron"), Point3d(0.0, 2600.0, 60.0));
    // Far beyond everything, and not counted.
    const double far = 1e6;
    airport.tracks.push_back(std::make_unique<Track>(polyline({{far, far, far}, {-far, 0, 0}})));
    airport.portPoints.push_back(std::make_unique<PortPoint>(airport_test::frameAt(far, far),
                                                             QStringLiteral("P"), 1.0, Qt::red));
    airport.labels.push_back(std::make_unique<Label>(QStringLiteral("L"), 1.0, Qt::red,
                                                     airport_test::frameAt(-far, -far)));
    airport.objects.push_back(shapeOf(polyline({{far, 0, 0}, {-far, -far, -far}})));

    // The runway's own box is measured separately, because its lower edge may reach below the car
    // route's -300; the expected minimum takes the smaller of the two.
    Point3d runwayMin(0, 0, 0), runwayMax(0, 0, 0);
    runway.extendBoundingBox(runwayMin, runwayMax);
    // extendBox grows the box it is given, so starting from zero the result always contains the
    // origin.
    Point3d min(0, 0, 0), max(0, 0, 0);
    airport.extendBox(min, max);
    expectNear(min, Point3d(-500.0, std::min(-300.0, runwayMin.y), -5.0), 0.0);
    // With no tolerance, the parking has to count by its Position alone: adding its size would
    // push x past 2500.
    expectNear(max, Point3d(2500.0, 2600.0, 60.0), 0.0);
    EXPECT_GE(runwayMax.x, 1300.0);  // the runway lies within the box above
    EXPECT_LE(runwayMax.y, 2600.0);
}

namespace {

// GeodSolve on the fixed ellipsoid (a = 6378138.12 m, f = 0.003352814), from
// (37°, 55°) to (37.01°, 55.01°): azimuth 29.88516936879°, 1284.024326 m.
const Point3d kNorthEast(639.7822398160403, 1113.282154431537, 0.0);

}  // namespace

TEST(AirportContents, ChangingTheOriginReexpressesLocalItemsOnly) {
    // Every local item stands at the old origin (37.01°, 55.01°), so about
    // (37°, 55°) each must come to kNorthEast.
    Airport airport;
    airport.setOrigin(GeoPosition(37.01, 55.01, 0.0));
    airport.kta = GeoPosition(37.01, 55.01, 100.0);
    Runway& runway = addSlantedRunway(airport);
    // The runway's frame is placed from this geographic position, height 12 included, and not by
    // shifting the old frame.
    runway.TCH_0.position = GeoPosition(37.01, 55.01, 12.0);
    addLight(runway, QStringLiteral("edge"), Point3d(10.0, 0.0, 1.0));
    Light& light = addLight(airport, QStringLiteral("apron"), Point3d(0.0, 0.0, 5.0));
    airport.parkings.push_back(std::make_unique<Parking>(QStringLiteral("B737"), 40.0, 35.0));
    airport.portPoints.push_back(std::make_unique<PortPoint>(airport_test::frameAt(0, 0),
                                                             QStringLiteral("P"), 1.0, Qt::red));
    airport.labels.push_back(
        std::make_unique<Label>(QStringLiteral("L"), 1.0, Qt::red, airport_test::frameAt(0, 0)));
    airport.tracks.push_back(std::make_unique<Track>(polyline({{0, 0, 3}, {200, 0, 3}})));
    airport.objects.push_back(shapeOf(polyline({{0, 0, 4}, {0, 200, 4}})));
    airport.airplaneRoute = shapeOf(polyline({{0, 0, 0}, {-200, 0, 0}}));
    airport.airfields.push_back(std::make_unique<Airfield>(QDomNode()));
    airport.airfields[0]->reference = GeoPosition(37.02, 55.02, 0.0);
    // A marker value: changeOrigin leaves an airfield's local reference alone, so it must still
    // read (9, 9, 9) afterwards.
    airport.airfields[0]->referenceLocal = Point3d(9.0, 9.0, 9.0);
    // Copied before the change, to show that the runway's axes are not turned to the new origin's
    // north.
    const Matrix3d runwayAxes = runway.frame;

    // The references to the runway and the light are taken before this call and read after it, so
    // items have to be altered in place and not replaced.
    ASSERT_TRUE(airport.changeOrigin(GeoPosition(37.0, 55.0, 0.0)));
    EXPECT_EQ(airport.origin.longitude, 37.0);
    EXPECT_TRUE(airport.valid);
    const double mm = 1e-3;
    // kta is geographic, so its local point is worked out afresh: the horizontal offset, with the
    // altitude 100 as z.
    expectNear(airport.ktaLocal, kNorthEast + Point3d(0, 0, 100.0), mm);
    expectNear(runway.frame.Row3, kNorthEast + Point3d(0, 0, 12.0), mm);
    expectNear(runway.frame.Row0, runwayAxes.Row0, 0.0);
    expectNear(runway.TCH_0.local, kNorthEast + Point3d(0, 0, 12.0), mm);
    expectNear(runway.lights[0]->position, Point3d(10.0, 0.0, 1.0), 0.0);  // moves with the frame
    expectNear(light.position, kNorthEast + Point3d(0, 0, 5.0), mm);
    expectNear(airport.parkings[0]->Position, kNorthEast, mm);
    expectNear(airport.portPoints[0]->Transform.Row3, kNorthEast, mm);
    expectNear(airport.labels[0]->Transform.Row3, kNorthEast, mm);
    const Track& track = *airport.tracks[0];
    expectNear(track.knot(0).point, kNorthEast + Point3d(0, 0, 3.0), mm);
    // The points' frames follow (a frame stands 0.001 of the way in).
    expectNear(track.points[0]->Transform.Row3, track.knot(0).point + Point3d(0.2, 0, 0), mm);
    // Both ends are carried over separately, which can change the length slightly, hence the
    // tolerance of a centimetre.
    EXPECT_NEAR(track.length(), 200.0, 0.01);  // the cache holds metres again
    expectNear(airport.objects[0]->spline(0)->knot(0).point, kNorthEast + Point3d(0, 0, 4.0), mm);
    expectNear(airport.airplaneRoute->spline(0)->knot(0).point, kNorthEast, mm);
    EXPECT_EQ(airport.airfields[0]->reference.longitude, 37.02);
    expectNear(airport.airfields[0]->referenceLocal, Point3d(9.0, 9.0, 9.0), 0.0);

    // Back to the first origin: every item returns to within 5 cm.
    ASSERT_TRUE(airport.changeOrigin(GeoPosition(37.01, 55.01, 0.0)));
    const double cm5 = 0.05;
    expectNear(light.position, Point3d(0.0, 0.0, 5.0), cm5);
    expectNear(airport.parkings[0]->Position, Point3d(), cm5);
    expectNear(track.knot(1).point, Point3d(200.0, 0.0, 3.0), cm5);
    expectNear(airport.airplaneRoute->spline(0)->knot(1).point, Point3d(-200.0, 0.0, 0.0), cm5);
}

TEST(AirportContents, AnOriginTheGeodesicsCannotReachChangesNothing) {
    Airport airport;
    airport.setOrigin(GeoPosition(37.0, 55.0, 0.0));
    // The light stands at the origin (37°, 55°), so its antipode is (-143°, -55°), where no usable
    // direction and distance can be worked out.
    Light& light = addLight(airport, QStringLiteral("apron"), Point3d(0.0, 0.0, 5.0));
    airport.tracks.push_back(std::make_unique<Track>(polyline({{0, 0, 0}, {200, 0, 0}})));
    airport.ktaLocal = Point3d(1.0, 2.0, 3.0);

    // The antipode of the light.
    EXPECT_FALSE(airport.changeOrigin(GeoPosition(37.0 - 180.0, -55.0, 0.0)));
    // The change is all or nothing. The track's far end, 200 m off, is not at the antipode itself,
    // so converting items one by one and stopping at the failure could leave a document measured
    // from two origins.
    EXPECT_EQ(airport.origin.longitude, 37.0);
    EXPECT_EQ(airport.origin.latitude, 55.0);
    expectNear(light.position, Point3d(0.0, 0.0, 5.0), 0.0);
    expectNear(airport.tracks[0]->knot(1).point, Point3d(200.0, 0.0, 0.0), 0.0);
    expectNear(airport.ktaLocal, Point3d(1.0, 2.0, 3.0), 0.0);
}
