// Reading the text of Illustrator EPS files: a C file opened for binary
// reading, its lines and NUL-terminated strings.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>

// The longest line readEpsLine accepts, in bytes.
constexpr int kEpsLineLimit = 255;

// Owns a C file opened for binary reading; closes it when closed, reopened
// or destroyed.
class EpsFile {
  public:
    EpsFile() = default;
    EpsFile(const EpsFile&) = delete;
    EpsFile& operator=(const EpsFile&) = delete;
    ~EpsFile() { close(); }

    // Opens the file at `path` (its 8-bit form by QFile::encodeName) for
    // binary reading, closing any file held before; false when it cannot be
    // opened.
    bool open(const QString& path);
    // Closes the file when one is open; then none is held.
    void close();
    bool isOpen() const { return m_file != nullptr; }
    // The open file, or null.
    std::FILE* get() const { return m_file; }

  private:
    std::FILE* m_file = nullptr;
};

// Reads the bytes up to the next line feed or carriage return (which ends the
// line and is not part of it, so CR LF also yields an empty line) into `line`.
// 1 at a line end; -1 when a 256th byte other than a line feed arrives (a
// carriage return included), `line` then cut to its first 254 bytes; 0 at the
// end of the file, `line` holding what stood after the last line end.
int readEpsLine(std::FILE* file, QByteArray& line);
// Reads bytes into `text` until a NUL byte (not stored): 1 then; 0 when
// `maxBytes` bytes were read without a NUL or the file ended.
int readCString(std::FILE* file, QByteArray& text, int maxBytes);
