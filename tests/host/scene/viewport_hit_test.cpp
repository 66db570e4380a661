#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "geometry/math/angles.h"
#include "host/scene/hit_region.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/poly_builders.h"
#include "host/scene/viewport.h"
#include "tests/host/script/value_stream.h"

namespace {

// A 200 x 200 window with a field of view of 90 degrees: a view point
// (x, y, -d) shows at window (100 + f x / d, 100 - f y / d), f = 100.
class ViewportHitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view.setWindowRect(RECT{0, 0, 200, 200});
        view.setFOV(kFov);
        gw().setRndLimits(GW_BACKCULL);
    }

    GraphicsWindow& gw() { return *view.getGW(); }
    static double focal() { return 100.0 / std::tan(double(kFov) * 0.5); }

    // The faces hit round pixel (x, y), with their depths.
    std::vector<MeshSubHitRec> meshHits(Mesh& mesh, int x, int y,
                                        DWORD flags = SUBHIT_FACES | SUBHIT_FACES_ANYWHERE) {
        HitRegion region = regionAt(x, y);
        SubObjHitList list;
        const bool any = mesh.SubObjectHitTest(&gw(), gw().getMaterial(), &region, flags, list);
        EXPECT_EQ(any, !list.IsEmpty());
        return {list.begin(), list.end()};
    }
    std::vector<MeshSubHitRec> polyHits(MNMesh& mesh, int x, int y) {
        HitRegion region = regionAt(x, y);
        SubObjHitList list;
        mesh.SubObjectHitTest(&gw(), gw().getMaterial(), &region,
                              SUBHIT_FACES | SUBHIT_FACES_ANYWHERE, list);
        return {list.begin(), list.end()};
    }
    static HitRegion regionAt(int x, int y) {
        const IPoint2 p(x, y);
        HitRegion region;
        MakeHitRegion(region, POINT_RGN, 0, 4, &p);
        return region;
    }

    static constexpr float kFov = static_cast<float>(Angle::kHalfPi);
    ViewExp view;
};

Point3 pt(double x, double y, double z) {
    return Point3(x, y, z);
}

std::vector<DWORD> indices(const std::vector<MeshSubHitRec>& hits) {
    std::vector<DWORD> out;
    for (const MeshSubHitRec& hit : hits)
        out.push_back(hit.index);
    return out;
}

TEST_F(ViewportHitTest, MakeHitRegionMakesAPointRegion) {
    const IPoint2 p(7, -3);
    HitRegion region;
    region.epsilon = 99;
    MakeHitRegion(region, POINT_RGN, 0, 4, &p);
    EXPECT_EQ(region.type, POINT_RGN);
    EXPECT_EQ(region.crossing, 0);
    EXPECT_EQ(region.epsilon, 4);
    EXPECT_EQ(region.pt.x, 7);
    EXPECT_EQ(region.pt.y, -3);
}

// Triangles drawn through the window's own transform (identity here unless
// the case says), each case naming the faces hit round one pixel and their
// depths along the view axis.
TEST_F(ViewportHitTest, FacesTheRegionMeetsAreHitAtTheirDepth) {
    struct Case {
        const char* what;
        std::vector<Point3> vertices;
        std::vector<std::array<int, 3>> faces;
        Matrix3 transform;
        int x, y;
        std::vector<DWORD> hit;
        std::vector<double> depths;
    };
    // Squares facing the eye (+Z) at depths 10 and 20 over the window's centre.
    const std::vector<Point3> stacked = {pt(-5, -5, -10), pt(5, -5, -10), pt(5, 5, -10),
                                         pt(-5, -5, -20), pt(5, -5, -20), pt(5, 5, -20)};
    const double ray = 0.505;  // the centre ray's slope to pixel (100, 150)
    const Case cases[] = {
        {"both of two stacked faces, in face order",
         stacked,
         {{3, 4, 5}, {0, 1, 2}},
         Matrix3(),
         110,
         100,
         {0, 1},
         {20, 10}},
        {"a face 3 pixels beside the region's edge is not hit",
         {pt(0.8, -3, -10), pt(3, -3, -10), pt(0.8, 3, -10)},
         {{0, 1, 2}},
         Matrix3(),
         100,
         100,
         {},
         {}},
        {"a face within the tolerance is hit where it is nearest",
         {pt(0.45, -3, -10), pt(3, -3, -10), pt(0.45, 3, -10)},
         {{0, 1, 2}},
         Matrix3(),
         100,
         100,
         {0},
         {10}},
        {"a face turned away is culled",
         {pt(-5, -5, -10), pt(5, 5, -10), pt(5, -5, -10)},
         {{0, 1, 2}},
         Matrix3(),
         102,
         98,
         {},
         {}},
        {"a mirroring transform keeps the front",
         {pt(-5, -5, -10), pt(5, -5, -10), pt(5, 5, -10)},
         {{0, 1, 2}},
         ScaleMatrix(pt(-1, 1, 1)),
         96,
         100,
         {0},
         {10}},
        {"the window's transform places the face",
         stacked,
         {{0, 1, 2}},
         TransMatrix(pt(50, 0, 0)),
         100,
         100,
         {},
         {}},
        {"behind the eye nothing shows",
         {pt(-5, -5, 10), pt(5, -5, 10), pt(5, 5, 10)},
         {{0, 1, 2}},
         Matrix3(),
         98,
         102,
         {},
         {}},
        // A floor at y = -10 reaching behind the eye: the part in front is
        // met by the ray through the centre of pixel (100, 150).
        {"a face reaching behind the eye is seen in front of it",
         {pt(-100, -10, -100), pt(0, -10, 100), pt(100, -10, -100)},
         {{0, 1, 2}},
         Matrix3(),
         100,
         150,
         {0},
         {10.0 / ray}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh mesh = meshFromLists(c.vertices, c.faces);
        gw().setTransform(c.transform);
        gw().clearHitCode();
        const std::vector<MeshSubHitRec> hits = meshHits(mesh, c.x, c.y);
        EXPECT_EQ(indices(hits), c.hit);
        EXPECT_EQ(gw().checkHitCode(), !c.hit.empty());
        for (size_t i = 0; i < hits.size() && i < c.depths.size(); ++i)
            EXPECT_NEAR(hits[i].dist, c.depths[i], 1e-4 * c.depths[i]);
    }
}

TEST_F(ViewportHitTest, CullingOnlyUnderTheRenderLimitAndOnlyFaces) {
    Mesh back = meshFromLists({pt(-5, -5, -10), pt(5, 5, -10), pt(5, -5, -10)}, {{0, 1, 2}});
    gw().setRndLimits(GW_ILLUM);
    EXPECT_EQ(indices(meshHits(back, 102, 98)), std::vector<DWORD>{0});
    // Asked for no faces, nothing is hit.
    EXPECT_TRUE(meshHits(back, 102, 98, SUBHIT_FACES_ANYWHERE).empty());
    HitRegion none;
    SubObjHitList list;
    EXPECT_FALSE(back.SubObjectHitTest(&gw(), gw().getMaterial(), &none, SUBHIT_FACES, list));
}

TEST_F(ViewportHitTest, PolyFacesAreHitThroughTheirTrianglesAndDeadOnesSkipped) {
    // A quad whose second triangle (corners 0, 2, 3) alone covers pixel
    // (70, 70), a dead face over it, and a pentagon elsewhere.
    MNMesh poly = polyFromLists({pt(-5, -5, -10), pt(5, -5, -10), pt(5, 5, -10), pt(-5, 5, -10),
                                 pt(-6, 6, -8), pt(-3, 6, -8), pt(-3, 3, -8), pt(20, 0, -10),
                                 pt(30, 0, -10), pt(32, 5, -10), pt(25, 9, -10), pt(18, 5, -10)},
                                {{0, 1, 2, 3}, {4, 6, 5}, {7, 8, 9, 10, 11}});
    poly.f[1].SetFlag(MN_DEAD);
    const std::vector<MeshSubHitRec> hits = polyHits(poly, 56, 54);
    ASSERT_EQ(indices(hits), std::vector<DWORD>{0});
    EXPECT_NEAR(hits[0].dist, 10.0, 1e-4);
    EXPECT_EQ(indices(polyHits(poly, 100 + 250, 100 - 40)), std::vector<DWORD>{2});
}

TEST(MNFaceTriangles, FansFromTheFirstCorner) {
    struct Case {
        int degree;
        std::vector<int> triangles;
    };
    const Case cases[] = {
        {2, {}}, {3, {0, 1, 2}}, {4, {0, 1, 2, 0, 2, 3}}, {5, {0, 1, 2, 0, 2, 3, 0, 3, 4}}};
    for (const Case& c : cases) {
        MNFace face;
        for (int i = 0; i < c.degree; ++i)
            face.vtx.push_back(10 + i);
        std::vector<int> triangles = {99};
        face.GetTriangles(triangles);
        EXPECT_EQ(triangles, c.triangles) << c.degree;
    }
}

// The ray parameter where the ray from the eye along dir meets triangle
// a b c from either side, or a negative value.
double eyeRayHit(const double dir[3], const Point3& a, const Point3& b, const Point3& c) {
    const double e1[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
    const double e2[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
    const double p[3] = {dir[1] * e2[2] - dir[2] * e2[1], dir[2] * e2[0] - dir[0] * e2[2],
                         dir[0] * e2[1] - dir[1] * e2[0]};
    const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (std::fabs(det) < 1e-12)
        return -1.0;
    const double o[3] = {-double(a.x), -double(a.y), -double(a.z)};
    const double u = (o[0] * p[0] + o[1] * p[1] + o[2] * p[2]) / det;
    const double q[3] = {o[1] * e1[2] - o[2] * e1[1], o[2] * e1[0] - o[0] * e1[2],
                         o[0] * e1[1] - o[1] * e1[0]};
    const double v = (dir[0] * q[0] + dir[1] * q[1] + dir[2] * q[2]) / det;
    if (u < 0 || v < 0 || u + v > 1)
        return -1.0;
    return (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
}

// Random triangles against a brute force: rays through a fine grid over the
// region's square, each cast at every triangle in double. Every face a ray
// meets is hit, every face hit is met by a ray in a slightly larger square,
// and a face the region's centre ray meets is hit at that ray's depth.
TEST_F(ViewportHitTest, AgreesWithRaysCastThroughTheRegion) {
    gw().setRndLimits(GW_ILLUM);
    const Matrix3 place = RotateZMatrix(0.3f) * TransMatrix(pt(1, 2, -30));
    gw().setTransform(place);
    ValueStream values(12345);
    std::vector<Point3> vertices;
    std::vector<std::array<int, 3>> faces;
    for (int i = 0; i < 40; ++i) {
        const Point3 centre = pt(values.next(-12, 12), values.next(-12, 12), values.next(-8, 8));
        for (int k = 0; k < 3; ++k)
            vertices.push_back(centre +
                               pt(values.next(-3, 3), values.next(-3, 3), values.next(-3, 3)));
        faces.push_back({3 * i, 3 * i + 1, 3 * i + 2});
    }
    Mesh mesh = meshFromLists(vertices, faces);
    std::vector<Point3> seen;
    for (const Point3& p : vertices)
        seen.push_back(p * place);
    const auto facesMet = [&](double x0, double x1, double y0, double y1, double step) {
        std::set<DWORD> met;
        for (double y = y0; y <= y1 + 1e-9; y += step) {
            for (double x = x0; x <= x1 + 1e-9; x += step) {
                const double dir[3] = {(x - 100) / focal(), -(y - 100) / focal(), -1.0};
                for (size_t f = 0; f < faces.size(); ++f) {
                    if (eyeRayHit(dir, seen[faces[f][0]], seen[faces[f][1]], seen[faces[f][2]]) > 0)
                        met.insert(static_cast<DWORD>(f));
                }
            }
        }
        return met;
    };
    int checkedDepths = 0;
    // Half the pixels at random, half where a face's centre shows.
    for (int i = 0; i < 24; ++i) {
        int x = static_cast<int>(values.next(60, 140));
        int y = static_cast<int>(values.next(60, 140));
        if (i % 2) {
            const std::array<int, 3>& f = faces[static_cast<size_t>(i)];
            const Point3 c = (seen[f[0]] + seen[f[1]] + seen[f[2]]) / 3.0f;
            x = static_cast<int>(100 + focal() * c.x / -c.z);
            y = static_cast<int>(100 - focal() * c.y / -c.z);
        }
        SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
        const std::vector<MeshSubHitRec> hits = meshHits(mesh, x, y);
        std::set<DWORD> found;
        for (const MeshSubHitRec& hit : hits)
            found.insert(hit.index);
        const std::set<DWORD> inside = facesMet(x - 4, x + 5, y - 4, y + 5, 0.25);
        const std::set<DWORD> near = facesMet(x - 4.5, x + 5.5, y - 4.5, y + 5.5, 0.1);
        for (DWORD f : inside)
            EXPECT_TRUE(found.count(f)) << "face " << f << " not hit";
        for (DWORD f : found)
            EXPECT_TRUE(near.count(f)) << "face " << f << " hit but nowhere near";
        const double centre[3] = {(x + 0.5 - 100) / focal(), -(y + 0.5 - 100) / focal(), -1.0};
        for (const MeshSubHitRec& hit : hits) {
            const std::array<int, 3>& f = faces[hit.index];
            const double t = eyeRayHit(centre, seen[f[0]], seen[f[1]], seen[f[2]]);
            if (t > 0) {
                EXPECT_NEAR(hit.dist, t, 1e-4 * t) << "face " << hit.index;
                ++checkedDepths;
            }
        }
    }
    EXPECT_GT(checkedDepths, 12);
}

}  // namespace
