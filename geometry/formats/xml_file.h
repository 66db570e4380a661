// XML documents in files: written as UTF-8 under a declaration that says so,
// without ever leaving a half-written file; read by their declared encoding,
// with older undeclared 8-bit files taken in the code page they were
// written in.
#pragma once

#include <QDomDocument>
#include <QString>

class QTextCodec;

// A new document whose first child is the declaration version="1.0"
// encoding="UTF-8", with the document type `doctype` (none when empty).
QDomDocument newXmlDocument(const QString& doctype = QString());
// Writes `document` (declaring UTF-8, or nothing) serialised with an
// indentation of `indent` as UTF-8 to `path`, replacing the file only once all
// is written. False, an existing file left as it was, when that fails. Every
// writer's file is well-formed and reproducible through this one place
// (xmlDocumentText): characters XML 1.0 cannot carry (U+0001, U+000B, lone
// surrogates, ...) are written as U+FFFD, and attributes come in a fixed
// order, so the same document gives the same bytes in every process.
bool saveXmlDocument(const QDomDocument& document, const QString& path, int indent = 4);
// Elements nested deeper than this make a file unreadable; no file this
// library writes comes near it.
constexpr int kMaxXmlNesting = 1000;

// Parses the file at `path` into `document`. False when it cannot be read, is
// not well-formed or nests elements deeper than kMaxXmlNesting. Bytes that
// declare no encoding and are not valid UTF-8 are decoded by `fallback`, the
// code page such files were written in (null: Latin-1, as older shape and
// item files were).
bool loadXmlDocument(const QString& path, QDomDocument& document, QTextCodec* fallback = nullptr);
