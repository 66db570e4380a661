// Illustrator EPS paths: lines, numbers and the user's decimal separator, and
// the subpaths the reader makes of hand-written files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "geometry/formats/eps_file.h"
#include "geometry/spline/spline.h"
#include "tests/geometry/formats/eps_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
using EpsTest = EpsFileTest;

// Reads every line of `bytes` through readEpsLine.
struct LineRead {
    int result;
    QByteArray line;
};
std::vector<LineRead> readLines(QByteArray bytes) {
    std::FILE* file = fmemopen(bytes.data(), static_cast<size_t>(bytes.size()), "rb");
    std::vector<LineRead> reads;
    QByteArray line;
    for (int result = 1; result == 1;) {
        result = readEpsLine(file, line);
        reads.push_back({result, line});
    }
    std::fclose(file);
    return reads;
}
}  // namespace

TEST_F(EpsTest, LinesEndAtCarriageReturnOrLineFeedAndAtMost255Bytes) {
    const QByteArray full(kEpsLineLimit, 'x');
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<int> results;
        QByteArray lastLine;
    } rows[] = {
        {"LF", "ab\ncd\n", {1, 1, 0}, ""},
        {"CR LF gives an empty line", "ab\r\ncd", {1, 1, 0}, "cd"},
        {"CR alone", "ab\rcd\r", {1, 1, 0}, ""},
        {"255 bytes and LF", full + "\n", {1, 0}, ""},
        {"255 bytes and CR", full + "\r\n", {-1}, full.left(254)},
        {"256 bytes", full + "y\n", {-1}, full.left(254)},
        {"255 bytes at the end", full, {0}, full},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto reads = readLines(row.bytes);
        std::vector<int> results;
        for (const auto& r : reads) {
            results.push_back(r.result);
        }
        EXPECT_EQ(results, row.results);
        EXPECT_EQ(reads.back().line, row.lastLine);
    }
}

TEST_F(EpsTest, CStringsEndAtNulOrCount) {
    QByteArray bytes("ab\0cdef", 7);
    std::FILE* file = fmemopen(bytes.data(), 7, "rb");
    QByteArray text;
    EXPECT_EQ(readCString(file, text, 10), 1);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(readCString(file, text, 2), 0);
    EXPECT_EQ(text, "cd");
    EXPECT_EQ(readCString(file, text, 10), 0);
    EXPECT_EQ(text, "ef");
    std::fclose(file);
}

TEST_F(EpsTest, SeparatorIsReadFromTheUserLocaleAndKeptWhenUnusable) {
    QByteArray line = "12.5 7.5 l";
    useSeparator(',');
    localizeDecimalPoint(line);
    EXPECT_EQ(line, "12,5 7,5 l");
    float v[2];
    ASSERT_EQ(scanEpsNumbers(line, v, 2), 2);
    EXPECT_EQ(v[0], 12.5f);
    EXPECT_EQ(v[1], 7.5f);

    for (const std::optional<char> unusable :
         {std::optional<char>(), std::optional<char>('-'), std::optional<char>('5'),
          std::optional<char>(' ')}) {
        setUserDecimalSeparator(unusable);
        readDecimalSeparator();
        EXPECT_EQ(decimalSeparator(), ',');
    }
    char read = 'x';
    setUserDecimalSeparator(std::nullopt);
    EXPECT_FALSE(readUserDecimalSeparator(read));
    EXPECT_EQ(read, 'x');
}

TEST_F(EpsTest, NumbersReadAsPercentFInSinglePrecision) {
    const struct {
        const char* text;
        int count;
        float first;
    } rows[] = {
        {"  +1.5e1 2 l", 2, 15.0f},
        {"0.1 2 l", 2, 0.1f},  // single precision, widened later
        {"-3 2 1 l", 2, -3.0f},
        {"3-2 l", 2, 3.0f},  // "%f %f" needs no blank between numbers
        {"1 l", 1, 1.0f},
        {"nan 2 l", 0, 0.0f},
        {"1 inf l", 1, 1.0f},
        {"1e39 2 l", 0, 0.0f},  // beyond float
        {" l", 0, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        float v[2] = {0, 0};
        EXPECT_EQ(scanEpsNumbers(row.text, v, 2), row.count);
        EXPECT_EQ(v[0], row.first);
    }
}

TEST_F(EpsTest, SquareBackToItsStartIsOneClosedSplineOfCorners) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end == std::string("\n") ? "LF" : end == std::string("\r") ? "CR" : "CRLF");
        QByteArray drawing;
        for (const char* line : {"0 0 m", "10 0 l", "10 10 l", "0 10 l", "0 0 l", "f"}) {
            drawing += QByteArray(line) + end;
        }
        Shape shape;
        ASSERT_TRUE(load(shape, drawing));
        ASSERT_EQ(shape.count(), 1);
        const Spline& s = *shape.spline(0);
        EXPECT_TRUE(s.Closed);
        EXPECT_EQ(xs(s), (std::vector<double>{0, 10, 10, 0}));
        for (int i = 0; i < s.count(); ++i) {
            EXPECT_EQ(s.knot(i).type, Knot::Corner);
        }
        EXPECT_EQ(s.owner(), &shape);
        EXPECT_EQ(s.Name, "Spline");
    }
}

TEST_F(EpsTest, CurveFormsSetHandlesAndTypes) {
    Shape shape;
    EXPECT_FALSE(load(shape,
                      "0 0 m\n1 2 3 4 5 6 c\n"      // c: both handles given
                      "10 0 m\n11 1 20 0 v\n"       // v: the start's out handle kept
                      "30 0 m\n31 1 40 0 y\n"       // y: the new knot's in handle on it
                      "50 0 m\n50 1 51 1 52 0 C\n"  // upper case; knot 52 0 has
                      "53 -1 54 -1 55 0 C\n"        // opposite handles: aligned
                      "60 0 m\n60 1 Y\n"));         // too few numbers
    ASSERT_EQ(shape.count(), 4) << "finished splines stay after a failure";
    const Spline& c = *shape.spline(0);
    expectSame(c.knot(0).outVec, {1, 2, 0});
    expectSame(c.knot(1).inVec, {3, 4, 0});
    expectSame(c.knot(1).outVec, {5, 6, 0});
    EXPECT_EQ(c.knot(0).type, Knot::Automatic);
    EXPECT_EQ(c.knot(1).type, Knot::Automatic);
    EXPECT_FALSE(c.Closed);

    const Spline& v = *shape.spline(1);
    expectSame(v.knot(0).outVec, {10, 0, 0});
    expectSame(v.knot(1).inVec, {11, 1, 0});
    EXPECT_EQ(v.knot(0).type, Knot::Corner);

    const Spline& y = *shape.spline(2);
    expectSame(y.knot(0).outVec, {31, 1, 0});
    expectSame(y.knot(1).inVec, {40, 0, 0});
    EXPECT_EQ(y.knot(1).type, Knot::Corner);

    const Spline& upper = *shape.spline(3);
    ASSERT_EQ(upper.count(), 3);
    EXPECT_EQ(upper.knot(1).type, Knot::Aligned);
    expectSame(upper.knot(1).outVec, {53, -1, 0});
}

TEST_F(EpsTest, OperatorLinesAndTheirFailures) {
    const struct {
        const char* name;
        QByteArray drawing;
        bool result;
        int splines;
        int knotsOfLast;
    } rows[] = {
        {"k colours pass", "0 0 m\n0 0 0 1 k\n1 0 l\n0.5 0.5 0.5 0 K\n", true, 1, 2},
        {"k with three numbers", "0 0 m\n1 0 l\n0 0 1 k\n2 0 l\n", false, 1, 2},
        {"upper-case L", "0 0 m\n1 0 L\n2 0 L\n", true, 1, 3},
        {"M is no moveto", "0 0 m\n1 0 l\n5 5 M\n2 0 l\n", true, 1, 3},
        {"unknown operators pass", "0 0 m\nB\n1 0 l\nS\n1 1 x\n", true, 1, 2},
        {"no line end at the end", "0 0 m\n1 0 l\n2 0 l", true, 1, 2},
        {"paths before the setup ignored", "", true, 0, 0},
        {"no moveto", "1 0 l\n2 0 l\n", true, 0, 0},
        {"255-byte line and LF", "0 0 m\n1 0 l\n" + QByteArray(253, ' ') + " S\n", true, 1, 2},
        {"255-byte line and CR LF", "0 0 m\n1 0 l\n" + QByteArray(253, ' ') + " S\r\n", false, 1,
         2},
        {"nan operand", "0 0 m\n1 0 l\nnan 0 l\n", false, 1, 2},
        {"first moveto unreadable", "a m\n0 0 m\n1 0 l\n", false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Shape shape;
        EXPECT_EQ(load(shape, row.drawing), row.result);
        ASSERT_EQ(shape.count(), row.splines);
        if (row.splines > 0) {
            EXPECT_EQ(shape.spline(row.splines - 1)->count(), row.knotsOfLast);
        }
    }
}

TEST_F(EpsTest, SetupLineIsFoundByItsFirstTenCharactersInAnyCase) {
    Shape shape;
    ASSERT_TRUE(load(shape, "%%ENDSETUP and more\n0 0 m\n1 0 l\n", false));
    EXPECT_EQ(shape.count(), 1);
    Shape none;
    ASSERT_TRUE(load(none, "%%EndSetu\n0 0 m\n1 0 l\n", false));
    EXPECT_EQ(none.count(), 0);
}

TEST_F(EpsTest, DuplicatesAreDroppedAndMirroredSubpathsKept) {
    Shape shape;
    ASSERT_TRUE(load(shape,
                     "0 0 m\n5 1 l\n10 0 l\n15 -1 l\n"
                     "0 0 m\n5 1 l\n10 0 l\n15 -1 l\n"     // the same: dropped
                     "0 0 m\n5 -1 l\n10 0 l\n15 1 l\n"));  // mirrored: kept
    ASSERT_EQ(shape.count(), 2);
    EXPECT_EQ(shape.spline(1)->knotPoint(1).y, -1);
    // The coarse test would take the mirrored subpath for the first.
    EXPECT_TRUE(splinesMatch(*shape.spline(0), *shape.spline(1)));
}

TEST_F(EpsTest, DuplicatesSharingAStartAreFoundAcrossLengthBuckets) {
    // The index files subpaths by length in buckets of 0.002; a duplicate
    // (within 0.001 in length and every point) may lie in the next bucket,
    // and subpaths from one start that differ in length are all kept.
    const struct {
        const char* first;
        const char* second;
        int kept;
    } cases[] = {
        {"0 0 m\n10.0019 0 l\n", "0 0 m\n10.0021 0 l\n", 1},  // buckets 5000 and 5001
        {"0 0 m\n10.0021 0 l\n", "0 0 m\n10.0019 0 l\n", 1},  // and the other way round
        {"0 0 m\n10.0005 0 l\n", "0 0 m\n10.0005 0 l\n", 1},  // one bucket
        {"0 0 m\n10 0 l\n", "0 0 m\n10.0015 0 l\n", 2},       // too far apart in length
        {"0 0 m\n10 0 l\n", "0 0 m\n0 10 l\n", 2},            // same length, other end
    };
    for (const auto& c : cases) {
        Shape shape;
        ASSERT_TRUE(load(shape, QByteArray(c.first) + c.second)) << c.first << c.second;
        EXPECT_EQ(shape.count(), c.kept) << c.first << c.second;
    }
}

TEST_F(EpsTest, DuplicatesAreFoundAcrossStartCells) {
    // Starts are filed in cells of 0.002 per axis; a duplicate's start may
    // lie in any neighbouring cell, below or above, on either axis.
    const struct {
        const char* first;
        const char* second;
        int kept;
    } cases[] = {
        {"0.0019 0 m\n10 5 l\n", "0.0021 0 m\n10 5 l\n", 1},             // x cells 0 then 1
        {"0.0021 0 m\n10 5 l\n", "0.0019 0 m\n10 5 l\n", 1},             // x cells 1 then 0
        {"0 0.0021 m\n10 5 l\n", "0 0.0019 m\n10 5 l\n", 1},             // y cells 1 then 0
        {"0 -0.0001 m\n10 5 l\n", "0 0.0001 m\n10 5 l\n", 1},            // y cells -1 then 0
        {"0.0021 -0.0001 m\n10 5 l\n", "0.0019 0.0001 m\n10 5 l\n", 1},  // both
        {"0.0019 0 m\n10 5 l\n", "0.0031 0 m\n10 5 l\n", 2},             // next cell, too far
    };
    for (const auto& c : cases) {
        Shape shape;
        ASSERT_TRUE(load(shape, QByteArray(c.first) + c.second)) << c.first << c.second;
        EXPECT_EQ(shape.count(), c.kept) << c.first << c.second;
    }
    // The file's starts lie at z = 0; a spline already in the Shape may lie
    // in the cell below.
    for (const double z : {-0.0005, -0.0015}) {
        Shape shape;
        shape.addSpline(std::make_unique<Spline>(QVector<Point3d>{{0, 0, z}, {10, 5, z}}));
        ASSERT_TRUE(load(shape, "0 0 m\n10 5 l\n"));
        EXPECT_EQ(shape.count(), z > -0.001 ? 1 : 2) << z;
    }
}

TEST_F(EpsTest, IndexedDuplicateSearchKeepsWhatAScanOfAllKeptSubpathsKeeps) {
    // Subpaths of two and three knots from a few starts and ends on either
    // side of the index's cell and bucket edges (multiples of 0.002), many
    // within the tolerance of one another; a scan of every kept subpath
    // decides which the reader must keep.
    const float starts[] = {-0.0001f, 0.0001f, 0.0019f, 0.002f, 0.0021f, 0.003f};
    const float reaches[] = {10.0f, 10.0009f, 10.0011f, 10.0019f, 10.0021f, 10.003f};
    std::mt19937 random(7);
    const auto pick = [&random](const auto& values) {
        return values[random() % std::size(values)];
    };
    QByteArray drawing;
    std::vector<std::unique_ptr<Spline>> kept;
    for (int i = 0; i < 400; ++i) {
        const float x = pick(starts), y = pick(starts), reach = pick(reaches);
        QVector<Point3d> points{{x, y, 0}, {x + reach, y, 0}};
        if (random() % 2) {
            points.append({x + reach, pick(reaches), 0});
        }
        drawing += QString::asprintf("%.9g %.9g m\n", x, y).toLatin1();
        for (int k = 1; k < points.size(); ++k) {
            drawing += QString::asprintf("%.9g %.9g l\n", float(points[k].x), float(points[k].y))
                           .toLatin1();
        }
        auto spline = std::make_unique<Spline>(points);
        const bool same = std::any_of(kept.begin(), kept.end(), [&spline](const auto& k) {
            return k->count() == spline->count() &&
                   std::abs(k->length() - spline->length()) <= 0.001 &&
                   sameKnotPoints(*k, *spline, 0.001);
        });
        if (!same) {
            kept.push_back(std::move(spline));
        }
    }
    Shape shape;
    ASSERT_TRUE(load(shape, drawing));
    ASSERT_EQ(shape.count(), static_cast<int>(kept.size()));
    ASSERT_LT(kept.size(), 300u) << "duplicates are common";
    for (int i = 0; i < shape.count(); ++i) {
        ASSERT_EQ(shape.spline(i)->count(), kept[i]->count()) << i;
        for (int k = 0; k < kept[i]->count(); ++k) {
            EXPECT_EQ(shape.spline(i)->knotPoint(k), kept[i]->knotPoint(k)) << i << " " << k;
        }
    }
}

TEST_F(EpsTest, UserSeparatorNeverStopsAFileFromReading) {
    useSeparator(',');
    Shape shape;
    ASSERT_TRUE(load(shape, "0 0 m\n12.5 7.5 l\n"));
    ASSERT_EQ(shape.count(), 1);
    expectSame(shape.spline(0)->knotPoint(1), {12.5, 7.5, 0});

    setUserDecimalSeparator(std::nullopt);
    Shape again;
    ASSERT_TRUE(load(again, "0 0 m\n0.25 1 l\n"));
    EXPECT_EQ(decimalSeparator(), ',') << "kept when it cannot be read";
    expectSame(again.spline(0)->knotPoint(1), {0.25, 1, 0});
}

TEST_F(EpsTest, DegenerateSubpathsAreDiscarded) {
    Shape shape;
    ASSERT_TRUE(load(shape,
                     "0 0 m\n"                // one knot
                     "5 5 m\n6 5 l\n5 5 l\n"  // closes onto two knots: kept
                     "9 9 m\n9 9.0005 l\n"))  // closes onto one knot: discarded
    ;
    ASSERT_EQ(shape.count(), 1);
    EXPECT_TRUE(shape.spline(0)->Closed);
    EXPECT_EQ(shape.spline(0)->count(), 2);
}

TEST_F(EpsTest, MissingFileIsFalse) {
    Shape shape;
    EXPECT_FALSE(shape.loadEps(dir.path(QStringLiteral("missing.eps"))));
}

// The duplicate check used to measure both splines anew against every kept
// one, so 16 000 subpaths took some 23 s; and curves with handles at 1e28
// split a million times each. Both now read at once.
TEST_F(EpsTest, ManySubpathsAndHugeHandlesReadQuickly) {
    const struct {
        const char* what;
        int subpaths;
        const char* format;  // of one subpath, from its index
        int kept;
    } cases[] = {
        {"distinct curves", 16000, "%d 0 m\n%d 10 %d 10 %d 0 c\n", 16000},
        {"huge handles", 20, "%d 0 m\n0 1e28 1e28 1e28 1e28 0 c\n", 20},
    };
    for (const auto& c : cases) {
        QByteArray drawing;
        for (int i = 0; i < c.subpaths; ++i) {
            drawing += QString::asprintf(c.format, 3 * i, 3 * i, 3 * i + 2, 3 * i + 2).toLatin1();
        }
        drawing += QString::asprintf(c.format, 0, 0, 2, 2).toLatin1();  // a duplicate of the first
        Shape shape;
        ASSERT_TRUE(load(shape, drawing)) << c.what;
        EXPECT_EQ(shape.count(), c.kept) << c.what;
    }
}
