// The text of saved XML documents: laid out as Qt's own serialiser lays it
// out, with one attribute order whatever the process's hash seed, and only
// characters a strict XML reader accepts.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QXmlStreamReader>

#include "geometry/formats/xml_file.h"
#include "geometry/formats/xml_text.h"
#include "tests/scratch_dir.h"

namespace {

// Every kind of node a document may hold, each element with at most one
// attribute, so that Qt's hash order of attributes plays no part.
QDomDocument everyNodeKind() {
    QDomDocument document = newXmlDocument(QStringLiteral("ORLA"));
    QDomElement root = document.createElement(QStringLiteral("Shape"));
    // Holds the characters an attribute value must escape or may need to: quotes, markup, and the
    // tab, line feed and carriage return that a parser would otherwise turn into spaces.
    root.setAttribute(QStringLiteral("Name"),
                      QStringLiteral("\"quoted\" <less> & ]]> tab\tline\ncr\r 'single'"));
    document.appendChild(root);
    // XML forbids "--" within a comment, so a final "-" must not run straight into the closing
    // "-->".
    root.appendChild(document.createComment(QStringLiteral(" a comment ending in -")));
    QDomElement text = document.createElement(QStringLiteral("name"));
    // Element text has rules of its own: "]]>" may not appear literally, and a bare carriage
    // return would be read back as a line feed.
    text.appendChild(document.createTextNode(QStringLiteral("a < b & c ]]> \"d\" 'e'\r\n\tf")));
    root.appendChild(text);
    QDomElement empty = document.createElement(QStringLiteral("Transform"));
    root.appendChild(empty);
    // Text stands beside elements here, where line breaks or indentation added by the writer would
    // become part of the content.
    QDomElement mixed = document.createElement(QStringLiteral("mixed"));
    mixed.appendChild(document.createTextNode(QStringLiteral("before ")));
    QDomElement inner = document.createElement(QStringLiteral("b"));
    inner.setAttribute(QStringLiteral("x"), 1.5);
    inner.appendChild(document.createTextNode(QStringLiteral("bold")));
    mixed.appendChild(inner);
    mixed.appendChild(document.createTextNode(QStringLiteral(" after")));
    // Markup characters inside a CDATA section stay as they are; escaping them would change the
    // data.
    mixed.appendChild(document.createCDATASection(QStringLiteral("raw <data> & more")));
    root.appendChild(mixed);
    QDomElement deep = document.createElement(QStringLiteral("Row0"));
    deep.appendChild(document.createElement(QStringLiteral("leaf")));
    deep.appendChild(
        document.createProcessingInstruction(QStringLiteral("app"), QStringLiteral("data")));
    root.appendChild(deep);
    // Element and attribute use different prefixes, so the text needs a declaration for both. The
    // stream reader reports an undeclared prefix as an error.
    QDomElement spaced =
        document.createElementNS(QStringLiteral("http://example.org/k"), QStringLiteral("k:item"));
    spaced.setAttributeNS(QStringLiteral("http://example.org/m"), QStringLiteral("m:size"), 3);
    root.appendChild(spaced);
    return document;
}

// Elements with many attributes, set in an order of their own.
QDomDocument manyAttributes() {
    QDomDocument document = newXmlDocument();
    QDomElement root = document.createElement(QStringLiteral("Airport"));
    document.appendChild(root);
    QDomElement image = document.createElement(QStringLiteral("BPW"));
    // Set in exactly the reverse of the order the test expects, so output that merely followed
    // insertion would fail.
    for (const char* name : {"flags", "overlap", "py", "px", "ry", "rx", "dy", "dx", "Latitude",
                             "Longitude", "filename", "name"}) {
        image.setAttribute(QLatin1String(name), QLatin1String(name));
    }
    root.appendChild(image);
    QDomElement other = document.createElement(QStringLiteral("Other"));
    // Mixes two names that the expected order puts first, Name and flags, with four that are
    // sorted by code point.
    for (const char* name : {"zeta", "flags", "alpha", "Name", "beta", "Zulu"}) {
        other.setAttribute(QLatin1String(name), 1);
    }
    root.appendChild(other);
    return document;
}

// The attribute names of each element of `text` in document order, read by
// Qt's strict stream reader; empty, with `error` set, when it refuses the text.
QList<QStringList> attributeNames(const QByteArray& text, QString* error = nullptr) {
    QList<QStringList> names;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            // An element without attributes still adds an empty list, so positions in the result
            // match the elements' document order.
            QStringList element;
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                element << a.qualifiedName().toString();
            }
            names << element;
        }
    }
    // atEnd() is also true after an error, so the loop ends either way and the two cases are told
    // apart here. Names gathered before the error are discarded, which lets a caller take an empty
    // list as refusal.
    if (reader.hasError()) {
        if (error) {
            *error = reader.errorString();
        }
        return {};
    }
    return names;
}

}  // namespace

TEST(XmlText, LaysOutEveryNodeAsQtDoes) {
    const QDomDocument document = everyNodeKind();
    // Indent 0 still breaks lines but does not indent, while -1 adds no whitespace at all.
    for (int indent : {4, 2, 0, -1}) {
        EXPECT_EQ(xmlDocumentText(document, indent), document.toString(indent)) << indent;
    }
    // Built without newXmlDocument(), so nothing precedes the root element. The typeOnly document
    // below is the opposite case, with a document type and no root.
    QDomDocument bare;
    QDomElement root = bare.createElement(QStringLiteral("kml"));
    root.appendChild(bare.createElement(QStringLiteral("Document")));
    bare.appendChild(root);
    EXPECT_EQ(xmlDocumentText(bare, 4), bare.toString(4));
    const QDomDocument typeOnly = newXmlDocument(QStringLiteral("ORLA"));
    EXPECT_EQ(xmlDocumentText(typeOnly, 4), typeOnly.toString(4));
    // Document types with identifiers, and one read with an internal subset.
    QDomImplementation implementation;
    // An identifier in a document type cannot escape its own delimiter: one holding a double quote
    // needs single quotes around it, and one holding an apostrophe needs double quotes. The first
    // pair also covers a public identifier.
    for (const auto& ids : {std::make_pair(QStringLiteral("-//K//DTD"), QStringLiteral("k.dtd")),
                            std::make_pair(QString(), QStringLiteral("say \"k\".dtd")),
                            std::make_pair(QString(), QStringLiteral("k's.dtd"))}) {
        QDomDocument typed(
            implementation.createDocumentType(QStringLiteral("kml"), ids.first, ids.second));
        typed.appendChild(typed.createElement(QStringLiteral("kml")));
        EXPECT_EQ(xmlDocumentText(typed, 4), typed.toString(4));
    }
    QDomDocument read;
    ASSERT_TRUE(read.setContent(QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>")));
    EXPECT_EQ(xmlDocumentText(read, 4), read.toString(4));

    // Agreement with Qt does not prove the text well formed, so the strict reader has to accept it
    // too; an empty list means it did not.
    QString error;
    EXPECT_FALSE(attributeNames(xmlDocumentText(document, 4).toUtf8(), &error).isEmpty())
        << qPrintable(error);
}

TEST(XmlText, AttributesComeInOneOrderWhateverTheHashSeed) {
    // Seed 0, then fresh random seeds, as other processes would have.
    qSetGlobalQHashSeed(0);
    const QString first = xmlDocumentText(manyAttributes(), 4);
    const QString qtFirst = manyAttributes().toString(4);
    bool qtOrderChanged = false;
    for (int round = 0; round < 40; ++round) {
        qSetGlobalQHashSeed(-1);
        // The document is built anew in each round so that its attribute hashes are filled under
        // the seed just set.
        EXPECT_EQ(xmlDocumentText(manyAttributes(), 4), first) << round;
        qtOrderChanged = qtOrderChanged || manyAttributes().toString(4) != qtFirst;
    }
    // Guards the test itself: if no seed changed Qt's own order, the equal texts above would prove
    // nothing about sorting.
    EXPECT_TRUE(qtOrderChanged) << "the fixture does not show Qt's hash order";

    const QList<QStringList> names = attributeNames(first.toUtf8());
    // The three are Airport, BPW and Other, in that order. Airport has no attributes, so names[0]
    // is empty and the checks start at 1.
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[1], QStringList({"name", "filename", "Longitude", "Latitude", "dx", "dy", "rx",
                                     "ry", "px", "py", "overlap", "flags"}));
    // Names of the library's writers first, then any other by code point.
    EXPECT_EQ(names[2], QStringList({"Name", "flags", "Zulu", "alpha", "beta", "zeta"}));
}

TEST(XmlText, CharactersXmlCannotCarryBecomeReplacementCharacters) {
    const QChar replacement(QChar::ReplacementCharacter);
    // One code point beyond U+FFFF, stored as two UTF-16 units: pair[0] is the high surrogate
    // 0xD83D and pair[1] the low surrogate 0xDEEB. The cases below take them apart.
    const QString pair = QString::fromUcs4(U"\U0001F6EB");
    // Replacement works unit by unit and keeps the length: a reversed pair holds two stray
    // surrogates and becomes two replacement characters, not one.
    const struct {
        const char* what;
        QString text;
        QString written;
    } cases[] = {
        {"plain and accented", QString::fromUtf8("Стоянка é"), QString::fromUtf8("Стоянка é")},
        {"tab, line feed, carriage return", QStringLiteral("a\tb\nc\rd"),
         QStringLiteral("a\tb\nc\rd")},
        {"U+0001", QStringLiteral("a") + QChar(0x1) + QStringLiteral("b"),
         QStringLiteral("a") + replacement + QStringLiteral("b")},
        {"U+000B and U+001F", QString(QChar(0xB)) + QChar(0x1F), QString(2, replacement)},
        {"NUL", QString(QChar(0)), QString(replacement)},
        {"surrogate pair kept", pair, pair},
        {"lone high surrogate at the end", QStringLiteral("x") + pair[0],
         QStringLiteral("x") + replacement},
        {"lone low surrogate first", pair[1] + QStringLiteral("x"),
         replacement + QStringLiteral("x")},
        {"reversed pair", QString(pair[1]) + pair[0], QString(2, replacement)},
        {"U+FFFE and U+FFFF", QString(QChar(0xFFFE)) + QChar(0xFFFF), QString(2, replacement)},
        {"U+FFFD itself", QString(replacement), QString(replacement)},
    };
    ScratchDir dir("xml_text_XXXXXX");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xmlCharacters(c.text), c.written);

        // In an attribute and in element text, saved and read strictly.
        QDomDocument document = newXmlDocument();
        QDomElement root = document.createElement(QStringLiteral("Shape"));
        // The raw text goes into the document, not the result of xmlCharacters(), so the
        // replacement has to happen on the way to the file.
        root.setAttribute(QStringLiteral("Name"), c.text);
        root.appendChild(document.createTextNode(c.text));
        document.appendChild(root);
        // The same path serves all cases, each save replacing the previous file, so a failed save
        // must end the test before an older file is read.
        const QString path = dir.path(QStringLiteral("named.xml"));
        ASSERT_TRUE(saveXmlDocument(document, path));
        QXmlStreamReader reader(ScratchDir::read(path));
        ASSERT_EQ(reader.readNextStartElement(), true) << qPrintable(reader.errorString());
        // Line ends and tabs are written as references, so they survive.
        EXPECT_EQ(reader.attributes().value(QStringLiteral("Name")).toString(), c.written);
        // Reading the text moves the reader on to the end tag, so the attribute has to be checked
        // first.
        EXPECT_EQ(reader.readElementText(), c.written);
        EXPECT_FALSE(reader.hasError()) << qPrintable(reader.errorString());
    }
}
