// IMG files that claim block sizes no writer makes: the layer record holds
// the band's width and height, two type words, then the block width and
// height, all little-endian.
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstdint>

// Replaces the block size of the band layer of `width` x `height` pixels
// stored as `oldBlock` x `oldBlock`; false when no such layer record is found.
inline bool claimImgBlockSize(QByteArray& file, std::int32_t width, std::int32_t height,
                              std::int32_t oldBlock, std::int32_t blockWidth,
                              std::int32_t blockHeight) {
    auto littleEndian = [](std::int32_t a, std::int32_t b) {
        QByteArray bytes(8, '\0');
        qToLittleEndian(a, bytes.data());
        qToLittleEndian(b, bytes.data() + 4);
        return bytes;
    };
    const QByteArray size = littleEndian(width, height);
    const QByteArray block = littleEndian(oldBlock, oldBlock);
    for (int at = file.indexOf(size); at >= 0; at = file.indexOf(size, at + 1)) {
        if (file.mid(at + 12, 8) == block) {
            file.replace(at + 12, 8, littleEndian(blockWidth, blockHeight));
            return true;
        }
    }
    return false;
}
