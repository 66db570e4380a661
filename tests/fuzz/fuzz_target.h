// What every fuzz target of a reader provides and shares. A target is built
// either as a libFuzzer binary (KALDER_FUZZ) or with a plain driver that runs
// its seeds once, as an ordinary test.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

struct FuzzSeed {
    QString name;  // its file name in a written corpus
    QByteArray bytes;
};

// The target's starting inputs: files its reader's own writer makes (or
// hand-built ones where there is no writer) and every input that once
// crashed, hung or exhausted memory, each built here.
std::vector<FuzzSeed> fuzzSeeds();

// Feeds one input to the reader; always 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// The input's bytes (a copy: libFuzzer's buffer is not to be kept).
inline QByteArray fuzzInput(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

// `part` `times` over, for the deeply nested reproducers.
inline QByteArray repeated(const QByteArray& part, int times) {
    QByteArray bytes;
    bytes.reserve(part.size() * times);
    for (int i = 0; i < times; ++i) {
        bytes += part;
    }
    return bytes;
}

// A file named `name` holding `bytes` in this process's scratch folder
// (removed when the process ends); writing the same name again replaces it.
QString fuzzFile(const QString& name, const QByteArray& bytes);
// The file's bytes, empty when it cannot be read.
QByteArray fuzzFileBytes(const QString& path);
// Writes every seed into `folder` (made when missing); false when one
// cannot be written.
bool writeFuzzSeeds(const QString& folder);
