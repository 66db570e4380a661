// Writing a Shape as two shapefile sets, polygons and lines.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "geometry/formats/finite_geometry.h"
#include "geometry/formats/shapefile_io.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// The knot points in order, the first again at the end of a Closed spline.
struct Vertices {
    std::vector<double> x, y, z;

    explicit Vertices(const Spline& spline) {
        const int n = spline.count();
        for (int i = 0; i < n + (spline.Closed ? 1 : 0); ++i) {
            const Point3d& p = spline.knotPoint(i % n);
            x.push_back(p.x);
            y.push_back(p.y);
            z.push_back(p.z);
        }
    }
    int count() const { return static_cast<int>(x.size()); }
};

// One shapefile set being written: the shapefile and its table, which gets
// its one field with the first record (shapelib adds a field on every call).
class ShapefileSet {
  public:
    bool create(const QString& base, int shapeType, SAHooks& hooks) {
        m_shp.reset(SHPCreateLL(shapelibPath(base + QLatin1String(".shp")), shapeType, &hooks));
        if (!m_shp) {
            return false;
        }
        // The code page mark DBFCreate writes.
        m_dbf.reset(DBFCreateLL(shapelibPath(base + QLatin1String(".dbf")), "LDID/87", &hooks));
        return m_dbf != nullptr;
    }

    bool write(SHPObject* object) {
        if (!object) {
            return false;
        }
        const int record = SHPWriteObject(m_shp.get(), -1, object);
        if (record < 0) {
            return false;
        }
        if (!m_hasField) {
            if (DBFAddField(m_dbf.get(), "Z", FTDouble, 7, 3) < 0) {
                return false;
            }
            m_hasField = true;
        }
        return DBFWriteDoubleAttribute(m_dbf.get(), record, 0, 0.0) != 0;
    }

  private:
    ShpFile m_shp;
    DbfFile m_dbf;
    bool m_hasField = false;
};

bool writePolygon(ShapefileSet& set, const Spline& spline) {
    const Vertices v(spline);
    const int partStart = 0;
    const int partType = SHPP_RING;
    ShpObject polygon(SHPCreateObject(SHPT_POLYGONZ, -1, 1, &partStart, &partType, v.count(),
                                      v.x.data(), v.y.data(), v.z.data(), nullptr));
    if (polygon) {
        // The format wants outer rings clockwise; knots may run either way.
        SHPRewindObject(nullptr, polygon.get());
        SHPComputeExtents(polygon.get());
    }
    return set.write(polygon.get());
}

bool writeLine(ShapefileSet& set, const Spline& spline) {
    const Vertices v(spline);
    ShpObject line(SHPCreateSimpleObject(SHPT_ARCZ, v.count(), v.x.data(), v.y.data(), v.z.data()));
    return set.write(line.get());
}
}  // namespace

SAHooks plainFileHooks() {
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    return hooks;
}

QByteArray shapelibPath(const QString& path) {
    return QFile::encodeName(path);
}

bool writeShapefileSets(const Shape& shape, const QString& path, const SAHooks& hooks) {
    const QFileInfo info(path);
    const QDir folder(info.path());
    // Checked before any file exists, so a refused Shape leaves none behind.
    if (!hasFiniteKnotPoints(shape)) {
        return false;
    }
    SAHooks ownHooks = hooks;
    ShapefileSet polygons;
    ShapefileSet lines;
    if (!polygons.create(folder.filePath(info.baseName() + QLatin1String("_p")), SHPT_POLYGONZ,
                         ownHooks) ||
        !lines.create(folder.filePath(info.baseName() + QLatin1String("_l")), SHPT_ARCZ,
                      ownHooks)) {
        return false;
    }
    for (const Spline* s : shape) {
        // A line of one vertex is not a valid record.
        if (s->hasFlag(Flag::Removed) || s->count() < 2) {
            continue;
        }
        const bool written =
            s->Closed && s->filled ? writePolygon(polygons, *s) : writeLine(lines, *s);
        if (!written) {
            return false;
        }
    }
    return true;
}

bool Shape::saveShapefiles(const QString& path) const {
    return writeShapefileSets(*this, path, plainFileHooks());
}
