/*
 * Checks reading, cropping and writing of SGI rasters on files that SgiFixture builds byte by byte
 * and ScratchDir stores. A test sets the header fields, turns rows into a file, then reads it
 * whole with sgiReadImage() or opens it with sgiOpen() and asks for rows, parts or crops. Rows go
 * in channel by channel, bottom row first, while whole images come back interleaved by pixel.
 * Failures show as a null pointer, false or -1, and several tests also look at the message on
 * stderr. The last test exchanges files with GDAL in both directions.
 */
#include "geodesy/rasters/sgi_image.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include "tests/geodesy/rasters/gdal_support.h"
#include "tests/geodesy/rasters/sgi_fixture.h"
#include "tests/scratch_dir.h"

namespace {

// Copies by pointer and length, so a zero byte among the pixels does not cut the result short.
QByteArray bytesOf(const std::vector<unsigned char>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), int(v.size()));
}

// gtest builds a new fixture object for each test, so tests do not share a ScratchDir object.
class SgiTest : public ::testing::Test {
  protected:
    ScratchDir dir{"sgiXXXXXX"};
};

TEST_F(SgiTest, RunLengthRgbReadsInterleavedBottomRowFirst) {
    // 2 × 2 pixels, three channels; row 0 is the bottom row.
    SgiFixture f{true, 2, 2, 3, 1};
    // The channels hold red "rr" and "RS", green "gh" and "GG", blue "bc" and "BC". Taking one
    // byte from each in turn gives rgb, rhc for the bottom row and RGB, SGC for the row above.
    const std::vector<QByteArray> rows = {
        repeatRun(2, 'r') + '\0',
        literalRun("RS") + '\0',  // red rows 0, 1
        literalRun("gh") + '\0',
        repeatRun(2, 'G') + '\0',  // green
        repeatRun(1, 'b') + repeatRun(1, 'c') + '\0',
        literalRun("BC") + '\0',
    };
    const QString path = dir.write("rle.rgb", f.runLength(rows));
    std::unique_ptr<SgiPixels> pixels = sgiReadImage(path);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->header.xsize, 2);
    EXPECT_EQ(pixels->header.zsize, 3);
    EXPECT_EQ(bytesOf(pixels->bytes), QByteArray("rgbrhcRGBSGC"));
}

TEST_F(SgiTest, VerbatimRowsComeFromTheirOffsetsInEitherByteOrder) {
    // Two rows of three pixels, two channels: grey and alpha. The little-endian
    // form is what a machine-order writer leaves: the same two type bytes.
    for (const bool bigEndian : {true, false}) {
        SgiFixture f{bigEndian, 3, 2, 2, 0};
        const QString path = dir.write("v.rgb", f.verbatim({"abc", "def", "ABC", "DEF"}));
        std::unique_ptr<SgiImage> image = sgiOpen(path);
        ASSERT_TRUE(image) << bigEndian;
        EXPECT_FALSE(image->header.isRunLengthEncoded());
        std::vector<unsigned char> row;
        ASSERT_TRUE(sgiReadRow(*image, row, 1, 1));
        EXPECT_EQ(bytesOf(row), QByteArray("DEF"));
        // The arguments are row, channel, first pixel and count: row 0 of channel 1 is "ABC", and
        // two pixels from x = 1 are "BC".
        ASSERT_TRUE(sgiReadRowPart(*image, row, 0, 1, 1, 2));
        EXPECT_EQ(bytesOf(row), QByteArray("BC"));
        std::vector<unsigned char> all;
        ASSERT_TRUE(sgiReadInterleaved(*image, all));
        EXPECT_EQ(bytesOf(all), QByteArray("aAbBcCdDeEfF"));
        // Closing takes the pointer by reference and leaves it null.
        sgiClose(image);
        EXPECT_FALSE(image);
    }
}

TEST_F(SgiTest, RunsDecodeLiteralsRepeatsAndStopAtZero) {
    // ABC (literal 0x83) + DDDDD (0x05) + end, then bytes after the end marker.
    SgiFixture f{true, 8, 1, 1, 1};
    // Three literal and five repeated pixels fill xsize = 8 exactly, so the bytes after the zero
    // must neither be decoded nor make the row an error.
    const QByteArray runs = literalRun("ABC") + repeatRun(5, 'D') + '\0' + "junk";
    std::unique_ptr<SgiImage> image = sgiOpen(dir.write("runs.rgb", f.runLength({runs})));
    ASSERT_TRUE(image);
    std::vector<unsigned char> row;
    ASSERT_TRUE(sgiReadRow(*image, row, 0, 0));
    EXPECT_EQ(bytesOf(row), QByteArray("ABCDDDDD"));

    SgiFixture g{true, 7, 1, 1, 1};
    image = sgiOpen(dir.write("part.rgb", g.runLength({literalRun("ABCDEFG") + '\0'})));
    ASSERT_TRUE(image);
    // The part starts inside a literal run: A and B have to be skipped and decoding has to end
    // after three pixels.
    ASSERT_TRUE(sgiReadRowPart(*image, row, 0, 0, 2, 3));
    EXPECT_EQ(bytesOf(row), QByteArray("CDE"));
    EXPECT_FALSE(sgiReadRowPart(*image, row, 0, 0, 5, 3));  // past the row's end
    EXPECT_FALSE(sgiReadRow(*image, row, 1, 0));            // no such row
}

TEST_F(SgiTest, SubImageIsTheCropWithRowsBackToBack) {
    SgiFixture f{true, 4, 3, 1, 0};
    std::unique_ptr<SgiImage> image =
        sgiOpen(dir.write("sub.rgb", f.verbatim({"abcd", "efgh", "ijkl"})));
    ASSERT_TRUE(image);
    // Columns 1 to 3 of rows 1 and 2: "fgh" from "efgh" and "jkl" from "ijkl". The header carries
    // the size of the crop, not of the file.
    std::unique_ptr<SgiPixels> sub = sgiReadSubImage(*image, 1, 1, 3, 2);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->header.xsize, 3);
    EXPECT_EQ(sub->header.ysize, 2);
    EXPECT_EQ(bytesOf(sub->bytes), QByteArray("fghjkl"));

    struct Rect {
        int x0, y0, width, height;
    };
    // Against 4 × 3 pixels these are a width of 5, columns up to 2 + 3 = 5, rows up to 2 + 2 = 4,
    // a negative start and an empty width.
    for (const Rect r : {Rect{0, 0, 5, 1}, Rect{2, 0, 3, 1}, Rect{0, 2, 1, 2}, Rect{-1, 0, 1, 1},
                         Rect{0, 0, 0, 1}}) {
        EXPECT_FALSE(sgiReadSubImage(*image, r.x0, r.y0, r.width, r.height))
            << r.x0 << ' ' << r.y0 << ' ' << r.width << ' ' << r.height;
    }
}

TEST_F(SgiTest, DamagedAndUnsupportedFilesAreRefusedWithAMessage) {
    const SgiFixture rle{true, 4, 1, 1, 1};
    const SgiFixture verbatim{true, 4, 2, 1, 0};
    // The fixture is passed by value, so a changed field stays in the copy and the next case
    // starts from the unchanged header.
    auto withHeader = [](SgiFixture f, void (*change)(SgiFixture&)) {
        change(f);
        return f.verbatim({"abcd", "efgh"});
    };
    QByteArray tableOutside = rle.runLength({repeatRun(4, 'x') + '\0'});
    // Index 512 is the first byte after the header and the high byte of a big-endian offset, so
    // the offset becomes larger than two billion.
    tableOutside[512] = char(0x7F);  // the row's offset points past the end
    struct Case {
        const char* name;
        QByteArray file;
        const char* message;
    };
    // The header of the verbatim file promises 4 × 2 = 8 pixel bytes, so "abcd" and "ef" are two
    // short. With xsize = 4, a run of 5 overshoots and a run of 3 ends early. In the literal case
    // 0x84 announces four pixels but two follow; the string is split after \x84 because a and b
    // are hex digits and would join the escape.
    const Case cases[] = {
        {"bad magic", withHeader(verbatim, [](SgiFixture& f) { f.magic = 475; }), "Not an SGI"},
        {"two bytes per value", withHeader(verbatim, [](SgiFixture& f) { f.bytesPerValue = 2; }),
         "Unsupported"},
        {"no channels", withHeader(verbatim, [](SgiFixture& f) { f.zsize = 0; }), "Unsupported"},
        {"five channels", withHeader(verbatim, [](SgiFixture& f) { f.zsize = 5; }), "Unsupported"},
        {"unknown storage", withHeader(verbatim, [](SgiFixture& f) { f.storage = 2; }),
         "Unsupported"},
        {"truncated verbatim", verbatim.verbatim({"abcd", "ef"}), "Damaged"},
        {"truncated header", verbatim.header().left(8), "Damaged"},
        {"tables beyond the file", rle.header() + "\0\0\0\0", "Damaged"},
        {"row beyond the file", tableOutside, "Damaged"},
        {"run beyond xsize", rle.runLength({repeatRun(5, 'x') + '\0'}), "Damaged"},
        {"literal beyond its row",
         rle.runLength({QByteArray("\x84"
                                   "ab",
                                   3)}),
         "Damaged"},
        {"row ends early", rle.runLength({repeatRun(3, 'x') + '\0'}), "Damaged"},
        {"row without runs", rle.runLength({QByteArray()}), "Damaged"},
    };
    for (const Case& c : cases) {
        const QString path = dir.write("bad.rgb", c.file);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(sgiReadImage(path)) << c.name;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find("bad.rgb"), std::string::npos) << c.name;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sgiOpen(dir.path("missing.rgb")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.rgb"), std::string::npos);
}

// Every row of a hostile table points at one run stored a megabyte long:
// each row used to read all of it. A row decodes from at most 2·xsize bytes,
// so the rest of a stored length is never read.
TEST_F(SgiTest, RowsReadOnlyWhatTheirRunsCanUse) {
    // 16384 rows in 4 channels make 65,536 table rows; at a megabyte each they would add up to 64
    // GiB of reads. With xsize = 1 the limit is two bytes a row.
    const SgiFixture f{true, 1, 16384, 4, 1};
    QByteArray run = repeatRun(1, 'x');
    run += QByteArray(1 << 20, '\0');
    const QString path = dir.write("shared.rgb", f.sharedRow(run));
    const std::unique_ptr<SgiPixels> pixels = sgiReadImage(path);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->bytes, std::vector<unsigned char>(16384 * 4, 'x'));
}

TEST_F(SgiTest, WrittenFilesAreStandardBigEndianVerbatim) {
    // Pixels read from a little-endian file still come out big-endian.
    SgiFixture f{false, 3, 2, 2, 0};
    std::unique_ptr<SgiPixels> read =
        sgiReadImage(dir.write("le.rgb", f.verbatim({"abc", "def", "ABC", "DEF"})));
    ASSERT_TRUE(read);
    const QString path = dir.path("out.rgb");
    ASSERT_EQ(sgiWrite(path, *read), 0);
    const QByteArray written = ScratchDir::read(path);
    // The 512-byte header, then 3 × 2 pixels in 2 channels = 12 bytes.
    ASSERT_EQ(written.size(), 512 + 12);
    // Magic 0x01DA, storage 0, one byte per value, three dimensions, then the sizes 3, 2 and 2,
    // high byte first. The explicit length is needed because the literal contains zero bytes.
    EXPECT_EQ(written.left(12), QByteArray("\x01\xDA\x00\x01\x00\x03\x00\x03\x00\x02\x00\x02", 12));
    EXPECT_EQ(written.mid(12, 8), QByteArray("\0\0\0\0\0\0\0\xFF", 8));
    EXPECT_EQ(written.mid(512), QByteArray("abcdefABCDEF"));

    std::unique_ptr<SgiPixels> back = sgiReadImage(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bytes, read->bytes);
    EXPECT_EQ(back->header.ysize, 2);
}

TEST_F(SgiTest, WriteFailuresReturnMinusOne) {
    SgiPixels pixels;
    pixels.header.xsize = 2;
    pixels.header.ysize = 1;
    pixels.header.zsize = 1;
    pixels.bytes = {1, 2};
    testing::internal::CaptureStderr();
    EXPECT_EQ(sgiWrite(dir.path("no/such/folder/x.rgb"), pixels), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Can't open file"), std::string::npos);

    pixels.bytes.push_back(3);  // one byte more than the sizes say
    testing::internal::CaptureStderr();
    EXPECT_EQ(sgiWrite(dir.path("x.rgb"), pixels), -1);
    testing::internal::GetCapturedStderr();
    // Data that does not match the sizes must not leave a file behind.
    EXPECT_FALSE(QFile::exists(dir.path("x.rgb")));
}

TEST_F(SgiTest, AgreesWithGdalBothWays) {
    // GDAL's rows run top down; SGI row 0 is the bottom row.
    const int width = 5, height = 4;
    for (const int bands : {1, 3, 4}) {
        std::vector<unsigned char> planes(size_t(width * height * bands));
        for (size_t i = 0; i < planes.size(); ++i) {
            // Every third value is divided by 40 and lands in 0 to 6, while the others reach up to
            // 250: i = 0, 1, 2, 3 give 0, 48, 85, 3.
            planes[i] = static_cast<unsigned char>((i * 37 + 11) % 251 / (i % 3 == 0 ? 40 : 1));
        }
        const QString gdalPath = dir.path(QString("gdal%1.rgb").arg(bands));
        ASSERT_TRUE(writeGdalRaster("SGI", gdalPath, width, height, bands, planes));
        // Byte 2 of the header is the storage type; 1 here makes sure that the comparison below
        // exercises the run decoder.
        EXPECT_EQ(ScratchDir::read(gdalPath)[2], 1) << "GDAL writes run-length encoded rows";

        std::unique_ptr<SgiPixels> ours = sgiReadImage(gdalPath);
        ASSERT_TRUE(ours) << bands;
        ASSERT_EQ(ours->header.zsize, bands);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int b = 0; b < bands; ++b) {
                    // For x = 2, y = 0 and band 1 of 3, the plane index is (1 × 4 + 3) × 5 + 2 =
                    // 37 and the interleaved index is 2 × 3 + 1 = 7.
                    const size_t gdalIndex = size_t((b * height + (height - 1 - y)) * width + x);
                    const size_t ourIndex = size_t((y * width + x) * bands + b);
                    ASSERT_EQ(ours->bytes[ourIndex], planes[gdalIndex])
                        << x << ' ' << y << ' ' << b;
                }
            }
        }

        const QString ourPath = dir.path(QString("ours%1.rgb").arg(bands));
        ASSERT_EQ(sgiWrite(ourPath, *ours), 0);
        std::vector<unsigned char> reread;
        int w = 0, h = 0, n = 0;
        ASSERT_TRUE(readGdalRaster(ourPath, w, h, n, reread));
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        EXPECT_EQ(n, bands);
        // sgiWrite() puts the bottom row first and GDAL turns the rows round again, so the planes
        // must come back unflipped.
        EXPECT_EQ(reread, planes);
    }
}

}  // namespace
