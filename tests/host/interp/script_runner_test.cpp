#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "host/interp/script_runner.h"
#include "host/script/array.h"
#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/point2_value.h"
#include "host/script/primitive.h"
#include "host/script/values.h"

namespace {

// Records the argument vector of its last call.
std::vector<Value*> lastCall;
Value* record_cf(Value** arg_list, int count) {
    lastCall.assign(arg_list, arg_list + count);
    return new Integer(count);
}
Value* fail_cf(Value**, int count) {
    throw ArgCountError(KT("failing"), 2, count);
}

class ScriptRunnerTest : public ::testing::Test {
  protected:
    Primitive record{KT("record"), record_cf, 0};
    Primitive failing{KT("failing"), fail_cf, 0};
    ScriptRunner runner;
    ListenerCapture listener;
};

TEST_F(ScriptRunnerTest, CallsPassPositionalThenMarkerThenKeywordPairs) {
    ASSERT_TRUE(runner.run(KT("n = record 1 2.5 \"s\" key:true other:[1,2,3]")));
    ASSERT_EQ(lastCall.size(), 8u);
    EXPECT_EQ(lastCall[0]->to_int(), 1);
    EXPECT_EQ(lastCall[1]->to_float(), 2.5f);
    EXPECT_EQ(Text(lastCall[2]->to_string()), Text(KT("s")));
    EXPECT_EQ(lastCall[3], &keyarg_marker);
    EXPECT_EQ(lastCall[4], Name::intern(KT("key")));
    EXPECT_EQ(lastCall[5], &true_value);
    EXPECT_EQ(lastCall[7]->to_point3(), Point3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(runner.variable(KT("n"))->to_int(), 8);
}

TEST_F(ScriptRunnerTest, TwoCoordinatesMakeAPoint2AndThreeAPoint3) {
    ASSERT_TRUE(
        runner.run(KT("record [1, -2.5] [1,2,3]\nprint [0.5,2]\n"
                      "print (formattedPrint [1,2] format:\".2f\")")));
    ASSERT_EQ(lastCall.size(), 2u);
    EXPECT_EQ(lastCall[0]->to_point2(), Point2(1.0f, -2.5f));
    EXPECT_EQ(toUtf8(lastCall[0]->className()), "Point2");
    EXPECT_EQ(lastCall[1]->to_point3(), Point3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(listener.utf8(), "[0.5,2.0]\n\"[1.00,2.00]\"\n");
    try {
        lastCall[1]->to_point2();
        ADD_FAILURE() << "a Point3 converted to a Point2";
    } catch (const ConversionError& error) {
        EXPECT_EQ(toUtf8(error.typeName), "Point2");
    }
    EXPECT_THROW(lastCall[0]->to_point3(), ConversionError);
}

TEST_F(ScriptRunnerTest, LiteralsVariablesAndNestedCalls) {
    ASSERT_TRUE(
        runner.run(KT("a = #(1, -2, #(ok, undefined), #pivot)\n"
                      "-- a comment line\n"
                      "record a (record()) false")));
    ASSERT_EQ(lastCall.size(), 3u);
    EXPECT_EQ(toUtf8(lastCall[0]->describe()), "#(1, -2, #(OK, undefined), #pivot)");
    EXPECT_EQ(lastCall[1]->to_int(), 0);
    EXPECT_EQ(lastCall[2], &false_value);
}

TEST_F(ScriptRunnerTest, PrintAndFormatWriteToTheListener) {
    ASSERT_TRUE(runner.run(KT("print \"hi\"\nprint 1.5\nformat \"% and %\\n\" 3 \"x\"")));
    EXPECT_EQ(listener.utf8(), "\"hi\"\n1.5\n3 and x\n");
}

// An array holding the one below it twice, 26 levels deep, prints 2^26
// ones: print and format stop after a million characters and end with
// "...", where the whole text would take gigabytes. What fits prints whole.
TEST_F(ScriptRunnerTest, PrintAndFormatBoundWhatTheyShowOfOneValue) {
    std::string script = "a = #(1)\n";
    for (int i = 0; i < 26; ++i)
        script += "a = #(a, a)\n";
    ASSERT_TRUE(runner.run(fromUtf8(script + "print a\nformat \"%|\" a\nprint #(#(1, 2), 3)\n")));
    const std::string printed = listener.utf8();
    const size_t bound = 1000000;
    ASSERT_GT(printed.size(), 2 * bound);
    EXPECT_EQ(printed.substr(0, 6), "#(#(#(");
    EXPECT_EQ(printed.substr(bound, 4), "...\n");
    EXPECT_EQ(printed.substr(bound + 4, bound), printed.substr(0, bound));
    EXPECT_EQ(printed.substr(2 * bound + 4), "...|#(#(1, 2), 3)\n");
}

TEST_F(ScriptRunnerTest, ErrorsStopTheScriptAndAreReported) {
    EXPECT_FALSE(runner.run(KT("failing 1\nprint \"not reached\"")));
    EXPECT_EQ(listener.utf8(), "-- line 1: Argument count error: failing wanted 2, got 1\n");
}

TEST_F(ScriptRunnerTest, CallingANameThatIsNoFunctionIsARunTimeError) {
    // Any name before an operand (or before "()") is a call; one that is no
    // function stops the script with the host's error, naming its value, the
    // name called and the line of the call.
    struct Case {
        const char* script;
        const char* reported;
    };
    const Case cases[] = {
        {"print (unknownName 1 2)",
         "-- line 1: unknownName: Runtime error: Call needs function or class, got: undefined\n"},
        {"print 1\nprint (unknownName())",
         "1\n-- line 2: unknownName: Runtime error: Call needs function or class, got: "
         "undefined\n"},
        {"unknownName key:1",
         "-- line 1: unknownName: Runtime error: Call needs function or class, got: undefined\n"},
        {"v = 5\n\nv \"x\"", "-- line 3: v: Runtime error: Call needs function or class, got: 5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ListenerCapture capture;
        const std::string script = std::string(c.script) + "\nprint \"not reached\"";
        EXPECT_FALSE(runner.run(fromUtf8(script)));
        EXPECT_EQ(capture.utf8(), c.reported);
    }
    // A name alone is still its value.
    ListenerCapture capture;
    ASSERT_TRUE(runner.run(KT("print unknownName\nv = 2\nprint v")));
    EXPECT_EQ(capture.utf8(), "undefined\n2\n");
}

TEST_F(ScriptRunnerTest, SyntaxErrorsAreReportedWithTheirLine) {
    const struct {
        const char* script;
        const char* reported;
    } cases[] = {
        {"print 1\nprint [1,2", "1\n-- line 2: Syntax error: expected ',' in a point\n"},
        // The end of the text belongs to the last line holding a token, not
        // to the empty line after the final line end or the comments.
        {"a = 1\nb = 2\nprint (a\n", "-- line 3: Syntax error: expected ')'\n"},
        {"a = 1\nprint (a\n\n-- a comment\n\n", "-- line 2: Syntax error: expected ')'\n"},
        // The whole text is read before anything runs.
        {"print 1\nx = ?", "-- line 2: Syntax error: unexpected character '?'\n"},
        {"print 1\nprint \"open", "-- line 2: Syntax error: unterminated string\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ListenerCapture capture;
        EXPECT_FALSE(runner.run(fromUtf8(c.script)));
        EXPECT_EQ(capture.utf8(), c.reported);
    }
}

// Errors go to the stream the runner is given (the kalder-host tool gives
// standard error), what the script prints still to the listener.
TEST_F(ScriptRunnerTest, ErrorsGoToTheirOwnStreamWhenGivenOne) {
    StringStream errors;
    runner.reportErrorsTo(&errors);
    EXPECT_FALSE(runner.run(KT("print 1\nformat \"%\" (failing 1)")));
    EXPECT_EQ(listener.utf8(), "1\n");
    EXPECT_EQ(toUtf8(errors.text()), "-- line 2: Argument count error: failing wanted 2, got 1\n");
    runner.reportErrorsTo(nullptr);
}

TEST_F(ScriptRunnerTest, VariablesSurviveCollections) {
    Collector::instance().setCollectOnEveryAllocation(true);
    const bool completed = runner.run(KT("keep = #([1,2,3], \"text\")\nrecord 1 2 3"));
    Collector::instance().setCollectOnEveryAllocation(false);
    ASSERT_TRUE(completed);
    Value* kept = runner.variable(KT("keep"));
    ASSERT_TRUE(kept->isLive());
    EXPECT_EQ(toUtf8(kept->describe()), "#([1.0,2.0,3.0], text)");
}

// Deep nesting must end in the ordinary syntax error, not a stack overflow,
// while nesting up to the limit still parses (a point of points then fails
// only when the inner point is taken as a coordinate).
TEST_F(ScriptRunnerTest, NestingBeyondTheLimitIsASyntaxError) {
    const struct {
        const char* open;
        const char* inner;
        const char* close;
        const char* atTheLimit;  // the message at the limit; empty when it runs
    } cases[] = {
        {"(", "1", ")", ""},
        {"#(", "1", ")", ""},
        {"[", "1", ",0,0]", "-- line 1: Unable to convert: [1.0,0.0,0.0] to type: Float\n"},
    };
    const std::string tooDeep = "-- line 1: Syntax error: brackets nested too deep\n";
    for (const auto& c : cases) {
        for (const int depth : {ScriptRunner::maxNesting, ScriptRunner::maxNesting + 1, 40000}) {
            std::string script = "x = ";
            for (int i = 0; i < depth; ++i)
                script += c.open;
            script += c.inner;
            for (int i = 0; i < depth; ++i)
                script += c.close;
            const size_t before = listener.utf8().size();
            const bool completed = runner.run(fromUtf8(script));
            const std::string message = listener.utf8().substr(before);
            const bool atTheLimit = depth == ScriptRunner::maxNesting;
            EXPECT_EQ(completed, atTheLimit && !*c.atTheLimit) << c.open << " x " << depth;
            EXPECT_EQ(message, atTheLimit ? c.atTheLimit : tooDeep) << c.open << " x " << depth;
        }
    }
}

// Arrays nested far deeper than the parser allows can still be built one
// level per statement; printing them must neither recurse nor copy per level.
TEST_F(ScriptRunnerTest, DeeplyNestedArraysPrint) {
    const int levels = 30000;
    std::string script = "a = #(1)\n";
    for (int i = 0; i < levels; ++i)
        script += "a = #(a)\n";
    script += "print a\n";
    ASSERT_TRUE(runner.run(fromUtf8(script)));
    std::string expected;
    for (int i = 0; i <= levels; ++i)
        expected += "#(";
    expected += "1";
    expected += std::string(levels + 1, ')');
    EXPECT_EQ(listener.utf8(), expected + "\n");
}

// A NUL byte in a script file used to end the text there, skipping the rest
// while the run reported success.
TEST_F(ScriptRunnerTest, ANulByteIsASyntaxErrorNotTheEnd) {
    const QByteArray bytes("print 1\nprint 2\0print 3\n", 24);
    const QString text = ScriptRunner::scriptText(bytes);
    EXPECT_EQ(text.size(), bytes.size());
    EXPECT_FALSE(runner.run(fromQString(text)));
    EXPECT_EQ(listener.utf8(), "-- line 2: Syntax error: unexpected NUL character\n");
}

}  // namespace
