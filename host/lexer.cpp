/*
 * Turns the bytes of a macro into a flat list of tokens, each with the line it starts on. Run
 * looks at one byte to choose a scanner, and that scanner moves pos_ past what it took and appends
 * its token. Text literals are unescaped and converted to code page 932 on the way, so later
 * stages see one encoding. The list closes with a Newline and an End token, which the parser leans
 * on. The first malformed token ends the work with a ScriptError.
 */
#include "lexer.h"

#include <cstdio>

#include "text_codec.h"

namespace host {

namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }

// Gives -1 for a character that is no hexadecimal digit, which LexText tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes outside 0x21 to 0x7E are shown as numbers, so half of a double-byte character does not end
// up in a message: 0x83 gives "byte 0x83".
std::string Describe(unsigned char c) {
    char buf[16];
    if (c >= 0x21 && c < 0x7F)
        std::snprintf(buf, sizeof buf, "'%c'", c);
    else
        std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
    return buf;
}

class Lexer {
public:
    // The source is only viewed and must outlive the lexer. Run moves the tokens out, so an object
    // serves for one run.
    Lexer(std::string_view src, SourceEncoding enc) : src_(src), enc_(enc) {}

    std::vector<Token> Run() {
        // A UTF-8 byte order mark would otherwise reach LexSymbol and be refused as an unexpected
        // byte.
        if (enc_ == SourceEncoding::Utf8 && src_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        while (pos_ < src_.size()) {
            char c = src_[pos_];
            if (c == '\n') {
                // Pushed before the count goes up, so the token bears the number of the line it
                // ends.
                Push(TokenKind::Newline, "");
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '#') {
                while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
            } else if (c == '"') {
                LexText();
            } else if (IsDigit(c)) {
                LexNumber();
            } else if (IsNameStart(c)) {
                size_t start = pos_;
                while (pos_ < src_.size() && IsNamePart(src_[pos_])) ++pos_;
                Push(TokenKind::Name, std::string(src_.substr(start, pos_ - start)));
            } else {
                LexSymbol();
            }
        }
        // Ends the last statement even when the file has no final line break.
        Push(TokenKind::Newline, "");
        Push(TokenKind::End, "");
        return std::move(tokens_);
    }

private:
    void Push(TokenKind kind, std::string text, Int number = 0) {
        tokens_.push_back(Token{kind, line_, std::move(text), number});
    }

    [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(line_, message); }

    void LexNumber() {
        // Letters are taken along with the digits, so 12ab is judged as one number and not split
        // into 12 and a name.
        size_t start = pos_;
        while (pos_ < src_.size() && IsNamePart(src_[pos_])) ++pos_;
        std::string_view digits = src_.substr(start, pos_ - start);
        Int value = 0;
        if (!ParseInteger(digits, value)) Fail("bad number " + std::string(digits));
        Push(TokenKind::Integer, std::string(digits), value);
    }

    void LexSymbol() {
        // Pairs are tried before single characters, or "<=" would come out as "<" and "=". A lone
        // '!' is in neither list and fails.
        static const char* const kTwo[] = {"==", "!=", "<=", ">="};
        for (const char* s : kTwo) {
            if (src_.compare(pos_, 2, s) == 0) {
                Push(TokenKind::Symbol, s);
                pos_ += 2;
                return;
            }
        }
        char c = src_[pos_];
        if (std::string_view("()=,+-*/%<>").find(c) == std::string_view::npos) Fail("unexpected " + Describe(c));
        Push(TokenKind::Symbol, std::string(1, c));
        ++pos_;
    }

    // Text between double quotes.  Escapes: \n \t \r \" \\ and \xHH (a raw
    // byte of the result, for bytes no typed character gives).
    void LexText() {
        int startLine = line_;
        ++pos_;
        std::string result;   // code page 932
        std::string pending;  // typed characters not yet converted
        // Converts the typed characters gathered so far and moves them to result. In a UTF-8 file
        // it must run before a raw \xHH byte is added, since that byte belongs to the result and
        // would not pass as UTF-8.
        auto flush = [&] {
            if (pending.empty()) return;
            if (enc_ == SourceEncoding::Cp932) {
                result += pending;
            } else {
                std::string converted;
                if (!Utf8ToCp932(pending, converted))
                    throw ScriptError(startLine, "text is not valid UTF-8 or has a character that code page 932 lacks");
                result += converted;
            }
            pending.clear();
        };
        for (;;) {
            if (pos_ >= src_.size() || src_[pos_] == '\n') throw ScriptError(startLine, "text without closing quote");
            unsigned char c = static_cast<unsigned char>(src_[pos_]);
            if (c == '"') {
                ++pos_;
                break;
            }
            // Exports see texts up to their first zero byte.
            if (c == 0) Fail("a text cannot hold a zero byte");
            // A trail byte may be '\\' (0x5C): keep double-byte characters whole.
            if (enc_ == SourceEncoding::Cp932 && IsCp932LeadByte(c) && pos_ + 1 < src_.size() &&
                src_[pos_ + 1] != '\n') {
                // Both bytes are taken unseen, so a trail byte of 0x5C does not start an escape.
                pending.append(src_.substr(pos_, 2));
                pos_ += 2;
                continue;
            }
            if (c != '\\') {
                pending += static_cast<char>(c);
                ++pos_;
                continue;
            }
            if (pos_ + 1 >= src_.size() || src_[pos_ + 1] == '\n')
                throw ScriptError(startLine, "text without closing quote");
            char e = src_[pos_ + 1];
            pos_ += 2;
            switch (e) {
            case 'n': pending += '\n'; break;
            case 't': pending += '\t'; break;
            case 'r': pending += '\r'; break;
            case '"': pending += '"'; break;
            case '\\': pending += '\\'; break;
            case 'x': {
                // Both digits must lie inside the source; lo is read only if hi was valid, so one
                // test of lo below covers both.
                int hi = pos_ + 1 < src_.size() ? HexDigit(src_[pos_]) : -1;
                int lo = hi >= 0 ? HexDigit(src_[pos_ + 1]) : -1;
                if (lo < 0) Fail("\\x needs two hexadecimal digits");
                if (hi == 0 && lo == 0) Fail("\\x00 cannot be part of a text");
                pos_ += 2;
                flush();
                // \x41 gives 4 * 16 + 1 = 65, the letter A.
                result += static_cast<char>(hi * 16 + lo);
                break;
            }
            default: Fail("unknown escape: \\ followed by " + Describe(e));
            }
        }
        flush();
        tokens_.push_back(Token{TokenKind::Text, startLine, std::move(result), 0});
    }

    std::string_view src_;
    SourceEncoding enc_;
    size_t pos_ = 0;
    int line_ = 1;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view source, SourceEncoding encoding) { return Lexer(source, encoding).Run(); }

}  // namespace host
