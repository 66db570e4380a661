// The SGI reader's and writer's messages on the standard error stream.
#pragma once

#include <QFile>
#include <QString>
#include <cstdio>

// Prints `format` with the path (in the file system's encoding) as its one "%s".
inline void reportSgiProblem(const char* format, const QString& path) {
    std::fprintf(stderr, format, QFile::encodeName(path).constData());
}
