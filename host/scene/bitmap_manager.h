// The bitmap manager and its file-name functions. Map directories are where
// image files named without a usable folder are looked for; a name may use
// '/' or '\' between folders (scenes made elsewhere carry '\').
#pragma once

#include <vector>

#include "host/scene/bitmap_info.h"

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

  private:
    std::vector<Text> mapDirectories_;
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
