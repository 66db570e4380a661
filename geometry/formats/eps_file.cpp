#include "geometry/formats/eps_file.h"

#include <QFile>

bool EpsFile::open(const QString& path) {
    close();
    m_file = std::fopen(QFile::encodeName(path).constData(), "rb");
    return m_file != nullptr;
}

void EpsFile::close() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

int readEpsLine(std::FILE* file, QByteArray& line) {
    // Emptied with its buffer kept: clear() would free it, and every line of
    // a long file would grow a new one byte by byte.
    line.reserve(kEpsLineLimit + 1);
    line.resize(0);
    for (;;) {
        const int c = std::fgetc(file);
        if (c == EOF) {
            return 0;
        }
        if (c == '\n') {
            return 1;
        }
        if (line.size() == kEpsLineLimit) {
            line.chop(1);
            return -1;
        }
        if (c == '\r') {
            return 1;
        }
        line.append(static_cast<char>(c));
    }
}

int readCString(std::FILE* file, QByteArray& text, int maxBytes) {
    text.clear();
    for (int i = 0; i < maxBytes; ++i) {
        const int c = std::fgetc(file);
        if (c == EOF) {
            return 0;
        }
        if (c == '\0') {
            return 1;
        }
        text.append(static_cast<char>(c));
    }
    return 0;
}
