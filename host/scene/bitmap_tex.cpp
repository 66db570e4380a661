/*
 * Loads the map's image on demand: a new name drops the held bitmap, and the next GetBitmap reads
 * the file.
 */
#include "host/scene/bitmap_tex.h"

#include "host/scene/bitmap_manager.h"
#include "host/scene/interface.h"

void BitmapTex::SetMapName(TextView name, bool) {
    mapName_ = Text(name);
    bitmap_.reset();
}

Bitmap* BitmapTex::GetBitmap(TimeValue t) {
    GetCOREInterface()->noteTime(t);
    // A failed load leaves bitmap_ null, so the next call tries again.
    if (!bitmap_) {
        BitmapInfo info(mapName_);
        bitmap_ = TheManager->Load(&info);
    }
    return bitmap_.get();
}

std::shared_ptr<BitmapTex> NewDefaultBitmapTex() {
    return std::make_shared<BitmapTex>();
}
