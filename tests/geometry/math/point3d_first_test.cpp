// The first builds' forms of the point members that later builds change.
#include <gtest/gtest.h>

#include <QDomDocument>

#include "geometry/curves/segment_geometry.h"
#include "geometry/math/point3d.h"

namespace {

TEST(Point3dFirst, NormalizedIsZeroOutsideItsLengthBounds) {
    // Lengths of 1e-11 and 2e13 give the zero vector, while 2e-10 and 9e12 still give a unit
    // vector. Callers have to expect a zero direction from a vector that is not zero.
    const struct {
        Point3d v;
        Point3d unit;
    } cases[] = {
        {{0, 0, 1e-11}, {0, 0, 0}},
        {{2e13, 0, 0}, {0, 0, 0}},
        {{0, 0, 9e12}, {0, 0, 1}},
        {{0, 2e-10, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        const Point3d u = c.v.normalized();
        EXPECT_EQ(u.x, c.unit.x);
        EXPECT_EQ(u.y, c.unit.y);
        EXPECT_EQ(u.z, c.unit.z);
    }
}

TEST(Point3dFirst, PointsMoreThan1e13ApartGiveNoDirection) {
    const Point3d start(1, 1, 1);
    // The distance of 2e13 gives a zero direction, so the step of 2 moves nothing and the start
    // comes back.
    const Point3d moved = pointTowards(start, {1 + 2e13, 1, 1}, 2);
    EXPECT_EQ(moved.x, 1.0);
    EXPECT_EQ(moved.y, 1.0);
    EXPECT_EQ(moved.z, 1.0);
}

TEST(Point3dFirst, WriterKeepsTinyCoordinates) {
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    Point3d(1e-7, -2e-6, 0).writeXml(doc, root, QStringLiteral("Point"));
    const Point3d back = pointFromElement(root.firstChildElement());
    // Compared one by one, since Point3d's own == takes differences this small for equal and would
    // accept a lost 1e-7.
    EXPECT_EQ(back.x, 1e-7);
    EXPECT_EQ(back.y, -2e-6);
}

}  // namespace
