/*
 * Checks the in-memory state of an airport document: what a new one holds, what clearing resets
 * and what it leaves, how a category letter becomes a number, and how shapes are copied and read
 * from XML. Tests build their own documents and shapes, so no state passes between them and their
 * order does not matter. No file is touched; the XML comes from a string.
 */
#include <gtest/gtest.h>

#include <QDomDocument>

#include "airport/airport.h"
#include "geometry/spline/spline.h"

namespace {

// The coordinates must be exactly zero whatever the flags are, so this fits only positions that
// were never set or were reset.
void expectPosition(const GeoPosition& p, bool valid, bool hasAltitude, bool locked) {
    EXPECT_EQ(p.valid, valid);
    EXPECT_EQ(p.hasAltitude, hasAltitude);
    EXPECT_EQ(p.locked, locked);
    EXPECT_EQ(p.longitude, 0.0);
    EXPECT_EQ(p.latitude, 0.0);
    EXPECT_EQ(p.altitude, 0.0);
}

Spline splineOf(std::initializer_list<Point3d> points) {
    return Spline(QVector<Point3d>(points));
}

}  // namespace

TEST(Airport, NewDocumentIsEmptyNotValidAndNamed) {
    const Airport airport;
    EXPECT_FALSE(airport.valid);
    EXPECT_EQ(airport.flags, 0);
    EXPECT_EQ(airport.name, QStringLiteral("newAirport"));
    EXPECT_TRUE(airport.aip.isEmpty() && airport.country.isEmpty() && airport.category.isEmpty() &&
                airport.filePath.isEmpty());
    // Zero coordinates are also a real place, so `valid` alone tells an unset position from one at
    // 0, 0.
    expectPosition(airport.origin, false, false, true);
    expectPosition(airport.kta, false, false, true);
    EXPECT_TRUE(airport.objects.empty() && airport.images.empty());
    EXPECT_FALSE(airport.airplaneRoute || airport.carRoute);
    EXPECT_EQ(airport.categoryIndex(), 0);
}

// The fields are first given non-default values, so one that clear() skipped would show.
TEST(Airport, ClearEmptiesTextsAndItemsButKeepsOriginAndLocalReference) {
    Airport airport;
    airport.setOrigin(GeoPosition(37.4, 55.9, 180.0));
    airport.name = QStringLiteral("Field");
    airport.aip = airport.country = airport.category = airport.filePath = QStringLiteral("x");
    airport.ktaLocal = Point3d(1, 2, 3);
    airport.kta = GeoPosition(10, 20, 30);
    airport.objects.push_back(newShape());
    airport.images.push_back(std::make_unique<GeoImage>());
    airport.airplaneRoute = newShape();
    airport.carRoute = newShape();

    airport.clear();
    EXPECT_FALSE(airport.valid);
    EXPECT_TRUE(airport.name.isEmpty());  // not "newAirport" again
    EXPECT_TRUE(airport.aip.isEmpty() && airport.country.isEmpty() && airport.category.isEmpty() &&
                airport.filePath.isEmpty());
    // Unlike in a new document, the zeroed reference point now counts as valid.
    expectPosition(airport.kta, true, true, true);
    EXPECT_EQ(airport.origin.longitude, 37.4);
    EXPECT_EQ(airport.origin.latitude, 55.9);
    EXPECT_EQ(airport.origin.altitude, 180.0);
    // The document's own flag and its origin's flag are separate: after clear() the first is false
    // and the second still true.
    EXPECT_TRUE(airport.origin.valid);
    EXPECT_EQ(airport.ktaLocal.z, 3.0);
    EXPECT_TRUE(airport.objects.empty() && airport.images.empty());
    EXPECT_FALSE(airport.airplaneRoute || airport.carRoute);
}

// The index needs exactly one upper-case Cyrillic letter. The Latin "A" looks the same but gives
// 0, as do a lower-case letter, two letters and an empty text.
TEST(Airport, CategoryLettersAreComparedAsText) {
    const struct {
        QString category;
        int index;
    } cases[] = {
        {QString::fromUtf8("А"), 1},
        {QString::fromUtf8("Б"), 2},
        {QString::fromUtf8("В"), 3},
        {QString::fromUtf8("Г"), 4},
        {QString::fromUtf8("Д"), 5},
        {QString::fromUtf8("Е"), 6},
        {QStringLiteral("A"), 0},
        {QString::fromUtf8("а"), 0},
        {QString::fromUtf8("АБ"), 0},
        {QString::fromLatin1("\xC0"), 0},  // the code-page byte read as Latin-1 is 'À'
        {QString(), 0},
    };
    Airport airport;
    for (const auto& c : cases) {
        airport.category = c.category;
        EXPECT_EQ(airport.categoryIndex(), c.index) << c.category.toStdString();
    }
}

TEST(Airport, ShapeHelpersCopyOnlySplinesOfMoreThanOneKnot) {
    Shape source;
    source.Name = QStringLiteral("Apron");
    source.addSpline(std::make_unique<Spline>(splineOf({{0, 0, 0}, {10, 0, 0}})));
    const std::unique_ptr<Shape> copy = newShape(&source);
    EXPECT_EQ(copy->Name, QStringLiteral("Apron"));
    ASSERT_EQ(copy->count(), 1);
    EXPECT_NE(copy->spline(0), source.spline(0));
    // The copy is deep, and its splines point back to the new shape, not to the source.
    EXPECT_EQ(copy->spline(0)->owner(), copy.get());
    EXPECT_EQ(newShape()->count(), 0);

    Shape target;
    // A spline of one knot or none is dropped silently; the caller gets no error.
    addSplineCopy(target, splineOf({{0, 0, 0}}));
    addSplineCopy(target, Spline());
    EXPECT_EQ(target.count(), 0);
    const Spline two = splineOf({{0, 0, 0}, {0, 5, 0}});
    addSplineCopy(target, two);
    ASSERT_EQ(target.count(), 1);
    EXPECT_EQ(target.spline(0)->owner(), &target);
    EXPECT_EQ(target.spline(0)->lastPoint(), Point3d(0, 5, 0));
}

TEST(Airport, ShapeReadsFromAnXmlNode) {
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<Shape Name=\"Hangar\" flags=\"8\"><Spline><Knot><Point x=\"0\" y=\"0\" z=\"0\"/>"
        "</Knot><Knot><Point x=\"3\" y=\"4\" z=\"0\"/></Knot></Spline></Shape>")));
    const Shape shape(static_cast<const QDomNode&>(document.documentElement()));
    EXPECT_EQ(shape.Name, QStringLiteral("Hangar"));
    // The attribute's number is read as a bit mask.
    EXPECT_TRUE(shape.hasFlag(8));
    ASSERT_EQ(shape.count(), 1);
    EXPECT_EQ(shape.spline(0)->count(), 2);
    // A null node gives an empty shape instead of failing.
    EXPECT_EQ(Shape(QDomNode()).count(), 0);
}

TEST(Airport, DocumentsComeAndGoWithoutResidue) {
    // As the terrain primitive does once per call; the sanitizer build
    // catches anything left behind.
    for (int i = 0; i < 1000; ++i) {
        // Built and destroyed in each pass, together with the object it owns.
        Airport airport;
        airport.setOrigin(GeoPosition(i * 0.01, 45.0, 0.0));
        airport.objects.push_back(newShape());
        EXPECT_TRUE(airport.valid);
    }
}
