// A bitmap: an image in memory, made by the bitmap manager or loaded from a
// file. Its pixels (the storage) are a QImage; a bitmap whose image could not
// be allocated has no storage.
#pragma once

#include <QImage>
#include <cstdint>

#include "host/text/host_text.h"
#include "host/win/win_shim.h"

using BitmapStorage = QImage;

// A colour with 16 bits a channel.
struct BMM_Color_64 {
    std::uint16_t r = 0, g = 0, b = 0, a = 0;
};

// CopyImage's operation: a smooth resize to the target's size.
constexpr int COPY_IMAGE_RESIZE_HI_QUALITY = 2;

// Display window positions: the four corners and the centre of the screen.
constexpr int BMM_UL = 1;
constexpr int BMM_LL = 2;
constexpr int BMM_UR = 3;
constexpr int BMM_LR = 4;
constexpr int BMM_CN = 5;

class Bitmap {
  public:
    // Takes the image as its pixels; a null image leaves it without storage.
    explicit Bitmap(QImage image) : image_(std::move(image)) {}

    // Size in pixels; 0 without storage.
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // The pixels, or null without storage.
    BitmapStorage* Storage() { return image_.isNull() ? nullptr : &image_; }
    const BitmapStorage* Storage() const { return image_.isNull() ? nullptr : &image_; }

    // Copies `from`'s image into this bitmap, scaled smoothly to this one's
    // size and kept in this one's pixel format. COPY_IMAGE_RESIZE_HI_QUALITY
    // is the only operation offered, so the fill colour (for operations that
    // leave parts uncovered) is unused. FALSE, with nothing changed, for
    // another operation, a null `from` or when either bitmap has no storage.
    BOOL CopyImage(const Bitmap* from, int operation, BMM_Color_64 fillcolor);

    // Opens a window showing the bitmap: titled `title`, at `position`
    // (BMM_UL ... BMM_CN), `autonomous` when it outlives its caller, with a
    // save button when `savebutton`. The stand-in shows nothing: it records
    // the window, with a copy of the image, with the bitmap manager
    // (BitmapManager::displayedWindows). FALSE, recording nothing, without
    // storage.
    BOOL Display(const TextChar* title, int position = BMM_CN, BOOL autonomous = FALSE,
                 BOOL savebutton = TRUE);

  private:
    QImage image_;
};
