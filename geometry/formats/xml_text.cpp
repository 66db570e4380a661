/*
 * Serialises a DOM tree in one recursive walk that appends to a single string. The top-level nodes
 * are visited in order, node() chooses the form by node kind, and element() writes a tag with its
 * sorted attributes and then calls node() for the children, one level deeper. Names and contents
 * go through xmlCharacters first, and attribute values and texts are escaped as well. Around
 * elements and comments, blanks and line breaks are left out next to a text node, since they would
 * become part of that text.
 */
#include "geometry/formats/xml_text.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

// The attribute names of the library's writers, in the order each element
// lists them; the orders of all elements agree, so one list serves them all.
const char* const kAttributeOrder[] = {
    "xmlns",  "id",        "Name",       "name",       "n",         "filename",   "type",
    "speed",  "Closed",    "line_color", "line_alpha", "thickness", "fill_color", "fill_alpha",
    "filled", "Longitude", "Latitude",   "Altitude",   "locked",    "dx",         "dy",
    "rx",     "ry",        "px",         "py",         "overlap",   "flags",      "z_view",
    "x",      "y",         "z",          "v",
};

// Gives the position in the list, or the list's length for an unknown name, so unknown names sort
// behind all listed ones. Case matters: "Name" has rank 2, "name" rank 3.
int attributeRank(const QString& name) {
    const auto begin = std::begin(kAttributeOrder);
    const auto end = std::end(kAttributeOrder);
    const auto found =
        std::find_if(begin, end, [&](const char* known) { return name == QLatin1String(known); });
    return int(found - begin);
}

// Judges a single UTF-16 unit. Surrogates (0xD800 to 0xDFFF) fail here, so xmlCharacters has to
// step over valid pairs before it asks.
bool isXmlCharacter(char16_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) ||
           (c >= 0xE000 && c < 0xFFFE);
}

// How a text is escaped, as Qt's DOM escapes it: '<' and '&' always, '>'
// after "]]", double quotes and all line ends in attribute values, carriage
// returns in element text.
enum class Escape { Attribute, ElementText, OtherText };

// Works unit by unit. Neither half of a surrogate pair equals a character tested here, so a pair
// is copied through whole.
QString escaped(const QString& raw, Escape mode) {
    const QString text = xmlCharacters(raw);
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            out += QLatin1String("&lt;");
        } else if (c == QLatin1Char('&')) {
            out += QLatin1String("&amp;");
        } else if (c == QLatin1Char('"') && mode != Escape::ElementText) {
            // OtherText needs this too, because element() writes the namespace URI between double
            // quotes in that mode.
            out += QLatin1String("&quot;");
        } else if (c == QLatin1Char('>') && out.endsWith(QLatin1String("]]"))) {
            // Brackets are copied unchanged, so the end of the output shows what came before:
            // "]]>" becomes "]]" followed by the entity.
            out += QLatin1String("&gt;");
        } else if (mode == Escape::Attribute &&
                   (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))) {
            // A parser turns these characters into plain blanks when they stand raw in an
            // attribute value; as references they survive reading.
            out += QStringLiteral("&#x%1;").arg(c.unicode(), 0, 16);
        } else if (mode != Escape::Attribute && c == QLatin1Char('\r')) {
            // A raw carriage return would be read back as a line feed.
            out += QLatin1String("&#xd;");
        } else {
            out += c;
        }
    }
    return out;
}

// A document-type identifier in single quotes, or in double quotes when it
// holds a single one.
QString quoted(const QString& value) {
    const QChar quote = value.contains(QLatin1Char('\'')) ? QLatin1Char('"') : QLatin1Char('\'');
    return quote + xmlCharacters(value) + quote;
}

// Holds the indent and the growing output of one serialisation. The output is never cleared, so
// each document needs a new object, as xmlDocumentText makes.
class XmlText {
  public:
    explicit XmlText(int indent) : m_indent(indent) {}

    QString document(const QDomDocument& document) {
        bool typeWritten = false;
        for (QDomNode n = document.firstChild(); !n.isNull(); n = n.nextSibling()) {
            // The document type follows the declaration, before anything else.
            const bool declaration =
                n.isProcessingInstruction() && n.nodeName() == QLatin1String("xml");
            if (!typeWritten && !declaration) {
                // Taken from the document rather than from the loop's node: node() has no branch
                // for a document type and writes nothing when the loop meets one, so the type is
                // not written twice.
                documentType(document.doctype());
                typeWritten = true;
            }
            node(n, 0);
        }
        return m_out;
    }

  private:
    void node(const QDomNode& n, int depth) {
        if (n.isElement()) {
            // The CDATA test below has to precede isText(), which is true for CDATA sections as
            // well.
            element(n.toElement(), depth);
        } else if (n.isCDATASection()) {
            // The sequence "]]>" would close the section early. It is split over two sections: the
            // first ends after the two brackets and the second starts with the '>'.
            m_out += QLatin1String("<![CDATA[") +
                     xmlCharacters(n.nodeValue())
                         .replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>")) +
                     QLatin1String("]]>");
        } else if (n.isText()) {
            const bool inElement = n.parentNode().isElement();
            m_out += escaped(n.nodeValue(), inElement ? Escape::ElementText : Escape::OtherText);
        } else if (n.isComment()) {
            comment(n, depth);
        } else if (n.isProcessingInstruction()) {
            m_out += QLatin1String("<?") + xmlCharacters(n.nodeName()) + QLatin1Char(' ') +
                     xmlCharacters(n.nodeValue()) + QLatin1String("?>\n");
        } else if (n.isEntityReference()) {
            m_out += QLatin1Char('&') + xmlCharacters(n.nodeName()) + QLatin1Char(';');
        }
    }

    void documentType(const QDomDocumentType& type) {
        if (type.name().isEmpty()) {
            return;
        }
        m_out += QLatin1String("<!DOCTYPE ") + xmlCharacters(type.name());
        // Null means that the identifier is absent; one that is empty but not null is still
        // written, as a pair of quotes.
        if (!type.publicId().isNull()) {
            m_out += QLatin1String(" PUBLIC ") + quoted(type.publicId());
            if (!type.systemId().isNull()) {
                m_out += QLatin1Char(' ') + quoted(type.systemId());
            }
        } else if (!type.systemId().isNull()) {
            m_out += QLatin1String(" SYSTEM ") + quoted(type.systemId());
        }
        if (!type.internalSubset().isEmpty()) {
            m_out +=
                QLatin1String(" [\n") + xmlCharacters(type.internalSubset()) + QLatin1Char(']');
        }
        m_out += QLatin1String(">\n");
    }

    void comment(const QDomNode& n, int depth) {
        if (!n.previousSibling().isText()) {
            indentTo(depth);
        }
        const QString text = xmlCharacters(n.nodeValue());
        m_out += QLatin1String("<!--") + text;
        // A comment may not end in "--->".
        if (text.endsWith(QLatin1Char('-'))) {
            m_out += QLatin1Char(' ');
        }
        m_out += QLatin1String("-->");
        if (!n.nextSibling().isText()) {
            m_out += QLatin1Char('\n');
        }
    }

    void element(const QDomElement& e, int depth) {
        // No blank may enter a neighbouring text.
        if (!e.previousSibling().isText()) {
            indentTo(depth);
        }
        const QString name = xmlCharacters(e.nodeName());
        m_out += QLatin1Char('<') + name;
        // No scope is tracked, so an element with a namespace declares it even when its parent has
        // just declared the same one.
        if (!e.namespaceURI().isNull()) {
            m_out += QLatin1String(" xmlns");
            if (!e.prefix().isEmpty()) {
                m_out += QLatin1Char(':') + xmlCharacters(e.prefix());
            }
            m_out += QLatin1String("=\"") + escaped(e.namespaceURI(), Escape::OtherText) +
                     QLatin1Char('"');
        }
        attributes(e);
        if (!e.hasChildNodes()) {
            m_out += QLatin1String("/>");
        } else {
            m_out += QLatin1Char('>');
            // When text comes first, it has to follow the opening tag directly; a line break here
            // would be read back as part of it.
            if (!e.firstChild().isText()) {
                lineBreak();
            }
            for (QDomNode child = e.firstChild(); !child.isNull(); child = child.nextSibling()) {
                node(child, depth + 1);
            }
            // Likewise, blanks before the closing tag would lengthen a text that comes last.
            if (!e.lastChild().isText()) {
                indentTo(depth);
            }
            m_out += QLatin1String("</") + name + QLatin1Char('>');
        }
        if (!e.nextSibling().isText()) {
            lineBreak();
        }
    }

    void attributes(const QDomElement& e) {
        const QDomNamedNodeMap map = e.attributes();
        std::vector<QDomAttr> list;
        for (int i = 0; i < map.count(); ++i) {
            list.push_back(map.item(i).toAttr());
        }
        // Listed names have ranks 0 to 31 and unlisted ones share 32, where the comparison by name
        // decides.
        std::sort(list.begin(), list.end(), [](const QDomAttr& a, const QDomAttr& b) {
            const int rankA = attributeRank(a.nodeName());
            const int rankB = attributeRank(b.nodeName());
            return rankA != rankB ? rankA < rankB : a.nodeName() < b.nodeName();
        });
        // Prefixes declared in this tag so far. Two attributes with the same prefix must not both
        // declare it, since a repeated attribute is not well-formed XML.
        QSet<QString> declaredPrefixes;
        for (const QDomAttr& a : list) {
            m_out += QLatin1Char(' ') + xmlCharacters(a.nodeName()) + QLatin1String("=\"") +
                     escaped(a.value(), Escape::Attribute) + QLatin1Char('"');
            // A prefixed attribute declares its own namespace unless the
            // element has declared it already.
            const QString prefix = a.prefix();
            if (!a.namespaceURI().isNull() && !prefix.isEmpty() && prefix != e.prefix() &&
                !declaredPrefixes.contains(prefix)) {
                m_out += QLatin1String(" xmlns:") + xmlCharacters(prefix) + QLatin1String("=\"") +
                         escaped(a.namespaceURI(), Escape::Attribute) + QLatin1Char('"');
                declaredPrefixes.insert(prefix);
            }
        }
    }

    // With an indent of 2, depth 3 gives 6 blanks. Indents 0 and -1 both give none; they differ in
    // lineBreak(), which still breaks lines for 0.
    void indentTo(int depth) {
        if (m_indent > 0) {
            m_out += QString(depth * m_indent, QLatin1Char(' '));
        }
    }

    void lineBreak() {
        if (m_indent != -1) {
            m_out += QLatin1Char('\n');
        }
    }

    const int m_indent;
    QString m_out;
};

}  // namespace

// Copies only when something has to be replaced; until then `out` stays empty and `text` itself is
// returned. For "ab", U+0001, "c", the bad unit at index 2 appends "ab" and the replacement
// character and moves `kept` to 3, and the tail "c" follows after the loop.
QString xmlCharacters(const QString& text) {
    QString out;
    int kept = 0;  // text before this index is already in `out`
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            // Skips the low half of a valid pair, which would fail if judged alone. A high
            // surrogate with no low one after it reaches the test below and is replaced.
            ++i;
        } else if (!isXmlCharacter(c)) {
            out += text.midRef(kept, i - kept);
            out += QChar(QChar::ReplacementCharacter);
            kept = i + 1;
        }
    }
    if (kept == 0 && out.isEmpty()) {
        return text;
    }
    out += text.midRef(kept);
    return out;
}

QString xmlDocumentText(const QDomDocument& document, int indent) {
    return XmlText(indent).document(document);
}
