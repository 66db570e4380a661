// Files that a document item writes beside the main document and names from
// its element: their names, made safe and unique in one save, and the
// checked way back from a "filename" attribute to a path.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Where one save writes its item files, and the names it has handed out.
struct RunwaySubFiles {
    QString folder;  // the document's folder, ending in a separator
    QString prefix;  // put before each file name, both in "filename" and below `folder`
    // Whole file names (prefix included) taken in this save, case-folded,
    // since the file systems the documents travel to may ignore case.
    QSet<QString> usedNames;
};

// `name` as a plain file name: path separators, the characters Windows
// refuses (: * ? " < > |) and control characters become "_"; an empty name,
// "." and ".." (names of folders) give `fallback`.
QString plainFileName(const QString& name, const QString& fallback);
// The first of stem, stem + "_2", stem + "_3", ... for which prefix + it +
// each of `suffixes` is not yet in `files.usedNames`; those names are then
// entered there.
QString uniqueFileStem(const QString& stem, const QStringList& suffixes, RunwaySubFiles& files);
// The path of the file a "filename" attribute names relative to `folder`
// (ending in a separator). Backslashes count as separators, since files
// written on Windows hold them. Empty, meaning the file is not to be read,
// for an empty or absolute value, one that leaves the folder, and one whose
// real path (when it exists) lies outside the folder's.
QString resolveSubFilePath(const QString& folder, const QString& filename);
