// Reading and writing a grid's header and data files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QtEndian>
#include <cmath>
#include <limits>

#include "geodesy/rasters/dem_grid.h"

namespace {

// Headers are a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxHeaderBytes = 1 << 20;
// Fraction digits a truncated repeating fraction is extended to.
constexpr int kExtendedDecimals = 30;
// Equal trailing digits that make a fraction a truncated repeating one.
constexpr int kRepeatingRun = 6;

// The base name ends at the first dot, so "n45.v2.bil" looks for "n45.hdr". The lower-case name
// wins when both exist or neither does, so a save without a header file creates ".hdr" while a
// lone ".HDR" is reused.
QString headerPathFor(const QString& dataPath) {
    const QFileInfo data(dataPath);
    const QString lower = data.dir().filePath(data.baseName() + QLatin1String(".hdr"));
    const QString upper = data.dir().filePath(data.baseName() + QLatin1String(".HDR"));
    return !QFileInfo::exists(lower) && QFileInfo::exists(upper) ? upper : lower;
}

// An integer header value; a value written with a fraction counts by its
// integer part.
bool readInteger(const QByteArray& token, int& value) {
    // Whole numbers take the exact path. Text such as "1200.0" fails here, is read again as a
    // double and gives 1200; "-9999.7" gives -9999.
    bool ok = false;
    value = token.toInt(&ok);
    if (ok)
        return true;
    const double number = token.toDouble(&ok);
    // The range is checked before the cast because converting a double outside the range of int is
    // undefined behaviour.
    if (!ok || !std::isfinite(number) || std::abs(number) > std::numeric_limits<int>::max())
        return false;
    value = int(number);
    return true;
}

// Leaves the value untouched on failure, so the caller has to zero it itself.
bool readDouble(const QByteArray& token, double& value) {
    bool ok = false;
    const double number = token.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

// What the loader must know about the samples but BilHeader does not hold: its byteOrder is 0 for
// a letter, so "M" and "I" look alike there.
struct HeaderRead {
    bool bigEndian = false;
    // PIXELTYPE, when given, says SIGNEDINT: the samples are read as signed.
    bool signedSamples = true;
};

// Reads key and value tokens into the header. A value that is not a number
// reads as 0 and its token is then taken as the next key; unknown keys are
// skipped the same way.
HeaderRead readHeaderTokens(const QList<QByteArray>& tokens, BilHeader& header) {
    // The tables tie each key to a pointer to member, so a further plain numeric key needs only a
    // field and a row. Keys match in upper case only, and the last of repeated keys wins.
    struct IntegerKey {
        const char* key;
        int BilHeader::*field;
    };
    static const IntegerKey integerKeys[] = {
        {"BYTEORDER", &BilHeader::byteOrder},
        {"LAYOUT", &BilHeader::layout},
        {"NBANDS", &BilHeader::nbands},
        {"BANDROWBYTES", &BilHeader::bandRowBytes},
        {"TOTALROWBYTES", &BilHeader::totalRowBytes},
        {"BANDGAPBYTES", &BilHeader::bandGapBytes},
        {"NROWS", &BilHeader::nrows},
        {"NCOLS", &BilHeader::ncols},
        {"NBITS", &BilHeader::nbits},
        {"NODATA", &BilHeader::noData},
    };
    struct DoubleKey {
        const char* key;
        double BilHeader::*field;
        bool dimension;
    };
    static const DoubleKey doubleKeys[] = {
        {"ULXMAP", &BilHeader::ulxmap, false},
        {"ULYMAP", &BilHeader::ulymap, false},
        {"XDIM", &BilHeader::xdim, true},
        {"YDIM", &BilHeader::ydim, true},
    };

    HeaderRead read;
    int i = 0;
    while (i < tokens.size()) {
        const QByteArray& key = tokens[i++];
        // The value is only peeked at; the index moves past it once a branch accepts it. In
        // "LAYOUT BIL NROWS 1200", BIL is no number, so it is tried as a key, matches nothing, and
        // NROWS is still read as a key.
        const QByteArray value = i < tokens.size() ? tokens[i] : QByteArray();
        // Runs besides the integer table below, which also handles this key and stores 0 for a
        // letter.
        if (key == "BYTEORDER")
            read.bigEndian = value.startsWith('M') || value.startsWith('m');
        if (key == "PIXELTYPE") {
            // Unsigned (or floating) samples would turn 33000 into -32536.
            read.signedSamples = value.toUpper() == "SIGNEDINT";
            i += value.isEmpty() ? 0 : 1;
        }
        for (const IntegerKey& k : integerKeys) {
            if (key == k.key) {
                const bool number = readInteger(value, header.*k.field);
                if (!number)
                    header.*k.field = 0;
                i += number ? 1 : 0;
            }
        }
        for (const DoubleKey& k : doubleKeys) {
            if (key != k.key)
                continue;
            // An unreadable step becomes 0, which headerFits then refuses.
            if (k.dimension) {
                // Read as text: the token is taken whatever it holds.
                header.*k.field = parseDimension(QString::fromLatin1(value));
                i += value.isEmpty() ? 0 : 1;
            } else {
                const bool number = readDouble(value, header.*k.field);
                if (!number)
                    header.*k.field = 0;
                i += number ? 1 : 0;
            }
        }
    }
    return read;
}

// A header without NCOLS, NROWS, XDIM or YDIM fails here through its zero defaults, whereas
// missing NBITS and NBANDS pass with 16 and 1. Negative steps are accepted. The sizes are widened
// before multiplying, as 50000 x 50000 already overflows an int.
bool headerFits(const BilHeader& h) {
    const auto usableStep = [](double step) { return std::isfinite(step) && step != 0; };
    if (h.ncols <= 0 || h.nrows <= 0 || !usableStep(h.xdim) || !usableStep(h.ydim))
        return false;
    if (h.nbits != 16 || h.nbands != 1)
        return false;
    // Two bytes per sample, and the byte count of the whole grid fits a qint64.
    return qint64(h.ncols) * qint64(h.nrows) <= std::numeric_limits<qint64>::max() / 2;
}

// Any run of blanks or tabs may serve as separator, since the loader collapses white space before
// splitting.
QByteArray headerLine(const char* key, const char* separator, const QByteArray& value) {
    return QByteArray(key) + separator + value + '\n';
}

// Byte order and layout are fixed texts rather than the header's fields, because save converts the
// samples to little-endian whatever order they were loaded from.
QByteArray headerText(const BilHeader& h) {
    const auto integer = [](int v) { return QByteArray::number(v); };
    const auto real = [](double v) { return QByteArray::number(v, 'f', 20); };
    return headerLine("BYTEORDER", "\t    ", "I") + headerLine("LAYOUT", "\t\t", "BIL") +
           headerLine("NROWS", "         ", integer(h.nrows)) +
           headerLine("NCOLS", "         ", integer(h.ncols)) +
           headerLine("NBANDS", "\t\t", integer(h.nbands)) +
           headerLine("NBITS", "\t\t\t", integer(h.nbits)) +
           // Without it GDAL and other readers take 16-bit samples as unsigned.
           headerLine("PIXELTYPE", "\t", "SIGNEDINT") +
           headerLine("BANDROWBYTES", "\t", integer(h.bandRowBytes)) +
           headerLine("TOTALROWBYTES", "\t", integer(h.totalRowBytes)) +
           headerLine("BANDGAPBYTES", "\t", integer(h.bandGapBytes)) +
           headerLine("NODATA", "\t\t", integer(h.noData)) +
           headerLine("ULXMAP", "\t\t", real(h.ulxmap)) +
           headerLine("ULYMAP", "\t\t", real(h.ulymap)) +
           headerLine("XDIM", "\t\t\t", real(h.xdim)) + headerLine("YDIM", "\t\t\t", real(h.ydim));
}

// QSaveFile writes to a temporary file that replaces the target only on commit. If opening or
// writing fails, commit is not reached and the existing file stays as it was.
bool writeWhole(const QString& path, const char* bytes, qint64 size) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes, size) == size && file.commit();
}

}  // namespace

// For "0.333333" the run is 6 of 6 decimals, so 24 more threes are appended and the result is as
// near to 1/3 as a double gets. "0.00833" has a run of 2 and is read as written; trailing zeros
// may be extended too, without changing the value.
double parseDimension(const QString& text) {
    QString digits = text.trimmed();
    const int point = digits.indexOf(QLatin1Char('.'));
    // With an exponent the appended digits would lengthen the exponent instead of the fraction.
    const bool exponent = digits.contains(QLatin1Char('e'), Qt::CaseInsensitive);
    if (point >= 0 && !exponent && digits.size() - point - 1 < kExtendedDecimals) {
        const QChar last = digits.back();
        int run = 0;
        // The bound keeps the count within the fraction, so digits before the point never add to
        // the run.
        while (run < digits.size() - point - 1 && digits[digits.size() - 1 - run] == last)
            ++run;
        if (last.isDigit() && run >= kRepeatingRun)
            digits += QString(kExtendedDecimals - (digits.size() - point - 1), last);
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0.0;
}

// Old state is dropped first, and new samples are moved in only after a complete read and byte
// swap, so a failure at any step leaves the grid empty with loaded false.
bool DemGrid::load(const QString& path, bool headerOnly) {
    dataFile = path;
    loaded = false;
    samples.clear();
    samples.shrink_to_fit();
    header = BilHeader();
    georeference = GeoImage();

    QFile headerFile(headerPathFor(path));
    if (!headerFile.open(QIODevice::ReadOnly) || headerFile.size() > kMaxHeaderBytes)
        return false;
    // Line breaks and tabs become single spaces, so the header is one stream of tokens and its
    // line structure carries no meaning.
    const HeaderRead read = readHeaderTokens(headerFile.readAll().simplified().split(' '), header);
    if (!headerFits(header) || !read.signedSamples)
        return false;
    // The result is ignored on purpose: a grid without a world file is still usable.
    georeference.readWorldFile(path);
    if (headerOnly)
        return true;

    const qint64 count = qint64(header.ncols) * qint64(header.nrows);
    QFile data(path);
    // The exact size is compared before allocating, so a header claiming a huge grid beside a
    // small file costs no memory.
    if (!data.open(QIODevice::ReadOnly) || data.size() != count * 2 ||
        quint64(count) > samples.max_size())
        return false;
    std::vector<qint16> read16(std::size_t(count), 0);
    if (data.read(reinterpret_cast<char*>(read16.data()), count * 2) != count * 2)
        return false;
    // Converts in place to the host's order: the bytes 01 02 become 258 when big-endian and 513
    // when little-endian.
    if (read.bigEndian)
        qFromBigEndian<qint16>(read16.data(), count, read16.data());
    else
        qFromLittleEndian<qint16>(read16.data(), count, read16.data());
    samples.swap(read16);
    loaded = true;
    return true;
}

// The header is written first; if that fails, the data file is not touched.
bool DemGrid::save(const QString& path) const {
    const QString headerPath = headerPathFor(path);
    // A data file named like its own header would overwrite it.
    if (!hasSamples() ||
        QFileInfo(headerPath).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return false;
    const QByteArray text = headerText(header);
    if (!writeWhole(headerPath, text.constData(), text.size()))
        return false;
    // A converted copy is written because the grid's own samples must stay in the host's order.
    std::vector<qint16> littleEndian(samples.size());
    qToLittleEndian<qint16>(samples.data(), qsizetype(samples.size()), littleEndian.data());
    return writeWhole(path, reinterpret_cast<const char*>(littleEndian.data()),
                      qint64(littleEndian.size()) * 2);
}
