// The bitmap texture: a texture showing one image file, named by its map
// name (the file name as it was given: bare, relative or a full path).
#pragma once

#include <memory>

#include "host/scene/bitmap.h"
#include "host/scene/bitmap_info.h"
#include "host/scene/mtl.h"
#include "host/scene/time_value.h"

// Where a bitmap texture's alpha comes from.
constexpr int ALPHA_FILE = 0;  // the image's own alpha channel (the default)
constexpr int ALPHA_RGB = 2;   // the pixels' brightness
constexpr int ALPHA_NONE = 3;  // opaque

// How a texture's coordinates are generated.
constexpr int UVMAP_EXPLICIT = 0;      // the mesh's texture vertices (map channel)
constexpr int UVMAP_SPHERE_ENV = 1;    // a spherical environment
constexpr int UVMAP_CYLINDER_ENV = 2;  // a cylindrical environment
constexpr int UVMAP_SHRINK_ENV = 3;    // a shrink-wrapped environment
constexpr int UVMAP_SCREEN_ENV = 4;    // screen space

// The coordinate generator of a texture.
class StdUVGen {
  public:
    int GetCoordMapping() const { return mapping_; }
    void SetCoordMapping(int mapping) { mapping_ = mapping; }

  private:
    int mapping_ = UVMAP_EXPLICIT;
};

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

    // The alpha source, one of the ALPHA_... values; recorded, the stand-in
    // does not render.
    int GetAlphaSource() const { return alphaSource_; }
    void SetAlphaSource(int source) { alphaSource_ = source; }
    // The texture's own coordinate generator.
    StdUVGen* GetTheUVGen() { return &uvGen_; }

  private:
    int alphaSource_ = ALPHA_FILE;
    StdUVGen uvGen_;
    Text mapName_;
    std::unique_ptr<Bitmap> bitmap_;
};

// A new bitmap texture without a name and without a file.
std::shared_ptr<BitmapTex> NewDefaultBitmapTex();
