// Finding files by name in a folder tree, as the image folders are searched.
#pragma once

#include <QString>
#include <QStringList>

// Appends to `files` the paths of the files of `directory` whose names match
// one of the wildcard filters (any case), sorted by name, then does the same
// in each subdirectory in name order, depth first. Directory links are not
// followed, so a link cycle ends.
void findFilesRecursive(const QStringList& nameFilters, const QString& directory,
                        QStringList& files);
