/*
 * Keeps a JPEG's EXIF block in memory as Exiv2 data and gives access to six GPS tags in it.
 * Loading replaces data_->exif, the tag methods search or change that container only, and nothing
 * reaches a device until saveToJpeg. Saving takes the JPEG the device holds at that moment, puts
 * the block into an in-memory copy and writes the finished bytes back over the device. Exceptions
 * from the library while loading or saving are caught and turned into false.
 */
#include "host/platform/exif_image_header.h"

#include <QBuffer>
#include <QFileDevice>
#include <exception>
#include <exiv2/exiv2.hpp>
#include <string>

struct QExifImageHeader::Data {
    Exiv2::ExifData exif;
};

namespace {

// The table follows the enum's order, which starts at 1, so GpsAltitude (6) takes index 5. A
// number outside 1 to 6 gives null, which callers must test before building a key.
const char* keyName(QExifImageHeader::GpsTag tag) {
    static const char* const names[] = {
        "Exif.GPSInfo.GPSLatitudeRef",  "Exif.GPSInfo.GPSLatitude",
        "Exif.GPSInfo.GPSLongitudeRef", "Exif.GPSInfo.GPSLongitude",
        "Exif.GPSInfo.GPSAltitudeRef",  "Exif.GPSInfo.GPSAltitude",
    };
    const int index = static_cast<int>(tag) - 1;
    return index >= 0 && index < 6 ? names[index] : nullptr;
}

// A tag without a name gives end(), so callers handle it just like a missing one.
Exiv2::ExifData::iterator find(Exiv2::ExifData& exif, QExifImageHeader::GpsTag tag) {
    const char* name = keyName(tag);
    return name ? exif.findKey(Exiv2::ExifKey(name)) : exif.end();
}

// The library reports through its log as well as through exceptions; the
// exceptions already become false results, so the log would only be noise.
void muteLibraryLog() {
    // The static's initialiser runs once, when the first header is constructed; the log level it
    // sets holds for the whole process.
    static const bool muted = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    (void)muted;
}

// Readers of the GPS directory look for its version before trusting it, and a
// directory we create has none.
void addGpsVersion(Exiv2::ExifData& exif) {
    const Exiv2::ExifKey version("Exif.GPSInfo.GPSVersionID");
    if (exif.findKey(version) != exif.end()) {
        return;
    }
    // Only a block that already has some GPS tag gets a version; otherwise saving a photograph
    // without a position would create a GPS directory for nothing.
    for (const Exiv2::Exifdatum& datum : exif) {
        if (datum.groupName() == "GPSInfo") {
            const Exiv2::byte v22[] = {2, 2, 0, 0};
            const Exiv2::DataValue value(v22, 4, Exiv2::invalidByteOrder, Exiv2::unsignedByte);
            // The container takes its own copy of the value. Adding can invalidate the loop's
            // iterators, so the function must return right after it.
            exif.add(version, &value);
            return;
        }
    }
}

// Writing a shorter file in place leaves the old tail behind unless the device can be cut.
bool canCut(QIODevice& device) {
    return qobject_cast<QFileDevice*>(&device) || qobject_cast<QBuffer*>(&device);
}

bool cutTo(QIODevice& device, qint64 size) {
    if (auto* file = qobject_cast<QFileDevice*>(&device)) {
        return file->resize(size);
    }
    if (auto* buffer = qobject_cast<QBuffer*>(&device)) {
        // QBuffer has no resize of its own, so its byte array is shortened directly.
        buffer->buffer().resize(static_cast<int>(size));
        return true;
    }
    return false;
}

const Exiv2::byte* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const Exiv2::byte*>(bytes.constData());
}

}  // namespace

QExifImageHeader::QExifImageHeader() : data_(std::make_unique<Data>()) {
    muteLibraryLog();
}

QExifImageHeader::~QExifImageHeader() = default;

bool QExifImageHeader::loadFromJpeg(QIODevice& device) {
    // Clearing comes first so that every early return leaves the header empty. A sequential device
    // cannot seek and is read from where it stands.
    data_->exif.clear();
    if (!device.isReadable() || (!device.isSequential() && !device.seek(0))) {
        return false;
    }
    const QByteArray bytes = device.readAll();
    try {
        // The image reads from memory that `bytes` owns, so `bytes` must outlive it. Data of no
        // known image type makes open throw.
        auto image = Exiv2::ImageFactory::open(bytesOf(bytes), static_cast<long>(bytes.size()));
        if (image->imageType() != Exiv2::ImageType::jpeg) {
            return false;
        }
        image->readMetadata();
        data_->exif = image->exifData();
        return true;
    } catch (const std::exception&) {
        data_->exif.clear();
        return false;
    }
}

bool QExifImageHeader::saveToJpeg(QIODevice& device) const {
    if (!device.isReadable() || !device.isWritable() || device.isSequential() || !device.seek(0)) {
        return false;
    }
    const QByteArray original = device.readAll();
    QByteArray written;
    try {
        auto image =
            Exiv2::ImageFactory::open(bytesOf(original), static_cast<long>(original.size()));
        if (image->imageType() != Exiv2::ImageType::jpeg) {
            return false;
        }
        // Reading first keeps the file's comment, IPTC and XMP data, which the
        // library would otherwise write back empty.
        image->readMetadata();
        // The version tag goes into a copy: this method is const, and the header in memory should
        // not gain a tag through being saved.
        Exiv2::ExifData exif = data_->exif;
        addGpsVersion(exif);
        image->setExifData(exif);
        image->writeMetadata();
        // The rewritten JPEG now lies in the image's own memory stream, while `original` still has
        // the old bytes for the size comparison below.
        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0) {
            return false;
        }
        const Exiv2::DataBuf content = io.read(io.size());
        io.close();
        written = QByteArray(reinterpret_cast<const char*>(content.pData_), content.size_);
    } catch (const std::exception&) {
        return false;
    }
    // Decided before the first byte is written: a file going from 5000 to 4800 bytes would keep
    // 200 stale bytes at its end, so a device that cannot be cut is refused while still intact.
    const bool shorter = written.size() < original.size();
    if (written.isEmpty() || (shorter && !canCut(device))) {
        return false;
    }
    // The cut comes last and runs only if the new content was written in full.
    return device.seek(0) && device.write(written) == written.size() &&
           (!shorter || cutTo(device, written.size()));
}

bool QExifImageHeader::contains(GpsTag tag) const {
    return find(data_->exif, tag) != data_->exif.end();
}

ExifValue QExifImageHeader::value(GpsTag tag) const {
    const auto it = find(data_->exif, tag);
    if (it == data_->exif.end()) {
        return {};
    }
    const Exiv2::Value& value = it->value();
    switch (value.typeId()) {
        case Exiv2::unsignedByte:
            // Only the first byte counts; a BYTE tag with no components reads as invalid.
            return value.count() > 0 ? ExifValue(static_cast<quint8>(value.toLong(0)))
                                     : ExifValue();
        case Exiv2::asciiString: {
            const std::string text = value.toString();
            return ExifValue(QByteArray(text.c_str()));  // up to the terminating NUL
        }
        case Exiv2::unsignedRational: {
            const auto* rationals = dynamic_cast<const Exiv2::URationalValue*>(&value);
            if (!rationals) {
                return {};
            }
            QVector<ExifRational> entries;
            for (const Exiv2::URational& r : rationals->value_) {
                entries.append({r.first, r.second});
            }
            return ExifValue(entries);
        }
        default:
            return {};
    }
}

void QExifImageHeader::remove(GpsTag tag) {
    // Erasing invalidates the iterator and a block may hold the same key more than once, so the
    // search starts afresh until none is left.
    for (auto it = find(data_->exif, tag); it != data_->exif.end(); it = find(data_->exif, tag)) {
        data_->exif.erase(it);
    }
}

void QExifImageHeader::setValue(GpsTag tag, const ExifValue& value) {
    const char* name = keyName(tag);
    if (!name) {
        return;
    }
    // add() appends without looking for an existing key, so the old entries must go first. For an
    // invalid value this removal is all that happens.
    remove(tag);
    const Exiv2::ExifKey key(name);
    switch (value.type()) {
        case ExifValue::Invalid:
            return;
        case ExifValue::Byte: {
            const Exiv2::byte byte = value.toByte();
            const Exiv2::DataValue stored(&byte, 1, Exiv2::invalidByteOrder, Exiv2::unsignedByte);
            data_->exif.add(key, &stored);
            return;
        }
        case ExifValue::Ascii: {
            const Exiv2::AsciiValue stored(value.toAscii().toStdString());
            data_->exif.add(key, &stored);
            return;
        }
        case ExifValue::URational: {
            Exiv2::URationalValue stored;
            for (const ExifRational& r : value.toURationals()) {
                stored.value_.push_back({r.numerator, r.denominator});
            }
            data_->exif.add(key, &stored);
            return;
        }
    }
}
