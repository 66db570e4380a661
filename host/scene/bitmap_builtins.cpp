// The runner's colours and bitmaps: made with a size and a colour, loaded
// from and saved to image files, read back by pixel.
#include <QColor>
#include <QImageWriter>
#include <algorithm>

#include "host/interp/builtin_args.h"
#include "host/interp/script_builtins.h"
#include "host/scene/bitmap_manager.h"
#include "host/scene/bitmap_value.h"
#include "host/scene/color_value.h"
#include "host/script/array_result.h"

namespace {

// color r g b, each from 0 to 255.
Value* color_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("color"), 3, arg_list, count);
    return new ColorValue(arg_list[0]->to_float(), arg_list[1]->to_float(),
                          arg_list[2]->to_float());
}

MAXBitMap* toBitmap(Value* value) {
    auto* bitmap = dynamic_cast<MAXBitMap*>(value);
    if (!bitmap || !bitmap->bm || !bitmap->bm->Storage())
        throw ConversionError(value, KT("BitMap"));
    return bitmap;
}

int channel(float c) {
    return std::clamp(static_cast<int>(c + 0.5f), 0, 255);
}

// bitmap width height color:c filename:"...": a new bitmap filled with the
// colour (black by default), opaque; the file name is where `save` writes it.
Value* bitmap_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("bitmap"), 2, arg_list, count);
    ColorValue black(0.0f, 0.0f, 0.0f);
    ColorValue* fill = toColorValue(keywordArg(arg_list, count, KT("color"), &black));
    Value* filename = keywordArg(arg_list, count, KT("filename"), &undefined);
    auto* value = new MAXBitMap();
    value->bi.SetWidth(arg_list[0]->to_int());
    value->bi.SetHeight(arg_list[1]->to_int());
    if (filename != &undefined)
        value->bi.SetName(filename->to_string());
    value->bm = TheManager->Create(&value->bi);
    if (!value->bm || !value->bm->Storage())
        throw RuntimeError(KT("bitmap: no bitmap of that size"));
    value->bm->Storage()->fill(QColor(channel(fill->r), channel(fill->g), channel(fill->b)));
    return value;
}

// openBitmap "file": the image the bitmap manager finds for that name, or
// undefined when there is none.
Value* openBitmap_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("openBitmap"), 1, arg_list, count);
    auto* value = new MAXBitMap();
    value->bi.SetName(arg_list[0]->to_string());
    value->bm = TheManager->Load(&value->bi);
    return value->bm ? static_cast<Value*>(value) : &undefined;
}

// save bitmap filename:"...": writes the image to the given file, or to the
// bitmap's own file name, in the format of the file's suffix; a bitmap saved
// under a new name takes it. ok, or an error naming the file.
Value* save_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("save"), 1, arg_list, count);
    MAXBitMap* bitmap = toBitmap(arg_list[0]);
    Value* filename = keywordArg(arg_list, count, KT("filename"), &undefined);
    const Text path = filename == &undefined ? Text(bitmap->bi.Name()) : filename->to_string();
    QImageWriter writer(toQString(path));
    if (path.empty() || !writer.write(*bitmap->bm->Storage()))
        throw RuntimeError(KT("save: cannot write the bitmap to \"") + path + KT("\""));
    bitmap->bi.SetName(path);
    return &ok;
}

// getPixels bitmap [x, y, 0] n (a Point3; a Point2 is refused): the colours
// of up to n pixels of row y from column x on (0-based, as scripts address
// pixels); pixels beyond the row's end are not given.
Value* getPixels_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getPixels"), 3, arg_list, count);
    const QImage& image = *toBitmap(arg_list[0])->bm->Storage();
    const Point3 start = arg_list[1]->to_point3();
    const int wanted = arg_list[2]->to_int();
    const int x = static_cast<int>(start.x), y = static_cast<int>(start.y);
    int given = 0;
    if (y >= 0 && y < image.height() && x >= 0 && x < image.width())
        given = std::clamp(wanted, 0, image.width() - x);
    return buildArrayResult(given, [&](Array& pixels) {
        for (int i = 0; i < given; ++i) {
            const QColor c = image.pixelColor(x + i, y);
            pixels.append(new ColorValue(static_cast<float>(c.red()), static_cast<float>(c.green()),
                                         static_cast<float>(c.blue())));
        }
    });
}

ScriptBuiltin colorBuiltin(KT("color"), color_cf);
ScriptBuiltin bitmapBuiltin(KT("bitmap"), bitmap_cf);
ScriptBuiltin openBitmapBuiltin(KT("openBitmap"), openBitmap_cf);
ScriptBuiltin saveBuiltin(KT("save"), save_cf);
ScriptBuiltin getPixelsBuiltin(KT("getPixels"), getPixels_cf);

}  // namespace
