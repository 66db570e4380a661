#include "host/scene/bitmap_tex.h"

void BitmapTex::SetMapName(TextView name, bool) {
    mapName_ = Text(name);
}

std::shared_ptr<BitmapTex> NewDefaultBitmapTex() {
    return std::make_shared<BitmapTex>();
}
