#pragma once
// The two kinds of value a macro handles, matching the two kinds of export
// argument: integers (pointer-sized) and texts (code page 932 bytes).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

using Int = std::intptr_t;
static_assert(sizeof(Int) == 8, "the host calls a 64-bit library");

class Value {
public:
    enum class Kind { Int, Text };

    Value() = default;
    static Value Integer(Int v) { return Value(Kind::Int, v, {}); }
    static Value Text(std::string v) { return Value(Kind::Text, 0, std::move(v)); }

    Kind kind() const { return kind_; }
    bool IsInt() const { return kind_ == Kind::Int; }
    bool IsText() const { return kind_ == Kind::Text; }
    Int AsInt() const { return int_; }
    const std::string& AsText() const { return text_; }
    // Integers in decimal, texts as they are.
    std::string ToText() const { return IsInt() ? std::to_string(int_) : text_; }

private:
    Value(Kind k, Int i, std::string t) : kind_(k), int_(i), text_(std::move(t)) {}
    Kind kind_ = Kind::Int;
    Int int_ = 0;
    std::string text_;
};

// "an integer" or "text", for messages.
const char* KindName(Value::Kind kind);
inline char KindLetter(Value::Kind kind) { return kind == Value::Kind::Int ? 'I' : 'S'; }

// Reads an optionally signed decimal or 0x-hexadecimal integer, surrounded by
// nothing else; false on anything else or on overflow.
bool ParseInteger(std::string_view text, Int& out);

// An error that stops a script or a call: line 0 when no script line applies.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

}  // namespace host
