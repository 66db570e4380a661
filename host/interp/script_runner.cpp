/*
 * Runs a script by evaluating its tokens while parsing them, with no syntax tree in between.
 * ScriptRunner::run splits the text, drops line ends inside brackets and hands the list to a
 * ScriptEvaluator, whose statement, expression and operand methods call each other down the
 * grammar. Variables live in the runner and outlast a run; values made within a statement sit in
 * its temporaries. A tracer registered with the collector marks both, so a new value has to go
 * through keep before anything else can trigger a collection. Errors travel up as exceptions and
 * become one reported line in run.
 */
#include "host/interp/script_runner.h"

#include <string>

#include "host/interp/script_builtins.h"
#include "host/interp/script_lexer.h"
#include "host/script/array.h"
#include "host/script/collector.h"
#include "host/script/exceptions.h"
#include "host/script/listener.h"
#include "host/script/point2_value.h"
#include "host/script/primitive.h"
#include "host/script/values.h"

namespace {

// Shared by all runners; while it is null, $name gives undefined.
ScriptRunner::NodeResolver nodeResolver = nullptr;

QString variableKey(TextView name) {
    return toQString(name).toLower();
}

// Line ends inside brackets do not end a statement.
std::vector<Token> joinBracketedLines(std::vector<Token> tokens) {
    std::vector<Token> joined;
    joined.reserve(tokens.size());
    int depth = 0;
    for (Token& token : tokens) {
        switch (token.kind) {
            case TokenKind::LeftParen:
            case TokenKind::LeftBracket:
            case TokenKind::ArrayOpen:
                ++depth;
                break;
            case TokenKind::RightParen:
            case TokenKind::RightBracket:
                // A stray closing bracket must not take the depth below zero, or a later opening
                // one would only bring it back to zero and its line ends would be kept.
                depth = depth > 0 ? depth - 1 : 0;
                break;
            case TokenKind::EndOfLine:
                // Skips the push below. A ';' makes the same token, so it vanishes inside brackets
                // too.
                if (depth > 0)
                    continue;
                break;
            default:
                break;
        }
        joined.push_back(std::move(token));
    }
    return joined;
}

// Decides both whether a name is called and where its arguments stop. Minus is in the list because
// the language has no subtraction: f -1 passes -1 to f.
bool startsOperand(TokenKind kind) {
    switch (kind) {
        case TokenKind::Number:
        case TokenKind::String:
        case TokenKind::Identifier:
        case TokenKind::NodeRef:
        case TokenKind::NameLiteral:
        case TokenKind::ArrayOpen:
        case TokenKind::LeftParen:
        case TokenKind::LeftBracket:
        case TokenKind::Minus:
            return true;
        default:
            return false;
    }
}

// A run-time error with where it happened: the script line and the call
// that failed (empty outside a call, or when the message names it already).
struct LocatedError {
    int line;
    Text call;
    Text message;
};

// Whether the error's own message names the call: an argument count error
// names its function, and many run-time errors begin with "name:".
bool messageNamesCall(const ScriptException& error, const Text& name) {
    if (auto* count = dynamic_cast<const ArgCountError*>(&error))
        return sameNameIgnoringCase(count->functionName, name);
    if (auto* runtime = dynamic_cast<const RuntimeError*>(&error)) {
        const Text& text = runtime->text;
        // The size test comes first so that the index stays in range. For the name copy, the text
        // "copy: failed" has its colon at index 4, the name's length, and matches.
        return text.size() > name.size() && text[name.size()] == ':' &&
               sameNameIgnoringCase(TextView(text).substr(0, name.size()), name);
    }
    return false;
}

LocatedError locatedInCall(const ScriptException& error, int line, const Text& name) {
    return {line, messageNamesCall(error, name) ? Text() : name, error.message()};
}

}  // namespace

// Evaluates tokens directly while parsing them; every value it makes is kept
// in the runner's temporaries (a collector root) until the statement ends.
class ScriptEvaluator {
  public:
    ScriptEvaluator(ScriptRunner& runner, const std::vector<Token>& tokens)
        : runner_(runner), tokens_(tokens) {}

    void run() {
        while (peek().kind != TokenKind::End) {
            if (peek().kind != TokenKind::EndOfLine) {
                // Taken before parsing, so a run-time error outside a call names the line on which
                // its statement starts.
                const int line = peek().line;
                try {
                    // LocatedError and ScriptSyntaxError derive from neither type caught below, so
                    // an error already located by a call passes through unchanged.
                    statement();
                } catch (const ScriptException& error) {
                    // Outside any call: a point literal of values that are no numbers.
                    throw LocatedError{line, {}, error.message()};
                } catch (const std::exception& error) {
                    throw LocatedError{line, {}, KT("Runtime error: ") + fromUtf8(error.what())};
                }
            }
            // Blank lines and ';' come straight here; after a statement, leftover tokens such as a
            // second closing bracket are an error.
            expect(TokenKind::EndOfLine, KT("end of statement"));
            runner_.temporaries_.clear();
        }
    }

  private:
    const Token& peek(size_t ahead = 0) const {
        const size_t i = pos_ + ahead;
        return i < tokens_.size() ? tokens_[i] : tokens_.back();
    }
    // Stops at the last token, so reading past the end keeps returning End instead of running off
    // the list; the list must not be empty.
    const Token& take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

    void expect(TokenKind kind, const TextChar* what) {
        if (peek().kind != kind)
            syntaxError(Text(KT("expected ")) + what);
        take();
    }

    [[noreturn]] void syntaxError(const Text& message) const {
        throw ScriptSyntaxError(peek().line, message);
    }

    Value* keep(Value* value) {
        runner_.temporaries_.push_back(value);
        return value;
    }

    // A name directly followed by '=' is an assignment; two tokens decide it before anything is
    // taken.
    void statement() {
        if (peek().kind == TokenKind::Identifier && peek(1).kind == TokenKind::Equals) {
            const Text name = take().text;
            take();
            runner_.variables_[variableKey(name)] = expression();
        } else {
            expression();
        }
    }

    // The callable a name stands for: a runner builtin or a registered function.
    PrimitiveFunction builtinFor(TextView name) const {
        const ScriptBuiltin* builtin = findScriptBuiltin(name);
        return builtin ? builtin->function : nullptr;
    }

    // A name followed by an operand is a call whatever the name stands for:
    // calling a name that is no function (a primitive another release does
    // not register, say) is the host's run-time error, not a syntax error.
    Value* expression() {
        const Token& first = peek();
        // f() is left out here, because its '(' would otherwise start an argument and fail as an
        // empty expression; operand handles it. f (1) does take this path, with 1 as the argument.
        if (first.kind == TokenKind::Identifier &&
            !(peek(1).kind == TokenKind::LeftParen && peek(2).kind == TokenKind::RightParen) &&
            startsOperand(peek(1).kind)) {
            const Token& name = take();
            return callWithArguments(name.text, name.line);
        }
        return operand();
    }

    // Arguments are operands, not expressions, so f g 1 passes g and 1 to f, and a nested call
    // with arguments needs brackets: f (g 1). Keywords are collected apart and put behind a marker
    // after the positional values, wherever they were written: f a k:1 b gives a, b, marker, k, 1,
    // a count of 5.
    Value* callWithArguments(const Text& name, int line) {
        std::vector<Value*> positional;
        std::vector<Value*> keywords;
        while (startsOperand(peek().kind)) {
            if (peek().kind == TokenKind::Identifier && peek(1).kind == TokenKind::Colon) {
                Value* key = Name::intern(take().text);
                take();
                keywords.push_back(key);
                keywords.push_back(operand());
            } else {
                positional.push_back(operand());
            }
        }
        if (!keywords.empty()) {
            positional.push_back(&keyarg_marker);
            positional.insert(positional.end(), keywords.begin(), keywords.end());
        }
        return call(name, line, positional);
    }

    // The arguments are evaluated before, so an error here is this call's
    // own: it is reported with the call's name and line.
    Value* call(const Text& name, int line, std::vector<Value*>& args) {
        Value** argv = args.empty() ? nullptr : args.data();
        const int count = static_cast<int>(args.size());
        Value* result = nullptr;
        try {
            if (PrimitiveFunction builtin = builtinFor(name)) {
                result = builtin(argv, count);
            } else if (Function* function = findFunction(name)) {
                result = function->apply(argv, count);
            } else {
                // Thrown inside the try, so it gets this call's name and line like an error from
                // the function itself.
                throw RuntimeError(KT("Call needs function or class, got:"), namedValue(name));
            }
        } catch (const ScriptException& error) {
            throw locatedInCall(error, line, name);
        } catch (const std::exception& error) {
            throw LocatedError{line, name, KT("Runtime error: ") + fromUtf8(error.what())};
        }
        // A null result becomes undefined, so callers get a real value. Keeping it protects it
        // while further arguments are evaluated.
        return keep(result ? result : &undefined);
    }

    // Counts the brackets open around the operand being parsed; parsing
    // recurses once per level, so the limit keeps hostile nesting from
    // exhausting the call stack.
    class NestingLevel {
      public:
        explicit NestingLevel(ScriptEvaluator& evaluator) : evaluator_(evaluator) {
            // Thrown before the count goes up: the destructor does not run for an object whose
            // constructor threw, so the count stays balanced. With the limit at 256, the 257th
            // open bracket fails.
            if (evaluator_.nesting_ == ScriptRunner::maxNesting)
                evaluator_.syntaxError(KT("brackets nested too deep"));
            ++evaluator_.nesting_;
        }
        ~NestingLevel() { --evaluator_.nesting_; }
        NestingLevel(const NestingLevel&) = delete;
        NestingLevel& operator=(const NestingLevel&) = delete;

      private:
        ScriptEvaluator& evaluator_;
    };

    Value* operand() {
        const Token token = take();
        switch (token.kind) {
            case TokenKind::ArrayOpen:
            case TokenKind::LeftBracket:
            case TokenKind::LeftParen: {
                NestingLevel level(*this);
                return bracketed(token.kind);
            }
            default:
                return plainOperand(token);
        }
    }

    Value* bracketed(TokenKind opening) {
        if (opening == TokenKind::ArrayOpen)
            return arrayLiteral();
        if (opening == TokenKind::LeftBracket)
            return pointLiteral();
        // Reached for a () that does not directly follow a name, so there is nothing to call.
        if (peek().kind == TokenKind::RightParen)
            syntaxError(KT("expression expected"));
        Value* value = expression();
        expect(TokenKind::RightParen, KT("')'"));
        return value;
    }

    Value* plainOperand(const Token& token) {
        switch (token.kind) {
            case TokenKind::Number:
                return number(token.text, false);
            case TokenKind::Minus:
                // The sign belongs to a number literal alone: -x and -(1) are syntax errors.
                if (peek().kind != TokenKind::Number)
                    syntaxError(KT("number expected after '-'"));
                return number(take().text, true);
            case TokenKind::String:
                return keep(new String(token.text));
            case TokenKind::NameLiteral:
                return Name::intern(token.text);
            case TokenKind::NodeRef: {
                Value* node = nodeResolver ? nodeResolver(token.text) : nullptr;
                return node ? keep(node) : &undefined;
            }
            case TokenKind::Identifier:
                return identifier(token);
            default:
                syntaxError(KT("unexpected token"));
        }
    }

    // Handles f() both as a statement and as an argument, as in g f().
    Value* identifier(const Token& name) {
        if (peek().kind == TokenKind::LeftParen && peek(1).kind == TokenKind::RightParen) {
            take();
            take();
            std::vector<Value*> none;
            return call(name.text, name.line, none);
        }
        return namedValue(name.text);
    }

    // The value of a name that is not called: a constant or a variable,
    // undefined when never set.
    Value* namedValue(const Text& name) const {
        const QString key = variableKey(name);
        // Constants are looked up first, so an assigned variable of the same name cannot hide
        // them.
        if (key == QLatin1String("true"))
            return &true_value;
        if (key == QLatin1String("false"))
            return &false_value;
        if (key == QLatin1String("undefined"))
            return &undefined;
        if (key == QLatin1String("ok"))
            return &ok;
        auto it = runner_.variables_.find(key);
        return it != runner_.variables_.end() ? it->second : &undefined;
    }

    // A literal without point or exponent becomes an Integer up to 2147483647, whose negation also
    // fits. 2147483648 becomes a Float, with or without a minus, because the size is tested before
    // the sign is applied. So does 5. with its point, and a literal beyond long long, where stoll
    // throws and the code falls through.
    Value* number(const Text& literal, bool negative) {
        const std::string text = toUtf8(literal);
        if (text.find_first_of(".eE") == std::string::npos) {
            try {
                const long long n = std::stoll(text);
                if (n <= 2147483647LL)
                    return keep(new Integer(static_cast<int>(negative ? -n : n)));
            } catch (const std::out_of_range&) {
            }
        }
        const double value = std::strtod(text.c_str(), nullptr);
        return keep(new Float(static_cast<float>(negative ? -value : value)));
    }

    Value* arrayLiteral() {
        // Kept before it is filled, so a collection during an element's evaluation finds the
        // array.
        auto* array = static_cast<Array*>(keep(new Array()));
        while (peek().kind != TokenKind::RightParen) {
            array->append(expression());
            if (peek().kind != TokenKind::Comma)
                break;
            // The loop test then sees a closing bracket, so #(1, 2,) is accepted and has two
            // elements.
            take();
        }
        expect(TokenKind::RightParen, KT("')' closing the array"));
        return array;
    }

    // [x, y] is a Point2, [x, y, z] a Point3.
    Value* pointLiteral() {
        float coordinates[3];
        // A closing bracket is first accepted after the second value, so [1] fails at the missing
        // comma, and a fourth value fails at the expected bracket.
        for (int i = 0; i < 3; ++i) {
            coordinates[i] = expression()->to_float();
            if (i == 1 && peek().kind == TokenKind::RightBracket) {
                take();
                return keep(new Point2Value(Point2(coordinates[0], coordinates[1])));
            }
            if (i < 2)
                expect(TokenKind::Comma, KT("',' in a point"));
        }
        expect(TokenKind::RightBracket, KT("']'"));
        return keep(new Point3Value(Point3(coordinates[0], coordinates[1], coordinates[2])));
    }

    ScriptRunner& runner_;
    // Held by reference, so the list must outlive the evaluator.
    const std::vector<Token>& tokens_;
    size_t pos_ = 0;
    int nesting_ = 0;
};

ScriptRunner::ScriptRunner() {
    // The lambda holds this runner's address, so the tracer must be removed before the runner
    // goes; the destructor does that.
    tracer_ = Collector::instance().addRootTracer([this] {
        for (auto& entry : variables_)
            Collector::instance().mark(entry.second);
        for (Value* value : temporaries_)
            Collector::instance().mark(value);
    });
}

ScriptRunner::~ScriptRunner() {
    Collector::instance().removeRootTracer(tracer_);
}

bool ScriptRunner::run(TextView source) {
    CharStream* errors = errors_ ? errors_ : currentListener();
    const auto report = [errors](int line, const Text& what) {
        errors->puts(KT("-- line ") + fromUtf8(std::to_string(line)) + KT(": ") + what + KT("\n"));
    };
    try {
        const std::vector<Token> tokens = joinBracketedLines(tokenizeScript(source));
        ScriptEvaluator(*this, tokens).run();
        return true;
    } catch (const ScriptSyntaxError& error) {
        report(error.line, KT("Syntax error: ") + error.message);
    } catch (const LocatedError& error) {
        report(error.line,
               error.call.empty() ? error.message : error.call + KT(": ") + error.message);
    } catch (const std::exception& error) {
        // Splitting the text into tokens ran out of memory: no line to name.
        errors->puts(KT("-- Runtime error: ") + fromUtf8(error.what()) + KT("\n"));
    }
    // A failed statement never reached the clearing in the evaluator; its values would otherwise
    // stay rooted until a later statement ends.
    temporaries_.clear();
    return false;
}

void ScriptRunner::reportErrorsTo(CharStream* stream) {
    errors_ = stream;
}

QString ScriptRunner::scriptText(const QByteArray& bytes) {
    // The pointer-and-size form: the array form stops at the first NUL.
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

Value* ScriptRunner::variable(TextView name) const {
    auto it = variables_.find(variableKey(name));
    return it != variables_.end() ? it->second : nullptr;
}

void ScriptRunner::setNodeResolver(NodeResolver resolver) {
    nodeResolver = resolver;
}
