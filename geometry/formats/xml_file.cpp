#include "geometry/formats/xml_file.h"

#include <QFile>
#include <QSaveFile>
#include <QTextCodec>
#include <QXmlStreamReader>

#include "geometry/formats/xml_text.h"

namespace {
bool isValidUtf8(const QByteArray& bytes) {
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

bool declaresEncoding(const QByteArray& bytes) {
    if (!bytes.startsWith("<?xml")) {
        return false;
    }
    const int end = bytes.indexOf("?>");
    return end > 0 && bytes.left(end).contains("encoding");
}

bool hasByteOrderMark(const QByteArray& bytes) {
    return QTextCodec::codecForUtfText(bytes, nullptr) != nullptr;
}

// Whether elements nest deeper than kMaxXmlNesting anywhere before the text
// ends or stops being well-formed (the DOM parse then reports the fault). The
// stream reader keeps no stack of its own per level beyond the names.
template <typename Content>
bool nestsTooDeep(const Content& content) {
    QXmlStreamReader reader(content);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                if (++depth > kMaxXmlNesting) {
                    return true;
                }
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

// The DOM parse of `content` after the nesting check: Qt's DOM parser
// recurses once per level and overflows the stack on a few hundred kilobytes
// of nested elements.
template <typename Content>
bool parseChecked(const Content& content, QDomDocument& document) {
    return !nestsTooDeep(content) && document.setContent(content);
}
}  // namespace

QDomDocument newXmlDocument(const QString& doctype) {
    QDomDocument document(doctype);
    // Qt writes a document type only after a leading "xml" instruction when
    // it saves in the document's own encoding; its other way of declaring the
    // encoding drops the document type.
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    return document;
}

bool saveXmlDocument(const QDomDocument& document, const QString& path, int indent) {
    const QByteArray bytes = xmlDocumentText(document, indent).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool loadXmlDocument(const QString& path, QDomDocument& document, QTextCodec* fallback) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    // Older files were written in the machine's 8-bit code page without a
    // declaration; read as UTF-8 their accents would turn into U+FFFD.
    if (!declaresEncoding(bytes) && !hasByteOrderMark(bytes) && !isValidUtf8(bytes)) {
        return parseChecked(fallback ? fallback->toUnicode(bytes) : QString::fromLatin1(bytes),
                            document);
    }
    return parseChecked(bytes, document);
}
