// The macro lexer: tokens, text escapes, encodings and malformed input.
#include <gtest/gtest.h>

#include "expect_script_error.h"
#include "lexer.h"

using namespace host;

namespace {

// Runs Tokenize over small sources and checks the kinds, lines, numbers and texts of the tokens it
// returns. Kinds turns a token list into one string, with a letter or sign for each token and
// symbols as written, so a whole sequence is compared at once; TextOf picks out the first text
// literal. Expected texts are code page 932 whichever encoding the source has. Malformed sources
// go through ExpectScriptError, which wants both the line and a part of the message.
std::string Kinds(const std::vector<Token>& tokens) {
    std::string s;
    for (const auto& t : tokens) {
        switch (t.kind) {
        case TokenKind::Integer: s += "I"; break;
        case TokenKind::Text: s += "T"; break;
        case TokenKind::Name: s += "N"; break;
        case TokenKind::Symbol: s += t.text; break;
        case TokenKind::Newline: s += ";"; break;
        case TokenKind::End: s += "$"; break;
        }
    }
    return s;
}

// The one text literal of a source.
std::string TextOf(const std::string& source, SourceEncoding enc = SourceEncoding::Utf8) {
    auto tokens = Tokenize(source, enc);
    for (const auto& t : tokens)
        if (t.kind == TokenKind::Text) return t.text;
    // Recorded without stopping, since the fatal assertions cannot be used in a function that
    // returns a value.
    ADD_FAILURE() << "no text in " << source;
    return "";
}

}  // namespace

TEST(Lexer, TokenKindsAndLines) {
    auto tokens = Tokenize("x = F(1, \"a\") # comment\r\n\nif x >= 0x1F and y != -2\n", SourceEncoding::Utf8);
    // The comment leaves no token and the carriage return adds none. Two semicolons stand before
    // the $ although the source ends in a single line break: the lexer closes the input with a
    // newline token of its own.
    EXPECT_EQ(Kinds(tokens), "N=N(I,T);;NN>=INN!=-I;;$");
    EXPECT_EQ(tokens[0].line, 1);
    // Token 9 is the newline of the empty second line.
    EXPECT_EQ(tokens[9].line, 2);
    EXPECT_EQ(tokens[10].line, 3);
    EXPECT_EQ(tokens[13].number, 0x1F);
    // The minus before the 2 is a symbol of its own, so the number token is positive.
    EXPECT_EQ(tokens[18].number, 2);
}

TEST(Lexer, TextEscapes) {
    // The sources are raw strings, so their backslashes reach the lexer as written; in the
    // expected texts the compiler has already resolved them.
    const struct {
        const char* source;
        const char* text;
    } cases[] = {
        {R"("a\nb")", "a\nb"},
        {R"("\t\r")", "\t\r"},
        {R"("say \"hi\"")", "say \"hi\""},
        {R"("C:\\dir")", "C:\\dir"},
        {R"("\x82\xA0")", "\x82\xA0"},
        {R"("")", ""},
        {R"("# not a comment")", "# not a comment"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOf(c.source), c.text) << c.source;
}

TEST(Lexer, Utf8TextBecomesCp932) {
    EXPECT_EQ(TextOf(u8"\"日本語\""), "日本語");
    EXPECT_EQ(TextOf(u8"\xEF\xBB\xBF\"表\""), "表") << "a byte-order mark is skipped";
    // An escaped byte joins converted text without being converted itself.
    EXPECT_EQ(TextOf(u8"\"あ\\x41い\""),
              "\x82\xA0"
              "A"
              "\x82\xA2");
}

TEST(Lexer, Cp932TextKeepsDoubleByteCharactersWhole) {
    // 0x95 0x5C is one character whose trail byte is a backslash.
    EXPECT_EQ(TextOf("\"\x95\\\"", SourceEncoding::Cp932), "\x95\\");
    // The first backslash belongs to the double-byte character; the second one starts the escape
    // \n.
    EXPECT_EQ(TextOf("\"\x95\\\\n\"", SourceEncoding::Cp932), "\x95\\\n");
}

TEST(Lexer, ErrorsNameTheLine) {
    const struct {
        const char* source;
        int line;
        const char* message;
    } cases[] = {
        {"x = 1\ny = \"open\nz = 2", 2, "without closing quote"},
        {"\n\n\"a\\q\"", 3, "unknown escape"},
        {"\"\\x0\"", 1, "two hexadecimal digits"},
        {"\"\\x00\"", 1, "\\x00"},
        {"x = 12ab", 1, "bad number 12ab"},
        {"x = 99999999999999999999", 1, "bad number"},
        {"\nx = 1 ; y", 2, "unexpected ';'"},
        {"x = \x82\xA0", 1, "byte 0x82"},
        {u8"x = \"한\"", 1, "code page 932"},
        {"x = \"\xFF\"", 1, "not valid UTF-8"},
    };
    for (const auto& c : cases)
        ExpectScriptError([&] { Tokenize(c.source, SourceEncoding::Utf8); }, c.line, c.message, c.source);
}

TEST(Lexer, ZeroByteInTextIsAnError) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the zero; a plain literal converted to a string would
    // stop there and test an unclosed quote.
    for (auto enc : {SourceEncoding::Utf8, SourceEncoding::Cp932})
        ExpectScriptError([&] { Tokenize("x = 1\nprint \"a\0b\"\n"s, enc); }, 2, "zero byte", "zero byte");
}
