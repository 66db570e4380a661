#include "host/scene/bitmap_info.h"

void BitmapInfo::SetName(TextView name) {
    asset_ = IAssetManager::GetInstance()->GetAsset(name, AssetType::Bitmap);
}
