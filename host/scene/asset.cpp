/*
 * Creates assets from a name and kind alone; the file is searched for anew at each GetFullFilePath
 * call.
 */
#include "host/scene/asset.h"

#include "host/scene/bitmap_manager.h"

Text AssetUser::GetFullFilePath() const {
    return TheManager->findMapFile(fileName_);
}

IAssetManager* IAssetManager::GetInstance() {
    static IAssetManager manager;
    return &manager;
}

AssetUser IAssetManager::GetAsset(TextView fileName, AssetType type, bool) const {
    return AssetUser(fileName, type);
}
