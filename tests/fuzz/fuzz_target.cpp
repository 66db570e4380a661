/*
 * Gives readers that need a path a file in one scratch folder, created on first use and shared by
 * the process, and exports the linked target's seeds to a folder the caller names.
 */
#include "tests/fuzz/fuzz_target.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QTemporaryDir& scratchFolder() {
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kalder-fuzz-XXXXXX"));
    return folder;
}

bool writeWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace

QString fuzzFile(const QString& name, const QByteArray& bytes) {
    const QString path = scratchFolder().filePath(name);
    writeWhole(path, bytes);
    return path;
}

QByteArray fuzzFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFuzzSeeds(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        return false;
    }
    bool written = true;
    for (const FuzzSeed& seed : fuzzSeeds()) {
        // The write comes before && so that one failure does not stop the later seeds from being
        // written.
        written = writeWhole(QDir(folder).filePath(seed.name), seed.bytes) && written;
    }
    return written;
}
