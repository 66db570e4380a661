/*
 * Checks printf-style formatting into the host's text type and conversion between that type, UTF-8
 * and QString.
 */
#include <gtest/gtest.h>

#include <QString>

#include "host/text/text_format.h"

namespace {

TEST(TextFormat, TextArgumentsAreTheBuildsTextType) {
    EXPECT_EQ(toUtf8(formatText(KT("is not %s\n"), KT("node"))), "is not node\n");
    EXPECT_EQ(toUtf8(formatText(KT("[%5s|%-5s|%.2s]"), KT("ab"), KT("cd"), KT("xyz"))),
              "[   ab|cd   |xy]");
    // The cast makes this a null string argument, which prints as (null).
    EXPECT_EQ(toUtf8(formatText(KT("%s"), static_cast<const TextChar*>(nullptr))), "(null)");
}

TEST(TextFormat, NumbersFollowTheCLibrary) {
    // In the fifth row * takes its value from the arguments: width 4 pads 9 to four columns, and
    // precision 1 turns 2.25, an exact tie in binary, into 2.2.
    struct Row {
        Text produced;
        const char* expected;
    } rows[] = {
        {formatText(KT("%d|%5d|%-3d|"), 42, -7, 1), "42|   -7|1  |"},
        {formatText(KT("%u %x %X %o"), 10u, 255u, 255u, 8u), "10 ff FF 10"},
        {formatText(KT("%ld %lld %zu"), 123456789L, 1LL << 40, size_t(7)),
         "123456789 1099511627776 7"},
        {formatText(KT("%.3f %e %g"), 3.14159, 1500.0, 0.5), "3.142 1.500000e+03 0.5"},
        {formatText(KT("%*d|%.*f"), 4, 9, 1, 2.25), "   9|2.2"},
        {formatText(KT("100%% %c"), 'x'), "100% x"},
    };
    for (const Row& row : rows) EXPECT_EQ(toUtf8(row.produced), row.expected);
}

TEST(TextFormat, UnknownOrTruncatedConversionsStayAsWritten) {
    EXPECT_EQ(toUtf8(formatText(KT("a %q b"))), "a %q b");
    EXPECT_EQ(toUtf8(formatText(KT("end %"))), "end %");
}

TEST(TextConversion, RoundTripsThroughUtf8AndQString) {
    // The escaped bytes are the euro sign in UTF-8, so the text mixes one, two and three byte
    // characters.
    const std::string utf8 = "Zürich \xE2\x82\xAC";
    EXPECT_EQ(toUtf8(fromUtf8(utf8)), utf8);
    EXPECT_EQ(fromQString(toQString(fromUtf8(utf8))), fromUtf8(utf8));
}

}  // namespace
