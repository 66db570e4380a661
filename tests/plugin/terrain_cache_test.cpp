/*
 * Checks ray queries against a grid of terrain faces, first on TerrainGrid itself and then through
 * the script primitives that wrap it. In both, meshes are added, a build sorts their faces into XY
 * cells, and a ray then looks up the cell under its origin and tests the faces listed there. The
 * order matters: a query before the build or after a release misses. Expected values come from
 * hand-worked numbers, or for slanted rays from a separate double-precision loop over the faces.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/shape_builders.h"
#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/values.h"
#include "plugin/terrain_value.h"
#include "tests/plugin/primitive_call.h"

namespace {

// A vertical ray leaves x and y untouched, which lets the tests compare a hit's x and y with the
// ray's own exactly.
const Point3 down(0.0f, 0.0f, -1.0f);

using Triple = std::array<float, 3>;

Mesh translated(Mesh mesh, const Triple& offset) {
    for (Point3& p : mesh.verts)
        p += Point3(offset[0], offset[1], offset[2]);
    return mesh;
}

// A square grid mesh of `size` with segs x segs quads centred on `centre`.
Mesh squarePlane(float size, int segs, const Triple& centre) {
    // planeGrid centres its mesh on the origin, so the offset becomes the centre: size 2 at (100,
    // 100, 0) runs from 99 to 101 in x and y.
    return translated(planeGrid(size, size, segs, segs), centre);
}

Mesh meshOf(const std::vector<Triple>& corners, const std::vector<std::array<int, 3>>& faces) {
    std::vector<Point3> vertices;
    for (const Triple& c : corners)
        vertices.emplace_back(c[0], c[1], c[2]);
    return meshFromLists(vertices, faces);
}

std::string printed(Value* value) {
    return toUtf8(value->describe());
}

// ------------------------------------------------------------------ the grid

TEST(TerrainGrid, LaysCellsOverTheBoxAndStaysBoundedOnDegenerateBoxes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Mesh mesh;
        float cellSize;
        int columns;
        int rows;
    };
    // The first row fits cells of twice the box area per face: 2 * 5000 / 200 = 50, whose root is
    // 7.071; 100 / 7.071 = 14.1 gives 15 columns and 50 / 7.071 = 7.07 gives 8 rows. The same rule
    // would give the sliver cells 44.7 wide and over 22000 columns, so its expected cell is the
    // long side instead. Boxes with no area, or none that floats can measure, are expected to end
    // as one cell.
    const Case cases[] = {
        {"100 x 50 box of 200 faces", translated(planeGrid(100, 50, 10, 10), {50, 25, 0}),
         7.0710678f, 15, 8},
        {"no faces", meshOf({{0, 0, 0}, {4, 3, 0}}, {}), 0.0f, 0, 0},
        {"vertical wall", meshOf({{0, 0, 0}, {0, 10, 0}, {0, 10, 5}}, {{0, 1, 2}}), 10.0f, 1, 1},
        {"point", meshOf({{2, 2, 0}, {2, 2, 0}, {2, 2, 1}}, {{0, 1, 2}}), 1.0f, 1, 1},
        {"only non-finite vertices", meshOf({{nan, 0, 0}, {1, nan, 0}, {0, 0, nan}}, {{0, 1, 2}}),
         1.0f, 1, 1},
        {"box beyond the float range",
         meshOf({{-3e38f, 0, 0}, {3e38f, 0, 0}, {0, 3e38f, 0}}, {{0, 1, 2}}), 1.0f, 1, 1},
        {"sliver", meshOf({{0, 0, 0}, {1e6f, 0, 0}, {1e6f, 1e-3f, 0}}, {{0, 1, 2}}), 1e6f, 2, 1},
    };
    for (const Case& c : cases) {
        TerrainGrid grid;
        ASSERT_TRUE(grid.addMesh(c.mesh, Matrix3(), false));
        EXPECT_TRUE(grid.build(false)) << c.what;
        // The tolerance scales with the expected size, so the row of size 0 has to match exactly.
        EXPECT_NEAR(grid.cellSize(), c.cellSize, c.cellSize * 1e-6f) << c.what;
        EXPECT_EQ(grid.columns(), c.columns) << c.what;
        EXPECT_EQ(grid.rows(), c.rows) << c.what;
        EXPECT_EQ(grid.cellCount(), static_cast<size_t>(c.columns * c.rows)) << c.what;
        Point3 hit;
        // At a cell size near 7 this origin is about 1.4e29 cells away, far past what an int can
        // number, so the miss tests the range handling too. Its negative y also keeps it outside
        // the huge box, which starts at y = 0.
        const Ray far{{1e30f, -1e30f, 1.0f}, down};
        EXPECT_FALSE(grid.intersect(far, hit, true, false)) << c.what;
    }
}

TEST(TerrainGrid, FacesWithNonFiniteCornersStayOutOfBoxAndCells) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TerrainGrid grid;
    ASSERT_TRUE(grid.addMesh(
        meshOf({{nan, nan, nan}, {0, 0, 1}, {10, 0, 1}, {0, 10, 1}}, {{0, 1, 2}, {1, 2, 3}}),
        Matrix3(), false));
    // The box can be read before the build because addMesh already grows it.
    EXPECT_EQ(grid.minimum(), Point3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(grid.maximum(), Point3(10.0f, 10.0f, 1.0f));
    ASSERT_TRUE(grid.build(false));
    // The good face keeps its index 1, so the bad face still takes up number 0 and is merely left
    // out of the cells. An empty cell passes this loop too; the hit below shows that the face was
    // filed.
    for (size_t cell = 0; cell < grid.cellCount(); ++cell)
        for (int face : grid.cell(cell))
            EXPECT_EQ(face, 1);
    Point3 hit;
    ASSERT_TRUE(grid.intersect(Ray{{2.0f, 3.0f, 9.0f}, down}, hit, false, false));
    EXPECT_EQ(hit, Point3(2.0f, 3.0f, 1.0f));
    const float inf = std::numeric_limits<float>::infinity();
    // Both rays stand over the face in x and y, so position alone doesn't rule them out: one has a
    // NaN in its direction, the other starts at an infinite height.
    EXPECT_FALSE(grid.intersect(Ray{{2.0f, 3.0f, 9.0f}, {0.0f, nan, -1.0f}}, hit, false, false));
    EXPECT_FALSE(grid.intersect(Ray{{2.0f, 3.0f, inf}, down}, hit, false, false));
}

TEST(TerrainGrid, FacesNamingMissingVerticesAreSkipped) {
    Mesh mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    // The copy is spoilt after meshOf has run, so the mesh builder sees valid indices and addMesh
    // is what meets index 7 among three vertices. Unlike a face with a NaN corner, this one is
    // dropped from the face list itself.
    mesh.faces.push_back(mesh.faces[0]);
    mesh.faces.back().v[2] = 7;
    TerrainGrid grid;
    ASSERT_TRUE(grid.addMesh(mesh, Matrix3(), false));
    EXPECT_EQ(grid.faces().size(), 1u);
}

// Rays straight down through the grid lines and corners of a grid-built
// terrain meet edges shared by two faces and corners shared by six: every one
// hits, at the height along the edge (worked out here from its two corners),
// and the nearest hit is the first one, the same point to the bit.
TEST(TerrainGrid, RaysThroughSharedEdgesAndCornersAllHit) {
    // The grid steps of about 1.6676 and 1.1703 have no exact float, so the lines fall on rounded
    // coordinates. The probes come to 1444 corners plus 3 on each of 2812 edges, 9880 in all.
    const int segs = 37;
    Mesh terrain = planeGrid(61.7f, 43.3f, segs, segs);
    for (Point3& p : terrain.verts)
        p.z = 3.0f * std::sin(p.x * 0.37f) + 0.21f * p.y + 0.013f * p.x * p.y;
    TerrainGrid grid;
    ASSERT_TRUE(grid.addMesh(terrain, Matrix3(), false));
    ASSERT_TRUE(grid.build(false));
    // Vertices run along x first, segs + 1 to a row: column 2 of row 1 is index 1 * 38 + 2 = 40.
    const auto vertex = [&](int column, int row) {
        return terrain.verts[static_cast<size_t>(row * (segs + 1) + column)];
    };
    const auto along = [](const Point3& a, const Point3& b, float t) { return a + (b - a) * t; };
    struct Probe {
        Point3 at;
        float height;
    };
    std::vector<Probe> probes;
    for (int row = 0; row <= segs; ++row) {
        for (int column = 0; column <= segs; ++column) {
            const Point3 corner = vertex(column, row);
            probes.push_back({corner, corner.z});
            for (float t : {0.5f, 0.25f, 0.8125f}) {
                // Up the vertical grid line and along the horizontal one; the
                // probe takes the corner's own x (or y), so it lies on the edge.
                if (row < segs) {
                    Point3 p = along(corner, vertex(column, row + 1), t);
                    p.x = corner.x;
                    // The weight is taken again from the rounded y instead of reusing t, so the
                    // expected height belongs to the point the ray really passes through.
                    const float s = (p.y - corner.y) / (vertex(column, row + 1).y - corner.y);
                    probes.push_back({p, corner.z + s * (vertex(column, row + 1).z - corner.z)});
                }
                if (column < segs) {
                    Point3 p = along(corner, vertex(column + 1, row), t);
                    p.y = corner.y;
                    const float s = (p.x - corner.x) / (vertex(column + 1, row).x - corner.x);
                    probes.push_back({p, corner.z + s * (vertex(column + 1, row).z - corner.z)});
                }
            }
        }
    }
    int misses = 0;
    for (const Probe& probe : probes) {
        // The terrain stays below about 17, so a start at 100 has the whole surface in front of
        // it.
        const Ray ray{{probe.at.x, probe.at.y, 100.0f}, down};
        Point3 first, nearest;
        if (!grid.intersect(ray, first, false, false)) {
            // Three misses are printed and the rest just counted, so a broken edge test doesn't
            // flood the output.
            if (++misses <= 3)
                ADD_FAILURE() << "missed at (" << probe.at.x << ", " << probe.at.y << ")";
            continue;
        }
        EXPECT_NEAR(first.z, probe.height, 1e-3f);
        EXPECT_EQ(first.x, probe.at.x);
        EXPECT_EQ(first.y, probe.at.y);
        ASSERT_TRUE(grid.intersect(ray, nearest, true, false));
        EXPECT_EQ(nearest, first);
    }
    EXPECT_EQ(misses, 0) << "of " << probes.size();
}

// Tilted triangles each spanning the whole box, so that every cell holds
// every face: rays from inside the box in every direction (each axis the
// ray may run along, up and down) against a loop over all faces in double.
// Hits behind the origin count; the first hit in face order without
// `nearest`, the nearest one with it. Rays that come near an edge, a first
// corner, a plane seen edge-on or two equally near hits are left out.
TEST(TerrainGrid, RaysInEveryDirectionMatchALoopOverAllFaces) {
    const float w = 100.0f, h = 80.0f;
    const std::array<std::array<float, 2>, 4> boxCorners = {{{0, 0}, {w, 0}, {w, h}, {0, h}}};
    // The seed is fixed, but the standard leaves the distributions' algorithm to the library, so
    // the rays can differ between platforms; the checks at the end therefore ask for a minimum
    // count.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> height(-50.0f, 50.0f), unit(-1.0f, 1.0f);
    std::vector<Triple> corners;
    std::vector<std::array<int, 3>> faces;
    // Faces 0 to 3 step forward through the corners and 4 to 7 step back by adding 3 modulo 4, so
    // both windings occur: face 0 takes corners 1, 2, 3 and face 4 takes 1, 0, 3.
    for (int face = 0; face < 8; ++face) {
        // Three of the box's four corners, in a turning order.
        const int left = face % 4, turn = face < 4 ? 1 : 3;
        for (int k = 0; k < 3; ++k) {
            const auto& c = boxCorners[static_cast<size_t>((left + 1 + k * turn) % 4)];
            corners.push_back({c[0], c[1], height(random)});
        }
        faces.push_back({3 * face, 3 * face + 1, 3 * face + 2});
    }
    TerrainGrid grid;
    ASSERT_TRUE(grid.addMesh(meshOf(corners, faces), Matrix3(), false));
    ASSERT_TRUE(grid.build(false));
    ASSERT_GT(grid.cellCount(), 1u);

    using Vec = std::array<double, 3>;
    const auto sub = [](const Vec& a, const Vec& b) {
        return Vec{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    };
    const auto dot = [](const Vec& a, const Vec& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    const auto cross = [](const Vec& a, const Vec& b) {
        return Vec{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    const auto corner = [&](int index) {
        const Triple& c = corners[static_cast<size_t>(index)];
        return Vec{c[0], c[1], c[2]};
    };
    int compared[2] = {0, 0};
    for (int k = 0; k < 4000; ++k) {
        // unit spans -1 to 1, so halving and shifting by half the side puts x in 0 to 100 and y in
        // 0 to 80.
        const Point3 origin(unit(random) * 0.5f * w + 0.5f * w, unit(random) * 0.5f * h + 0.5f * h,
                            height(random));
        Point3 dir(unit(random), unit(random), unit(random));
        if (Length(dir) < 0.1f)
            continue;
        const Vec o{origin.x, origin.y, origin.z}, d{dir.x, dir.y, dir.z};
        const double dLength = std::sqrt(dot(d, d));
        bool clear = true;
        // Hits of each face as (distance, point); first in face order.
        std::vector<std::pair<double, Vec>> hits;
        for (const auto& f : faces) {
            const Vec p0 = corner(f[0]), e1 = sub(corner(f[1]), p0), e2 = sub(corner(f[2]), p0);
            const Vec n = cross(e1, e2);
            // This is the sine of the angle between ray and plane; 0.05 is about 2.9 degrees. One
            // such face discards the whole ray, since it could turn up in the grid's answer as
            // well.
            const double facing = dot(n, d) / (std::sqrt(dot(n, n)) * dLength);
            if (std::fabs(facing) < 0.05) {
                clear = false;
                break;
            }
            // t counts in lengths of d, which isn't a unit vector, and is negative for a plane
            // behind the origin.
            const double t = dot(n, sub(p0, o)) / dot(n, d);
            const Vec p{o[0] + t * d[0], o[1] + t * d[1], o[2] + t * d[2]};
            // Barycentric weights of p in the face's plane.
            const Vec q = sub(p, p0);
            // Solves q = v * e1 + u * e2; v weighs the second corner, u the third and 1 - u - v
            // the first. The smallest of the three is positive inside the face and negative
            // outside.
            const double d00 = dot(e1, e1), d01 = dot(e1, e2), d11 = dot(e2, e2);
            const double d20 = dot(q, e1), d21 = dot(q, e2), den = d00 * d11 - d01 * d01;
            const double v = (d11 * d20 - d01 * d21) / den, u = (d00 * d21 - d01 * d20) / den;
            const double nearestEdge = std::min({u, v, 1.0 - u - v});
            // The grid also accepts a near miss at the first corner, which plain barycentric
            // weights don't know about, so points close to that corner are dropped along with
            // those near an edge.
            if (std::fabs(nearestEdge) < 1e-3 || std::sqrt(dot(q, q)) < 0.1) {
                clear = false;
                break;
            }
            // Scaling by dLength turns t into a true distance. Hits are appended in face order,
            // which makes the front entry the expected first hit.
            if (nearestEdge > 0.0)
                hits.push_back({std::fabs(t) * dLength, p});
        }
        if (!clear)
            continue;
        for (bool nearest : {false, true}) {
            Point3 hit;
            const bool found = grid.intersect(Ray{origin, dir}, hit, nearest, false);
            ASSERT_EQ(found, !hits.empty()) << "ray " << k;
            if (hits.empty())
                continue;
            auto expected = hits.begin();
            if (nearest) {
                for (auto other = hits.begin(); other != hits.end(); ++other)
                    if (other->first < expected->first)
                        expected = other;
                // Within 0.01 of each other, rounding could let float and double choose different
                // faces, so the point isn't compared; whether a hit exists has already been
                // checked.
                bool tie = false;
                for (auto other = hits.begin(); other != hits.end(); ++other)
                    tie |= other != expected && other->first - expected->first < 1e-2;
                if (tie)
                    continue;
            }
            // The allowance is 1e-4 up to distance 1 and grows with it from there: a hit 200 away
            // may be off by 0.02 on each axis.
            const double tolerance = 1e-4 * std::max(1.0, expected->first);
            EXPECT_NEAR(hit.x, expected->second[0], tolerance) << "ray " << k;
            EXPECT_NEAR(hit.y, expected->second[1], tolerance) << "ray " << k;
            EXPECT_NEAR(hit.z, expected->second[2], tolerance) << "ray " << k;
            ++compared[nearest ? 1 : 0];
        }
    }
    // Most rays are clear of every edge, corner and edge-on plane.
    EXPECT_GT(compared[0], 2000);
    EXPECT_GT(compared[1], 2000);
}

// A line passing just outside a face still hits it within 1e-4 of its first
// corner, and only there: within reach of the first corner but not of the
// others, for two faces in different cells of one grid. Rays starting one
// unit above the face leave the reach its own constant, where a start 50
// units up lets the term that grows with the coordinates cover it.
TEST(TerrainGrid, AMissWithinReachOfTheFirstCornerStillHits) {
    struct Case {
        const char* what;
        Triple base;
        float dx, dy;  // from the base, which is the face's first corner
        float startZ;
        bool hits;
    };
    // The offsets combine over both axes: (-5e-5, -5e-5) is 7.1e-5 from the corner and (-6e-5,
    // -6e-5) is 8.5e-5, both inside 1e-4, while 3e-4 is outside. Hits at negative offsets from 0
    // start just outside the box, so the lookup has to reach the first cell from there.
    const Case cases[] = {
        {"just off the first corner", {0, 0, 1}, -5e-5f, -5e-5f, 50, true},
        {"farther off the first corner", {0, 0, 1}, -3e-4f, 0, 50, false},
        {"just off the second corner", {10, 0, 1}, 5e-5f, -5e-5f, 50, false},
        {"just off the first corner of the other face", {100, 100, 1}, -5e-5f, -5e-5f, 50, true},
        {"just inside the first corner", {0, 0, 1}, 5e-5f, 5e-5f, 50, true},
        {"just off the first corner, one unit up", {0, 0, 1}, -6e-5f, -6e-5f, 2, true},
        {"off the first corner along an edge, one unit up", {0, 0, 1}, -9e-5f, 0, 2, true},
        {"farther off the first corner, one unit up", {0, 0, 1}, -3e-4f, 0, 2, false},
        {"just off the second corner, one unit up", {10, 0, 1}, 6e-5f, -6e-5f, 2, false},
    };
    TerrainGrid grid;
    // Faces with the first corner at the base and their others up and right,
    // at 0 and at 100.
    for (float at : {0.0f, 100.0f})
        ASSERT_TRUE(
            grid.addMesh(meshOf({{at, at, 1}, {at + 10, at, 1}, {at, at + 10, 1}}, {{0, 1, 2}}),
                         Matrix3(), false));
    ASSERT_TRUE(grid.build(false));
    for (const Case& c : cases) {
        // Near 100 floats are about 7.6e-6 apart, so -5e-5 becomes roughly -5.3e-5 there; the
        // distance of about 7.6e-5 is still within reach.
        const Ray ray{{c.base[0] + c.dx, c.base[1] + c.dy, c.startZ}, down};
        Point3 hit;
        EXPECT_EQ(grid.intersect(ray, hit, false, false), c.hits) << c.what;
        if (c.hits) {
            // The hit keeps the ray's own x and y; it isn't moved onto the corner.
            EXPECT_EQ(hit, Point3(ray.p.x, ray.p.y, 1.0f)) << c.what;
        }
    }
}

// ------------------------------------------------------------ the primitives

class TerrainCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { scene->resetScene(); }
    // The last result is let go before the reset, since it may still refer to a value from this
    // test.
    void TearDown() override {
        setCurrentResult(nullptr);
        scene->resetScene();
    }

    static Value* meshNode(Mesh mesh) { return MAXNode::intern(createMeshNode(std::move(mesh))); }
    static Value* newCache() { return callPrimitive("createTerrainCache", {}); }
    // Script booleans are single shared objects, so comparing addresses is enough.
    static bool add(Value* cache, Value* node) {
        return callPrimitive("addToTerrainCache", {cache, node}) == &true_value;
    }
    // ASSERT_EQ returns from this helper alone, so after a failed build the calling test still
    // goes on.
    static void build(Value* cache) {
        ASSERT_EQ(callPrimitive("initTerrainCache", {cache}), &true_value);
    }
    // The hit straight down from (x, y, 50), or NaN coordinates for undefined.
    static Point3 dropAt(Value* cache, float x, float y, bool first = true) {
        // Starts at 50, above the surfaces these tests place at heights 0 to 10.
        Value* ray = new RayValue(Ray{{x, y, 50.0f}, down});
        // keyarg_marker ends the positional arguments; what follows is a keyword name and its
        // value.
        Value* result = callPrimitive("IntersectTerrain",
                                      {cache, ray, &keyarg_marker, n_first, boolResult(first)});
        // NaN equals nothing, itself included, so a miss also fails a test that compares the
        // result with an expected point.
        if (result == &undefined) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            return {nan, nan, nan};
        }
        return result->to_point3();
    }

    Interface* scene = GetCOREInterface();
};

// Looking at x is enough, because dropAt sets the three coordinates to NaN together.
bool isMiss(const Point3& p) {
    return std::isnan(p.x);
}

TEST_F(TerrainCacheTest, APlaneIsFoundOnlyBetweenBuildAndRelease) {
    Value* cache = newCache();
    EXPECT_EQ(printed(cache), "TerrainCache: 0 x 0 w: 0.000");
    ASSERT_TRUE(add(cache, meshNode(squarePlane(20, 4, {0, 0, 2}))));
    EXPECT_TRUE(isMiss(dropAt(cache, 3, 4)));  // not built yet

    build(cache);
    // 32 faces over 20 x 20 give 2 * 400 / 32 = 25, so cells are 5 wide; 20 / 5 = 4, plus one for
    // the far border, makes 5.
    EXPECT_EQ(printed(cache), "TerrainCache: 5 x 5 w: 5.000");
    EXPECT_EQ(dropAt(cache, 3, 4), Point3(3.0f, 4.0f, 2.0f));
    EXPECT_EQ(dropAt(cache, 3, 4, false), Point3(3.0f, 4.0f, 2.0f));
    EXPECT_EQ(dropAt(cache, -10, -10), Point3(-10.0f, -10.0f, 2.0f));  // the box corner
    EXPECT_TRUE(isMiss(dropAt(cache, 30, 4)));
    EXPECT_TRUE(isMiss(dropAt(cache, 3, -40)));

    EXPECT_EQ(callPrimitive("releaseTerrainCache", {cache}), &ok);
    EXPECT_TRUE(isMiss(dropAt(cache, 3, 4)));
    // Release empties the cells, vertices and faces but keeps the grid's dimensions, so the
    // printed text doesn't tell whether the cache can still be queried.
    EXPECT_EQ(printed(cache), "TerrainCache: 5 x 5 w: 5.000");
    const TerrainGrid& grid = static_cast<TerrainValue*>(cache)->grid;
    EXPECT_EQ(grid.cellCount(), 0u);
    EXPECT_TRUE(grid.vertices().empty());
    EXPECT_TRUE(grid.faces().empty());

    // Filled again after the release, the box starts from the new mesh.
    ASSERT_TRUE(add(cache, meshNode(squarePlane(2, 1, {100, 100, 0}))));
    // A box left over from the first plane would still begin at -10.
    EXPECT_EQ(grid.minimum(), Point3(99.0f, 99.0f, 0.0f));
}

TEST_F(TerrainCacheTest, FirstTakesTheFirstLayerInFaceOrderAndOtherwiseTheNearest) {
    Value* cache = newCache();
    // The lower layer is added first, so its faces come first in order though the upper one is
    // nearer to a ray from 50.
    ASSERT_TRUE(add(cache, meshNode(squarePlane(20, 4, {0, 0, 0}))));
    ASSERT_TRUE(add(cache, meshNode(squarePlane(20, 4, {0, 0, 10}))));
    build(cache);
    EXPECT_EQ(dropAt(cache, 1.3f, 2.7f, true), Point3(1.3f, 2.7f, 0.0f));
    EXPECT_EQ(dropAt(cache, 1.3f, 2.7f, false), Point3(1.3f, 2.7f, 10.0f));
}

TEST_F(TerrainCacheTest, ALargeFaceIsHitAwayFromItsCornersAndCentroid) {
    Value* cache = newCache();
    // 800 small faces make cells about 5 wide, so the large triangle has to be filed in the cells
    // it covers and not just near its corners. At (-40, 30) x + y = -10, inside its slanted side
    // at x + y = 0. If it were missing from that cell, the plane below would answer with height 0.
    ASSERT_TRUE(add(cache, meshNode(squarePlane(100, 20, {0, 0, 0}))));
    ASSERT_TRUE(
        add(cache, meshNode(meshOf({{-50, -50, 5}, {50, -50, 5}, {-50, 50, 5}}, {{0, 1, 2}}))));
    build(cache);
    EXPECT_EQ(dropAt(cache, -40, 30, false), Point3(-40.0f, 30.0f, 5.0f));
}

TEST_F(TerrainCacheTest, FacesAddedAfterTheBuildLeftOfTheGridWaitForTheNextBuild) {
    Value* cache = newCache();
    ASSERT_TRUE(add(cache, meshNode(squarePlane(20, 4, {10, 0, 0}))));
    build(cache);
    // Adding widens the box at once, now starting at x = -120, while the cells still belong to the
    // box from the build. The next drop at (5, 1) shows that lookups keep to the built layout.
    ASSERT_TRUE(add(cache, meshNode(squarePlane(20, 4, {-110, -30, 3}))));
    EXPECT_EQ(dropAt(cache, 5, 1), Point3(5.0f, 1.0f, 0.0f));
    EXPECT_TRUE(isMiss(dropAt(cache, -110, -30)));
    build(cache);
    EXPECT_EQ(dropAt(cache, 5, 1), Point3(5.0f, 1.0f, 0.0f));
    EXPECT_EQ(dropAt(cache, -110, -30), Point3(-110.0f, -30.0f, 3.0f));
}

TEST_F(TerrainCacheTest, AScaledNodeIsCollapsedAndCachedInWorldSpace) {
    INode* node = createMeshNode(squarePlane(10, 2, {}));
    Matrix3 tm = ScaleMatrix({2.0f, 2.0f, 2.0f});
    tm.SetTrans({0.0f, 0.0f, 5.0f});
    node->SetNodeTM(0, tm);
    Value* cache = newCache();
    ASSERT_TRUE(add(cache, MAXNode::intern(node)));
    // Adding changes the node itself: its transform's first row had length 2 and is 1 afterwards,
    // the scale having gone into the mesh.
    EXPECT_NEAR(Length(node->GetNodeTM(0).GetRow(0)), 1.0f, 1e-6f);
    build(cache);
    // (8, -8) lies outside the unscaled plane, which ends at 5, and inside the scaled one, which
    // ends at 10.
    EXPECT_EQ(dropAt(cache, 8, -8), Point3(8.0f, -8.0f, 5.0f));
}

TEST_F(TerrainCacheTest, LogLinesFollowEachStep) {
    Value* cache = newCache();
    Value* node = meshNode(planeGrid(2, 2, 1, 1));
    Value* logmsg[] = {&keyarg_marker, n_logmsg, &true_value};
    // args is taken by value, so the step's own list stays as written; the keyword part has to
    // come after the positional arguments.
    auto withLog = [&](std::vector<Value*> args) {
        args.insert(args.end(), std::begin(logmsg), std::end(logmsg));
        return args;
    };
    struct Step {
        const char* primitive;
        std::vector<Value*> args;
        const char* lines;
    };
    // The steps share one cache and must run in this order. The box starts at -1 with cells 2
    // wide, so (0.5, -0.5) falls in column 0 and row 0. (5, 5) gives 6 / 2 = 3 both ways, number 3
    // * 2 + 3 = 9, past the 4 cells, and the log ends there. The downward ray stops at its first
    // hit, so face [3, 2, 0] is logged just for the horizontal ray, which misses both.
    const Step steps[] = {
        {"addToTerrainCache",
         {cache, node},
         "v:4 f:2\n[-1.000, -1.000, 0.000][1.000, 1.000, 0.000]\n"},
        {"initTerrainCache", {cache}, "cell size: 2.000 | 2 2\n"},
        {"IntersectTerrain",
         {cache, new RayValue(Ray{{0.5f, -0.5f, 10.0f}, down})},
         "col: 0 row: 0 -> num: 0 of 4\n"
         "find ray intersection for [0.500, -0.500, 10.000] in 2 faces\n"
         "[0, 1, 3]\n"
         "intersect on [0.500, -0.500, 0.000]\n"},
        {"IntersectTerrain",
         {cache, new RayValue(Ray{{0.5f, -0.5f, 10.0f}, {1.0f, 0.0f, 0.0f}})},
         "col: 0 row: 0 -> num: 0 of 4\n"
         "find ray intersection for [0.500, -0.500, 10.000] in 2 faces\n"
         "[0, 1, 3]\n[3, 2, 0]\n"
         "intersection not found\n"},
        {"IntersectTerrain",
         {cache, new RayValue(Ray{{5.0f, 5.0f, 10.0f}, down})},
         "col: 3 row: 3 -> num: 9 of 4\n"},
    };
    for (const Step& step : steps) {
        // A new capture for each step keeps earlier lines out of the comparison.
        ListenerCapture capture;
        callPrimitive(step.primitive, withLog(step.args));
        EXPECT_EQ(capture.utf8(), step.lines) << step.primitive;
    }
}

TEST_F(TerrainCacheTest, WrongArgumentsGiveTheFailureValuesAndErrors) {
    Value* cache = newCache();
    Value* three = new Integer(3);
    Value* ray = new RayValue(Ray{{0.0f, 0.0f, 5.0f}, down});
    struct Call {
        const char* primitive;
        std::vector<Value*> args;
        Value* result;
    };
    // A wrong first argument gives a plain failure value and no exception: false from add and
    // init, undefined from intersect and release. The shape row passes a real cache, but its node
    // holds a two-point line, which isn't accepted as terrain.
    const Call calls[] = {
        {"addToTerrainCache", {three, meshNode(squarePlane(2, 1, {}))}, &false_value},
        {"addToTerrainCache",
         {cache, MAXNode::intern(createShapeNode(shapeFromPointLists(
                     {{Point3(0.0f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f)}}, false)))},
         &false_value},
        {"initTerrainCache", {three}, &false_value},
        {"IntersectTerrain", {three, ray}, &undefined},
        {"releaseTerrainCache", {three}, &undefined},
    };
    for (const Call& call : calls)
        EXPECT_EQ(callPrimitive(call.primitive, call.args), call.result) << call.primitive;

    struct Miscount {
        const char* primitive;
        std::vector<Value*> args;
        int wanted;
    };
    const Miscount miscounts[] = {
        {"createTerrainCache", {three}, 0},
        {"addToTerrainCache", {cache}, 2},
        {"initTerrainCache", {}, 1},
        {"IntersectTerrain", {cache}, 2},
        {"releaseTerrainCache", {cache, cache}, 1},
    };
    for (const Miscount& m : miscounts) {
        // The try block is there to read the error's fields, which EXPECT_THROW would hide. got
        // counts the arguments as passed, so releaseTerrainCache with two reports wanted 1 and got
        // 2.
        try {
            callPrimitive(m.primitive, m.args);
            ADD_FAILURE() << m.primitive << " accepted the call";
        } catch (const ArgCountError& e) {
            EXPECT_EQ(toUtf8(e.functionName), m.primitive);
            EXPECT_EQ(e.wanted, m.wanted) << m.primitive;
            EXPECT_EQ(e.got, static_cast<int>(m.args.size())) << m.primitive;
        }
    }
    // A wrong ray throws, unlike a wrong cache, which gives undefined.
    EXPECT_THROW(callPrimitive("IntersectTerrain", {cache, three}), ConversionError);
}

TEST_F(TerrainCacheTest, TheValueAnswersItsClassAndPrintsItsGrid) {
    Value* cache = newCache();
    ASSERT_EQ(findClass(KT("TerrainCache")), &terrainCacheClass);
    // Standard C++ has no arrays of length zero, so a one-element array goes with a count of 0.
    Value* none[] = {nullptr};
    EXPECT_EQ(cache->classOf_vf(none, 0), &terrainCacheClass);
    EXPECT_EQ(cache->superClassOf_vf(none, 0), &value_class);
    Value* terrainClass[] = {&terrainCacheClass};
    Value* valueClass[] = {&value_class};
    EXPECT_EQ(cache->isKindOf_vf(terrainClass, 1), &true_value);
    EXPECT_EQ(cache->isKindOf_vf(valueClass, 1), &true_value);
    Value* integer = new Integer(1);
    EXPECT_EQ(integer->isKindOf_vf(terrainClass, 1), &false_value);
    try {
        // The counts include the receiver: one argument too many is reported as wanted 1, got 2.
        cache->classOf_vf(terrainClass, 1);
        ADD_FAILURE() << "classOf took an argument";
    } catch (const ArgCountError& e) {
        EXPECT_EQ(e.wanted, 1);
        EXPECT_EQ(e.got, 2);
    }
    // The callback fails the test if map calls it.
    MapRequest request{[](Value*) { ADD_FAILURE() << "a cache has no elements"; }};
    EXPECT_EQ(cache->map(request), &ok);
    Value* property[] = {Name::intern(KT("cells"))};
    EXPECT_THROW(cache->get_property(property, 1), AccessorError);

    ListenerCapture capture;
    cache->sprin1(currentListener());
    EXPECT_EQ(capture.utf8(), "TerrainCache: 0 x 0 w: 0.000");
}

TEST_F(TerrainCacheTest, ACollectionFreesACacheNoScriptHolds) {
    Value* node = meshNode(squarePlane(20, 4, {}));
    OneValueLocal nodeFrame;
    // The frame keeps the node alive, and collecting next clears garbage from the setup, so the
    // heap size read after it is a steady baseline.
    nodeFrame.value = node;
    Collector::instance().collect();
    const size_t before = Collector::instance().heapSize();
    OneValueLocal held;
    held.value = newCache();
    // A bare pointer doesn't protect its value from the collector, so dropped may be used until
    // the next collect and not after it.
    Value* dropped = newCache();
    for (Value* cache : {held.value, dropped}) {
        ASSERT_TRUE(add(cache, node));
        build(cache);
    }
    // The current result could keep a value alive, so it is cleared before counting.
    setCurrentResult(nullptr);
    // Two more than before: adding and building leave no further values on the heap.
    EXPECT_EQ(Collector::instance().heapSize(), before + 2);
    Collector::instance().collect();
    EXPECT_EQ(Collector::instance().heapSize(), before + 1);  // the held one
    EXPECT_EQ(dropAt(held.value, 1, 1), Point3(1.0f, 1.0f, 0.0f));
    held.value = nullptr;
    setCurrentResult(nullptr);
    Collector::instance().collect();
    // The ray that dropAt made is gone as well, or the count would stay above the baseline.
    EXPECT_EQ(Collector::instance().heapSize(), before);
}

}  // namespace
