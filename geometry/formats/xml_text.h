// The text of an XML document as the library writes it to files: laid out as
// QDomDocument::toString lays it out, but the same for the same document in
// every process, and well-formed whatever its texts hold.
#pragma once

#include <QString>

class QDomDocument;

// `document` serialised as QDomDocument::toString(indent) does (indent -1:
// no line breaks), with two differences. Attributes come in a fixed order,
// where Qt's DOM gives them in a per-process hash order: first the names the
// library's writers use, in the order they write them (so "BPW" lists "name",
// "filename", "Longitude", ... "flags"), then any other name in code-point
// order. Every character XML 1.0 cannot carry (controls other than tab, line
// feed and carriage return, lone surrogates, U+FFFE, U+FFFF) is written as
// U+FFFD, in names, values and texts alike. The text is for UTF-8 output:
// no character is written as a character reference.
QString xmlDocumentText(const QDomDocument& document, int indent);

// `text` with every character XML 1.0 cannot carry replaced by U+FFFD.
QString xmlCharacters(const QString& text);
