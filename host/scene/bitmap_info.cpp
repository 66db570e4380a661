/*
 * Has the asset manager turn names into assets, and copies descriptions field by field, leaving
 * asset_ and device_ alone.
 */
#include "host/scene/bitmap_info.h"

void BitmapInfo::SetName(TextView name) {
    asset_ = IAssetManager::GetInstance()->GetAsset(name, AssetType::Bitmap);
}

void BitmapInfo::CopyImageInfo(const BitmapInfo* from) {
    width_ = from->width_;
    height_ = from->height_;
    type_ = from->type_;
    aspect_ = from->aspect_;
    gamma_ = from->gamma_;
    flags_ = from->flags_;
}
