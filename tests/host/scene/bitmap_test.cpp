/*
 * Tests the scene's bitmaps: making, copying and displaying them, loading them from files, and
 * copying their descriptions. The fixture tests go through TheManager, whose map directories and
 * list of displayed windows outlive a single test, so the fixture resets both before and after. A
 * texture finds its image in two steps, SetMapName and then GetBitmap, which looks through the map
 * directories. The size tests expect an oversized image to be refused or left without storage.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

#include "host/scene/bitmap_manager.h"
#include "host/scene/bitmap_tex.h"
#include "host/scene/interface.h"
#include "tests/scratch_dir.h"

namespace {

QImage filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_ARGB32) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

class BitmapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failure here skips the test body, which could not write its files without the
        // directory.
        ASSERT_TRUE(tmp.isValid());
        GetCOREInterface()->resetScene();
        TheManager->setMapDirectories({});
    }
    // Runs after a failed test as well, so its windows and directories do not leak into the next
    // one.
    void TearDown() override {
        GetCOREInterface()->resetScene();
        TheManager->setMapDirectories({});
    }

    ScratchDir tmp{"bitmaps_XXXXXX"};
};

TEST_F(BitmapTest, CreateMakesBitmapsOfTheInfosSizeAndType) {
    // `made` and `stored` are separate because Create can return a bitmap that has no pixel
    // storage.
    struct Case {
        int width, height, type;
        bool made, stored;
        QImage::Format format;
    };
    // A side may be 1 to 65535. Sides of 20000 are within that, but 20000 * 20000 * 4 is 1.6
    // billion bytes: there the bitmap is made without storage.
    const Case cases[] = {
        {3, 2, BMM_TRUE_32, true, true, QImage::Format_ARGB32},
        {1, 65535, BMM_TRUE_64, true, true, QImage::Format_RGBA64},
        {0, 2, BMM_TRUE_32, false, false, QImage::Format_Invalid},
        {3, 65536, BMM_TRUE_32, false, false, QImage::Format_Invalid},
        {20000, 20000, BMM_TRUE_32, true, false, QImage::Format_Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        BitmapInfo info;
        info.SetWidth(c.width);
        info.SetHeight(c.height);
        info.SetType(c.type);
        const std::unique_ptr<Bitmap> bitmap = TheManager->Create(&info);
        // Fatal on a mismatch, so the code below does not use a null bitmap.
        ASSERT_EQ(bitmap != nullptr, c.made);
        if (!bitmap)
            continue;
        ASSERT_EQ(bitmap->Storage() != nullptr, c.stored);
        if (!c.stored)
            continue;
        EXPECT_EQ(bitmap->Storage()->format(), c.format);
        EXPECT_EQ(bitmap->Width(), c.width);
        EXPECT_EQ(bitmap->Height(), c.height);
        // New storage starts as transparent black, not with leftover memory.
        EXPECT_EQ(bitmap->Storage()->pixel(0, 0), qRgba(0, 0, 0, 0));
    }
}

TEST_F(BitmapTest, CopyImageAndDisplayNeedStorageOnBothSides) {
    Bitmap source(filled(4, 4, qRgb(0, 0, 255)));
    Bitmap target(filled(2, 2, qRgb(255, 0, 0)));
    // The braces matter: with parentheses this line would declare a function instead of a bitmap.
    Bitmap empty{QImage()};
    // Four refusals, one reason at a time: a wrong operation, a source without storage, a null
    // source and a target without storage.
    EXPECT_FALSE(target.CopyImage(&source, 1, {}));
    EXPECT_FALSE(target.CopyImage(&empty, COPY_IMAGE_RESIZE_HI_QUALITY, {}));
    EXPECT_FALSE(target.CopyImage(nullptr, COPY_IMAGE_RESIZE_HI_QUALITY, {}));
    EXPECT_FALSE(empty.CopyImage(&source, COPY_IMAGE_RESIZE_HI_QUALITY, {}));
    // The target is still red, so the refused copies did not write to it.
    EXPECT_EQ(target.Storage()->pixel(1, 1), qRgb(255, 0, 0));
    // The 4 x 4 source is scaled into the 2 x 2 target, which keeps its own size.
    EXPECT_TRUE(target.CopyImage(&source, COPY_IMAGE_RESIZE_HI_QUALITY, {}));
    EXPECT_EQ(target.Storage()->pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(target.Width(), 2);

    EXPECT_FALSE(empty.Display(KT("none")));
    EXPECT_TRUE(target.Display(KT("shown"), BMM_UL, TRUE, FALSE));
    ASSERT_EQ(TheManager->displayedWindows().size(), 1u);
    // Refers into the manager's list, which resetScene empties below; do not use it after that
    // call.
    const BitmapWindow& window = TheManager->displayedWindows().front();
    EXPECT_EQ(window.title, Text(KT("shown")));
    EXPECT_EQ(window.position, BMM_UL);
    EXPECT_TRUE(window.autonomous);
    EXPECT_FALSE(window.saveButton);
    GetCOREInterface()->resetScene();
    EXPECT_TRUE(TheManager->displayedWindows().empty());
}

TEST_F(BitmapTest, BitmapTextureLoadsItsFileThroughTheMapDirectories) {
    ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("maps"))));
    ASSERT_TRUE(filled(6, 3, qRgb(0, 255, 0)).save(tmp.path(QStringLiteral("maps/green.png"))));
    ASSERT_TRUE(filled(2, 5, qRgba(1, 2, 3, 4), QImage::Format_RGBA64)
                    .save(tmp.path(QStringLiteral("deep.png"))));
    // Only the maps folder is searched. deep.png lies one level above it and has to be named by
    // its full path.
    TheManager->setMapDirectories({fromQString(tmp.path(QStringLiteral("maps")))});

    BitmapTex texture;
    // A texture without a name has no bitmap.
    EXPECT_EQ(texture.GetBitmap(0), nullptr);
    // A bare name is found in the map directories, a folder it does not name.
    texture.SetMapName(KT("C:\\elsewhere\\green.png"));
    Bitmap* green = texture.GetBitmap(0);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->Width(), 6);
    EXPECT_EQ(green->Storage()->pixel(5, 2), qRgb(0, 255, 0));
    // Asking again gives the same object, so the file is not loaded into a new bitmap on each
    // call.
    EXPECT_EQ(texture.GetBitmap(0), green);
    // A new name lets go of the old image.
    texture.SetMapName(fromQString(tmp.path(QStringLiteral("deep.png"))));
    Bitmap* deep = texture.GetBitmap(0);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->Storage()->format(), QImage::Format_RGBA64);
    EXPECT_EQ(deep->Height(), 5);

    // Load also fills in the info it is given: size, type and device come from the file.
    BitmapInfo info(fromQString(tmp.path(QStringLiteral("deep.png"))));
    ASSERT_NE(TheManager->Load(&info), nullptr);
    EXPECT_EQ(info.Width(), 2);
    EXPECT_EQ(info.Height(), 5);
    EXPECT_EQ(info.Type(), BMM_TRUE_64);
    EXPECT_EQ(Text(info.Device()), Text(KT("png")));
    // After a failed load the info still has no size.
    BitmapInfo missing(KT("missing.png"));
    EXPECT_EQ(TheManager->Load(&missing), nullptr);
    EXPECT_EQ(missing.Width(), 0);
}

// The CRC-32 of PNG chunks.
quint32 pngCrc(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        // Without the cast a negative char would be sign-extended and change the upper 24 bits as
        // well.
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST_F(BitmapTest, LoadRefusesAHeaderSizeBeforeDecodingThePixels) {
    QByteArray png;
    {
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(filled(2, 2, qRgb(9, 9, 9)).save(&buffer, "PNG"));
    }
    // The header chunk follows the 8-byte signature: length, "IHDR", width
    // and height (big-endian), ..., then its CRC over type and data.
    struct Case {
        quint32 width, height;
        bool loads;
    };
    // 70000 is over the side limit of 65535. 30000 is not, but 30000 * 30000 is 900 million
    // pixels. The unchanged 2 x 2 header shows that the patching itself does no harm.
    const Case cases[] = {{2, 2, true}, {70000, 1, false}, {30000, 30000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        QByteArray patched = png;
        for (int i = 0; i < 4; ++i) {
            // Width starts at 8 + 4 + 4 = 16 and height at 20, highest byte first: 70000 is
            // written as 00 01 11 70.
            patched[16 + i] = static_cast<char>(c.width >> (24 - 8 * i));
            patched[20 + i] = static_cast<char>(c.height >> (24 - 8 * i));
        }
        // Covers 4 type bytes and 13 data bytes from offset 12, so the checksum belongs at 12 + 17
        // = 29. It must be right, or a decoder could reject the file for the checksum instead of
        // the size.
        const quint32 crc = pngCrc(patched.mid(12, 17));
        for (int i = 0; i < 4; ++i)
            patched[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
        // The pixel data is still that of a 2 x 2 image; just the header claims more.
        BitmapInfo info(fromQString(tmp.write(QStringLiteral("claimed.png"), patched)));
        EXPECT_EQ(TheManager->Load(&info) != nullptr, c.loads);
        EXPECT_EQ(info.Width(), c.loads ? 2 : 0);
    }
}

TEST(BitmapInfo, CopyImageInfoKeepsTheFileAndDevice) {
    BitmapInfo from(KT("a.png"));
    from.SetDevice(KT("png"));
    from.SetWidth(7);
    from.SetHeight(9);
    from.SetType(BMM_TRUE_64);
    from.SetAspect(0.5f);
    from.SetGamma(2.2f);
    from.SetFlags(3);
    BitmapInfo to(KT("b.png"));
    to.CopyImageInfo(&from);
    // The name is the target's own, and the device stays empty although the source has one.
    // Wrapping in Text compares contents, not pointers.
    EXPECT_EQ(Text(to.Name()), Text(KT("b.png")));
    EXPECT_EQ(Text(to.Device()), Text());
    EXPECT_EQ(to.Width(), 7);
    EXPECT_EQ(to.Height(), 9);
    EXPECT_EQ(to.Type(), BMM_TRUE_64);
    EXPECT_EQ(to.Aspect(), 0.5f);
    EXPECT_EQ(to.Gamma(), 2.2f);
    EXPECT_EQ(to.Flags(), 3u);
}

}  // namespace
