// Shapefile sets read and written through shapelib with the file hooks given,
// so that a caller can watch or fail the file operations; Shape's
// saveShapefiles and loadShapefile use the plain ones.
#pragma once

#include <shapefil.h>

#include <QString>
#include <memory>
#include <vector>

class Shape;
class Spline;

// Owners of shapelib's handles and objects, closing or freeing them once.
struct ShpCloser {
    void operator()(SHPInfo* file) const { SHPClose(file); }
};
struct DbfCloser {
    void operator()(DBFInfo* table) const { DBFClose(table); }
};
struct ShpObjectDeleter {
    void operator()(SHPObject* object) const { SHPDestroyObject(object); }
};
using ShpFile = std::unique_ptr<SHPInfo, ShpCloser>;
using DbfFile = std::unique_ptr<DBFInfo, DbfCloser>;
using ShpObject = std::unique_ptr<SHPObject, ShpObjectDeleter>;

// shapelib's hooks for plain file access.
SAHooks plainFileHooks();
// The 8-bit form of a path as shapelib takes it (QFile::encodeName).
QByteArray shapelibPath(const QString& path);

// Shape::saveShapefiles of `shape` through `hooks`: the two sets beside
// `path`. False when a file cannot be created or a record not written; the
// files opened by then are closed.
bool writeShapefileSets(const Shape& shape, const QString& path, const SAHooks& hooks);
// The splines Shape::loadShapefile appends, read from the shapefile at `path`
// and its .dbf, both opened read-only through `hooks`. False, `splines`
// unchanged, in the cases loadShapefile names.
bool readShapefileSplines(const QString& path, const SAHooks& hooks,
                          std::vector<std::unique_ptr<Spline>>& splines);
