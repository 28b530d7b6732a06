#pragma once
// Splits a macro file into tokens.  Statements end at the end of a line;
// '#' starts a comment that runs to the end of the line.
#include <string>
#include <string_view>
#include <vector>

#include "value.h"

namespace host {

// How the bytes of a script file are written: UTF-8 (text literals are turned
// into code page 932) or code page 932 already (literals pass through).
enum class SourceEncoding { Utf8, Cp932 };

enum class TokenKind {
    Integer,  // number
    Text,     // text: contents in code page 932
    Name,     // identifier or keyword: text
    Symbol,   // operator or punctuation: text ("(", "==", ...)
    Newline,
    End,
};

struct Token {
    TokenKind kind;
    int line;
    std::string text;
    Int number = 0;
};

// Throws ScriptError naming the line on a malformed token.
std::vector<Token> Tokenize(std::string_view source, SourceEncoding encoding);

}  // namespace host
