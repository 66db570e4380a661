/*
 * Describes the value from its info alone, so `bm` may be null.
 */
#include "host/scene/bitmap_value.h"

Text MAXBitMap::describe() const {
    return Text(KT("BitMap:")) + bi.Name();
}
