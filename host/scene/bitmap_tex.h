// The bitmap texture: a texture showing one image file, named by its map
// name (the file name as it was given: bare, relative or a full path).
#pragma once

#include "host/scene/mtl.h"

class BitmapTex : public Texmap {
  public:
    explicit BitmapTex(Text name = {}) : Texmap(std::move(name)) {}
    Class_ID ClassID() const override { return bitmapTexClassID; }

    const TextChar* GetMapName() const { return mapName_.c_str(); }
    // Sets the file name. `isUIAction` tells a user's change from a
    // program's; the stand-in has no undo, so both are the same.
    void SetMapName(TextView name, bool isUIAction = false);

  private:
    Text mapName_;
};

// A new bitmap texture without a name and without a file.
std::shared_ptr<BitmapTex> NewDefaultBitmapTex();
