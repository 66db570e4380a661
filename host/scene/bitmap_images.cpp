// The bitmap manager's images: new bitmaps and bitmaps loaded from files.
#include <QImageReader>
#include <cstdint>

#include "host/scene/bitmap_manager.h"

namespace {

// The most pixel memory one bitmap may take: more counts as an allocation
// that fails.
constexpr std::int64_t kMaxStorageBytes = std::int64_t(1) << 30;

// Bitmap sizes are 16-bit values.
bool isBitmapSize(int size) {
    return size >= 1 && size <= 65535;
}

QImage::Format storageFormat(int type) {
    return type == BMM_TRUE_64 ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
}

bool fitsStorage(int width, int height, int type) {
    const std::int64_t bytesPerPixel = type == BMM_TRUE_64 ? 8 : 4;
    return std::int64_t(width) * height * bytesPerPixel <= kMaxStorageBytes;
}

}  // namespace

std::unique_ptr<Bitmap> BitmapManager::Create(const BitmapInfo* bi) const {
    if (!isBitmapSize(bi->Width()) || !isBitmapSize(bi->Height()))
        return nullptr;
    // Pixels that cannot be allocated leave the bitmap without storage.
    QImage image;
    if (fitsStorage(bi->Width(), bi->Height(), bi->Type()))
        image = QImage(bi->Width(), bi->Height(), storageFormat(bi->Type()));
    if (!image.isNull())
        image.fill(Qt::transparent);
    return std::make_unique<Bitmap>(std::move(image));
}

std::unique_ptr<Bitmap> BitmapManager::Load(BitmapInfo* bi) const {
    const Text path = findMapFile(bi->Name());
    if (path.empty())
        return nullptr;
    QImageReader reader(toQString(path));
    const QByteArray format = reader.format();
    // The header's size is checked before any pixel is decoded; a 16-bit
    // image may need twice the bytes.
    const QSize size = reader.size();
    if (!isBitmapSize(size.width()) || !isBitmapSize(size.height()) ||
        !fitsStorage(size.width(), size.height(), BMM_TRUE_64))
        return nullptr;
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    const int type = image.depth() == 64 ? BMM_TRUE_64 : BMM_TRUE_32;
    bi->SetWidth(image.width());
    bi->SetHeight(image.height());
    bi->SetType(type);
    bi->SetDevice(fromQString(QString::fromLatin1(format)));
    return std::make_unique<Bitmap>(image.convertToFormat(storageFormat(type)));
}
