// The bitmap texture: a texture showing one image file, named by its map
// name (the file name as it was given: bare, relative or a full path).
#pragma once

#include <memory>

#include "host/scene/bitmap.h"
#include "host/scene/bitmap_info.h"
#include "host/scene/mtl.h"
#include "host/scene/time_value.h"

class BitmapTex : public Texmap {
  public:
    explicit BitmapTex(Text name = {}) : Texmap(std::move(name)) {}
    Class_ID ClassID() const override { return bitmapTexClassID; }

    const TextChar* GetMapName() const { return mapName_.c_str(); }
    // Sets the file name and lets go of the image loaded for the old one.
    // `isUIAction` tells a user's change from a program's; the stand-in has
    // no undo, so both are the same.
    void SetMapName(TextView name, bool isUIAction = false);

    // The image of the map file at time `t` (recorded with the scene), loaded
    // through the bitmap manager on first use and owned by the texture; null
    // when the name finds no readable image (BitmapManager::Load).
    Bitmap* GetBitmap(TimeValue t);

  private:
    Text mapName_;
    std::unique_ptr<Bitmap> bitmap_;
};

// A new bitmap texture without a name and without a file.
std::shared_ptr<BitmapTex> NewDefaultBitmapTex();
