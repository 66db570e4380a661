// The script value of a bitmap: the bitmap's information and the bitmap
// itself, which the value owns.
#pragma once

#include <memory>

#include "host/scene/bitmap.h"
#include "host/scene/bitmap_info.h"
#include "host/script/value.h"

class MAXBitMap : public Value {
  public:
    MAXBitMap() = default;

    const TextChar* className() const override { return KT("BitMap"); }
    // "BitMap:" and the file name (nothing after the colon without one).
    Text describe() const override;

    BitmapInfo bi;
    // Null until a bitmap is attached.
    std::unique_ptr<Bitmap> bm;
};
