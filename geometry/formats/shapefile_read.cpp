// Reading the records of a shapefile as splines.
#include <cmath>

#include "geometry/formats/shapefile_io.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
bool isPolygon(int shapeType) {
    return shapeType == SHPT_POLYGON || shapeType == SHPT_POLYGONZ || shapeType == SHPT_POLYGONM;
}

// Not-a-number and infinities are no place: a record holding one is corrupt.
bool hasFiniteVertices(const SHPObject& object) {
    for (int i = 0; i < object.nVertices; ++i) {
        if (!std::isfinite(object.padfX[i]) || !std::isfinite(object.padfY[i]) ||
            (object.padfZ && !std::isfinite(object.padfZ[i])))
            return false;
    }
    return true;
}

// All parts in vertex order, one corner knot each; null when no knot is left.
std::unique_ptr<Spline> splineOf(const SHPObject& object) {
    auto spline = newPlainSpline();
    for (int i = 0; i < object.nVertices; ++i) {
        spline->addPoint(object.padfX[i], object.padfY[i], object.padfZ ? object.padfZ[i] : 0.0);
    }
    if (isPolygon(object.nSHPType)) {
        // The closing vertex, whatever it holds.
        spline->removeKnot(spline->count() - 1);
        spline->Closed = true;
    }
    if (spline->isEmpty()) {
        return nullptr;
    }
    spline->updateLengths();
    return spline;
}
}  // namespace

bool readShapefileSplines(const QString& path, const SAHooks& hooks,
                          std::vector<std::unique_ptr<Spline>>& splines) {
    SAHooks ownHooks = hooks;
    const QByteArray name = shapelibPath(path);
    const ShpFile shp(SHPOpenLL(name, "rb", &ownHooks));
    if (!shp) {
        return false;
    }
    // Found by shapelib beside the shapefile; a missing table is allowed.
    const DbfFile dbf(DBFOpenLL(name, "rb", &ownHooks));
    int records = 0;
    int shapeType = 0;
    double minimum[4];
    double maximum[4];
    SHPGetInfo(shp.get(), &records, &shapeType, minimum, maximum);
    if (records <= 0 || (dbf && DBFGetRecordCount(dbf.get()) != records)) {
        return false;
    }
    std::vector<std::unique_ptr<Spline>> read;
    for (int i = 0; i < records; ++i) {
        const ShpObject object(SHPReadObject(shp.get(), i));
        if (!object || !hasFiniteVertices(*object)) {
            return false;
        }
        if (auto spline = splineOf(*object)) {
            read.push_back(std::move(spline));
        }
    }
    for (auto& spline : read) {
        splines.push_back(std::move(spline));
    }
    return true;
}

bool Shape::loadShapefile(const QString& path) {
    std::vector<std::unique_ptr<Spline>> read;
    if (!ownsSplines() || !readShapefileSplines(path, plainFileHooks(), read)) {
        return false;
    }
    // Appended directly: this reader keeps one-knot splines too.
    for (auto& spline : read) {
        spline->setOwner(this);
        m_splines.append(spline.release());
    }
    return true;
}
