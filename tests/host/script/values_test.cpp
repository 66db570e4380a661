/*
 * Covers how script values convert to host types, fail to convert, fill a Point3 table, compare as
 * names and print. Failures are compared by the type name carried in ConversionError, so
 * conversionFailure() turns a throw into text that a table of cases can check.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/script/array.h"
#include "host/script/exceptions.h"
#include "host/script/fpvalue.h"
#include "host/script/values.h"

namespace {

// The conversion's type name when it fails, or empty when it succeeds.
Text conversionFailure(const std::function<void()>& convert) {
    // Any other exception passes through and fails the calling test.
    try {
        convert();
    } catch (const ConversionError& error) {
        return error.typeName;
    }
    return {};
}

TEST(Conversions, FailuresNameTheHostType) {
    Value* text = new String(KT("abc"));
    // The rows hold lambdas, so each conversion runs inside conversionFailure() and not while the
    // table is built. The last row fails on range: 1e20 does not fit an int. Both material
    // conversions report the same name.
    struct Row {
        std::function<void()> convert;
        const TextChar* typeName;
    } rows[] = {
        {[&] { text->to_float(); }, KT("Float")},
        {[&] { text->to_int(); }, KT("Integer")},
        {[&] { text->to_bool(); }, KT("Boolean")},
        {[&] { text->to_point3(); }, KT("Point3")},
        {[&] { text->to_node(); }, KT("<node>")},
        {[&] { text->to_ray(); }, KT("Ray")},
        {[&] { text->to_matrix3(); }, KT("Matrix")},
        {[&] { text->to_mtl(); }, KT("Material")},
        {[&] { text->to_mtlbase(); }, KT("Material")},
        {[] { (new Integer(3))->to_string(); }, KT("String")},
        {[] { true_value.to_float(); }, KT("Float")},
        {[] { (new Float(1e20f))->to_int(); }, KT("Integer")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(conversionFailure(row.convert), Text(row.typeName));
}

TEST(Conversions, SucceedWhereTheValueHasThem) {
    EXPECT_EQ((new Integer(7))->to_float(), 7.0f);
    // Conversion cuts toward zero: 2.75 gives 2, and -2.75 gives -2 where rounding down would give
    // -3.
    EXPECT_EQ((new Float(2.75f))->to_int(), 2);
    EXPECT_EQ((new Float(-2.75f))->to_int(), -2);
    EXPECT_TRUE(true_value.to_bool());
    EXPECT_FALSE(false_value.to_bool());
    EXPECT_EQ((new Point3Value(Point3(1.0f, 2.0f, 3.0f)))->to_point3(), Point3(1.0f, 2.0f, 3.0f));
    Ray ray{Point3(1.0f, 2.0f, 3.0f), Point3(0.0f, 0.0f, -1.0f)};
    EXPECT_EQ((new RayValue(ray))->to_ray().dir, Point3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(Text((new String(KT("x")))->to_string()), Text(KT("x")));
}

TEST(Conversions, ErrorMessagesAreReadable) {
    ConversionError error(new Integer(5), KT("Point3"));
    EXPECT_EQ(toUtf8(error.message()), "Unable to convert: 5 to type: Point3");
    ArgCountError count(KT("getMinBB"), 1, 3);
    EXPECT_STREQ(count.what(), "Argument count error: getMinBB wanted 1, got 3");
}

TEST(Point3Table, CollectionGivesATableNonCollectionNone) {
    // The 2 is not a starting length: two appends leave a table of exactly two points.
    auto* points = new Array(2);
    points->append(new Point3Value(Point3(1.0f, 0.0f, 0.0f)));
    points->append(new Point3Value(Point3(0.0f, 2.0f, 0.0f)));
    EXPECT_TRUE(points->is_collection());
    FPValue table;
    points->to_fpvalue(table, FPType::Point3Tab);
    ASSERT_NE(table.p3_tab, nullptr);
    ASSERT_EQ(table.p3_tab->size(), 2u);
    EXPECT_EQ((*table.p3_tab)[1], Point3(0.0f, 2.0f, 0.0f));
    // The caller releases the table, and Free() also nulls the pointer.
    table.Free();
    EXPECT_EQ(table.p3_tab, nullptr);

    Value* single = new Point3Value(Point3());
    EXPECT_FALSE(single->is_collection());
    FPValue none;
    // A value that is no collection leaves the table null instead of throwing.
    single->to_fpvalue(none, FPType::Point3Tab);
    EXPECT_EQ(none.p3_tab, nullptr);
}

TEST(Point3Table, ItemThatIsNotAPoint3IsAConversionError) {
    auto* mixed = new Array(2);
    mixed->append(new Point3Value(Point3()));
    mixed->append(new Integer(4));
    FPValue table;
    // The first item is a valid Point3, so the failure comes from the second, the Integer.
    EXPECT_EQ(conversionFailure([&] { mixed->to_fpvalue(table, FPType::Point3Tab); }),
              Text(KT("Point3")));
    EXPECT_EQ(table.p3_tab, nullptr);  // nothing half-built is left to free
}

TEST(Names, AreInternedWithoutRegardToCase) {
    // Names compare by pointer, which works because spellings that differ in case intern to one
    // object.
    EXPECT_EQ(Name::intern(KT("Pivot")), n_pivot);
    EXPECT_EQ(Name::intern(KT("WELDCORE")), n_weldCore);
    EXPECT_NE(Name::intern(KT("pivot")), Name::intern(KT("bias")));
    EXPECT_EQ(toUtf8(n_relativeTo->describe()), "#relativeTo");
}

TEST(Printing, ShowsValuesAsTheListenerDoes) {
    // A whole float keeps a decimal, 2.0 and not 2, which tells it from an Integer.
    EXPECT_EQ(toUtf8((new Float(2.0f))->describe()), "2.0");
    EXPECT_EQ(toUtf8((new Float(0.5f))->describe()), "0.5");
    EXPECT_EQ(toUtf8((new Point3Value(Point3(1.0f, -2.5f, 0.0f)))->describe()), "[1.0,-2.5,0.0]");
    auto* array = new Array();
    array->append(new Integer(1));
    array->append(&true_value);
    EXPECT_EQ(toUtf8(array->describe()), "#(1, true)");
}

}  // namespace
