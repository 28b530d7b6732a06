// Unusable input gets the documented answer from every string export: null
// and empty texts, texts of tens of megabytes, lone lead bytes at the end of
// a text placed right before an unreadable page.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstring>

#include "cp932_text.h"

namespace {

struct Export {
    const char* name;
    int texts;   // leading text arguments
    int ints;    // integer arguments after them
    bool isInt;  // integer result
};

const Export kExports[] = {
    {"STRLEN", 1, 0, true},         {"STRLEN2", 1, 0, true},    {"STRSTR", 2, 0, true},
    {"STRSTR2", 2, 0, true},        {"STRRSTR", 2, 0, true},    {"STRRSTR2", 2, 0, true},
    {"STRCOUNT", 2, 0, true},       {"STRICMP", 2, 0, true},    {"ATOI", 1, 0, true},
    {"GSUB", 3, 1, false},          {"REVERSE", 1, 0, false},   {"REVERSE2", 1, 0, false},
    {"TOLOWER", 1, 0, false},       {"TOUPPER", 1, 0, false},   {"TOLOWER2", 1, 0, false},
    {"TOUPPER2", 1, 0, false},      {"TOHANKAKU", 1, 0, false}, {"TOZENKAKUHIRA", 1, 0, false},
    {"TOZENKAKUKATA", 1, 0, false}, {"LEFTSTR", 1, 1, false},   {"MIDSTR", 1, 2, false},
    {"RIGHTSTR", 1, 1, false},      {"LEFTSTR2", 1, 1, false},  {"MIDSTR2", 1, 2, false},
    {"RIGHTSTR2", 1, 1, false},     {"LTRIM", 1, 0, false},     {"RTRIM", 1, 0, false},
    {"GETTOKEN", 2, 0, false},
};

// Calls an export with the given texts (missing ones are "") and integers.
std::string Call(const TovelkaDll& dll, const Export& e, const char* t0, const char* t1, intptr_t i) {
    const char* t[3] = {t0, t1, ""};
    if (e.isInt) return std::to_string(e.texts == 1 ? dll.Int(e.name, t[0]) : dll.Int(e.name, t[0], t[1]));
    if (e.texts == 3) return dll.Str(e.name, t[0], t[1], t[2], i);
    if (e.texts == 2) return dll.Str(e.name, t[0], t[1]);
    if (e.ints == 2) return dll.Str(e.name, t[0], i, i);
    if (e.ints == 1) return dll.Str(e.name, t[0], i);
    return dll.Str(e.name, t[0]);
}

// A text whose last byte lies right before a page that cannot be read: any
// read past the end faults.
class GuardedText {
public:
    explicit GuardedText(const std::string& text) {
        SYSTEM_INFO si;
        GetSystemInfo(&si);
        size_t page = si.dwPageSize;
        size_t span = (text.size() + 1 + page - 1) / page * page;
        base_ = static_cast<char*>(VirtualAlloc(nullptr, span + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(base_ + span, page, PAGE_NOACCESS, &old);
        text_ = base_ + span - text.size() - 1;
        std::memcpy(text_, text.c_str(), text.size() + 1);
    }
    ~GuardedText() { VirtualFree(base_, 0, MEM_RELEASE); }
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;
    const char* c_str() const { return text_; }

private:
    char* base_ = nullptr;
    char* text_ = nullptr;
};

}  // namespace

TEST(TextBadInput, NullActsAsEmpty) {
    TovelkaDll dll;
    for (const auto& e : kExports) {
        SCOPED_TRACE(e.name);
        for (intptr_t i : {intptr_t{0}, intptr_t{-1}, intptr_t{5}}) {
            std::string withNull = Call(dll, e, nullptr, nullptr, i);
            std::string withEmpty = Call(dll, e, "", "", i);
            EXPECT_EQ(withNull, withEmpty);
            bool searching = std::strncmp(e.name, "STRSTR", 6) == 0 || std::strncmp(e.name, "STRRSTR", 7) == 0;
            EXPECT_EQ(withEmpty, !e.isInt ? "" : searching ? "-1" : "0");
        }
    }
    EXPECT_EQ(dll.Int("STRSTR", nullptr, nullptr), -1);
    EXPECT_EQ(dll.Int("STRRSTR2", "abc", nullptr), -1);
    EXPECT_EQ(dll.Int("STRCOUNT", "abc", nullptr), 0);
    EXPECT_EQ(dll.Str("GSUB", "abc", "b", nullptr, -1), "ac");
    EXPECT_EQ(dll.Str("GSUB", "abc", nullptr, "x", -1), "abc");
}

// A lone lead byte at the very end of a text is one character; nothing reads
// past the text's zero.
TEST(TextBadInput, LoneLeadByteBeforeAnUnreadablePage) {
    TovelkaDll dll;
    GuardedText text("a表\\日\x82");
    GuardedText part("\x82");
    for (const auto& e : kExports) {
        SCOPED_TRACE(e.name);
        for (intptr_t i : {intptr_t{-1}, intptr_t{1}, intptr_t{5}, intptr_t{6}, intptr_t{99}}) {
            EXPECT_NO_THROW(Call(dll, e, text.c_str(), part.c_str(), i));
        }
    }
    EXPECT_EQ(dll.Int("STRLEN2", text.c_str()), 5);
    EXPECT_EQ(dll.Int("STRSTR", text.c_str(), part.c_str()), 6);
    EXPECT_EQ(dll.Int("STRSTR2", text.c_str(), part.c_str()), 4);
    EXPECT_EQ(dll.Str("RIGHTSTR2", text.c_str(), 1), "\x82");
    EXPECT_EQ(dll.Str("REVERSE2", text.c_str()), "\x82日\\表a");
    EXPECT_EQ(dll.Str("GETTOKEN", text.c_str(), part.c_str()), "a表\\日");
    EXPECT_EQ(dll.Str("GETTOKEN", "", part.c_str()), "");
    EXPECT_EQ(dll.Int("HASMORETOKENS"), 0);
}

// Texts of tens of megabytes go through every kind of operation.
TEST(TextBadInput, TextsOfTensOfMegabytes) {
    TovelkaDll dll;
    const std::string unit = "日本語,abc表\\ ";  // 14 bytes, 10 characters
    const int units = (24 << 20) / 14;
    std::string big;
    big.reserve(static_cast<size_t>(units) * unit.size());
    for (int i = 0; i < units; ++i) big += unit;
    const char* p = big.c_str();  // passed as a pointer: no copy per call
    EXPECT_EQ(dll.Int("STRLEN", p), static_cast<intptr_t>(big.size()));
    EXPECT_EQ(dll.Int("STRLEN2", p), static_cast<intptr_t>(units) * 10);
    EXPECT_EQ(dll.Int("STRCOUNT", p, "\\"), units);
    EXPECT_EQ(dll.Int("STRRSTR", p, ","), static_cast<intptr_t>(big.size() - unit.size() + 6));
    EXPECT_EQ(dll.Int("STRSTR", p, "x"), -1);
    EXPECT_EQ(dll.Str("GSUB", p, "\\", "/", -1).size(), big.size());
    EXPECT_EQ(dll.Str("REVERSE2", p).substr(0, 6), " \\表cb");
    EXPECT_EQ(dll.Str("MIDSTR2", p, units * 10 - 2, INT_MAX), "\\ ");
    EXPECT_EQ(dll.Str("RTRIM", p).size(), big.size() - 1);
    EXPECT_EQ(dll.Str("GETTOKEN", p, ","), "日本語");
    EXPECT_EQ(dll.Int("HASMORETOKENS"), static_cast<intptr_t>(big.size() - 7 + 1));
}
