/*
 * Pins down how a knot is built, copied, moved, saved, read back and painted. Most tests make a
 * knot, run one operation and compare its point, handles and reference positions with values
 * worked out by hand. Each test builds its own knots, so none depends on another having run. Where
 * builds differ, in what copies keep and in how the XML reader treats aligned handles, a query
 * from tested_generation.h picks the expected result. The XML tests parse their elements through
 * one helper, and the painting test reads single pixels back from an image.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <climits>
#include <cmath>
#include <memory>
#include <type_traits>

#include "geometry/curves/knot.h"
#include "tests/geometry/curve_fixtures.h"
#include "tests/tested_generation.h"

namespace {

using namespace curve_fixtures;

TEST(Knot, Constructors) {
    const Knot plain;
    EXPECT_EQ(plain.type, Knot::Aligned);
    EXPECT_EQ(plain.flags, 0);

    // A corner is given a point, a parameter and flags but no handles, so both handles fall on the
    // point.
    const Knot corner({1, 2, 3}, 0.25, Flag::Selected);
    EXPECT_EQ(corner.type, Knot::Corner);
    EXPECT_EQ(corner.parameter, 0.25);
    EXPECT_EQ(corner.flags, Flag::Selected);
    expectPointEq(corner.inVec, {1, 2, 3});
    expectPointEq(corner.outVec, {1, 2, 3});

    // An int names the type, a double the parameter.
    const Knot typed({1, 1, 0}, {0, 1, 0}, {2, 1, 0}, Knot::Corner);
    // The handles passed in are dropped for a corner: (0, 1) and (2, 1) both become the point (1,
    // 1).
    expectPointEq(typed.inVec, {1, 1, 0});
    expectPointEq(typed.outVec, {1, 1, 0});
    const Knot automatic({1, 1, 0}, {0, 1, 0}, {2, 1, 0}, Knot::Automatic);
    expectPointEq(automatic.inVec, {0, 1, 0});
    // 0.75 is a double, so it selects the parameter overload and the type stays Aligned. A whole
    // number here has to be written as a double, or it would name a type.
    const Knot placed({1, 1, 0}, {0, 1, 0}, {2, 1, 0}, 0.75);
    EXPECT_EQ(placed.type, Knot::Aligned);
    EXPECT_EQ(placed.parameter, 0.75);
    expectPointEq(placed.outVec, {2, 1, 0});
    // outVec is a position while outVector() is the offset from the point: (2, 1) - (1, 1) = (1,
    // 0).
    expectPointEq(placed.outVector(), {1, 0, 0});
    expectPointEq(placed.inVector(), {-1, 0, 0});

    const Knot fitted(Knot::Fitted);
    EXPECT_EQ(fitted.type, Knot::Fitted);
    EXPECT_EQ(fitted.flags, 0);
    for (const Point3d& p : {fitted.point, fitted.inVec, fitted.outVec, fitted.referencePoint})
        expectPointEq(p, {0, 0, 0});
}

// The references hold the positions the constructor settled on, not its arguments: the typed
// corner is passed (0, 1) and (2, 1), yet both of its reference handles are (1, 1).
TEST(Knot, ConstructorsKeepTheirPositionsAsReference) {
    const struct {
        Knot knot;
        Point3d point, in, out;
        const char* what;
    } cases[] = {
        {Knot({1, 2, 3}, 0.25, 0), {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, "corner"},
        {Knot({1, 1, 0}, {0, 1, 0}, {2, 1, 0}, Knot::Corner),
         {1, 1, 0},
         {1, 1, 0},
         {1, 1, 0},
         "typed corner"},
        {Knot({1, 1, 0}, {0, 1, 0}, {2, 3, 0}, Knot::Fitted),
         {1, 1, 0},
         {0, 1, 0},
         {2, 3, 0},
         "typed"},
        {Knot({4, 1, 0}, {3, 1, 0}, {5, 2, 0}, 0.5), {4, 1, 0}, {3, 1, 0}, {5, 2, 0}, "placed"},
    };
    for (const auto& c : cases) {
        expectPointEq(c.knot.referencePoint, c.point, c.what);
        expectPointEq(c.knot.referenceInVec, c.in, c.what);
        expectPointEq(c.knot.referenceOutVec, c.out, c.what);
    }
}

// The first builds' copies leave the spline's cached lengths behind; the
// later builds' copy every field.
TEST(Knot, CopiesByGeneration) {
    Knot original({1, 2, 0}, {0, 2, 0}, {3, 2, 0}, 0.5);
    original.translate({10, 0, 0});  // references stay where the knot was made
    original.flags = Flag::Fixed;
    original.speed = 13.5;
    original.segmentLength = 40;
    original.startLength = 20;
    Knot assigned;
    // Where copies keep the lengths, the assignment has to replace this 7 with 40.
    assigned.segmentLength = 7;
    assigned = original;
    const bool copiesLengths = knotCopiesKeepLengths();
    for (const Knot& copy : {Knot(original), assigned}) {
        EXPECT_EQ(copy.flags, Flag::Fixed);
        EXPECT_EQ(copy.parameter, 0.5);
        EXPECT_EQ(copy.speed, 13.5);
        EXPECT_EQ(copy.type, Knot::Aligned);
        expectPointEq(copy.outVec, {13, 2, 0});
        expectPointEq(copy.referencePoint, {1, 2, 0});
        expectPointEq(copy.referenceInVec, {0, 2, 0});
        expectPointEq(copy.referenceOutVec, {3, 2, 0});
        EXPECT_EQ(copy.segmentLength, copiesLengths ? 40.0 : 0.0);
        EXPECT_EQ(copy.startLength, copiesLengths ? 20.0 : 0.0);
    }
}

// Deleting a Knot through a CustomFlag pointer is undefined behaviour unless the base destructor
// is virtual, so this is settled at compile time before the pointer below is used.
TEST(Knot, DeletedWholeThroughItsFlagBase) {
    static_assert(std::has_virtual_destructor<CustomFlag>::value, "");
    // A mismatched delete would show under the address sanitizer.
    std::unique_ptr<CustomFlag> owned = std::make_unique<Knot>(Knot::Aligned);
    owned->addFlags(Flag::Selected);
    EXPECT_EQ(static_cast<Knot&>(*owned).type, Knot::Aligned);
}

TEST(Knot, HandleVectorsAndResets) {
    Knot k({1, 1, 0}, {1, -2, 0}, {5, 1, 0}, Knot::Aligned);
    expectPointEq(k.inVector(), {0, -3, 0});
    // Passing true gives the direction at unit length: (0, -3) becomes (0, -1).
    expectPointEq(k.inVector(true), {0, -1, 0});
    expectPointEq(k.outVector(true), {1, 0, 0});
    // Resetting one handle puts it on the point and leaves the other where it was.
    k.resetInHandle();
    expectPointEq(k.inVec, {1, 1, 0});
    expectPointEq(k.inVector(true), {0, 0, 0});  // no direction on the point
    expectPointEq(k.outVec, {5, 1, 0});
    k.resetOutHandle();
    expectPointEq(k.outVec, {1, 1, 0});
    // The references keep the handles the knot was made with.
    expectPointEq(k.referenceInVec, {1, -2, 0});
    expectPointEq(k.referenceOutVec, {5, 1, 0});
}

TEST(Knot, TransformInASingularFrameChangesNothing) {
    Knot k({1, 2, 0}, {0, 2, 0}, {3, 2, 0}, Knot::Aligned);
    Matrix3d move;
    move.setTranslation({5, 0, 0});
    // The rows are the three axes and then the origin. The zero Z axis leaves this matrix without
    // an inverse, so there is no way into the frame and back, and the knot has to stay exactly as
    // it was.
    const Matrix3d flat({1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0});
    k.transformInFrame(move, flat);
    expectPointEq(k.point, {1, 2, 0});
    expectPointEq(k.inVec, {0, 2, 0});
    expectPointEq(k.outVec, {3, 2, 0});
    // The same move in a frame turned a quarter: along that frame's X axis,
    // which is the world's Y axis.
    k.transformInFrame(move, Matrix3d({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 0}));
    // Five along the frame's X axis is (0, 5) in the world, so the point goes from (1, 2) to (1,
    // 7) and the out handle from (3, 2) to (3, 7).
    expectPointNear(k.point, {1, 7, 0}, 1e-12);
    expectPointNear(k.outVec, {3, 7, 0}, 1e-12);
}

TEST(Knot, TransformHandlesAndSpeeds) {
    Knot k({1, 0, 0}, {0, 0, 0}, {2, 0, 0}, Knot::Aligned);
    Matrix3d m;
    m.rotateZ(kPi / 2, false);
    // The turn acts before the shift: the point (1, 0) turns to (0, 1) and moves to (10, 1), and
    // the out handle (2, 0) ends at (10, 2). The other order would give different positions.
    m.setTranslation({10, 0, 0});
    k.transform(m);
    expectPointNear(k.point, {10, 1, 0}, 1e-15);
    expectPointNear(k.inVec, {10, 0, 0}, 1e-15);
    expectPointNear(k.outVec, {10, 2, 0}, 1e-15);
    k.swapHandles();
    expectPointNear(k.inVec, {10, 2, 0}, 1e-15);
    k.resetHandles();
    expectPointEq(k.outVec, k.point);

    // 36 km/h is 36000 m in 3600 s, which is 10 m/s.
    EXPECT_DOUBLE_EQ(kmhToMs(36), 10.0);
    EXPECT_DOUBLE_EQ(msToKmh(10), 36.0);
}

// The caller supplies the document that holds the parsed tree. Malformed XML is recorded as a
// failure but does not stop the test, which then goes on with a null element.
QDomElement parseKnot(QDomDocument& document, const char* xml) {
    EXPECT_TRUE(document.setContent(QByteArray(xml)));
    return document.documentElement();
}

TEST(KnotXml, RoundTripKeepsEveryFlagBit) {
    Knot k({1.25, -2.5, 0}, {0.5, -2.5, 0}, {2, -2.5, 0}, 0.5);
    // Bit 31 is the parking style: the word is negative as an int.
    k.flags = Flag::KmlParking | Flag::Selected;
    // The speed is compared for exact equality after the round trip, so the writer has to put out
    // enough digits to restore the same double.
    k.speed = 12.345678901234567;
    QDomDocument document;
    QDomElement root = document.createElement("Spline");
    document.appendChild(root);
    k.writeXml(document, root);

    const QDomElement element = root.firstChildElement("Knot");
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(element.attribute("type"), "1");
    Knot back(element);
    // Reading adds HandlesComputed to the stored word, marking the handles from the file as final.
    EXPECT_EQ(back.flags, Flag::KmlParking | Flag::Selected | Flag::HandlesComputed);
    EXPECT_EQ(back.type, Knot::Aligned);
    expectPointEq(back.referencePoint, k.point);
    expectPointEq(back.referenceOutVec, k.outVec);
    EXPECT_EQ(back.speed, k.speed);
    expectPointEq(back.point, k.point);
    // The handles lie on one line through the point, so a reader that aligns them leaves them
    // where they are and this holds for either generation.
    expectPointEq(back.inVec, k.inVec);
    expectPointEq(back.outVec, k.outVec);

    // A corner writes no handles.
    QDomElement corners = document.createElement("Spline");
    // Nothing is lost by leaving them out, since a corner's handles coincide with its point and
    // the reader puts them back there.
    Knot({3, 4, 0}, 0.0, 0).writeXml(document, corners);
    EXPECT_TRUE(corners.firstChildElement("Knot").firstChildElement("inVec").isNull());
    EXPECT_FALSE(corners.firstChildElement("Knot").firstChildElement("Point").isNull());
}

TEST(KnotXml, ReaderDefaultsAndFlatPositions) {
    struct Read {
        int type;
        double speed;
        int flags;  // the word in the file
        Point3d point, in, out;
    };
    // Heights are dropped, so z="3" reads as 0. In the third case the flag word 4294967040 is 2^32
    // - 256, which is -256 as a 32-bit int, and the point without a z reads as the origin while
    // its handles are still taken.
    const struct {
        const char* xml;
        Read read;
        const char* what;
    } cases[] = {
        {R"(<Knot type="1" speed="5" flags="8"><Point x="1" y="2" z="3"/></Knot>)",
         {1, 5, 0x8, {1, 2, 0}, {0, 0, 0}, {0, 0, 0}},
         "missing handles read as the origin"},
        {R"(<Knot type="0" speed="0" flags="0"><Point x="1" y="2" z="3"/>)"
         R"(<inVec x="7" y="7" z="7"/><outVec x="8" y="8" z="8"/></Knot>)",
         {0, 0, 0, {1, 2, 0}, {1, 2, 0}, {1, 2, 0}},
         "a corner ignores handle children"},
        {R"(<Knot type="2" flags="4294967040"><Point x="1" y="1"/>)"
         R"(<inVec x="0" y="1" z="9"/><outVec x="2" y="1" z="9"/></Knot>)",
         {2, 0, -256, {0, 0, 0}, {0, 1, 0}, {2, 1, 0}},
         "unsigned flag word, incomplete point"},
        {R"(<Knot type="x" speed="nan" flags="-"><Point x="4" y="5" z="6"/></Knot>)",
         {0, 0, 0, {4, 5, 0}, {4, 5, 0}, {4, 5, 0}},
         "unreadable numbers read as 0"},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        const QDomElement element = parseKnot(document, c.xml);
        Knot k;
        k.flags = Flag::Fixed;  // the reader adds to the flags a knot has
        k.readXml(element);
        EXPECT_EQ(k.type, c.read.type) << c.what;
        EXPECT_EQ(k.speed, c.read.speed) << c.what;
        EXPECT_EQ(k.flags, c.read.flags | Flag::Fixed | Flag::HandlesComputed) << c.what;
        expectPointEq(k.point, c.read.point, c.what);
        expectPointEq(k.inVec, c.read.in, c.what);
        expectPointEq(k.outVec, c.read.out, c.what);
    }
}

// The later builds' reader lines an aligned knot's handles up on the line
// from its in handle to its out handle, each at its own distance.
TEST(KnotXml, ReaderAlignsByGeneration) {
    const bool aligns = knotReaderAlignsHandles();
    const double s5 = std::sqrt(5.0);
    // In the first case the line from (-1, 0) to (0, 2) has the direction (1, 2) / s5. The in
    // handle is 1 from the point and goes that far back along it, to (-1, -2) / s5; the out handle
    // is 2 away and goes forward to (2, 4) / s5.
    const struct {
        const char* xml;
        Point3d fileIn, fileOut;    // the handles in the file
        Point3d laterIn, laterOut;  // as read by the later builds
        const char* what;
    } cases[] = {
        {R"(<Knot type="1"><Point x="0" y="0" z="0"/>)"
         R"(<inVec x="-1" y="0" z="0"/><outVec x="0" y="2" z="0"/></Knot>)",
         {-1, 0, 0},
         {0, 2, 0},
         Point3d(-1, -2, 0) / s5,
         Point3d(2, 4, 0) / s5,
         "aligned on the line in -> out"},
        {R"(<Knot type="1"><Point x="0" y="0" z="0"/>)"
         R"(<inVec x="2" y="2" z="0"/><outVec x="2" y="2" z="0"/></Knot>)",
         {2, 2, 0},
         {2, 2, 0},
         {2, 2, 0},
         {2, 2, 0},
         "handles at one place stay"},
        {R"(<Knot type="3"><Point x="0" y="0" z="0"/>)"
         R"(<inVec x="-1" y="0" z="0"/><outVec x="0" y="2" z="0"/></Knot>)",
         {-1, 0, 0},
         {0, 2, 0},
         {-1, 0, 0},
         {0, 2, 0},
         "other types as read"},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        const Knot k(parseKnot(document, c.xml));
        expectPointNear(k.inVec, aligns ? c.laterIn : c.fileIn, 1e-15, c.what);
        expectPointNear(k.outVec, aligns ? c.laterOut : c.fileOut, 1e-15, c.what);
        // The references are the positions as the reader left them.
        expectPointEq(k.referenceInVec, k.inVec, c.what);
        expectPointEq(k.referenceOutVec, k.outVec, c.what);
        expectPointEq(k.referencePoint, {0, 0, 0}, c.what);
    }
}

// Knots painted on white: the disc colour at the knot, and a handle's disc
// away from the hairline that joins it to the point.
TEST(KnotPainting, ColoursFollowSelectionAndType) {
    const QColor white(Qt::white);
    // Alpha 120 lets 135/255 of the white through: red and green come to 135, and blue to 135 +
    // 200 * 120 / 255, about 229.
    const QColor handleOnWhite(135, 135, 229);  // (0, 0, 200) at alpha 120 over white
    // Selection wins over highlighting, and handles appear just for selected knots of the aligned
    // and automatic types.
    const struct {
        int flags;
        int type;
        bool highlight;
        QColor centre;
        bool handleShown;
    } cases[] = {
        {0, Knot::Aligned, false, Qt::white, false},
        {0, Knot::Aligned, true, Qt::green, false},
        {Flag::Selected, Knot::Aligned, true, Qt::red, true},
        {Flag::Selected, Knot::Automatic, false, Qt::red, true},
        {Flag::Selected, Knot::Corner, false, Qt::red, false},
        {Flag::Selected, Knot::Fitted, false, Qt::red, false},
    };
    for (const auto& c : cases) {
        QImage image(48, 40, QImage::Format_ARGB32);
        image.fill(white);
        QPainter painter(&image);
        // Pixel centres, so the hairline along y = 20.5 fills row 20.
        Knot k({15.5, 20.5, 0}, {15.5, 20.5, 0}, {34.5, 20.5, 0}, Knot::Aligned);
        // The type is set after construction because constructing a corner would move its handles
        // onto the point. This way the corner still has a handle 19 pixels away, and the white
        // pixels there show that it was not drawn.
        k.type = c.type;
        k.flags = c.flags;
        k.draw(painter, 6, c.highlight);
        painter.end();

        // Three rows above the knot's centre, so the sample lies on the disc but clear of the line
        // in row 20.
        EXPECT_EQ(image.pixelColor(15, 17), c.centre) << c.flags << " " << c.type;
        // Four rows below the handle's centre for the same reason, while the next sample sits on
        // the line midway between the two discs.
        const QColor inHandle = image.pixelColor(34, 24);
        const QColor onLine = image.pixelColor(25, 20);
        if (c.handleShown) {
            // A difference of 2 leaves room for rounding when the colours are blended.
            EXPECT_NEAR(inHandle.red(), handleOnWhite.red(), 2);
            EXPECT_NEAR(inHandle.green(), handleOnWhite.green(), 2);
            EXPECT_NEAR(inHandle.blue(), handleOnWhite.blue(), 2);
            EXPECT_EQ(onLine, QColor(Qt::lightGray));
            EXPECT_EQ(image.pixelColor(34, 20), QColor(Qt::lightGray)) << "line drawn last";
        } else {
            EXPECT_EQ(inHandle, white) << c.flags << " " << c.type;
            EXPECT_EQ(onLine, white) << c.flags << " " << c.type;
        }
    }
}

}  // namespace
