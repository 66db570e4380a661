// Bitmap utilities: a resized copy of a bitmap value, and an image file shown
// in a bitmap window.
#include "host/scene/bitmap_manager.h"
#include "host/scene/bitmap_tex.h"
#include "host/scene/bitmap_value.h"
#include "host/script/collector.h"
#include "plugin/conventions.h"
#include "plugin/primitives.h"

Value* ResizeBitmap_cf(Value** arg_list, int count) {
    checkArgCount(KT("ResizeBitmap"), 3, arg_list, count);
    auto* source = dynamic_cast<MAXBitMap*>(arg_list[0]);
    if (!source) {
        listenerPrint(KT("is not bitmap\n"));
        return &undefined;
    }
    const int width = arg_list[1]->to_int();
    const int height = arg_list[2]->to_int();
    OneValueLocal local;
    auto* resized = new MAXBitMap();
    local.value = resized;
    // The new info has no file name and no device of its own.
    resized->bi.CopyImageInfo(&source->bi);
    resized->bi.SetWidth(width);
    resized->bi.SetHeight(height);
    if (resized->bi.Type() > BMM_TRUE_64)
        resized->bi.SetType(BMM_TRUE_64);
    // Sizes beyond 16 bits make no bitmap (rather than one of a wrapped
    // size), and pixels that cannot be allocated make no result.
    resized->bm = TheManager->Create(&resized->bi);
    if (!resized->bm || !resized->bm->Storage())
        return &undefined;
    resized->bm->CopyImage(source->bm.get(), COPY_IMAGE_RESIZE_HI_QUALITY, BMM_Color_64{});
    setCurrentResult(resized);
    return resized;
}

Value* BrevShowBitmap_cf(Value** arg_list, int count) {
    checkArgCount(KT("BrevShowBitmap"), 1, arg_list, count);
    const std::shared_ptr<BitmapTex> texture = NewDefaultBitmapTex();
    texture->SetMapName(arg_list[0]->to_string(), false);
    Bitmap* bitmap = texture->GetBitmap(0);
    // A file that yields no bitmap shows nothing, which is no success.
    if (!bitmap)
        return &false_value;
    bitmap->Display(KT("test"), BMM_CN, FALSE, TRUE);
    return &true_value;
}
