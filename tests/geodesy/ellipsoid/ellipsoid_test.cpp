/*
 * Checks how an ellipsoid record is filled and derived: by looking up an identifier in the
 * built-in table, by parsing a definition line, or from a bare pair of a and es. The expected es
 * is recomputed by two small helpers, and the expected b follows from a and es, so most
 * comparisons are for exact equality. Failed input is expected to leave a and es at HUGE_VAL, the
 * state that isValid() rejects. The last tests reduce records to spheres and check the text form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "geodesy/ellipsoid/ellipsoid.h"

namespace {

using GeoMath::CEllipsoid;

// With f = 1/rf this is es = (2 − f)·f; rf = 298.3 gives f ≈ 0.00335233 and es ≈ 0.00669342. The
// results are compared with EXPECT_EQ, so keep this order of operations: 2f − f² is equal on paper
// but may round to another last bit.
double fromInverseFlattening(double rf) {
    return (2.0 - 1.0 / rf) * (1.0 / rf);
}
// Used for the rows whose shape comes from the second axis b instead of a flattening.
double fromAxes(double a, double b) {
    return 1.0 - b * b / (a * a);
}

TEST(EllipsoidTable, IdentifiersGiveTheirLines) {
    struct Row {
        const char* identifier;
        double a;
        double es;
        // The leading space is part of the expected name, because the separator before the name is
        // kept.
        const char* name;
    } rows[] = {
        {"krass", 6378245.0, fromInverseFlattening(298.3), " Krassovsky, 1942"},
        {"WGS84", 6378137.0, fromInverseFlattening(298.257223563), " WGS 84"},
        {"airy", 6377563.396, fromAxes(6377563.396, 6356256.910), " Airy 1830"},
        {"delmbr", 6376428.0, fromInverseFlattening(311.5), " Delambre 1810 (Belgium)"},
        {"mprts", 6397300.0, fromInverseFlattening(191.0), " Maupertius 1738"},
        {"MERIT", 6378137.0, fromInverseFlattening(298.257), " MERIT 1983"},
        {"PZ90", 6378136.0, fromInverseFlattening(298.257839303), " PZ 1990"},
        {"sphere", 6370997.0, 0.0, " Normal Sphere (r=6370997)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier);
        const CEllipsoid e(row.identifier);
        EXPECT_EQ(e.a(), row.a);
        EXPECT_EQ(e.es(), row.es);
        EXPECT_EQ(e.name(), row.name);
        // Compared exactly, since this repeats the product a·sqrt(1 − es). The two checks below
        // rebuild their values from a and b, which may round differently, so they allow a few
        // units in the last place.
        EXPECT_EQ(e.b(), row.a * std::sqrt(1.0 - row.es));
        EXPECT_DOUBLE_EQ(e.ep2(), (e.a() * e.a() - e.b() * e.b()) / (e.b() * e.b()));
        EXPECT_DOUBLE_EQ(e.flattening(), (e.a() - e.b()) / e.a());
        EXPECT_TRUE(e.isValid());
    }
}

TEST(EllipsoidTable, EveryLineIsAValidEllipsoidWithItsOwnIdentifier) {
    for (const char* line : GeoMath::ellipsoidDefinitions) {
        const std::string text(line);
        const std::string identifier = text.substr(0, text.find(' '));
        SCOPED_TRACE(identifier);
        // A tiny sphere as the starting record: if find() left a at 3, the range checks below
        // would fail.
        CEllipsoid e(3.0, 0.0, "x");
        ASSERT_TRUE(e.find(identifier));
        EXPECT_TRUE(e.isValid());
        EXPECT_GT(e.a(), 6.3e6);
        EXPECT_LT(e.a(), 6.4e6);
        EXPECT_LE(e.b(), e.a());
        // The inner searches step over the separators. In a line such as "x a=6378137 es=0.006
        // Test" the spaces are at 1, 11 and 20, and the name is everything from 20 on, space
        // included. A table line without a third space would make substr throw.
        EXPECT_EQ(e.name(), text.substr(text.find(' ', text.find(' ', identifier.size() + 1) + 1)));
    }
}

TEST(EllipsoidTable, UnknownIdentifiersFallBackToWgs84) {
    // Matching is on the whole identifier and is case-sensitive: a trailing space or an empty
    // string is no match either. The constructor then substitutes WGS 84, whereas find() reports
    // failure, as the next test shows.
    for (const char* identifier : {"KRASS", "", "wgs84", "krass ", "nowhere"}) {
        SCOPED_TRACE(identifier);
        const CEllipsoid e(identifier);
        EXPECT_EQ(e.a(), 6378137.0);
        EXPECT_EQ(e.es(), fromInverseFlattening(298.257223563));
        EXPECT_EQ(e.name(), " WGS 84");
    }
}

TEST(EllipsoidTable, FindOfAMissingIdentifierFailsAndKeepsTheName) {
    CEllipsoid e("krass");
    EXPECT_FALSE(e.find("Krass"));
    EXPECT_EQ(e.a(), HUGE_VAL);
    EXPECT_EQ(e.es(), HUGE_VAL);
    // This agrees with b = a·sqrt(1 − es): an infinite es puts a negative number under the root.
    EXPECT_TRUE(std::isnan(e.b()));
    EXPECT_EQ(e.name(), " Krassovsky, 1942");
    EXPECT_FALSE(e.isValid());
    // A later successful find derives the axes again.
    EXPECT_TRUE(e.find("bessel"));
    EXPECT_EQ(e.b(), e.a() * std::sqrt(1.0 - e.es()));
}

// A definition needs a first and then one shape key out of es, e, f, b and rf; the name may be
// missing. The rows mark the limits: es = 0 is accepted and es = 1 is not, a and rf must be
// positive, and 1e999 is too large for a double.
TEST(EllipsoidDefinition, ShapeKeysAndFailures) {
    const double a = 6378137.0;
    struct Row {
        const char* line;
        bool valid;
        double es;
        const char* name;
    } rows[] = {
        {"x a=6378137 es=0.006 Test", true, 0.006, " Test"},
        {"x a=6378137 e=0.1 Test", true, 0.1 * 0.1, " Test"},
        {"x a=6378137 f=0.003 Test", true, (2.0 - 0.003) * 0.003, " Test"},
        {"x a=6378137 b=6356752 Test", true, fromAxes(a, 6356752.0), " Test"},
        {"x a=6378137 rf=298.25", true, fromInverseFlattening(298.25), ""},
        {"x a=6378137 es=0 Ball", true, 0.0, " Ball"},
        {"x a=6378137 q=1 Test", false, HUGE_VAL, "NOT SPECIFIED"},
        {"x a=6378137 rf=0 Test", false, HUGE_VAL, "NOT SPECIFIED"},
        {"x a=6378137 rf=-298 Test", false, HUGE_VAL, "NOT SPECIFIED"},
        {"x a=6378137 es=1 Test", false, HUGE_VAL, "NOT SPECIFIED"},
        {"x a=6378137 es=-0.1 Test", false, HUGE_VAL, "NOT SPECIFIED"},
        {"x a=0 rf=298 Test", false, HUGE_VAL, "NOT SPECIFIED"},
        {"x a=-5 rf=298 Test", false, HUGE_VAL, "NOT SPECIFIED"},
        {"x a=1e999 rf=298 Test", false, HUGE_VAL, "NOT SPECIFIED"},
        {"x rf=298 a=6378137 Test", false, HUGE_VAL, "NOT SPECIFIED"},
        {"x", false, HUGE_VAL, "NOT SPECIFIED"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Starting from a valid record shows that a rejected line wipes it, name included. That
        // differs from a failed find(), which keeps the old name.
        CEllipsoid e("krass");
        EXPECT_EQ(e.readDefinition(row.line), row.valid);
        EXPECT_EQ(e.isValid(), row.valid);
        EXPECT_EQ(e.a(), row.valid ? a : HUGE_VAL);
        EXPECT_EQ(e.es(), row.es);
        EXPECT_EQ(e.name(), row.name);
    }
}

TEST(EllipsoidParameters, InvalidPairsGiveTheUnspecifiedRecord) {
    // Each row breaks one condition. The lower limit on es has no tolerance, so −1e-9 is refused,
    // and NaN in either place is refused too.
    struct Row {
        double a;
        double es;
    } rows[] = {{6378137.0, 1.0},   {0.0, 0.006}, {HUGE_VAL, 0.006}, {-1.0, 0.006},
                {6378137.0, -1e-9}, {NAN, 0.006}, {6378137.0, NAN}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << " " << row.es);
        const CEllipsoid e(row.a, row.es, "mine");
        EXPECT_FALSE(e.isValid());
        EXPECT_EQ(e.a(), HUGE_VAL);
        EXPECT_EQ(e.es(), HUGE_VAL);
        EXPECT_TRUE(std::isnan(e.b()));
        EXPECT_TRUE(std::isnan(e.ep2()));
        EXPECT_EQ(e.name(), "NOT SPECIFIED");
    }
    const CEllipsoid mine(6000000.0, 0.01, "mine");
    EXPECT_TRUE(mine.isValid());
    EXPECT_EQ(mine.name(), "mine");
    EXPECT_EQ(mine.b(), 6000000.0 * std::sqrt(0.99));
}

// Kind 1 is the series for the sphere of equal surface, and kind 2 expands a·(1 − es)^(1/6), the
// sphere of equal volume. Kinds 3, 4 and 5 are the arithmetic, geometric and harmonic means of a
// and b. Other numbers, here 0 and 9, fall back to a.
TEST(EllipsoidSphere, KindsOfSphere) {
    const CEllipsoid krass("krass");
    const double a = krass.a();
    const double es = krass.es();
    const double b = a * std::sqrt(1.0 - es);
    struct Row {
        int kind;
        double radius;
    } rows[] = {
        {1, a * (1.0 - es * (1.0 / 6.0 + es * (17.0 / 360.0 + es * 67.0 / 3024.0)))},
        {2, a * (1.0 - es * (1.0 / 6.0 + es * (5.0 / 72.0 + es * 55.0 / 1296.0)))},
        {3, (a + b) / 2.0},
        {4, std::sqrt(a * b)},
        {5, 2.0 * a * b / (a + b)},
        {0, a},
        {9, a},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // toSphere() changes the record in place and leaves a sphere alone, so each kind needs a
        // fresh copy of krass.
        CEllipsoid e = krass;
        e.toSphere(row.kind);
        EXPECT_DOUBLE_EQ(e.a(), row.radius);
        EXPECT_EQ(e.es(), 0.0);
        EXPECT_EQ(e.b(), e.a());
        EXPECT_EQ(e.ep2(), 0.0);
        EXPECT_TRUE(e.isSphere());
        // The two spaces are right: one ends the prefix and the other begins the stored name.
        EXPECT_EQ(e.name(), "Sphere (from  Krassovsky, 1942)");
    }
}

TEST(EllipsoidSphere, SpheresAndInvalidRecordsStayUnchanged) {
    CEllipsoid sphere("sphere");
    EXPECT_TRUE(sphere.isSphere());
    // Kind 3 would give the same radius here, so it is the unchanged name that shows the call did
    // nothing.
    sphere.toSphere(3);
    EXPECT_EQ(sphere.a(), 6370997.0);
    EXPECT_EQ(sphere.b(), 6370997.0);
    EXPECT_EQ(sphere.name(), " Normal Sphere (r=6370997)");

    CEllipsoid invalid(0.0, 0.0, "x");
    invalid.toSphere(3);
    EXPECT_FALSE(invalid.isValid());
    EXPECT_EQ(invalid.name(), "NOT SPECIFIED");
}

TEST(EllipsoidText, WritesAxisEccentricityAndName) {
    std::ostringstream out;
    out << CEllipsoid("WGS84");
    // The default stream precision of six digits shortens 6378137 to 6.37814e+06. The name brings
    // its own leading space after the separator.
    EXPECT_EQ(out.str(), "a=6.37814e+06 es=0.00669438  WGS 84");
}

}  // namespace
