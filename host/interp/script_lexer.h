// Tokens of the runner's small subset of the host's script language.
#pragma once

#include <vector>

#include "host/text/host_text.h"

enum class TokenKind {
    Number,      // text holds the literal
    String,      // text holds the unescaped contents
    Identifier,  // text holds the name
    NodeRef,     // $name; text holds the name
    NameLiteral, // #name; text holds the name
    ArrayOpen,   // #(
    LeftParen,
    RightParen,
    LeftBracket,
    RightBracket,
    Comma,
    Colon,
    Equals,
    Minus,
    EndOfLine,   // a line end or ';'
    End,
};

struct Token {
    TokenKind kind;
    Text text;
    int line;
};

// Splits a script into tokens; throws ScriptSyntaxError on a stray character
// or an unterminated string.
std::vector<Token> tokenizeScript(TextView source);

class ScriptSyntaxError {
public:
    ScriptSyntaxError(int line, Text message) : line(line), message(std::move(message)) {}
    int line;
    Text message;
};
