/*
 * Copies a file through a QSaveFile, which gathers the data in a temporary file and replaces the
 * target only at commit, so a failure part-way leaves the target as it was. The paths are checked
 * first, then copyContents moves the bytes in chunks.
 */
#include "host/win/copy_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool sameFile(const QFileInfo& a, const QFileInfo& b) {
    // Canonical paths resolve symbolic links, so two spellings of one file match. A missing file
    // has an empty canonical path, hence the existence checks.
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

bool copyContents(QFile& source, QSaveFile& target) {
    constexpr qint64 chunk = 1 << 16;
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(chunk);
        if (bytes.isEmpty() && source.error() != QFileDevice::NoError)
            return false;
        if (target.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

}  // namespace

BOOL CopyFile(const TextChar* existing, const TextChar* newName, BOOL failIfExists) {
    const QString sourcePath = toQString(existing);
    const QString targetPath = toQString(newName);
    const QFileInfo sourceInfo(sourcePath);
    const QFileInfo targetInfo(targetPath);
    if (sourcePath.isEmpty() || targetPath.isEmpty() || !sourceInfo.isFile())
        return FALSE;
    // Writing a file onto itself would read what is being replaced.
    if (sameFile(sourceInfo, targetInfo) || (failIfExists && targetInfo.exists()))
        return FALSE;
    QFile source(sourcePath);
    QSaveFile target(targetPath);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return FALSE;
    if (!copyContents(source, target)) {
        target.cancelWriting();
        return FALSE;
    }
    if (!target.commit())
        return FALSE;
    // Set after the commit, because only then does the target path name the new file.
    QFile::setPermissions(targetPath, source.permissions());
    return TRUE;
}
