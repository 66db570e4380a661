// The bitmap manager and its file-name functions. Map directories are where
// image files named without a usable folder are looked for; a name may use
// '/' or '\' between folders (scenes made elsewhere carry '\'). The manager
// also makes and loads bitmaps and records the bitmap windows shown.
#pragma once

#include <memory>
#include <vector>

#include "host/scene/bitmap.h"
#include "host/scene/bitmap_info.h"

// A bitmap window as Bitmap::Display asked for it, with the image shown.
struct BitmapWindow {
    Text title;
    int position = BMM_CN;
    bool autonomous = false;
    bool saveButton = true;
    QImage image;
};

class BitmapManager {
  public:
    // The map directories, searched in order (stand-in configuration).
    const std::vector<Text>& mapDirectories() const { return mapDirectories_; }
    void setMapDirectories(std::vector<Text> directories) {
        mapDirectories_ = std::move(directories);
    }

    // The absolute path of the file `name` finds: the name itself when it is
    // an existing regular file, else its bare file name (after the last '/'
    // or '\') in the first map directory that holds such a file; empty when
    // none does, and for an empty name.
    Text findMapFile(TextView name) const;

    // A new bitmap of the info's size, transparent black: 16 bits a channel
    // for BMM_TRUE_64, else 8. Null for a width or height outside 1...65535;
    // a bitmap without storage when its pixels cannot be allocated (the
    // stand-in allocates at most 1 GiB a bitmap).
    std::unique_ptr<Bitmap> Create(const BitmapInfo* bi) const;
    // Reads the image file the info names (found by findMapFile) and sets
    // the info's size, type (BMM_TRUE_64 for 16-bit images, else
    // BMM_TRUE_32) and device (the file format). Null, with the info
    // unchanged, when no file is found, it is not a readable image, or its
    // header gives a width or height outside 1...65535 or more pixels than
    // Create would allocate (checked before the pixels are read).
    std::unique_ptr<Bitmap> Load(BitmapInfo* bi) const;

    // The windows Bitmap::Display opened since the last clearWindows (or
    // scene reset), in order.
    const std::vector<BitmapWindow>& displayedWindows() const { return windows_; }
    void recordWindow(BitmapWindow window) { windows_.push_back(std::move(window)); }
    void clearWindows() { windows_.clear(); }

  private:
    std::vector<Text> mapDirectories_;
    std::vector<BitmapWindow> windows_;
};

// The one bitmap manager.
extern BitmapManager* const TheManager;

// Resolves the info's file (BitmapManager::findMapFile): on success the info
// names the file's absolute path and the result is true; otherwise false and
// the info is unchanged.
bool BMMGetFullFilename(BitmapInfo* bi);
// True when `name` is an existing regular file.
bool BMMIsFile(TextView name);
// Splits `name` at its last '/' or '\' into the folder (ending in that
// separator; empty when there is none) and the rest, and the rest at its last
// '.' into the file name and the extension (with its dot; empty when there is
// none). Null outputs are skipped.
void BMMSplitFilename(TextView name, Text* path, Text* file, Text* ext);
// Appends '/' to a folder that does not end in '/' or '\'; an empty text
// stays empty.
void BMMAppendSlash(Text& path);
