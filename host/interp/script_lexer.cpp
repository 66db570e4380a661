/*
 * Turns script text into a flat token list in one forward pass. The run loop picks a reader by the
 * next character, and the readers advance a shared position and add tokens stamped with the
 * current line. Line ends and ';' stay in the list because they end statements, while blanks and
 * comments leave nothing. The first bad character throws ScriptSyntaxError, so no partial list is
 * returned.
 */
#include "host/interp/script_lexer.h"

namespace {

// Characters above 127 count as letters; the cast keeps a negative value of a signed character
// type above 127 too.
bool isIdentifierStart(TextChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned>(c) > 127;
}
bool isScriptDigit(TextChar c) {
    return c >= '0' && c <= '9';
}
bool isIdentifierPart(TextChar c) {
    return isIdentifierStart(c) || isScriptDigit(c);
}

class Lexer {
  public:
    explicit Lexer(TextView source) : s_(source) {}

    std::vector<Token> run() {
        while (pos_ < s_.size()) {
            const TextChar c = s_[pos_];
            if (c == '\n' || c == ';') {
                push(TokenKind::EndOfLine, {});
                // Counted after the push, so the token carries the number of the line it ends; ';'
                // starts no new line.
                if (c == '\n')
                    ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '-' && peek(1) == '-') {
                // Stops in front of the line end, which the main loop must still see to end the
                // statement and count the line.
                while (pos_ < s_.size() && s_[pos_] != '\n')
                    ++pos_;
            } else if (isScriptDigit(c) || (c == '.' && isScriptDigit(peek(1)))) {
                number();
            } else if (c == '"') {
                string();
            } else if (isIdentifierStart(c)) {
                push(TokenKind::Identifier, identifier());
            } else if (c == '$') {
                ++pos_;
                push(TokenKind::NodeRef, identifier());
            } else if (c == '#') {
                ++pos_;
                if (peek(0) == '(') {
                    ++pos_;
                    push(TokenKind::ArrayOpen, {});
                } else {
                    push(TokenKind::NameLiteral, identifier());
                }
            } else {
                punctuation(c);
            }
        }
        // The end of the text is placed on the last line holding a token, so
        // an error found there (a bracket never closed) names that line and
        // not the empty one after the final line end.
        line_ = 1;
        for (auto token = tokens_.rbegin(); token != tokens_.rend(); ++token) {
            if (token->kind != TokenKind::EndOfLine) {
                line_ = token->line;
                break;
            }
        }
        // Closes a last statement that has no line end of its own. End must stay last, since the
        // evaluator repeats the final token when it looks past the list.
        push(TokenKind::EndOfLine, {});
        push(TokenKind::End, {});
        return std::move(tokens_);
    }

  private:
    // Gives 0 past the end, which none of the callers' tests match, so they need no bounds check.
    TextChar peek(size_t ahead) const {
        return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : TextChar(0);
    }

    void push(TokenKind kind, Text text) { tokens_.push_back({kind, std::move(text), line_}); }

    // Digits are accepted from the first character on, so #2 gives the name 2; a lone $ or #
    // throws.
    Text identifier() {
        const size_t start = pos_;
        while (pos_ < s_.size() && isIdentifierPart(s_[pos_]))
            ++pos_;
        if (start == pos_)
            throw ScriptSyntaxError(line_, KT("name expected"));
        return Text(s_.substr(start, pos_ - start));
    }

    // No sign is read here: -5 becomes Minus and Number. An exponent needs a digit, so 2e-3 is one
    // token, while 2em is the number 2 followed by the name em.
    void number() {
        const size_t start = pos_;
        while (isScriptDigit(peek(0)))
            ++pos_;
        if (peek(0) == '.') {
            ++pos_;
            while (isScriptDigit(peek(0)))
                ++pos_;
        }
        if ((peek(0) == 'e' || peek(0) == 'E') &&
            (isScriptDigit(peek(1)) ||
             ((peek(1) == '-' || peek(1) == '+') && isScriptDigit(peek(2))))) {
            pos_ += 2;
            while (isScriptDigit(peek(0)))
                ++pos_;
        }
        push(TokenKind::Number, Text(s_.substr(start, pos_ - start)));
    }

    // Line ends are allowed inside the quotes, and the token gets the line of the closing quote. A
    // backslash before anything but n or t yields the next character itself, which is how a quote
    // gets into a string.
    void string() {
        Text text;
        ++pos_;
        while (true) {
            if (pos_ >= s_.size())
                throw ScriptSyntaxError(line_, KT("unterminated string"));
            TextChar c = s_[pos_++];
            if (c == '"')
                break;
            if (c == '\n')
                ++line_;
            if (c == '\\' && pos_ < s_.size()) {
                c = s_[pos_++];
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
            }
            text += c;
        }
        push(TokenKind::String, std::move(text));
    }

    void punctuation(TextChar c) {
        static const struct {
            char c;
            TokenKind kind;
        } table[] = {{'(', TokenKind::LeftParen},   {')', TokenKind::RightParen},
                     {'[', TokenKind::LeftBracket}, {']', TokenKind::RightBracket},
                     {',', TokenKind::Comma},       {':', TokenKind::Colon},
                     {'=', TokenKind::Equals},      {'-', TokenKind::Minus}};
        for (const auto& entry : table) {
            if (c == entry.c) {
                push(entry.kind, {});
                ++pos_;
                return;
            }
        }
        // A NUL byte in a file is no script text; named rather than printed.
        if (c == 0)
            throw ScriptSyntaxError(line_, KT("unexpected NUL character"));
        throw ScriptSyntaxError(line_, KT("unexpected character '") + Text(1, c) + KT("'"));
    }

    TextView s_;
    size_t pos_ = 0;
    int line_ = 1;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> tokenizeScript(TextView source) {
    return Lexer(source).run();
}
