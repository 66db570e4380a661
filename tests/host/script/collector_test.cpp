/*
 * Exercises the garbage collector by allocating script values, collecting, and comparing
 * heapSize() with a count taken before. A value survives when a OneValueLocal, the current result
 * or a registered root tracer leads to it, directly or through an array. The last two tests
 * collect on every allocation, which exposes a value that no root holds while others are still
 * being made.
 */
#include <gtest/gtest.h>

#include "host/script/array.h"
#include "host/script/array_result.h"
#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"

namespace {

class CollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current result is a root, so a value left there would be counted in a test's
        // starting size and could vanish midway.
        setCurrentResult(nullptr);
        Collector::instance().collect();
    }
    void TearDown() override {
        // The collector is shared through instance(), so the mode must not outlast the test that
        // set it.
        Collector::instance().setCollectOnEveryAllocation(false);
        setCurrentResult(nullptr);
    }
};

TEST_F(CollectorTest, UnreachableValuesAreFreedReachableOnesKept) {
    const size_t before = Collector::instance().heapSize();
    new Integer(1);
    new Integer(2);
    OneValueLocal local;
    auto* array = new Array();
    local.value = array;
    array->append(new Integer(3));
    EXPECT_EQ(Collector::instance().heapSize(), before + 4);
    Collector::instance().collect();
    EXPECT_EQ(Collector::instance().heapSize(), before + 2);  // the array and its element
    EXPECT_EQ((*array)[0]->to_int(), 3);
}

TEST_F(CollectorTest, CurrentResultAndRootTracersAreRoots) {
    const size_t before = Collector::instance().heapSize();
    Value* result = new Integer(1);
    setCurrentResult(result);
    Value* held = new Integer(2);
    // The tracer marks held during a collection; the plain pointer alone would not keep it.
    const int tracer = Collector::instance().addRootTracer([&] { Collector::instance().mark(held); });
    Collector::instance().collect();
    EXPECT_EQ(Collector::instance().heapSize(), before + 2);
    Collector::instance().removeRootTracer(tracer);
    setCurrentResult(nullptr);
    Collector::instance().collect();
    EXPECT_EQ(Collector::instance().heapSize(), before);
}

TEST_F(CollectorTest, StaticValuesAreNeverCollected) {
    Collector::instance().collect();
    EXPECT_FALSE(true_value.isCollected());
    EXPECT_FALSE(n_node->isCollected());
    EXPECT_TRUE(true_value.to_bool());
    EXPECT_EQ(Name::intern(KT("node")), n_node);
}

TEST_F(CollectorTest, DeepArraysAreMarkedWithoutRecursion) {
    OneValueLocal local;
    auto* outer = new Array();
    local.value = outer;
    Array* inner = outer;
    // append() returns the value it added, so inner steps one level down each time. Marking 100000
    // nested arrays by recursion could exhaust the call stack.
    for (int i = 0; i < 100000; ++i) inner = static_cast<Array*>(inner->append(new Array()));
    inner->append(new Integer(9));
    Collector::instance().collect();
    EXPECT_EQ((*inner)[0]->to_int(), 9);
}

TEST_F(CollectorTest, ArrayResultSurvivesCollectionsWhileFilled) {
    Collector::instance().setCollectOnEveryAllocation(true);
    Value* result = buildArrayResult(3, [](Array& array) {
        // Each of these allocations runs a collection, so the array and its earlier items must
        // already be reachable from a root.
        array.append(new Point3Value(Point3(1.0f, 2.0f, 3.0f)));
        array.append(new Integer(7));
        array.append(new Matrix3Value(Matrix3()));
    });
    EXPECT_EQ(currentResult(), result);
    new Integer(0);  // one more collection, the result held only as current result
    auto* array = static_cast<Array*>(result);
    ASSERT_TRUE(array->isLive());
    ASSERT_EQ(array->size(), 3);
    EXPECT_EQ((*array)[0]->to_point3(), Point3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ((*array)[1]->to_int(), 7);
    EXPECT_TRUE((*array)[2]->to_matrix3().IsIdentity());
}

TEST_F(CollectorTest, DebugModeCatchesAnArrayBuiltWithoutAFrame) {
    Collector::instance().setCollectOnEveryAllocation(true);
    // A plain C++ pointer is no root, so nothing marks this array.
    auto* unprotected = new Array(2);
    Value* element = new Integer(1);  // this allocation reclaims the array
    EXPECT_FALSE(unprotected->isLive());
    EXPECT_THROW(unprotected->append(element), RuntimeError);
}

}  // namespace
