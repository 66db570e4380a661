/*
 * Checks how a triangular face is built, cut by points, hit by rays and crossed by a curve. The
 * tests create nodes through a tree, put them into a prepared root with insertIntoTree, then cut
 * either by calling intersect on the face or by running intersectLeaves over the root. A cut
 * changes the face in place and adds its pieces to the root, so results are read back from the
 * root's list. Insertion has to come before intersectLeaves, which works on what the leaves list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/bsp/bsp_face.h"
#include "geometry/bsp/bsp_segment.h"
#include "geometry/bsp/bsp_tree.h"
#include "geometry/bsp/bsp_tree_walks.h"
#include "geometry/math/ray3d.h"
#include "tests/geometry/bsp/bsp_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using bsp_test::emptyRoot;

// Reads the node's own list and does not descend into child nodes. That is enough for a root,
// because a node that has been split goes on listing its items.
QVector<bspface*> facesOf(const bspnode* node) {
    QVector<bspface*> faces;
    for (bspnode* item : *node) {
        if (item->isFace())
            faces.append(static_cast<bspface*>(item));
    }
    return faces;
}

// Signed area of a face in XY from its corners.
double area(const bspface* face) {
    const Point3d& a = *face->corners()[0]->coordinates();
    const Point3d& b = *face->corners()[1]->coordinates();
    const Point3d& c = *face->corners()[2]->coordinates();
    // Half the cross product of the two sides leaving corner 0: for (0,0), (4,0), (0,4) it is (4 *
    // 4 - 0 * 0) / 2 = 8, and swapping two corners gives -8.
    return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
}

TEST(BspFace, EdgesRunRoundTheCorners) {
    bsptree tree;
    bspface* face =
        tree.create<bspface>(Point3d(0, 0, 0), Point3d(4, 0, 0), Point3d(0, 4, 0), nullptr);
    ASSERT_EQ(face->size(), 3);
    for (int k = 0; k < 3; ++k) {
        const bspedge* edge = static_cast<bspedge*>(face->item(k));
        EXPECT_EQ(edge->start(), face->corners()[k]);
        EXPECT_EQ(edge->end(), face->corners()[(k + 1) % 3]);
        EXPECT_EQ(edge->parent, face);
    }
    EXPECT_EQ(face->box().max.x, 4.0);
    EXPECT_EQ(face->box().max.y, 4.0);
    // The radius is the distance of the corners' mean from the origin, not the size of the
    // triangle: the mean is (4/3, 4/3), so about 1.886.
    EXPECT_NEAR(face->radius, std::hypot(4.0 / 3, 4.0 / 3), 1e-12);
}

struct CutCase {
    const char* what;
    Point3d at;
    bool result;
    int faces;  // in the root afterwards
};

TEST(BspFace, APointCutsTheFaceIntoTwoOrThree) {
    const CutCase cases[] = {
        {"inside", {1, 1, 0}, true, 3},
        {"on an edge within 0.001", {2, 0.0005, 0}, true, 2},
        {"on the hypotenuse", {2, 2, 0}, true, 2},
        {"outside", {5, 5, 0}, false, 1},
        {"near a corner", {4.0005, 0, 0}, false, 1},
    };
    for (const CutCase& c : cases) {
        bsptree tree;
        bspnode* root = emptyRoot(tree);
        bspface* face =
            tree.create<bspface>(Point3d(0, 0, 0), Point3d(4, 0, 0), Point3d(0, 4, 0), root);
        insertIntoTree(root, face, true);
        bsppoint* point = tree.create<bsppoint>(c.at, nullptr);
        // The dry run must give the same answer as the real cut below and leave the face whole for
        // it.
        EXPECT_FALSE(face->intersect(point, false) != c.result) << c.what;
        EXPECT_EQ(facesOf(root).size(), 1) << c.what;  // no cut without splitting
        EXPECT_EQ(face->intersect(point, true), c.result) << c.what;
        const QVector<bspface*> faces = facesOf(root);
        EXPECT_EQ(faces.size(), c.faces) << c.what;
        double total = 0.0;
        for (const bspface* f : faces) {
            EXPECT_GT(area(f), 0.0) << c.what;  // counter-clockwise, not degenerate
            total += area(f);
        }
        // The whole triangle has area 8. A point 0.0005 inside the bottom edge can cost a sliver
        // of 4 * 0.0005 / 2 = 0.001, which the tolerance allows.
        EXPECT_NEAR(total, 8.0, 0.01) << c.what;
        EXPECT_EQ(face->box().max.x, 4.0) << c.what;  // the cut face keeps its box
    }
}

TEST(BspFace, ACornerPointDoesNotCut) {
    bsptree tree;
    bspface* face =
        tree.create<bspface>(Point3d(0, 0, 0), Point3d(4, 0, 0), Point3d(0, 4, 0), nullptr);
    // The node passed in is the face's own corner; a cut there would make a piece with two equal
    // corners and no area.
    EXPECT_FALSE(face->intersect(face->corners()[1], true));
    EXPECT_EQ(face->corners()[2]->coordinates()->y, 4.0);
}

TEST(BspFace, RayHitsBothAdjacentFacesAfterTheLeafWalk) {
    bsptree tree;
    bspnode* root = emptyRoot(tree);
    // Two triangles of a square sharing the diagonal (0,0)-(4,4), given in
    // the same turning sense, so that merging puts the first face's diagonal,
    // running the other way, into the second face.
    bspface* lower =
        tree.create<bspface>(Point3d(0, 0, 0), Point3d(4, 0, 0), Point3d(4, 4, 0), root);
    bspface* upper =
        tree.create<bspface>(Point3d(0, 0, 0), Point3d(4, 4, 0), Point3d(0, 4, 0), root);
    insertIntoTree(root, lower, true);
    insertIntoTree(root, upper, true);
    intersectLeaves(root);
    ASSERT_EQ(facesOf(root).size(), 2);
    EXPECT_TRUE(upper->contains(lower->item(2)));  // the shared edge is lower's own

    const struct {
        Point3d origin;
        const bspface* face;
    } rays[] = {{{3, 1, 5}, lower}, {{1, 3, 5}, upper}};
    for (const auto& r : rays) {
        Point3d hit;
        const Ray3d ray(r.origin, {0, 0, -1});
        EXPECT_TRUE(root->rayHitFaces(ray, hit)) << r.origin.x;
        EXPECT_NEAR(hit.x, r.origin.x, 1e-12);
        EXPECT_EQ(hit.z, 0.0);
        Point3d own;
        EXPECT_TRUE(const_cast<bspface*>(r.face)->intersectRay(ray, own)) << r.origin.x;
    }
    Point3d miss;
    // (5, 5) lies within the root's box of -20 to 20 but outside both triangles, so being inside
    // the box must not count as a hit.
    EXPECT_FALSE(root->rayHitFaces(Ray3d({5, 5, 5}, {0, 0, -1}), miss));
}

TEST(BspFace, AnEdgeOrCurveAcrossAFaceCutsTheFacesEdgesInEitherOrder) {
    for (const bool faceFirst : {true, false}) {
        // Declared before the tree and so destroyed after it: the segment is given this spline's
        // address, and the cuts add knots to it.
        Spline s = spline_test::polyline({{-2, 1, 0}, {6, 1, 0}});
        bsptree tree;
        bspnode* root = emptyRoot(tree);
        bspface* face =
            tree.create<bspface>(Point3d(0, 0, 0), Point3d(4, 0, 0), Point3d(0, 4, 0), root);
        bspsegment* segment = tree.create<bspsegment>(&s, 0, root);
        insertIntoTree(root, faceFirst ? static_cast<bspnode*>(face) : segment, true);
        insertIntoTree(root, faceFirst ? static_cast<bspnode*>(segment) : face, true);
        // Two crossings take the spline from 2 knots to 4 and the face from 3 edges to 5,
        // whichever of the two was inserted first.
        intersectLeaves(root);
        // The line y = 1 crosses the sides x = 0 and x + y = 4.
        ASSERT_EQ(s.count(), 4) << faceFirst;
        EXPECT_NEAR(s.knot(1).point.x, 0.0, 1e-6) << faceFirst;
        EXPECT_NEAR(s.knot(2).point.x, 3.0, 1e-6) << faceFirst;
        EXPECT_EQ(face->size(), 5) << faceFirst;  // two side pieces joined it
    }
}

}  // namespace
