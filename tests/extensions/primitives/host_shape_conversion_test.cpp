// The conversion between the library's shapes and the host's editable
// splines, both ways: knot types, handles, closed flags, selections, colours,
// names and where the splines lie in the world.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <memory>
#include <vector>

#include "extensions/primitives/shape_conversion.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "host/scene/box_object.h"
#include "host/scene/circle_shape.h"
#include "host/scene/interface.h"
#include "host/scene/shape_builders.h"
#include "host/scene/spline_shape.h"
#include "host/text/host_text.h"

namespace {

// Host points are floats: their coordinates are compared within this.
constexpr float kFloatCoordinateTolerance = 1e-4f;

// Compares the coordinates one by one, so a failure names the axis that is off, and what tells
// which point of the knot it was.
void expectNear(const Point3& actual, const Point3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kFloatCoordinateTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kFloatCoordinateTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kFloatCoordinateTolerance) << what;
}

// Narrows the library's doubles to floats first, so both sides are compared at the host's
// precision.
void expectNear(const Point3d& actual, const Point3& expected, const char* what) {
    expectNear(Point3(actual.x, actual.y, actual.z), expected, what);
}

// p taken through m as a row vector, written out so the test does not lean on
// the library's own product.
Point3d rowTimes(const Point3d& p, const Matrix3d& m) {
    // Row3 is added once, as the translation: the origin goes to Row3 and (1, 0, 0) to Row0 +
    // Row3.
    return {p.x * m.Row0.x + p.y * m.Row1.x + p.z * m.Row2.x + m.Row3.x,
            p.x * m.Row0.y + p.y * m.Row1.y + p.z * m.Row2.y + m.Row3.y,
            p.x * m.Row0.z + p.y * m.Row1.z + p.z * m.Row2.z + m.Row3.z};
}

// A spline of three knots, one of each given type, with handles off their
// points (a corner's go onto its point when the knot is made).
Spline splineOfTypes(int first, int second, int third) {
    Spline spline(QStringLiteral("S"), 1.0, Qt::red, Qt::blue);
    const int types[] = {first, second, third};
    for (int k = 0; k < 3; ++k) {
        // The two handles are offset differently, so swapping them would show: knot 2 lies at (20,
        // 10, 1) with its handles at (19, 12, 1) and (23, 9, 2).
        const Point3d p(10.0 * k, 5.0 * k, 1.0);
        spline.insertKnot(Knot(p, p + Point3d(-1, 2, 0), p + Point3d(3, -1, 1), types[k]), -1);
    }
    return spline;
}

// Every case runs in an empty scene and leaves one behind.
class HostShapeConversion : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    void TearDown() override { scene->resetScene(); }

    Interface* scene = GetCOREInterface();
};

TEST_F(HostShapeConversion, KnotTypesMapEachWayAndUnknownValuesBecomeCorners) {
    struct Case {
        int library;
        int host;
    };
    // The pairs are one to one and are read in both directions below. The names do not line up:
    // Automatic goes with the host's Bezier corner, and Fitted with its auto type.
    const Case table[] = {{Knot::Corner, KTYPE_CORNER},
                          {Knot::Aligned, KTYPE_BEZIER},
                          {Knot::Automatic, KTYPE_BEZIER_CORNER},
                          {Knot::Fitted, KTYPE_AUTO}};
    for (const Case& c : table) {
        EXPECT_EQ(hostKnotType(c.library), c.host) << c.library;
        EXPECT_EQ(knotTypeFromHost(c.host), c.library) << c.host;
    }
    for (int unknown : {-1, 4, 99}) {
        EXPECT_EQ(hostKnotType(unknown), KTYPE_CORNER) << unknown;
        EXPECT_EQ(knotTypeFromHost(unknown), Knot::Corner) << unknown;
    }
}

TEST_F(HostShapeConversion, ASplineBecomesAHostSplineOfItsOwnKnotsAndBack) {
    Spline spline = splineOfTypes(Knot::Fitted, Knot::Aligned, Knot::Automatic);
    spline.Closed = true;
    // The untransformed form leaves the spline's frame to the caller.
    spline.Transform.Row3 = Point3d(100, 0, 0);
    Spline3D host;
    ASSERT_TRUE(hostSplineFromSpline(&spline, host));
    ASSERT_EQ(host.KnotCount(), 3);
    EXPECT_TRUE(host.Closed());
    EXPECT_EQ(host.Flags() & SPLINE_CLOSED, SPLINE_CLOSED);
    const int hostTypes[] = {KTYPE_AUTO, KTYPE_BEZIER, KTYPE_BEZIER_CORNER};
    for (int k = 0; k < 3; ++k) {
        const SplineKnot& knot = host.GetKnot(k);
        EXPECT_EQ(knot.ktype, hostTypes[k]) << k;
        EXPECT_EQ(knot.ltype, LTYPE_CURVE);
        // The host's aux and flags fields have no source in the library's knot, so they must come
        // out at fixed values: -1 and 0.
        for (int aux : knot.aux)
            EXPECT_EQ(aux, -1);
        EXPECT_EQ(knot.flags, 0u);
        // The expected points leave out the 100 of Row3. Had the frame been applied, knot 0 would
        // lie at x = 100.
        expectNear(knot.point, Point3(10.0f * k, 5.0f * k, 1.0f), "point");
        expectNear(knot.inVec, Point3(10.0f * k - 1, 5.0f * k + 2, 1.0f), "in");
        expectNear(knot.outVec, Point3(10.0f * k + 3, 5.0f * k - 1, 2.0f), "out");
    }

    Spline back;
    ASSERT_TRUE(splineFromHostSpline(host, back, nullptr));
    ASSERT_EQ(back.count(), 3);
    EXPECT_TRUE(back.Closed);
    EXPECT_EQ(back.knot(0).type, Knot::Fitted);
    EXPECT_EQ(back.knot(1).type, Knot::Aligned);
    EXPECT_EQ(back.knot(2).type, Knot::Automatic);
    for (int k = 0; k < 3; ++k) {
        expectNear(back.knot(k).inVec, host.GetInVec(k), "in back");
        expectNear(back.knot(k).outVec, host.GetOutVec(k), "out back");
        EXPECT_EQ(back.knot(k).flags, 0);
    }
    // The length cache is rebuilt: a straight run of two legs of sqrt(125)
    // at least, closed by the way back.
    EXPECT_TRUE(back.isLengthValid());
    // Each leg's chord is sqrt(10 * 10 + 5 * 5) = 11.18 and the closing chord is 22.36, 44.72
    // together. The handles bow the curve away from its chords, so the length must be strictly
    // greater.
    EXPECT_GT(back.length(), 4.0 * std::sqrt(125.0));
}

TEST_F(HostShapeConversion, TheTransformedFormTakesKnotsThroughTheSplinesFrame) {
    Spline spline = splineOfTypes(Knot::Aligned, Knot::Corner, Knot::Aligned);
    // These rows turn x onto y and y onto -2x, so a transposed matrix or swapped factors would
    // give other points: in knot 1, y = 5 moves x by -10 and x = 10 moves y by 10.
    spline.Transform.Row0 = Point3d(0, 1, 0);
    spline.Transform.Row1 = Point3d(-2, 0, 0);
    spline.Transform.Row3 = Point3d(5, 6, 7);
    // Left out of painting, and still converted by this form.
    spline.addFlags(Flag::NotPainted);
    Spline3D host;
    ASSERT_TRUE(hostSplineFromSplineTransformed(&spline, host));
    ASSERT_EQ(host.KnotCount(), 3);
    EXPECT_FALSE(host.Closed());
    for (int k = 0; k < 3; ++k) {
        const Knot& knot = spline.knot(k);
        expectNear(rowTimes(knot.point, spline.Transform), host.GetKnotPoint(k), "point");
        // Handles are read from the knot and not from the offsets in splineOfTypes, because the
        // corner in the middle had its handles moved onto its point.
        expectNear(rowTimes(knot.inVec, spline.Transform), host.GetInVec(k), "in");
        expectNear(rowTimes(knot.outVec, spline.Transform), host.GetOutVec(k), "out");
    }
    // A null matrix means no transform, and the result must equal the plain form exactly, so these
    // checks allow no tolerance.
    const SplineKnot untransformed = splineKnotFromKnotTransformed(spline.knot(2), nullptr);
    const SplineKnot plain = splineKnotFromKnot(spline.knot(2));
    EXPECT_EQ(untransformed.point, plain.point);
    EXPECT_EQ(untransformed.outVec, plain.outVec);
    expectNear(plain.point, Point3(20.0f, 10.0f, 1.0f), "plain point");
}

TEST_F(HostShapeConversion, SplinesThatCannotBeHostSplinesLeaveTheHostSplineAlone) {
    Spline oneKnot(QVector<Point3d>{Point3d(1, 2, 3)});
    // Left out of painting, this spline is refused by the untransformed form. The transformed form
    // converts such splines, so it is not tried with this one below.
    Spline hidden = splineOfTypes(Knot::Corner, Knot::Corner, Knot::Corner);
    hidden.addFlags(Flag::NotPainted);
    Spline3D host;
    EXPECT_FALSE(hostSplineFromSpline(nullptr, host));
    EXPECT_FALSE(hostSplineFromSpline(&oneKnot, host));
    EXPECT_FALSE(hostSplineFromSpline(&hidden, host));
    EXPECT_FALSE(hostSplineFromSplineTransformed(nullptr, host));
    EXPECT_FALSE(hostSplineFromSplineTransformed(&oneKnot, host));
    // The same host spline went through all five refused calls, so a knot or closed flag written
    // by one of them would show here.
    EXPECT_EQ(host.KnotCount(), 0);
    EXPECT_FALSE(host.Closed());

    // A host spline that gives fewer than two knots gives no spline; a knot
    // on the one before it merges into it.
    Spline3D twice;
    twice.AddKnot(SplineKnot::corner(Point3(1.0f, 1.0f, 1.0f)));
    twice.AddKnot(SplineKnot::corner(Point3(1.0f, 1.0f, 1.0f)));
    Spline read;
    EXPECT_FALSE(splineFromHostSpline(twice, read, nullptr));
    // The failed read still leaves the merged knot in the spline, so a caller must go by the
    // return value and not expect an empty spline.
    EXPECT_EQ(read.count(), 1);
}

TEST_F(HostShapeConversion, AHostCornerComesBackWithItsHandlesOnItsPoint) {
    // The handles lie well off the point on purpose: a host corner may carry handles, and the
    // conversion has to ignore them.
    const SplineKnot corner{KTYPE_CORNER, Point3(1.0f, 2.0f, 3.0f), Point3(-5.0f, 0.0f, 0.0f),
                            Point3(7.0f, 8.0f, 9.0f)};
    const Knot knot = knotFromSplineKnot(corner);
    EXPECT_EQ(knot.type, Knot::Corner);
    expectNear(knot.point, Point3(1.0f, 2.0f, 3.0f), "point");
    expectNear(knot.inVec, Point3(1.0f, 2.0f, 3.0f), "in");
    expectNear(knot.outVec, Point3(1.0f, 2.0f, 3.0f), "out");
    EXPECT_EQ(knot.parameter, 0.0);
    EXPECT_EQ(knot.flags, 0);
    // A Bezier knot keeps both handles.
    const Knot bezier = knotFromSplineKnot({KTYPE_BEZIER, Point3(1.0f, 2.0f, 3.0f),
                                            Point3(-5.0f, 0.0f, 0.0f), Point3(7.0f, 8.0f, 9.0f)});
    EXPECT_EQ(bezier.type, Knot::Aligned);
    expectNear(bezier.inVec, Point3(-5.0f, 0.0f, 0.0f), "bezier in");
    expectNear(bezier.outVec, Point3(7.0f, 8.0f, 9.0f), "bezier out");
}

// Two host splines: an open one of three knots and a closed one of four.
BezierShape twoSplines() {
    BezierShape shape = shapeFromPointLists(
        {{Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 0.0f, 0.0f), Point3(20.0f, 0.0f, 0.0f)},
         {Point3(0.0f, 10.0f, 0.0f), Point3(10.0f, 10.0f, 0.0f), Point3(10.0f, 20.0f, 0.0f),
          Point3(0.0f, 20.0f, 0.0f)}},
        false);
    // Closing adds a fourth segment, number 3, from the last knot to the first. It comes before
    // UpdateSels so that the selection arrays fit the finished splines.
    shape.GetSpline(1)->SetClosed(true);
    shape.UpdateSels();
    return shape;
}

// Gives one row per spline and one entry per knot, so a single comparison covers the flags as well
// as the number of splines and knots.
std::vector<std::vector<bool>> knotSelection(const Shape& shape) {
    std::vector<std::vector<bool>> selected;
    for (const Spline* spline : shape) {
        selected.emplace_back();
        for (int k = 0; k < spline->count(); ++k)
            selected.back().push_back(spline->knot(k).hasFlag(Flag::Selected));
    }
    return selected;
}

TEST_F(HostShapeConversion, TheSelectionLevelSaysWhichKnotsComeBackSelected) {
    struct Case {
        const char* what;
        int level;
        std::vector<std::vector<bool>> knots;
        std::vector<bool> splines;
    };
    const Case table[] = {
        // Knot 1 of spline 0; the handle bits of knot 2 (3k and 3k + 2)
        // select no knot.
        {"vertex",
         SHAPE_LEVEL_VERTEX,
         {{false, true, false}, {false, false, false, false}},
         {false, false}},
        // Segment 0 of spline 0, and the closing segment 3 of spline 1.
        {"segment",
         SHAPE_LEVEL_SEGMENT,
         {{true, true, false}, {true, false, false, true}},
         {false, false}},
        {"spline",
         SHAPE_LEVEL_SPLINE,
         {{false, false, false}, {true, true, true, true}},
         {false, true}},
        {"object",
         SHAPE_LEVEL_OBJECT,
         {{false, false, false}, {false, false, false, false}},
         {false, false}},
    };
    for (const Case& c : table) {
        BezierShape host = twoSplines();
        // The same bits are set for each level, so the level alone decides the outcome. A knot has
        // three bits, in handle, point and out handle: knot 1's point is bit 4, and knot 2's
        // handles are bits 6 and 8.
        host.vertSel[0].Set(3 * 1 + 1);
        host.vertSel[0].Set(3 * 2);
        host.vertSel[0].Set(3 * 2 + 2);
        // Segment k selects knots k and k + 1. Segment 3 of the closed spline wraps round and
        // selects knots 3 and 0.
        host.segSel[0].Set(0);
        host.segSel[1].Set(3);
        // At spline level this selects the spline's four knots and flags the spline itself. At the
        // other levels neither spline is flagged.
        host.splineSel.Set(1);
        host.selLevel = c.level;
        Shape shape;
        EXPECT_TRUE(readBezierShape(host, shape));
        // Stops here on a wrong count, as the checks below index the splines by number.
        ASSERT_EQ(shape.count(), 2) << c.what;
        EXPECT_EQ(knotSelection(shape), c.knots) << c.what;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(shape.spline(i)->hasFlag(Flag::Selected), c.splines[i]) << c.what << i;
    }
}

TEST_F(HostShapeConversion, SubObjectLevelsOneToThreeAreSelectionLevelsEightFourTwo) {
    SplineShape object;
    const int levels[] = {SHAPE_LEVEL_OBJECT, SHAPE_LEVEL_VERTEX, SHAPE_LEVEL_SEGMENT,
                          SHAPE_LEVEL_SPLINE};
    for (int subLevel = 0; subLevel <= 3; ++subLevel) {
        object.SetSubSelState(subLevel);
        EXPECT_EQ(object.shape.selLevel, levels[subLevel]);
        // Written directly as well, so that the getter is checked against the shape's level and
        // not against what the setter may have kept elsewhere.
        object.shape.selLevel = levels[subLevel];
        EXPECT_EQ(object.GetSubselState(), subLevel);
    }
    // A sub-object level past 3 has no selection level of its own, and the shape stays at the
    // spline level the loop ended with.
    object.SetSubSelState(4);
    EXPECT_EQ(object.shape.selLevel, SHAPE_LEVEL_SPLINE);
}

TEST_F(HostShapeConversion, ReadSplinesKeepTheirShapeAndDropTooShortOnes) {
    BezierShape host = twoSplines();
    // A third spline of one knot is too short to keep. It is dropped without making the read fail,
    // since the other two remain.
    host.NewSpline()->AddKnot(SplineKnot::corner(Point3(5.0f, 5.0f, 5.0f)));
    Shape shape;
    shape.Name = QStringLiteral("Kept");
    EXPECT_TRUE(readBezierShape(host, shape));
    ASSERT_EQ(shape.count(), 2);
    EXPECT_EQ(shape.Name, QStringLiteral("Kept"));
    const Spline& open = *shape.spline(0);
    // Without a node to take them from, the name and colours are fixed defaults. A spline read by
    // shapeFromNode gets the node's name and wire colour instead.
    EXPECT_EQ(open.Name, QStringLiteral("Spline"));
    EXPECT_EQ(open.thickness, -1.0);
    EXPECT_EQ(open.line_color, QColor(Qt::black));
    EXPECT_EQ(open.fill_color, QColor(Qt::gray));
    EXPECT_FALSE(open.filled);
    EXPECT_FALSE(open.Closed);
    EXPECT_TRUE(shape.spline(1)->Closed);
    EXPECT_EQ(shape.spline(1)->count(), 4);
    EXPECT_EQ(open.owner(), &shape);
    // Reading again replaces what was read.
    readBezierShape(host, shape);
    EXPECT_EQ(shape.count(), 2);
}

TEST_F(HostShapeConversion, ColoursPassAsTriplesAndAsWireColourWords) {
    struct Case {
        Point3 triple;
        // Red is in the low byte: 0xFF4080 has blue 0xFF, green 0x40 and red 0x80, which is the
        // colour (128, 64, 255).
        DWORD word;
        QColor color;
    };
    // 0.5 * 255 = 127.5 rounds up; 0.25 * 255 = 63.75 rounds to 64.
    const Case table[] = {
        {Point3(1.0f, 0.0f, 0.0f), 0x0000FF, QColor(255, 0, 0)},
        {Point3(0.0f, 1.0f, 0.0f), 0x00FF00, QColor(0, 255, 0)},
        {Point3(0.0f, 0.0f, 1.0f), 0xFF0000, QColor(0, 0, 255)},
        {Point3(0.5f, 0.25f, 1.0f), 0xFF4080, QColor(128, 64, 255)},
        {Point3(1.0f, 1.0f, 1.0f), 0xFFFFFF, QColor(Qt::white)},
    };
    for (const Case& c : table) {
        EXPECT_EQ(wireColorFromPoint3(c.triple), c.word) << std::hex << c.word;
        EXPECT_EQ(point3ToColor(c.triple), c.color) << std::hex << c.word;
        EXPECT_EQ(colorFromWireColor(c.word), c.color) << std::hex << c.word;
        EXPECT_EQ(colorFromWireColor(c.word).alpha(), 255);
        // The round trip is compared as a word and not as a triple, because rounding to bytes
        // loses a little: 0.5 becomes 128, and 128 / 255 is about 0.502.
        EXPECT_EQ(wireColorFromPoint3(colorToPoint3(c.color)), c.word) << std::hex << c.word;
    }
    // Bytes are divided by 255, so 51, 102 and 204 give 0.2, 0.4 and 0.8.
    const Point3 triple = colorToPoint3(QColor(51, 102, 204));
    EXPECT_FLOAT_EQ(triple.x, 0.2f);
    EXPECT_FLOAT_EQ(triple.y, 0.4f);
    EXPECT_FLOAT_EQ(triple.z, 0.8f);
    // A component outside 0 .. 1 gives an invalid colour and is not clamped to the nearest end.
    EXPECT_FALSE(point3ToColor(Point3(1.5f, 0, 0)).isValid());
    EXPECT_FALSE(point3ToColor(Point3(0, -0.5f, 0)).isValid());
}

TEST_F(HostShapeConversion, TheShapeLiesWhereTheNodeShowsItAndIsNamedAfterIt) {
    for (const char* utf8 : {"Road", "Дорога"}) {
        // Starts each name in an empty scene, so that the node keeps its name unchanged and the
        // count of one node at the end holds for both rounds.
        scene->resetScene();
        INode* node = createShapeNode(twoSplines(), fromUtf8(utf8));
        Matrix3 nodeTM = RotateZMatrix(0.5f);
        nodeTM.SetRow(3, Point3(30.0f, -20.0f, 4.0f));
        node->SetNodeTM(0, nodeTM);
        // The offset makes the object transform differ from the node transform, so the checks
        // below can tell which of the two was used.
        node->SetObjOffsetPos(Point3(2.0f, 3.0f, 5.0f));
        node->SetWireColor(0x2040C0);
        BezierShape& source = static_cast<SplineShape*>(node->GetObjectRef())->shape;
        const BezierShape before = source;

        Shape shape;
        ASSERT_TRUE(shapeFromNode(node, shape)) << utf8;
        const QString name = QString::fromUtf8(utf8);
        EXPECT_EQ(shape.Name, name);
        EXPECT_EQ(shape.z_view, 0.0);
        ASSERT_EQ(shape.count(), 2);
        // The host's knots reach the world through the object transform, but the shape's Transform
        // has to equal the node transform alone. The offset must therefore be worked into the
        // knots, or the world positions would differ by it.
        const Matrix3 objectToWorld = node->GetObjectTM(0);
        for (int i = 0; i < 2; ++i) {
            const Spline& spline = *shape.spline(i);
            EXPECT_EQ(spline.Name, name + QStringLiteral("_%1").arg(i));
            // The wire colour 0x2040C0 reads from its low byte up: red 0xC0, green 0x40, blue
            // 0x20.
            EXPECT_EQ(spline.line_color, QColor(0xC0, 0x40, 0x20));
            const Spline3D& hostSpline = *source.GetSpline(i);
            for (int k = 0; k < spline.count(); ++k) {
                const Point3 world = hostSpline.GetKnotPoint(k) * objectToWorld;
                expectNear(rowTimes(spline.knot(k).point, shape.Transform), world, "point");
                // The out handle is compared with the knot's own world position, because
                // twoSplines is expected to give corners, whose handles lie on their points.
                expectNear(rowTimes(spline.knot(k).outVec, shape.Transform), world, "handle");
            }
        }
        const Point3d rows[] = {shape.Transform.Row0, shape.Transform.Row1, shape.Transform.Row2,
                                shape.Transform.Row3};
        for (int r = 0; r < 4; ++r)
            expectNear(rows[r], nodeTM.GetRow(r), "transform");
        // The source is read, never changed.
        EXPECT_EQ(source.steps, before.steps);
        EXPECT_EQ(source.GetSpline(0)->GetKnotPoint(1), before.GetSpline(0)->GetKnotPoint(1));
        EXPECT_EQ(scene->sceneNodes().size(), 1u);
    }
}

TEST_F(HostShapeConversion, AShapeThatIsNoEditableSplineIsReadThroughItsConversion) {
    INode* node = scene->CreateObjectNode(std::make_unique<CircleShape>(10.0f), KT("Ring"));
    Shape shape;
    ASSERT_TRUE(shapeFromNode(node, shape));
    ASSERT_EQ(shape.count(), 1);
    EXPECT_TRUE(shape.spline(0)->Closed);
    EXPECT_EQ(shape.spline(0)->count(), 4);
    // The conversion works beside the node: its object is still the circle afterwards and has not
    // been replaced by an editable spline.
    EXPECT_EQ(node->GetObjectRef()->ClassID(), circleShapeClassID);
}

TEST_F(HostShapeConversion, NodesThatGiveNoSplineFailWithTheShapeEmptied) {
    struct Case {
        const char* what;
        INode* node;
    };
    BezierShape oneKnot;
    oneKnot.NewSpline()->AddKnot(SplineKnot::corner(Point3(1.0f, 1.0f, 1.0f)));
    INode* flat = createShapeNode(twoSplines(), KT("Flat"));
    // A scale of 0 along y flattens the node. Such a matrix has determinant 0, so world positions
    // cannot be taken back into the node's frame.
    flat->SetNodeTM(0, ScaleMatrix(Point3(1.0f, 0.0f, 1.0f)));
    const Case table[] = {
        {"no node", nullptr},
        {"a mesh", scene->CreateObjectNode(std::make_unique<BoxObject>(1.0f, 1.0f, 1.0f))},
        {"a spline of one knot", createShapeNode(oneKnot, KT("Dot"))},
        {"a node transform without inverse", flat},
    };
    for (const Case& c : table) {
        Shape shape;
        // The shape starts with a valid spline, so finding it empty afterwards shows that the
        // failed read cleared it.
        shape.addSpline(std::make_unique<Spline>(QVector<Point3d>{Point3d(), Point3d(1, 0, 0)}));
        EXPECT_FALSE(shapeFromNode(c.node, shape)) << c.what;
        EXPECT_TRUE(shape.isEmpty()) << c.what;
    }
    // The box, the dot and the flat shape: the failed reads neither added a node nor removed one.
    EXPECT_EQ(scene->sceneNodes().size(), 3u);
}

// An open straight spline from (0, 0, 0) to (100, 0, 0) of the given
// thickness, lifted by its own Transform to z = 7.
std::unique_ptr<Spline> straightRun(double thickness) {
    auto s = std::make_unique<Spline>(QVector<Point3d>{Point3d(), Point3d(100, 0, 0)});
    s->thickness = thickness;
    s->Transform = Matrix3d(Point3d(0, 0, 7));
    return s;
}

// Takes the spline over and hands it back, so calls can be nested. The dash length is dush times
// the thickness, and with an aspect of 1 the gap is as long as the dash.
std::unique_ptr<Spline> dashed(std::unique_ptr<Spline> s, double dush, double aspect) {
    s->addFlags(Flag::Dashed);
    s->dush = dush;
    s->dush_aspect = aspect;
    return s;
}

TEST_F(HostShapeConversion, SplinesGoInWholeAsDashesOrAsOutlines) {
    // A dash of 2 * 5 = 10 and a gap of 10 along 100 units: 100 / 20 = 5
    // dashes; the outlines lie half the thickness (1) to either side.
    struct Case {
        const char* what;
        std::unique_ptr<Spline> spline;
        bool outline;
        int hostSplines;
        float firstY;     // y of host spline 0's first knot
        float firstEndX;  // x of host spline 0's last knot
    };
    // Not const, because the loop moves the splines out. An outline gives two host splines per run
    // or dash, so five dashes give 10. With thickness 0, or with dashes of 0.001 * 0.001 = 1e-6,
    // the spline goes in whole as if neither had been asked for.
    Case table[] = {
        {"whole", straightRun(2.0), false, 1, 0.0f, 100.0f},
        {"dashes", dashed(straightRun(2.0), 5.0, 1.0), false, 5, 0.0f, 10.0f},
        {"outlines", straightRun(2.0), true, 2, 1.0f, 100.0f},
        {"dashed outlines", dashed(straightRun(2.0), 5.0, 1.0), true, 10, 1.0f, 10.0f},
        {"no thickness to outline", straightRun(0.0), true, 1, 0.0f, 100.0f},
        {"dashes too fine to draw", dashed(straightRun(0.001), 0.001, 1.0), false, 1, 0.0f, 100.0f},
    };
    for (Case& c : table) {
        Shape shape;
        shape.steps = 2;
        shape.addSpline(std::move(c.spline));
        BezierShape host;
        ASSERT_TRUE(fillBezierShape(&shape, host, c.outline, 0.0)) << c.what;
        EXPECT_EQ(host.steps, 2) << c.what;
        ASSERT_EQ(host.SplineCount(), c.hostSplines) << c.what;
        const Spline3D& first = *host.GetSpline(0);
        // The z of 7 comes from the spline's own Transform, so this also checks that the frame is
        // applied to dashes and outlines.
        expectNear(first.GetKnotPoint(0), Point3(0.0f, c.firstY, 7.0f), c.what);
        expectNear(first.GetKnotPoint(first.KnotCount() - 1), Point3(c.firstEndX, c.firstY, 7.0f),
                   c.what);
        // The selection arrays must have an entry per host spline made, not per library spline, or
        // the later dashes would have none.
        EXPECT_EQ(static_cast<int>(host.vertSel.size()), c.hostSplines) << c.what;
    }
    // The last dash of the dashed run starts at 80.
    Shape shape;
    shape.addSpline(dashed(straightRun(2.0), 5.0, 1.0));
    BezierShape host;
    fillBezierShape(&shape, host, false, 0.0);
    expectNear(host.GetSpline(4)->GetKnotPoint(0), Point3(80.0f, 0.0f, 7.0f), "last dash");
}

TEST_F(HostShapeConversion, AnAngleCutsAtCuspsAndGivesKnotsAtMostThirtyApart) {
    // A hairpin at (50, 0): with an angle the two legs go in apart, each
    // halved once (50 and about 51 units long; 25 is below 30), while the
    // short last leg stays whole.
    Shape shape;
    shape.addSpline(std::make_unique<Spline>(
        QVector<Point3d>{Point3d(), Point3d(50, 0, 0), Point3d(0, 10, 0), Point3d(0, 20, 0)}));
    BezierShape host;
    // The limit of 0.5 is set against the angle between the two legs at a knot. At (50, 0) it is
    // atan(10 / 50) = 0.197, so the spline is cut; at (0, 10) it is about 1.77, so the legs stay
    // joined.
    ASSERT_TRUE(fillBezierShape(&shape, host, false, 0.5));
    ASSERT_EQ(host.SplineCount(), 2);
    EXPECT_EQ(host.GetSpline(0)->KnotCount(), 3);
    expectNear(host.GetSpline(0)->GetKnotPoint(1), Point3(25.0f, 0.0f, 0.0f), "halfway");
    // The second part has the knots (50, 0), the halfway point (25, 5), (0, 10) and (0, 20). The
    // cut knot is in both parts, ending the first and starting this one.
    EXPECT_EQ(host.GetSpline(1)->KnotCount(), 4);
    expectNear(host.GetSpline(1)->GetKnotPoint(0), Point3(50.0f, 0.0f, 0.0f), "cut");
    // Without an angle nothing is cut or subdivided.
    ASSERT_TRUE(fillBezierShape(&shape, host, false, 0.0));
    ASSERT_EQ(host.SplineCount(), 1);
    EXPECT_EQ(host.GetSpline(0)->KnotCount(), 4);
}

TEST_F(HostShapeConversion, HostSplinesAreSelectedAsTheSplineTheyCameFrom) {
    // Spline 0 is selected but not painted, so it gives no host spline;
    // spline 1 gives three dashes; spline 2, selected with knots 0 and 1,
    // gives host spline 3. Matched by position, the dashes would take the
    // selections.
    Shape shape;
    auto hidden = std::make_unique<Spline>(QVector<Point3d>{Point3d(), Point3d(1, 0, 0)});
    hidden->addFlags(Flag::NotPainted | Flag::Selected);
    hidden->knot(0).addFlags(Flag::Selected);
    hidden->knot(1).addFlags(Flag::Selected);
    shape.addSpline(std::move(hidden));
    auto run = std::make_unique<Spline>(QVector<Point3d>{Point3d(), Point3d(50, 0, 0)});
    shape.addSpline(dashed(std::move(run), 10.0, 1.0));
    auto picked = std::make_unique<Spline>(
        QVector<Point3d>{Point3d(0, 5, 0), Point3d(10, 5, 0), Point3d(10, 15, 0)});
    picked->addFlags(Flag::Selected);
    picked->knot(0).addFlags(Flag::Selected);
    picked->knot(1).addFlags(Flag::Selected);
    // Closing gives the three knots three segments, the last running from knot 2 back to knot 0.
    picked->Closed = true;
    shape.addSpline(std::move(picked));

    const std::vector<bool> splines{false, false, false, true};
    // A failed ASSERT returns from the lambda alone, so the test goes on after it.
    const auto check = [&](const BezierShape& host, const char* what) {
        ASSERT_EQ(host.SplineCount(), 4) << what;
        for (int h = 0; h < 4; ++h) {
            EXPECT_EQ(host.splineSel[h], splines[static_cast<size_t>(h)]) << what << " " << h;
            const bool last = h == 3;
            EXPECT_EQ(host.vertSel[static_cast<size_t>(h)].NumberSet(), last ? 2 : 0) << what;
            // A segment is selected when both its end knots are. Knots 0 and 1 select segment 0,
            // while segments 1 and 2 both end at the unselected knot 2.
            EXPECT_EQ(host.segSel[static_cast<size_t>(h)].NumberSet(), last ? 1 : 0) << what;
        }
        EXPECT_TRUE(host.vertSel[3][1]) << what;
        // The point of knot k is bit 3k + 1, so knots 0 and 1 are bits 1 and 4. Their handle bits
        // stay clear, as the count of 2 above shows.
        EXPECT_TRUE(host.vertSel[3][4]) << what;
        EXPECT_TRUE(host.segSel[3][0]) << what;
        EXPECT_EQ(host.segSel[3].GetSize(), 3) << what;
    };
    BezierShape host;
    ASSERT_TRUE(fillBezierShape(&shape, host, false, 0.0));
    check(host, "filled");
    // The simple form takes every spline of two knots, painted or not, whole.
    BezierShape simple;
    ASSERT_TRUE(fillBezierShapeSimple(&shape, simple));
    ASSERT_EQ(simple.SplineCount(), 3);
    // With one host spline for each library spline, positions match here: the unpainted spline 0
    // keeps its selection, and the dashed one goes in as a single unselected spline.
    EXPECT_TRUE(simple.splineSel[0]);
    EXPECT_FALSE(simple.splineSel[1]);
    EXPECT_TRUE(simple.splineSel[2]);
    EXPECT_EQ(simple.vertSel[2].NumberSet(), 2);
}

TEST_F(HostShapeConversion, ShapesWithoutSplinesToShowMakeNoNode) {
    Shape empty;
    Shape hidden;
    hidden.addSpline(straightRun(1.0));
    // The flag is on the shape and not on its spline, so the whole shape is refused although the
    // spline in it could be shown.
    hidden.addFlags(Flag::NotPainted);
    BezierShape host;
    // One spline is put in beforehand, so that a refused fill which cleared the host shape would
    // be noticed.
    host.NewSpline();
    EXPECT_FALSE(fillBezierShape(nullptr, host, false, 0.0));
    EXPECT_FALSE(fillBezierShape(&hidden, host, false, 0.0));
    EXPECT_EQ(host.SplineCount(), 1) << "left untouched";
    // The list's type is spelled out because nullptr and the two addresses do not share one type
    // for the compiler to deduce.
    for (const Shape* shape : std::initializer_list<const Shape*>{nullptr, &empty, &hidden})
        EXPECT_EQ(createShapeNode(shape, QStringLiteral("None"), false, 0.0f), nullptr);
    EXPECT_TRUE(scene->sceneNodes().empty());
}

TEST_F(HostShapeConversion, AShapeNodeIsNamedPlacedAndColouredAndReadsBackInPlace) {
    struct Case {
        const char* what;
        QColor line;
        bool closed;
        bool filled;
        DWORD wire;
    };
    // A visible line colour becomes the wire colour. A transparent one gives way to the fill
    // colour, (0x00, 0x40, 0x80) or 0x804000 as a word, if the spline is both closed and filled,
    // and to white otherwise.
    const Case table[] = {
        {"line colour", QColor(255, 0, 0), false, false, 0x0000FF},
        {"transparent, closed and filled", QColor(Qt::transparent), true, true, 0x804000},
        {"transparent, open", QColor(Qt::transparent), false, true, 0xFFFFFF},
        {"transparent, not filled", QColor(Qt::transparent), true, false, 0xFFFFFF},
    };
    const QString name = QString::fromUtf8("Дорога");
    Matrix3d placed({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {30, -20, 4});
    for (const Case& c : table) {
        scene->resetScene();
        Shape shape;
        shape.Transform = placed;
        shape.steps = 3;
        for (int i = 0; i < 2; ++i) {
            auto s = std::make_unique<Spline>(QVector<Point3d>{
                Point3d(0, 10.0 * i, 0), Point3d(5, 10.0 * i, 0), Point3d(5, 10.0 * i + 5, 0)});
            s->line_color = c.line;
            s->fill_color = QColor(0x00, 0x40, 0x80);
            s->filled = c.filled;
            s->Closed = c.closed;
            // The splines have a frame of their own besides the shape's, so losing either one on
            // the way would move the knots.
            s->Transform = Matrix3d(Point3d(1, 2, 3));
            shape.addSpline(std::move(s));
        }
        INode* first = createShapeNode(&shape, name, false, 0.0f);
        // Made under the same name while the first node is still in the scene, so it has to get a
        // numbered name.
        INode* second = createShapeNode(&shape, name, false, 0.0f);
        ASSERT_NE(first, nullptr) << c.what;
        ASSERT_NE(second, nullptr) << c.what;
        EXPECT_EQ(toQString(first->GetName()), name) << c.what;
        EXPECT_EQ(toQString(second->GetName()), name + QStringLiteral("001")) << c.what;
        EXPECT_EQ(first->GetWireColor(), c.wire) << c.what;
        const BezierShape& host = static_cast<SplineShape*>(first->GetObjectRef())->shape;
        EXPECT_EQ(host.steps, 3) << c.what;

        // Read back, every knot lies where it lay in the world.
        Shape back;
        ASSERT_TRUE(shapeFromNode(first, back)) << c.what;
        ASSERT_EQ(back.count(), 2) << c.what;
        EXPECT_EQ(back.spline(1)->Name, name + QStringLiteral("_1")) << c.what;
        for (int i = 0; i < 2; ++i) {
            const Spline& was = *shape.spline(i);
            const Spline& read = *back.spline(i);
            ASSERT_EQ(read.count(), was.count()) << c.what;
            for (int k = 0; k < read.count(); ++k) {
                // A knot passes through its spline's frame first and the shape's second. Only the
                // resulting world positions are compared, since the read may divide the placement
                // differently between knots, spline and shape.
                const Point3d world = rowTimes(rowTimes(was.knot(k).point, was.Transform), placed);
                const Point3d got =
                    rowTimes(rowTimes(read.knot(k).point, read.Transform), back.Transform);
                expectNear(got, Point3(world.x, world.y, world.z), c.what);
            }
        }
    }
}

}  // namespace
