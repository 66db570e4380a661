// Names are compared here rather than through Qt's wildcard filters, so that
// a base name holding wildcard characters ("map[1]") still finds its files.
#include "geodesy/rasters/geo_image_files.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// The predicate sees the bare file name, without its folder. The order by name comes from the
// directory listing, and callers that take the first match depend on it.
template <class Matches>
QStringList filesMatching(const QDir& folder, Matches matches) {
    QStringList found;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (matches(entry.fileName())) {
            found << entry.absoluteFilePath();
        }
    }
    return found;
}

}  // namespace

QStringList worldFilesFor(const QDir& folder, const QString& base) {
    const QString prefix = base + QLatin1Char('.');
    return filesMatching(folder, [&](const QString& fileName) {
        // The length test leaves exactly two free characters before the "w": base "map" finds
        // "map.jgw" but neither "map.w" nor "map.v2.jgw".
        return fileName.size() == prefix.size() + 3 &&
               fileName.startsWith(prefix, Qt::CaseInsensitive) &&
               fileName.endsWith(QLatin1Char('w'), Qt::CaseInsensitive);
    });
}

QStringList filesWithSuffixes(const QDir& folder, const QString& name,
                              const QStringList& suffixes) {
    const QString prefix = name + QLatin1Char('.');
    return filesMatching(folder, [&](const QString& fileName) {
        // The whole rest after the first dot must be a suffix, so "map.v2.png" does not belong to
        // "map".
        return fileName.startsWith(prefix, Qt::CaseInsensitive) &&
               suffixes.contains(fileName.mid(prefix.size()), Qt::CaseInsensitive);
    });
}

QStringList qtImageSuffixes() {
    QStringList suffixes;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        suffixes << QString::fromLatin1(format);
    }
    return suffixes;
}

// Looks after the last dot, unlike base names, which end at the first: "map.v2.IMG" has the suffix
// "img". Pass the suffix without its dot.
bool hasSuffix(const QString& path, const QString& suffix) {
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}
