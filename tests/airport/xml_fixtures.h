// Small XML documents the airport item tests read from.
#pragma once

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <QString>

namespace airport_test {

// The document element of `xml`, parsed into `document` (which keeps it alive).
inline QDomElement parsedElement(QDomDocument& document, const QString& xml) {
    EXPECT_TRUE(document.setContent(xml)) << xml.toStdString();
    return document.documentElement();
}

// The element `item` appends to a new `group` element of `document` by its
// writeXml; a null element when it writes none.
template <class Item>
QDomElement writtenElement(QDomDocument& document, const Item& item, const QString& group) {
    QDomElement root = document.createElement(group);
    document.appendChild(root);
    item.writeXml(document, root);
    return root.firstChildElement();
}

}  // namespace airport_test
