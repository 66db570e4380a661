// GetDEM_uv: a textured terrain mesh from a BIL elevation grid.
#include "plugin/dem_terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "airport/airport.h"
#include "geodesy/text/c_number.h"
#include "geometry/math/angles.h"
#include "host/scene/bitmap_tex.h"
#include "host/scene/interface.h"
#include "host/scene/large_array.h"
#include "host/scene/node_value.h"
#include "host/scene/std_mat.h"
#include "plugin/conventions.h"
#include "plugin/primitives.h"

namespace {

bool fitsFloat(double v) {
    return std::fabs(v) <= std::numeric_limits<float>::max();
}

// i / (count − 1) in double precision; 0 when the grid has one line only.
double gridFraction(int i, int count) {
    return count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
}

// Appends the grid's two triangles per cell, in the order (B, B + n, B + 1),
// (B + 1, B + n, B + n + 1) with B = c + n·r, and texture faces on the same
// indices. All edges visible, smoothing group 1, material 0.
void addCellFaces(Mesh& mesh, MeshMap& uvs, int n, int m) {
    const std::uint32_t n32 = static_cast<std::uint32_t>(n);
    for (int r = 0; r + 1 < m; ++r) {
        for (int c = 0; c + 1 < n; ++c) {
            const std::uint32_t b = static_cast<std::uint32_t>(c + n * r);
            const std::uint32_t corners[2][3] = {{b, b + n32, b + 1},
                                                 {b + 1, b + n32, b + n32 + 1}};
            for (const auto& corner : corners) {
                Face& f = mesh.faces.emplace_back();
                f.v[0] = corner[0];
                f.v[1] = corner[1];
                f.v[2] = corner[2];
                f.smGroup = 1;
                uvs.tf.push_back({{corner[0], corner[1], corner[2]}});
            }
        }
    }
}

// A standard material named after the image, showing it as its diffuse map.
std::shared_ptr<StdMat> imageMaterial(const Text& name, const Text& imageFile) {
    std::shared_ptr<StdMat> material = NewDefaultStdMat();
    material->SetName(name);
    material->SetDiffuse(Color(0.5f, 1.0f, 0.5f), 0);
    material->EnableMap(DIFFUSE_MAP, true);
    const std::shared_ptr<BitmapTex> texture = NewDefaultBitmapTex();
    texture->SetName(name);
    texture->SetMapName(imageFile, false);
    // The image is opaque, and placed by the mesh's own texture vertices.
    texture->SetAlphaSource(ALPHA_NONE);
    texture->GetTheUVGen()->SetCoordMapping(UVMAP_EXPLICIT);
    material->SetSubTexmap(DIFFUSE_MAP, texture.get());
    return material;
}

}  // namespace

GridToLocal::GridToLocal(const BilHeader& header, const GeoPosition& origin)
    : ulymap_(header.ulymap),
      ydim_(header.ydim),
      originLatitude_(origin.latitude * Angle::kRadiansPerDegree),
      origin_(reducedLatitude(originLatitude_)) {
    const double originLongitude = origin.longitude * Angle::kRadiansPerDegree;
    longitudeDifferences_.resize(static_cast<size_t>(std::max(header.ncols, 0)));
    for (size_t c = 0; c < longitudeDifferences_.size(); ++c) {
        longitudeDifferences_[c] =
            (header.xdim * static_cast<double>(c) + header.ulxmap) * Angle::kRadiansPerDegree -
            originLongitude;
    }
}

void GridToLocal::row(int r, std::vector<Point3d>& out) const {
    const double latitude = (ulymap_ - ydim_ * r) * Angle::kRadiansPerDegree;
    const InverseLatitudes latitudes = inverseLatitudes(origin_, reducedLatitude(latitude));
    out.resize(longitudeDifferences_.size());
    for (size_t c = 0; c < out.size(); ++c) {
        const InverseGeodesic g = solveInverse(latitudes, longitudeDifferences_[c]);
        out[c] = g.distance == HUGE_VAL
                     ? Point3d(HUGE_VAL, HUGE_VAL, 0.0)
                     : Point3d(g.distance * g.sinAzimuth(), g.distance * g.cosAzimuth(), 0.0);
    }
}

std::unique_ptr<TriObject> buildTerrainMesh(const DemGrid& grid, const Airport& airport) {
    const BilHeader& h = grid.header;
    const int n = h.ncols;
    const int m = h.nrows;
    const long long vertices = static_cast<long long>(n) * m;
    const long long faces = n > 1 && m > 1 ? 2LL * (m - 1) * (n - 1) : 0;
    if (vertices > std::numeric_limits<int>::max() || faces > std::numeric_limits<int>::max())
        return nullptr;
    const int vertexCount = static_cast<int>(vertices);
    const int faceCount = static_cast<int>(faces);
    std::unique_ptr<TriObject> object = CreateNewTriObject();
    Mesh& mesh = object->GetMesh();
    // Every array is reserved once and written once, in order: sizing it
    // first would set each of the millions of elements only to overwrite it.
    // Channel 1 is turned on while there are no faces, so it starts without
    // texture faces.
    mesh.setMapSupport(1);
    MeshMap& uvs = mesh.Map(1);
    uvs.tv.clear();
    reserveLarge(mesh.verts, static_cast<size_t>(vertexCount));
    reserveLarge(uvs.tv, static_cast<size_t>(vertexCount));
    reserveLarge(mesh.faces, static_cast<size_t>(faceCount));
    reserveLarge(uvs.tf, static_cast<size_t>(faceCount));
    const GridToLocal toLocal(h, airport.origin);
    std::vector<Point3d> row;
    for (int r = 0; r < m; ++r) {
        toLocal.row(r, row);
        for (int c = 0; c < n; ++c) {
            const qint16* sample = grid.sampleAt(c, r);
            if (!sample)
                return nullptr;
            const GeoPosition p(h.xdim * c + h.ulxmap, h.ulymap - h.ydim * r, *sample);
            const Point3d local(row[static_cast<size_t>(c)].x, row[static_cast<size_t>(c)].y,
                                p.altitude);
            if (!fitsFloat(local.x) || !fitsFloat(local.y) || !fitsFloat(local.z))
                return nullptr;
            mesh.verts.emplace_back(static_cast<float>(local.x), static_cast<float>(local.y),
                                    static_cast<float>(local.z));
            const Point3d uv = grid.georeference.valid
                                   ? grid.georeference.worldToUV(p)
                                   : Point3d(gridFraction(c, n), 1 - gridFraction(r, m), 0.5);
            if (!fitsFloat(uv.x) || !fitsFloat(uv.y))
                return nullptr;
            uvs.tv.emplace_back(static_cast<float>(uv.x), static_cast<float>(uv.y), 0.5f);
        }
    }
    addCellFaces(mesh, uvs, n, m);
    // The selections follow the counts; the arrays already have them.
    mesh.setNumVerts(vertexCount);
    mesh.setNumFaces(faceCount);
    return object;
}

Value* GetDEM_uv_cf(Value** arg_list, int count) {
    checkArgCount(KT("GetDEM_uv"), 3, arg_list, count);
    const QString path = toQString(arg_list[0]->to_string());
    double lon0 = GeoMath::readCNumber(toUtf8(arg_list[1]->to_string()));
    double lat0 = GeoMath::readCNumber(toUtf8(arg_list[2]->to_string()));

    DemGrid grid;
    // A grid off the globe would put every vertex somewhere meaningless (a
    // corner at 1e300 degrees lands them all on the reference point).
    if (!grid.load(path, false) || !liesOnGlobe(grid.header))
        return &undefined;
    // No reference: the centre of the north-west sample.
    if (lon0 == 0.0 && lat0 == 0.0) {
        lon0 = grid.header.ulxmap;
        lat0 = grid.header.ulymap;
    }
    if (!(std::fabs(lat0) <= 90.0 && std::fabs(lon0) <= 360.0))
        return &undefined;
    Airport airport;
    airport.setOrigin(GeoPosition(lon0, lat0, 0.0));
    std::unique_ptr<TriObject> object = buildTerrainMesh(grid, airport);
    if (!object)
        return &undefined;

    INode* node = GetCOREInterface()->CreateObjectNode(std::move(object));
    const GeoImage& image = grid.georeference;
    if (!image.imageFile.isEmpty()) {
        const Text name = fromQString(image.name);
        node->SetName(name);
        node->SetMtl(imageMaterial(name, fromQString(image.imageFile)));
    }
    return MAXNode::intern(node);
}
