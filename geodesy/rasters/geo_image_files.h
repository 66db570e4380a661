// Finding the files that belong to a georeferenced image in its folder.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// Absolute paths of the files in `folder` named <base>.??w (any case), sorted by name.
QStringList worldFilesFor(const QDir& folder, const QString& base);
// Absolute paths of the files in `folder` named <name>.<suffix> for one of
// `suffixes` (any case), sorted by name.
QStringList filesWithSuffixes(const QDir& folder, const QString& name, const QStringList& suffixes);
// The suffixes of the image formats Qt reads, in Qt's order.
QStringList qtImageSuffixes();
// Whether the path's last suffix is `suffix`, compared without regard to case.
bool hasSuffix(const QString& path, const QString& suffix);
