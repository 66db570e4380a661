// Names of item files and the way back from "filename" attributes.
#include "airport/runway_files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

// "A/B:1" becomes "A_B_1". Different names can end up the same this way, which uniqueFileStem then
// tells apart.
QString plainFileName(const QString& name, const QString& fallback) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return fallback;
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString plain = name;
    for (QChar& c : plain) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c))
            c = QLatin1Char('_');
    }
    return plain;
}

// A candidate counts only if it is free with all suffixes, so the files of one item share a stem.
// The stem comes back without the prefix.
QString uniqueFileStem(const QString& stem, const QStringList& suffixes, RunwaySubFiles& files) {
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? stem : stem + QStringLiteral("_%1").arg(n);
        QStringList names;
        // Built just as usedNames stores them, so after "Main" a stem "MAIN" clashes and becomes
        // "MAIN_2".
        for (const QString& suffix : suffixes)
            names << (files.prefix + candidate + suffix).toCaseFolded();
        const bool free = std::none_of(names.begin(), names.end(), [&files](const QString& name) {
            return files.usedNames.contains(name);
        });
        if (!free)
            continue;
        for (const QString& name : names)
            files.usedNames.insert(name);
        return candidate;
    }
}

namespace {

// True for "C:..." as well as for paths QDir takes as absolute here.
bool isAbsoluteName(const QString& name) {
    return QDir::isAbsolutePath(name) ||
           (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter());
}

}  // namespace

QString resolveSubFilePath(const QString& folder, const QString& filename) {
    QString relative = filename;
    // Done before the tests below, which look for "/" only.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || isAbsoluteName(relative))
        return QString();
    // Folds inner steps so that one look at the start is enough: "a/../b" becomes "b" and passes,
    // "a/../../b" becomes "../b" and is refused.
    relative = QDir::cleanPath(relative);
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")))
        return QString();
    const QString path = folder + relative;
    const QFileInfo file(path);
    // A link inside the folder can lead out of it, which the text of the path does not show. Only
    // an existing file has a canonical path to compare; a missing one still gets its path
    // returned.
    if (file.exists()) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        const QString real = file.canonicalFilePath();
        // The added "/" keeps a neighbour such as "/docs2/x" from passing as part of "/docs".
        if (root.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
            return QString();
    }
    return path;
}
