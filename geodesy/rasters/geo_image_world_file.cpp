// World files: the six numbers of the standard form, then this library's
// width, height and overlap lines.
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QSaveFile>
#include <cmath>

#include "geodesy/rasters/geo_image.h"
#include "geodesy/rasters/geo_image_files.h"
#include "geodesy/rasters/img_georeference.h"
#include "geodesy/rasters/sgi_image.h"

namespace {

// A world file is a few hundred bytes; reading no more than this keeps a
// stray file that merely has a matching name from filling memory.
constexpr qint64 kWorldFileReadLimit = 64 * 1024;

double lineDouble(const QList<QByteArray>& lines, int i) {
    return i < lines.size() ? QLocale::c().toDouble(QString::fromLatin1(lines[i]).trimmed()) : 0.0;
}

int lineInt(const QList<QByteArray>& lines, int i) {
    return i < lines.size() ? QLocale::c().toInt(QString::fromLatin1(lines[i]).trimmed()) : 0;
}

QSize imageSize(const QString& path) {
    const QSize size = QImageReader(path).size();
    return size.isValid() ? size : QImageReader(path).read().size();
}

}  // namespace

bool GeoImage::readWorldFile(const QString& path) {
    valid = false;
    const QFileInfo info(path);
    const QString base = info.baseName();
    const QDir folder = info.absoluteDir();
    const QStringList worldFiles = worldFilesFor(folder, base);
    if (worldFiles.isEmpty()) {
        GeoImage raster;
        if (!hasSuffix(path, QStringLiteral("img")) || !readImgGeoreference(path, raster)) {
            return false;
        }
        *this = raster;
        name = base;
        worldFile = folder.filePath(base + QStringLiteral(".igw"));
        return valid;
    }

    QFile file(worldFiles.first());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    worldFile = worldFiles.first();
    name = QFileInfo(worldFile).baseName();
    const QList<QByteArray> lines = file.read(kWorldFileReadLimit).split('\n');
    dx = lineDouble(lines, 0);
    rx = lineDouble(lines, 1);
    ry = lineDouble(lines, 2);
    dy = lineDouble(lines, 3);
    ulx = lineDouble(lines, 4);
    uly = lineDouble(lines, 5);
    width = lineInt(lines, 6);
    height = lineInt(lines, 7);
    overlap = lineInt(lines, 8);
    // A zero step (also what a missing line reads as) would make every
    // conversion back to pixels divide by zero.
    for (const double v : {dx, rx, ry, dy, ulx, uly}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    if (dx == 0.0 || dy == 0.0) {
        return false;
    }

    if (!(width > 0 && height > 0) && !completeSizeFromImage()) {
        return false;
    }
    // An overlap of -2^31 or beyond the size would turn every inset and
    // outline inside out.
    if (!hasSoundSize()) {
        return false;
    }
    const QStringList images = filesWithSuffixes(
        folder, name, qtImageSuffixes() << QStringLiteral("img") << QStringLiteral("rgb"));
    if (!images.isEmpty()) {
        imageFile = images.first();
    }
    valid = true;
    return true;
}

bool GeoImage::completeSizeFromImage() {
    const QDir folder = QFileInfo(worldFile).absoluteDir();
    QStringList found = filesWithSuffixes(folder, name, qtImageSuffixes());
    if (!found.isEmpty()) {
        imageFile = found.first();
        const QSize size = imageSize(imageFile);
        if (size.isEmpty()) {
            imageFile.clear();
            return false;
        }
        width = size.width();
        height = size.height();
    } else if (!(found = filesWithSuffixes(folder, name, {QStringLiteral("rgb")})).isEmpty()) {
        imageFile = found.first();
        const std::unique_ptr<SgiImage> sgi = sgiOpen(imageFile);
        if (!sgi) {
            imageFile.clear();
            return false;
        }
        width = sgi->header.xsize;
        height = sgi->header.ysize;
    } else if (!(found = filesWithSuffixes(folder, name, {QStringLiteral("img")})).isEmpty()) {
        imageFile = found.first();
        GeoImage raster;
        if (!readImgGeoreference(imageFile, raster)) {
            return false;
        }
        width = raster.width;
        height = raster.height;
    } else {
        return false;
    }
    overlap = 1;
    // Writing the completed size back only spares the next reader the image;
    // a world file that cannot be rewritten keeps the georeference all the same.
    writeWorldFile(worldFile);
    return true;
}

bool GeoImage::writeWorldFile(const QString& path) {
    worldFile = path;
    QByteArray text;
    for (const double v : {dx, rx, ry, dy, ulx, uly}) {
        text += QByteArray::number(v, 'f', 32) + '\n';
    }
    for (const int v : {width, height, overlap}) {
        text += QByteArray::number(v) + '\n';
    }
    QSaveFile file(path);
    // The buffer is flushed and checked before committing: a flush that fails
    // inside commit() still replaces the old file with the cut-off new one.
    return file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(text) == text.size() &&
           file.flush() && file.commit();
}
