/*
 * Appends one folder's matching files to the shared list, then calls itself on each subfolder with
 * the same list and filters, so a folder's own files come before those of the folders beneath it.
 */
#include <QDir>

#include "geodesy/rasters/find_files_recursive.h"

void findFilesRecursive(const QStringList& nameFilters, const QString& directory,
                        QStringList& files) {
    const QDir dir(directory);
    for (const QFileInfo& entry : dir.entryInfoList(nameFilters, QDir::Files, QDir::Name)) {
        files << entry.filePath();
    }
    // Directory links are left out: one pointing back up would recurse forever.
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& folder : folders) {
        findFilesRecursive(nameFilters, folder.filePath(), files);
    }
}
