/*
 * Calls ResizeBitmap and BrevShowBitmap by name and checks the values, listener text, windows and
 * exceptions that come back. One generated image of four plain quadrants serves both: it is
 * wrapped in a bitmap value for resizing and saved as a PNG for showing, and pixels inside the
 * quadrants reveal a flip or a wrong colour. Bitmap values used as sources are held in a
 * OneValueLocal during the calls, and the fixture resets the scene around each test.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "host/scene/bitmap_manager.h"
#include "host/scene/bitmap_value.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/values.h"
#include "tests/plugin/primitive_call.h"
#include "tests/scratch_dir.h"

namespace {

// 512 x 512 in four quadrants: red upper left, green upper right, blue lower
// left, white lower right.
QImage quadrants() {
    QImage image(512, 512, QImage::Format_ARGB32);
    const QRgb colours[2][2] = {{qRgb(255, 0, 0), qRgb(0, 255, 0)},
                                {qRgb(0, 0, 255), qRgb(255, 255, 255)}};
    for (int y = 0; y < 512; ++y) {
        // The table is indexed by row and then column: dividing by 256 gives 0 for 0 to 255 and 1
        // for 256 to 511.
        for (int x = 0; x < 512; ++x)
            image.setPixel(x, y, colours[y / 256][x / 256]);
    }
    return image;
}

class BitmapPrimitivesTest : public ::testing::Test {
  protected:
    void SetUp() override { GetCOREInterface()->resetScene(); }
    void TearDown() override { GetCOREInterface()->resetScene(); }

    // A bitmap value of the quadrants image, as a loaded file gives it. The
    // caller holds it in a frame.
    static MAXBitMap* sourceBitmap(int type = BMM_TRUE_32) {
        auto* value = new MAXBitMap();
        value->bi.SetName(KT("quadrants.png"));
        value->bi.SetDevice(KT("png"));
        value->bi.SetWidth(512);
        value->bi.SetHeight(512);
        // The type is only stated in the image information; the pixels are 8-bit ARGB whatever is
        // passed. A 16-bit result therefore shows that the resize goes by this information and not
        // by the stored image.
        value->bi.SetType(type);
        // The resize test expects aspect, gamma and flags again in the copy, whereas the name and
        // the device must come out empty.
        value->bi.SetAspect(1.5f);
        value->bi.SetGamma(2.2f);
        value->bi.SetFlags(0x40);
        value->bm = std::make_unique<Bitmap>(quadrants());
        return value;
    }
    // Wraps both sizes as integers, so tests that pass a wrong count or kind call the primitive
    // directly.
    static Value* resize(Value* source, int width, int height) {
        return callPrimitive("ResizeBitmap", {source, new Integer(width), new Integer(height)});
    }
};

TEST(BitmapPrimitiveRegistration, EachComesAtItsPlace) {
    const std::vector<std::string> order = {"SelectFacesPoligon",   "BrevShowBitmap",
                                            "SelectFacesNumSpline", "BrevSetPivotNode",
                                            "ResizeBitmap",         "SetPolyPoint"};
    // Comparing whole lists fails on a changed order as well as on a missing name.
    EXPECT_EQ(registeredAmong(order), order);
}

TEST_F(BitmapPrimitivesTest, ResizeBitmapMakesAResizedCopyWithTheSourcesImageInformation) {
    struct Case {
        const char* what;
        int type;
        int expectedType;
        QImage::Format expectedFormat;
    };
    // The last case states a type three above BMM_TRUE_64 and expects BMM_TRUE_64 back, both in
    // the information and in the pixel format.
    const Case cases[] = {
        {"8 bits a channel", BMM_TRUE_32, BMM_TRUE_32, QImage::Format_ARGB32},
        {"16 bits a channel", BMM_TRUE_64, BMM_TRUE_64, QImage::Format_RGBA64},
        {"floating point, lowered", BMM_TRUE_64 + 3, BMM_TRUE_64, QImage::Format_RGBA64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps the source from being collected while the primitive allocates; each turn of the
        // loop has its own.
        OneValueLocal local;
        MAXBitMap* source = sourceBitmap(c.type);
        local.value = source;
        // A refusal returns undefined, which this cast turns into null, so the assertion below
        // stops the test before the fields are read.
        auto* resized = dynamic_cast<MAXBitMap*>(resize(source, 100, 50));
        ASSERT_NE(resized, nullptr);
        EXPECT_NE(resized, source);
        EXPECT_EQ(currentResult(), resized);
        EXPECT_EQ(Text(resized->bi.Name()), Text());
        EXPECT_EQ(Text(resized->bi.Device()), Text());
        EXPECT_EQ(resized->bi.Width(), 100);
        EXPECT_EQ(resized->bi.Height(), 50);
        EXPECT_EQ(resized->bi.Type(), c.expectedType);
        EXPECT_EQ(resized->bi.Aspect(), 1.5f);
        EXPECT_EQ(resized->bi.Gamma(), 2.2f);
        EXPECT_EQ(resized->bi.Flags(), 0x40u);
        ASSERT_NE(resized->bm, nullptr);
        const BitmapStorage* image = resized->bm->Storage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->size(), QSize(100, 50));
        EXPECT_EQ(image->format(), c.expectedFormat);
        struct Pixel {
            int x, y;
            QRgb colour;
        };
        // One result pixel covers 5.12 by 10.24 source pixels, so (25, 12) falls near (128, 123)
        // in the red quadrant and (75, 37) near (384, 379) in the white one. All six points keep
        // clear of the borders at x = 50 and y = 25, where smoothing may mix colours.
        const Pixel pixels[] = {
            {10, 5, qRgb(255, 0, 0)},      {90, 5, qRgb(0, 255, 0)},  {10, 45, qRgb(0, 0, 255)},
            {90, 45, qRgb(255, 255, 255)}, {25, 12, qRgb(255, 0, 0)}, {75, 37, qRgb(255, 255, 255)},
        };
        for (const Pixel& p : pixels)
            EXPECT_EQ(image->pixel(p.x, p.y), p.colour) << p.x << ", " << p.y;
        // The source is untouched.
        EXPECT_EQ(source->bm->Width(), 512);
        EXPECT_EQ(Text(source->bi.Name()), Text(KT("quadrants.png")));
    }
}

TEST_F(BitmapPrimitivesTest, ResizeBitmapRefusesSizesItCannotHold) {
    OneValueLocal local;
    local.value = sourceBitmap();
    struct Case {
        int width, height;
    };
    // 70000 would wrap to 4464 in 16 bits; 65535 x 65535 pixels cannot be
    // allocated, so that bitmap has no storage.
    const Case cases[] = {{0, 50}, {100, -1}, {70000, 50}, {100, 65536}, {65535, 65535}};
    // Sizes outside the range and a failed allocation give the same answer, undefined, without an
    // exception. The 65536 is one past what 16 bits hold and would wrap to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(resize(local.value, c.width, c.height), &undefined);
    }
}

TEST_F(BitmapPrimitivesTest, ResizeBitmapNamesAWrongKindAndChecksItsArguments) {
    INode* plane = createMeshNode(planeGrid(1.0f, 1.0f, 1, 1), KT("Plane"));
    // The cast gives both elements the type Value*, as a braced list in a range loop needs one
    // common type.
    for (Value* notBitmap : {MAXNode::intern(plane), static_cast<Value*>(new Integer(3))}) {
        ListenerCapture listener;
        EXPECT_EQ(resize(notBitmap, 100, 50), &undefined);
        EXPECT_EQ(listener.utf8(), "is not bitmap\n");
    }
    OneValueLocal local;
    local.value = sourceBitmap();
    // A first argument of the wrong kind is reported in the listener, but a missing height or a
    // width that is no number throws.
    EXPECT_THROW(callPrimitive("ResizeBitmap", {local.value, new Integer(3)}), ArgCountError);
    EXPECT_THROW(callPrimitive("ResizeBitmap", {local.value, &undefined, new Integer(3)}),
                 ConversionError);
}

TEST_F(BitmapPrimitivesTest, BrevShowBitmapShowsTheFileInAWindowTitledTest) {
    ScratchDir dir("show_XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path(QStringLiteral("shown.png"));
    ASSERT_TRUE(quadrants().save(path));
    EXPECT_EQ(callPrimitive("BrevShowBitmap", {new String(fromQString(path))}), &true_value);
    // Asserted because front() on an empty list is undefined behaviour.
    ASSERT_EQ(TheManager->displayedWindows().size(), 1u);
    const BitmapWindow& window = TheManager->displayedWindows().front();
    EXPECT_EQ(window.title, Text(KT("test")));
    EXPECT_EQ(window.position, 5);
    EXPECT_FALSE(window.autonomous);
    EXPECT_TRUE(window.saveButton);
    EXPECT_EQ(window.image.size(), QSize(512, 512));
    // Red here and white at (400, 400) rule out a flipped image: upside down, this pixel would be
    // blue.
    EXPECT_EQ(window.image.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(window.image.pixel(400, 400), qRgb(255, 255, 255));
    EXPECT_EQ(GetCOREInterface()->timesPassed(), std::set<TimeValue>{0});
}

TEST_F(BitmapPrimitivesTest, BrevShowBitmapWithoutABitmapShowsNothing) {
    ScratchDir dir("no_image_XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const QString notImage = dir.write(QStringLiteral("not_an_image.png"), "plain text");
    // A missing file, a file that holds no image and an empty name all have to end in false, not
    // in an exception.
    for (const QString& name : {dir.path(QStringLiteral("missing.png")), notImage, QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(callPrimitive("BrevShowBitmap", {new String(fromQString(name))}), &false_value);
    }
    EXPECT_TRUE(TheManager->displayedWindows().empty());
    EXPECT_THROW(callPrimitive("BrevShowBitmap", {}), ArgCountError);
    EXPECT_THROW(callPrimitive("BrevShowBitmap", {new Integer(1)}), ConversionError);
}

}  // namespace
