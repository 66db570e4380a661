/*
 * Finds image files by name and takes file names apart. The lookups go through findMapFile, which
 * tries the name as given before the map directories, and both it and the splitting rely on
 * lastSeparator, so '/' and '\' count alike.
 */
#include "host/scene/bitmap_manager.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isSeparator(TextChar c) {
    return c == TextChar('/') || c == TextChar('\\');
}

size_t lastSeparator(TextView name) {
    // The index is i - 1, so the unsigned counter can stop at 0 without wrapping; an empty name
    // skips the loop.
    for (size_t i = name.size(); i > 0; --i) {
        if (isSeparator(name[i - 1]))
            return i - 1;
    }
    return TextView::npos;
}

Text absoluteFileIfExists(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? fromQString(QDir::cleanPath(info.absoluteFilePath())) : Text();
}

}  // namespace

BitmapManager* const TheManager = new BitmapManager;  // outlives every static value

Text BitmapManager::findMapFile(TextView name) const {
    if (name.empty())
        return {};
    Text found = absoluteFileIfExists(toQString(name));
    const size_t separator = lastSeparator(name);
    const TextView bareName = separator == TextView::npos ? name : name.substr(separator + 1);
    if (bareName.empty())
        return found;
    // The test of `found` ends the search at the first hit, and skips it altogether when the name
    // itself was a file.
    for (size_t i = 0; found.empty() && i < mapDirectories_.size(); ++i)
        found =
            absoluteFileIfExists(QDir(toQString(mapDirectories_[i])).filePath(toQString(bareName)));
    return found;
}

bool BMMGetFullFilename(BitmapInfo* bi) {
    const Text found = TheManager->findMapFile(bi->Name());
    if (found.empty())
        return false;
    bi->SetName(found);
    return true;
}

bool BMMIsFile(TextView name) {
    return !name.empty() && QFileInfo(toQString(name)).isFile();
}

void BMMSplitFilename(TextView name, Text* path, Text* file, Text* ext) {
    const size_t separator = lastSeparator(name);
    const size_t restStart = separator == TextView::npos ? 0 : separator + 1;
    const TextView rest = name.substr(restStart);
    const size_t dot = rest.rfind(TextChar('.'));
    if (path)
        *path = Text(name.substr(0, restStart));
    // Without a dot the count is npos, which takes the whole rest. "maps/a.b.png" gives "maps/",
    // "a.b" and ".png"; ".png" alone gives an empty file name.
    if (file)
        *file = Text(rest.substr(0, dot));
    if (ext)
        *ext = dot == TextView::npos ? Text() : Text(rest.substr(dot));
}

void BMMAppendSlash(Text& path) {
    if (!path.empty() && !isSeparator(path.back()))
        path += TextChar('/');
}
