/*
 * Replaces a bitmap's pixels with a scaled copy of another's, and hands display requests to the
 * bitmap manager.
 */
#include "host/scene/bitmap.h"

#include "host/scene/bitmap_manager.h"

BOOL Bitmap::CopyImage(const Bitmap* from, int operation, BMM_Color_64) {
    if (operation != COPY_IMAGE_RESIZE_HI_QUALITY || !from || !from->Storage() || !Storage())
        return FALSE;
    const QImage scaled =
        from->image_.scaled(Width(), Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Scaling may change the pixel format, so the result is converted to the format image_ still
    // has before the assignment.
    image_ = scaled.convertToFormat(image_.format());
    return TRUE;
}

BOOL Bitmap::Display(const TextChar* title, int position, BOOL autonomous, BOOL savebutton) {
    if (!Storage())
        return FALSE;
    TheManager->recordWindow(
        {Text(title ? title : KT("")), position, autonomous != FALSE, savebutton != FALSE, image_});
    return TRUE;
}
