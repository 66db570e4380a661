// The pieces KML writers build their documents from.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>

#include "geometry/formats/kml_elements.h"

TEST(KmlElements, ColourTextIsAlphaBlueGreenRed) {
    const struct {
        QColor color;
        const char* text;
    } cases[] = {
        {QColor(0, 0, 255, 128), "80ff0000"},
        {QColor(255, 255, 0, 255), "ff00ffff"},
        {QColor(1, 2, 3, 4), "04030201"},
        {QColor(0, 0, 0, 0), "00000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kmlColor(c.color), c.text);
    }
}

TEST(KmlElements, TextElementAndStyle) {
    QDomDocument document;
    const QDomElement name = createTextElement(document, "name", "a < b & \"Ж\"");
    EXPECT_TRUE(name.parentNode().isNull()) << "not attached";
    EXPECT_EQ(name.tagName(), "name");
    ASSERT_EQ(name.childNodes().size(), 1);
    EXPECT_TRUE(name.firstChild().isText());
    EXPECT_EQ(name.text(), "a < b & \"Ж\"");

    const QDomElement style =
        createKmlStyle(document, "parking", QColor(255, 0, 0, 255), QColor(0, 255, 0, 128));
    EXPECT_TRUE(style.parentNode().isNull());
    EXPECT_EQ(style.tagName(), "Style");
    EXPECT_EQ(style.attribute("id"), "parking");
    const QDomElement line = style.firstChildElement();
    EXPECT_EQ(line.tagName(), "LineStyle");
    EXPECT_EQ(line.firstChildElement("color").text(), "ff0000ff");
    const QDomElement poly = line.nextSiblingElement();
    EXPECT_EQ(poly.tagName(), "PolyStyle");
    EXPECT_EQ(poly.firstChildElement("color").text(), "8000ff00");
    EXPECT_TRUE(poly.nextSiblingElement().isNull());
}
