/*
 * Filters the asset paths that nodes report and keeps each light file once, keyed by its
 * lower-cased path.
 */
#include "plugin/light_file_collector.h"

#include <QString>

void EnumLightDistFileCallBack::recordAsset(const AssetUser& asset) {
    Text path = asset.GetFullFilePath();
    if (path.empty())
        path = asset.GetFileName();
    const QString lowered = toQString(path).toLower();
    // A substring test, so a folder such as "x.ies/" also counts.
    const bool lightFile = lowered.contains(QLatin1String(".ies")) ||
                           lowered.contains(QLatin1String(".cibse")) ||
                           lowered.contains(QLatin1String(".ltli"));
    const Text name = fromQString(lowered);
    if (!lightFile || names_.FindName(name) >= 0)
        return;
    // Both lists grow together, so index i names the same file in names_ and realPaths_.
    names_.AddName(name);
    realPaths_.push_back(path);
}
