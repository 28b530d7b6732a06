// String functions on CP932 text.  Names ending in 2 count characters (a
// double-byte character counts one) or use the system's case conversion; the
// others count bytes.  Every export works on its own copy of the text.
#include <windows.h>

#include "frame/export_frame.h"
#include "text/int_reading.h"
#include "text/int_writing.h"
#include "text/right_cuts.h"
#include "text/tokenizer.h"
#include "text/trimming.h"

#include "export_decls.h"

using frame::Arg;
using frame::IntArg;
using frame::IntExport;
using frame::StrExport;

// ---------------------------------------------------------------- measuring and searching

TOV_EXPORT intptr_t STRLEN(const char* text) {
    // Counts bytes: a text of one double-byte and one single-byte character gives 3 here and 2
    // from STRLEN2.
    return IntExport([&] { return Arg(text).Length(); });
}

TOV_EXPORT intptr_t STRLEN2(const char* text) {
    return IntExport([&] { return Arg(text).CharCount(); });
}

TOV_EXPORT intptr_t STRSTR(const char* text, const char* part) {
    // The copy made by Arg(part) lives until the whole expression ends, so its c_str() stays valid
    // during the search. Storing that pointer in a variable first would leave it dangling. The
    // other exports that pass c_str() rely on the same rule.
    return IntExport([&] { return Arg(text).Find(Arg(part).c_str()); });
}

TOV_EXPORT intptr_t STRSTR2(const char* text, const char* part) {
    return IntExport([&] { return Arg(text).Find2(Arg(part).c_str()); });
}

TOV_EXPORT intptr_t STRRSTR(const char* text, const char* part) {
    return IntExport([&] { return Arg(text).ReverseFind(Arg(part).c_str()); });
}

TOV_EXPORT intptr_t STRRSTR2(const char* text, const char* part) {
    return IntExport([&] { return Arg(text).ReverseFind2(Arg(part).c_str()); });
}

TOV_EXPORT intptr_t STRCOUNT(const char* text, const char* part) {
    return IntExport([&] { return Arg(text).CountOf(Arg(part).c_str()); });
}

TOV_EXPORT intptr_t STRICMP(const char* text1, const char* text2) {
    // The sign of the result gives the order and 0 means equal. lstrcmpiA compares by the user's
    // locale rather than by byte values, so the order can differ from that of a plain byte
    // comparison.
    return IntExport([&] { return lstrcmpiA(Arg(text1).c_str(), Arg(text2).c_str()); });
}

// ---------------------------------------------------------------- numbers

TOV_EXPORT intptr_t ATOI(const char* text) {
    // The prefix chooses the base: "0x1F" gives 31, "0b101" gives 5, "010" gives 8 and "12abc"
    // gives 12.
    return IntExport([&] { return ReadInteger(Arg(text)); });
}

TOV_EXPORT const char* ITOA(intptr_t value, intptr_t base) {
    // Bases 2, 8 and 16 show the 32-bit pattern, so -1 in base 16 is "ffffffff"; any other base,
    // 10 or not, gives "-1".
    return StrExport([&] { return IntegerText(IntArg(value), IntArg(base)); });
}

// ---------------------------------------------------------------- replacing and reversing

TOV_EXPORT const char* GSUB(const char* text, const char* from, const char* to, intptr_t max) {
    return StrExport([&] { return Arg(text).Replace(Arg(from).c_str(), Arg(to).c_str(), IntArg(max)); });
}

TOV_EXPORT const char* REVERSE(const char* text) {
    return StrExport([&] { return Arg(text).Reverse(); });
}

TOV_EXPORT const char* REVERSE2(const char* text) {
    return StrExport([&] { return Arg(text).Reverse2(); });
}

// ---------------------------------------------------------------- case and width

TOV_EXPORT const char* TOLOWER(const char* text) {
    return StrExport([&] { return Arg(text).ToLowerAscii(); });
}

TOV_EXPORT const char* TOUPPER(const char* text) {
    return StrExport([&] { return Arg(text).ToUpperAscii(); });
}

TOV_EXPORT const char* TOLOWER2(const char* text) {
    return StrExport([&] { return Arg(text).ToLowerSystem(); });
}

TOV_EXPORT const char* TOUPPER2(const char* text) {
    return StrExport([&] { return Arg(text).ToUpperSystem(); });
}

TOV_EXPORT const char* TOHANKAKU(const char* text) {
    return StrExport([&] { return Arg(text).ToHankaku(); });
}

TOV_EXPORT const char* TOZENKAKUHIRA(const char* text) {
    return StrExport([&] { return Arg(text).ToZenkakuHira(); });
}

TOV_EXPORT const char* TOZENKAKUKATA(const char* text) {
    return StrExport([&] { return Arg(text).ToZenkakuKata(); });
}

// ---------------------------------------------------------------- cutting

TOV_EXPORT const char* LEFTSTR(const char* text, intptr_t n) {
    return StrExport([&] { return Arg(text).Mid(0, IntArg(n)); });
}

TOV_EXPORT const char* MIDSTR(const char* text, intptr_t pos, intptr_t n) {
    return StrExport([&] { return Arg(text).Mid(IntArg(pos), IntArg(n)); });
}

TOV_EXPORT const char* RIGHTSTR(const char* text, intptr_t n) {
    // RightBytes turns n into a start offset: for 5 bytes, n = 2 cuts from 3, n = 9 from 0, and n
    // = -1 is held at the end, 5, which leaves nothing.
    return StrExport([&] { return RightBytes(Arg(text), IntArg(n)); });
}

TOV_EXPORT const char* LEFTSTR2(const char* text, intptr_t n) {
    return StrExport([&] { return Arg(text).Mid2(0, IntArg(n)); });
}

TOV_EXPORT const char* MIDSTR2(const char* text, intptr_t pos, intptr_t n) {
    return StrExport([&] { return Arg(text).Mid2(IntArg(pos), IntArg(n)); });
}

TOV_EXPORT const char* RIGHTSTR2(const char* text, intptr_t n) {
    // Start and count are both in characters here: of 3 characters in 5 bytes, n = 2 cuts from
    // character 1, whatever the byte widths are.
    return StrExport([&] { return RightChars(Arg(text), IntArg(n)); });
}

// ---------------------------------------------------------------- trimming

TOV_EXPORT const char* LTRIM(const char* text) {
    return StrExport([&] { return TrimLeft(Arg(text)); });
}

TOV_EXPORT const char* RTRIM(const char* text) {
    // A space byte right after a lead byte belongs to that character and stays: the bytes 81 20 20
    // are cut to 81 20.
    return StrExport([&] { return TrimRight(Arg(text)); });
}

// ---------------------------------------------------------------- tokens

TOV_EXPORT const char* GETTOKEN(const char* text, const char* delimiters) {
    // The tokenizer is kept in the session between calls: ("a,b", ",") gives "a", then ("", ",")
    // gives "b". A new non-empty text drops a scan still under way, so two texts cannot be split
    // in turns.
    return StrExport([&] { return TakeToken(Session().tokenizer, Arg(text), Arg(delimiters)); });
}

TOV_EXPORT intptr_t HASMORETOKENS() {
    // Usable as a yes or no, not as a number of tokens: after "a" has been taken from "a,b" it is
    // 3 - 2 + 1 = 2, though one token is left.
    return IntExport([] { return RemainingTokens(Session().tokenizer); });
}
