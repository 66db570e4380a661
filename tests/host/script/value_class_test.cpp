/*
 * Pins down what a script value does by default, using an Integer asked for operations it does not
 * support and a small class whose destructor leaves a mark. The class generics answer with
 * value_class, unsupported slots throw typed host errors, sprin1 writes the described text, and a
 * collection runs the destructor of an unreachable value.
 */
#include <gtest/gtest.h>

#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/primitive.h"
#include "host/script/values.h"

namespace {

// A value class of its own that reports its destruction.
class Probe : public Value {
  public:
    // The flag belongs to the caller and must outlive the probe, because the destructor writes
    // through it.
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }
    const TextChar* className() const override { return KT("Probe"); }
    Text describe() const override { return KT("probe"); }

  private:
    bool* destroyed_;
};

TEST(ValueClassDefaults, ClassGenericsAnswerTheValueClassAndCountTheTargetInErrors) {
    Integer three(3);
    Value* none[] = {nullptr};
    EXPECT_EQ(three.classOf_vf(none, 0), &value_class);
    EXPECT_EQ(three.superClassOf_vf(none, 0), &value_class);
    Value* valueClass[] = {&value_class};
    EXPECT_EQ(three.isKindOf_vf(valueClass, 1), &true_value);
    Value* notAClass[] = {&three};
    // An argument that is not a class gives false rather than an error.
    EXPECT_EQ(three.isKindOf_vf(notAClass, 1), &false_value);
    EXPECT_EQ(findClass(KT("Value")), &value_class);

    struct Case {
        const char* generic;
        int given;
        int wanted;
    };
    // Errors count the target as an argument: isKindOf given 0 reports got 1, wanted 2, and given
    // 2 reports got 3.
    const Case cases[] = {
        {"classOf", 1, 1}, {"superClassOf", 2, 1}, {"isKindOf", 0, 2}, {"isKindOf", 2, 2}};
    Value* args[] = {&value_class, &value_class};
    for (const Case& c : cases) {
        const std::string generic = c.generic;
        try {
            if (generic == "classOf")
                three.classOf_vf(args, c.given);
            if (generic == "superClassOf")
                three.superClassOf_vf(args, c.given);
            if (generic == "isKindOf")
                three.isKindOf_vf(args, c.given);
            // Reached when the call did not throw, which fails the case.
            ADD_FAILURE() << generic << " accepted " << c.given;
        } catch (const ArgCountError& e) {
            EXPECT_EQ(toUtf8(e.functionName), generic);
            EXPECT_EQ(e.wanted, c.wanted) << generic;
            EXPECT_EQ(e.got, c.given + 1) << generic;
        }
    }
}

TEST(ValueClassDefaults, UnsupportedSlotsThrowTheHostErrors) {
    Integer three(3);
    Value* property[] = {Name::intern(KT("width"))};
    MapRequest request{[](Value*) {}};
    EXPECT_THROW(three.map(request), NoMethodError);
    EXPECT_THROW(three.get_property(property, 1), AccessorError);
    EXPECT_THROW(three.set_property(property, 1), AccessorError);
    EXPECT_THROW(three.plus_vf(property, 1), NoMethodError);
    // A comparison reports incompatible types, where plus reports a missing method.
    EXPECT_THROW(three.lt_vf(property, 1), IncompatibleTypes);
    try {
        three.get_property(property, 1);
    } catch (const AccessorError& e) {
        // The message uses the described forms, so the name shows as #width and the Integer as 3.
        EXPECT_EQ(toUtf8(e.message()), "Unknown property: \"#width\" in 3");
    }
}

TEST(ValueClassDefaults, Sprin1WritesTheDescribedForm) {
    ListenerCapture capture;
    Float half(0.5f);
    half.sprin1(currentListener());
    EXPECT_EQ(capture.utf8(), "0.5");
}

TEST(ValueClassDefaults, CollectionReclaimsUnreachableValuesThroughTheirDestructor) {
    Collector::instance().setCollectOnEveryAllocation(false);
    setCurrentResult(nullptr);
    bool heldDestroyed = false;
    bool droppedDestroyed = false;
    OneValueLocal local;
    // The local is a root, so this probe must survive the first collection; the other is held by
    // nothing.
    local.value = new Probe(&heldDestroyed);
    new Probe(&droppedDestroyed);
    Collector::instance().collect();
    EXPECT_TRUE(droppedDestroyed);
    EXPECT_FALSE(heldDestroyed);
    local.value = nullptr;
    Collector::instance().collect();
    EXPECT_TRUE(heldDestroyed);
}

}  // namespace
