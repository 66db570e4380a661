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

}  // namespace airport_test
