// StringBuffer: sharing, copy-on-write, the raw-pointer window, growth and the
// byte/character operations on Shift_JIS text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/string_buffer.h"

namespace {

// Shift_JIS samples: "表" and "ソ" end in 0x5C; "日" ends in 0xFA, a lead-range byte.
const char kHyo[] = "\x95\x5C";
const char kSo[] = "\x83\x5C";
const char kNichi[] = "\x93\xFA";
const char kA[] = "\x82\xA0";  // "あ"

std::string S(const StringBuffer& b) { return b.str(); }

}  // namespace

// Capacity is the length plus the reserve plus one for the terminator, rounded up to a multiple of
// 8. So 7 fits in 8, while 8 needs 9 bytes and gets 16. Negative sizes and reserves still give the
// minimum of 8.
TEST(StringBufferLife, ConstructionCapacities) {
    EXPECT_EQ(StringBuffer(-5).Capacity(), 8);
    EXPECT_EQ(StringBuffer(7).Capacity(), 8);
    EXPECT_EQ(StringBuffer(8).Capacity(), 16);
    StringBuffer t("abcdef", -1, 2);  // 6 + 2 + 1 -> 16
    EXPECT_EQ(t.Capacity(), 16);
    EXPECT_EQ(t.Length(), 6);
    EXPECT_EQ(StringBuffer("abcdef", 3, -4).Capacity(), 8);
    EXPECT_EQ(S(StringBuffer("abcdef", 3, 0)), "abc");
    EXPECT_EQ(S(StringBuffer(static_cast<const char*>(nullptr))), "");
}

// A copy takes another reference to the same representation; the first change detaches the changed
// side, and the count of the other falls back to 1.
TEST(StringBufferLife, CopiesShareUntilChanged) {
    StringBuffer a("hello");
    StringBuffer b(a);
    EXPECT_EQ(a.RepIdentity(), b.RepIdentity());
    EXPECT_EQ(a.RefCount(), 2);
    b.AppendChar('!');
    EXPECT_NE(a.RepIdentity(), b.RepIdentity());
    EXPECT_EQ(S(a), "hello");
    EXPECT_EQ(S(b), "hello!");
    EXPECT_EQ(a.RefCount(), 1);
    // MakeUnique gives the new representation two bytes of reserve.
    StringBuffer c(a);
    c.SetAt(0, 'j');
    // Five characters, two of reserve and the terminator make exactly 8.
    EXPECT_EQ(c.Capacity(), RoundUp8(5 + 3));
    a = a;  // self-assignment changes nothing
    EXPECT_EQ(S(a), "hello");
}

// While a raw pointer is out, writes through it bypass copy-on-write. A copy made in that window
// must therefore have its own bytes, or the later write of 'y' would show up in it too.
TEST(StringBufferLife, WritableBufferCopyIsIndependent) {
    StringBuffer a("abc");
    char* raw = a.WritableBuffer();
    raw[0] = 'x';
    StringBuffer copy(a);  // private copy: a is not shareable now
    EXPECT_NE(copy.RepIdentity(), a.RepIdentity());
    raw[1] = 'y';
    EXPECT_EQ(S(copy), "xbc");
    // Reading the text ends the raw-pointer window, which is what lets the next copy share.
    EXPECT_EQ(S(a), "xyc");
    // After the next operation a shares again.
    StringBuffer later(a);
    EXPECT_EQ(later.RepIdentity(), a.RepIdentity());
}

TEST(StringBufferLife, ResyncMeasuresWrittenText) {
    StringBuffer a(3);
    char* raw = a.WritableBuffer();
    std::memcpy(raw, "wxyz", 5);  // fills capacity 8 partly
    // The length is measured again from the bytes written through the pointer, up to the
    // terminator that memcpy brought along as its fifth byte.
    EXPECT_EQ(a.Length(), 4);
    int cap = a.Capacity();
    // The pointer is fetched again because the Length call above ended the first window.
    char* full = a.WritableBuffer();
    std::memset(full, 'q', static_cast<size_t>(cap));  // no terminator left
    // Without a terminator the measuring has to stop at the capacity of 8. The buffer then grows
    // so that a terminator fits at index 8.
    EXPECT_EQ(a.Length(), 8);
    EXPECT_GT(a.Capacity(), 8);
    EXPECT_EQ(a.c_str()[8], '\0');
}

// Growth goes to the rounded size needed and does not double: 3 + 5 characters and a terminator
// need 9, giving 16; 16 and a terminator need 17, giving 24.
TEST(StringBufferLife, GrowthIsExact) {
    StringBuffer a("abc", -1, 2);  // capacity 8
    a.Append("defgh");             // 8 + 1 -> 16
    EXPECT_EQ(a.Capacity(), 16);
    a.Append("ijklmnop");  // 16 + 1 -> 24
    EXPECT_EQ(a.Capacity(), 24);
    EXPECT_EQ(S(a), "abcdefghijklmnop");
}

// A negative count means up to the end, and a count that is too large is cut there. An offset
// before the start or at the end appends nothing, as does a null text.
TEST(StringBufferEdit, AppendVariants) {
    struct Case {
        const char* text;
        int offset;
        int count;
        const char* expect;
    };
    const Case cases[] = {
        {"hello", 0, -1, "[hello"}, {"hello", 1, 2, "[el"}, {"hello", 2, 99, "[llo"},
        {"hello", 4, 3, "[o"},      {"hello", 5, 1, "["},   {"hello", -1, 2, "["},
        {"", 0, -1, "["},           {nullptr, 0, 1, "["},   {"hello", 3, -7, "[lo"},
    };
    for (const auto& c : cases) {
        StringBuffer b("[");
        b.Append(c.text, c.offset, c.count);
        EXPECT_EQ(S(b), c.expect) << (c.text ? c.text : "null") << " " << c.offset << " " << c.count;
    }
    StringBuffer n;
    // Appending the character 0 is ignored; stored, it would end the text after "-42".
    n.AppendInt(-42).AppendChar(0).AppendChar(',').AppendUInt(4294967295u);
    EXPECT_EQ(S(n), "-42,4294967295");
    StringBuffer self("ab");
    // The source lies in the buffer being extended. Its length must be fixed before copying, since
    // the copy overwrites the terminator that marks its end.
    self.Append(self.c_str());
    EXPECT_EQ(S(self), "abab");
}

TEST(StringBufferEdit, AssignAtSetAtTruncate) {
    StringBuffer a("xyz");
    a.Assign("hello", 1, 3);
    EXPECT_EQ(S(a), "ell");
    a.Assign(nullptr);
    EXPECT_EQ(S(a), "");
    EXPECT_EQ(a.At(-1), 0);
    StringBuffer b("abc");
    EXPECT_EQ(b.At(0), 'a');
    EXPECT_EQ(b.At(3), 0);
    // Negative indexes count back from the end, so -3 is the first of three characters and -4 is
    // out of range, which reads as 0.
    EXPECT_EQ(b.At(-1), 'c');
    EXPECT_EQ(b.At(-3), 'a');
    EXPECT_EQ(b.At(-4), 0);
    EXPECT_EQ(b.At(99), 0);
    b.SetAt(-1, 'C');
    // Index 3 is the terminator's place; writing there is ignored and does not lengthen the text.
    b.SetAt(3, 'D');
    EXPECT_EQ(S(b), "abC");
    // Writing 0 inside the text cuts it at that index.
    b.SetAt(1, 0);
    EXPECT_EQ(S(b), "a");
    StringBuffer e;
    e.SetAt(-1, 'x');
    EXPECT_EQ(S(e), "");
    StringBuffer t("abcdef");
    // A negative length and the present length both leave the text alone; Truncate can only
    // shorten.
    t.Truncate(-1);
    t.Truncate(6);
    EXPECT_EQ(S(t), "abcdef");
    t.Truncate(2);
    EXPECT_EQ(S(t), "ab");
}

// The second argument turns case sensitivity on or off, the third limits how many characters
// count. The result is the difference of the first unequal bytes, taken as signed, so a text
// starting with 0x82 compares below an empty one.
TEST(StringBufferRead, CompareForms) {
    StringBuffer a("Apple");
    EXPECT_EQ(a.Compare("Apple"), 0);
    EXPECT_NE(a.Compare("apple"), 0);
    EXPECT_EQ(a.Compare("apple", 0), 0);
    EXPECT_EQ(a.Compare("Apricot", 1, 2), 0);
    EXPECT_EQ(a.Compare("Apricot", 1, 3), 'p' - 'r');
    // A count of 0 does not mean "compare nothing": the first characters still decide.
    EXPECT_EQ(a.Compare("Bpple", 1, 0), 'A' - 'B');
    EXPECT_EQ(a.Compare("aPPLE", 0, 5), 0);
    EXPECT_EQ(a.Compare(nullptr), 'A');
    EXPECT_EQ(StringBuffer("\x82\xA0").Compare(nullptr), static_cast<signed char>('\x82'));
}

TEST(StringBufferRead, SearchNeverMatchesInsideDoubleByteCharacters) {
    // "表\" : the only real backslash is the last byte.
    StringBuffer p(std::string(kHyo) + "\\");
    EXPECT_EQ(p.FindChar('\\'), 2);
    EXPECT_EQ(p.ReverseFindChar('\\'), 2);
    // Searching for 0 finds the terminator, so the result equals the length.
    EXPECT_EQ(p.FindChar(0), 3);
    // "ソA" searched for "\A" must not match across the character.
    StringBuffer q(std::string(kSo) + "A");
    EXPECT_EQ(q.Find("\\A"), -1);
    EXPECT_EQ(q.CountOf("\\"), 0);
    // A trail byte that is a lead-range byte does not start a match either.
    StringBuffer r(std::string(kNichi) + kNichi);
    // The bytes are 93 FA 93 FA. The pattern occurs at offset 1, but that is the middle of the
    // first character.
    EXPECT_EQ(r.Find("\xFA\x93"), -1);
    EXPECT_EQ(r.Find(kNichi), 0);
    EXPECT_EQ(r.ReverseFind(kNichi), 2);
    // The forms ending in 2 count characters: byte offset 2 is character 1 here.
    EXPECT_EQ(r.ReverseFind2(kNichi), 1);
}

TEST(StringBufferRead, FindFamilies) {
    StringBuffer s(std::string("ab") + kA + "abab");  // ab あ abab
    EXPECT_EQ(s.Find("ab"), 0);
    EXPECT_EQ(s.ReverseFind("ab"), 6);
    EXPECT_EQ(s.Find2("ab"), 0);
    // The last "ab" starts at byte 6, but the double-byte character before it counts once, making
    // it character 5.
    EXPECT_EQ(s.ReverseFind2("ab"), 5);
    EXPECT_EQ(s.Find2(kA), 2);
    EXPECT_EQ(s.Find(""), -1);
    EXPECT_EQ(s.Find(nullptr), -1);
    EXPECT_EQ(s.CountOf("ab"), 3);
    EXPECT_EQ(s.CountOf(""), 0);
    // A null pattern is reported as -1, an empty one as no occurrences.
    EXPECT_EQ(s.CountOf(nullptr), -1);
    StringBuffer o("aaaa");
    EXPECT_EQ(o.CountOf("aa"), 2);      // non-overlapping
    EXPECT_EQ(o.ReverseFind("aa"), 2);  // overlapping
}

// Mid works in bytes and Mid2 in characters. Both treat a negative start as 0, and a start at the
// end gives an empty text.
TEST(StringBufferRead, MidAndCharacterCounts) {
    StringBuffer abc("abc");
    EXPECT_EQ(S(abc.Mid(3, 1)), "");
    EXPECT_EQ(S(abc.Mid(-5, 2)), "ab");
    EXPECT_EQ(S(abc.Mid(1)), "bc");
    EXPECT_EQ(S(abc.Mid(1, 99)), "bc");
    StringBuffer j(std::string(kA) + "x" + kHyo + kNichi);
    EXPECT_EQ(j.CharCount(), 4);
    EXPECT_EQ(S(j.Mid2(1, 2)), std::string("x") + kHyo);
    EXPECT_EQ(S(j.Mid2(3)), kNichi);
    EXPECT_EQ(S(j.Mid2(4)), "");
    EXPECT_EQ(S(j.Mid2(-1, 1)), kA);
    // A lone lead byte at the end is one character and is never stepped past.
    StringBuffer lone(std::string("a") + "\x82");
    EXPECT_EQ(lone.CharCount(), 2);
    EXPECT_EQ(S(lone.Mid2(1)), "\x82");
}

TEST(StringBufferTransform, Replace) {
    StringBuffer a("a-b-c-d");
    StringBuffer keep(a);
    // The limit of 2 leaves the third dash. The buffer shares its text with keep, so replacing
    // must detach it first.
    a.Replace("-", "+=", 2);
    EXPECT_EQ(S(a), "a+=b+=c-d");
    EXPECT_EQ(S(keep), "a-b-c-d");
    StringBuffer none("a-b");
    none.Replace("-", "+", 0);
    none.Replace("", "+");
    none.Replace(nullptr, "+");
    // A null replacement changes nothing; deleting matches takes an empty one, as with "xxx"
    // below.
    none.Replace("-", nullptr);
    EXPECT_EQ(S(none), "a-b");
    StringBuffer all("xxx");
    all.Replace("x", "");
    EXPECT_EQ(S(all), "");
    StringBuffer j(std::string(kSo) + "\\" + kSo);
    j.Replace("\\", "/");
    EXPECT_EQ(S(j), std::string(kSo) + "/" + kSo);
}

// Reverse2 keeps the bytes of a character in order, while Reverse turns round single bytes and so
// breaks double-byte characters.
TEST(StringBufferTransform, ReverseAndCase) {
    std::string mixed = std::string("a") + kHyo + "b" + kNichi;
    StringBuffer r2(mixed);
    r2.Reverse2();
    EXPECT_EQ(S(r2), std::string(kNichi) + "b" + kHyo + "a");
    StringBuffer r1(mixed);
    r1.Reverse();
    // The literal is split because a hex escape takes all hex digits that follow: "\x93b" would be
    // read as one escape.
    EXPECT_EQ(S(r1), std::string("\xFA\x93"
                                 "b"
                                 "\x5C\x95"
                                 "a"));
    // The trail byte 0x61 of a double-byte character is not the letter "a".
    StringBuffer c(std::string("ab\x82\x61Z"));
    c.ToUpperAscii();
    EXPECT_EQ(S(c), "AB\x82\x61Z");
    c.ToLowerAscii();
    EXPECT_EQ(S(c), "ab\x82\x61z");
}

TEST(StringBufferTransform, WidthConversion) {
    StringBuffer h("\x83\x4A\x83\x69");  // "カナ" full-width katakana
    h.ToHankaku();
    EXPECT_EQ(S(h), "\xB6\xC5");  // "ｶﾅ"
    StringBuffer z("\xB6\xC5");
    z.ToZenkakuHira();
    EXPECT_EQ(S(z), "\x82\xA9\x82\xC8");  // "かな"
    StringBuffer k("\x82\xA9\x82\xC8");
    k.ToZenkakuKata();
    EXPECT_EQ(S(k), "\x83\x4A\x83\x69");
}

TEST(StringBufferTransform, WideRoundTrip) {
    StringBuffer j(std::string(kA) + "x" + kHyo);
    std::wstring w = j.ToWide();
    EXPECT_EQ(w, std::wstring(L"\u3042x\u8868"));
    // With no buffer the call returns the size needed: three wide characters plus the terminator.
    EXPECT_EQ(j.ToWide(nullptr), 4);
    EXPECT_EQ(S(StringBuffer::FromWide(w.c_str())), S(j));
}
