// The option-string parser: items, their offsets and spans, double-byte text,
// and adding and cutting items while the text keeps in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cmd_line_parser.h"

namespace {

// Feeds option strings to the parser and compares the items it finds by text, offset and span.
// Items copies the parser's list into plain values that can be compared and printed, and
// ExpectSpansMatchText checks them against the parser's own text. Offsets and spans count bytes,
// and a span includes the quotes that the item's text leaves out. Adding or removing an item
// changes the text as well, so the remaining offsets must be moved with it. The Japanese literals
// have to be compiled as Shift_JIS for the expected numbers to hold.
struct Item {
    std::string text;
    int offset;
    int span;
};

bool operator==(const Item& a, const Item& b) { return a.text == b.text && a.offset == b.offset && a.span == b.span; }

// Lets a failed comparison show the items readably instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Item& i) {
    return os << "{\"" << i.text << "\"," << i.offset << "," << i.span << "}";
}

std::vector<Item> Items(const CmdLineParser& p) {
    std::vector<Item> items;
    for (int i = 0; i < p.Count(); ++i) {
        const CmdArgv* a = p.At(i);
        items.push_back({a->text.str(), a->offset, a->span});
    }
    return items;
}

// Every item's span in the parser's text is its text, or its text within the
// quotes it began with (the closing one missing only at the end of the text).
void ExpectSpansMatchText(const CmdLineParser& p) {
    const std::string text = p.Text().str();
    for (const Item& item : Items(p)) {
        // These two checks are ASSERTs because substr throws when the offset is past the end. They
        // leave only this helper; the calling test goes on.
        ASSERT_GE(item.offset, 0) << item;
        ASSERT_LE(item.offset + item.span, static_cast<int>(text.size())) << item;
        const std::string src = text.substr(item.offset, item.span);
        const char q = src.empty() ? 0 : src[0];
        if (src == item.text) continue;
        // A missing closing quote is accepted here only, since an unterminated item runs to the
        // end of the text.
        bool atEnd = item.offset + item.span == static_cast<int>(text.size());
        EXPECT_TRUE((q == '"' || q == '\'') && (src == q + item.text + q || (atEnd && src == q + item.text)))
            << "text \"" << text << "\" item " << item;
    }
}

}  // namespace

// Space, tab and comma separate items, and a run of them counts as one gap. A quote opens a quoted
// item only at the item's start; later it is ordinary text, so ab"c d" splits at the space. A
// closing quote ends the item at once: in "a""b" the second item starts at offset 3 without a
// separator.
TEST(CmdLineParser, SplitsTextsIntoItems) {
    // The quoted row adds two quotes, a space and a z to these 100 characters, hence its span of
    // 104.
    const std::string longWord(100, 'x');
    struct Case {
        std::string text;
        std::vector<Item> items;
    } cases[] = {
        {"", {}},
        {" \t,, ", {}},
        {"abc", {{"abc", 0, 3}}},
        {"a b,c\td", {{"a", 0, 1}, {"b", 2, 1}, {"c", 4, 1}, {"d", 6, 1}}},
        {"  a  ,, b ", {{"a", 2, 1}, {"b", 8, 1}}},
        {"\"a b\",c", {{"a b", 0, 5}, {"c", 6, 1}}},
        {"'abc", {{"abc", 0, 4}}},
        {"'abc  x", {{"abc  x", 0, 7}}},
        {"\"abc", {{"abc", 0, 4}}},
        {"\"it's, ok\" 'say \"hi\"'", {{"it's, ok", 0, 10}, {"say \"hi\"", 11, 10}}},
        {"\"\"", {{"", 0, 2}}},
        {"\"\" x", {{"", 0, 2}, {"x", 3, 1}}},
        {"\"a\"b", {{"a", 0, 3}, {"b", 3, 1}}},
        {"\"a\"\"b\"", {{"a", 0, 3}, {"b", 3, 3}}},
        {"ab\"c d\"", {{"ab\"c", 0, 4}, {"d\"", 5, 2}}},
        {"x'y", {{"x'y", 0, 3}}},
        {longWord + ",y", {{longWord, 0, 100}, {"y", 101, 1}}},
        {"\"" + longWord + " z\"", {{longWord + " z", 0, 104}}},
        // Shift_JIS: 表 ソ 能 all end in the trail byte 0x5C.
        {"表 ソ,能", {{"表", 0, 2}, {"ソ", 3, 2}, {"能", 6, 2}}},
        {"\"表\"ソ", {{"表", 0, 4}, {"ソ", 4, 2}}},
        {"C:\\表\\x", {{"C:\\表\\x", 0, 7}}},
        {"'ソ表' end", {{"ソ表", 0, 6}, {"end", 7, 3}}},
        // A lead byte takes the next byte along, whatever it is: a quote byte
        // after it neither closes nor opens an item, nor does a separator end one.
        {"\"\x95\x22\" b", {{"\x95\x22", 0, 4}, {"b", 5, 1}}},
        {"'\x95\x27' b", {{"\x95\x27", 0, 4}, {"b", 5, 1}}},
        {"\"a\x95\" b", {{"a\x95\" b", 0, 6}}},
        {"ab\x95 \"c d\"", {{"ab\x95 \"c", 0, 6}, {"d\"", 7, 2}}},
        {"\x95 x", {{"\x95 x", 0, 3}}},
        {"ab \x95", {{"ab", 0, 2}, {"\x95", 3, 1}}},
    };
    for (const Case& c : cases) {
        RealCmdLineParser p(c.text);
        EXPECT_EQ(Items(p), c.items) << "text: " << c.text;
        // Parsing must leave the text as given, because the offsets refer to it.
        EXPECT_EQ(p.Text().str(), c.text);
        ExpectSpansMatchText(p);
    }
}

TEST(CmdLineParser, ParseAppendsAndReturnsTheCount) {
    RealCmdLineParser p("a");
    EXPECT_EQ(p.Parse("b c"), 3);
    EXPECT_EQ(p.Parse(""), 3);
    // Parse adds items but not their text. "b" and "c" have no place in "a", so the span check
    // does not apply to this parser.
    EXPECT_EQ(p.Text(), "a");
    EXPECT_EQ(p.ItemText(2), "c");
    EXPECT_EQ(p.ItemText(-1), "c");
    EXPECT_EQ(p.ItemText(3), "");
}

TEST(CmdLineParser, AddArgumentAppendsAnUnquotedItem) {
    RealCmdLineParser p("-r src");
    EXPECT_EQ(p.AddArgument("dest dir"), 3);
    // One space and then the argument are added, without quotes. "-r src" is 6 bytes long, so the
    // item starts at 7. It stays one item despite its space, but parsing this text again would
    // make two.
    EXPECT_EQ(p.Text(), "-r src dest dir");
    EXPECT_EQ(Items(p).back(), (Item{"dest dir", 7, 8}));
    ExpectSpansMatchText(p);

    RealCmdLineParser empty("");
    EXPECT_EQ(empty.AddArgument("表"), 1);
    // The space is added even to an empty text, so the first item starts at 1.
    EXPECT_EQ(empty.Text(), " 表");
    EXPECT_EQ(Items(empty), (std::vector<Item>{{"表", 1, 2}}));
}

// The cut runs from the item's start to the start of the next item. In "a,  b\tc" the item b at 4
// goes together with the tab, 2 bytes, and c moves from 6 to 4. Separators before the item stay,
// so removing the last one leaves them at the end. The result is the new count, or -1 for an index
// out of range, with nothing changed.
TEST(CmdLineParser, RemoveArgumentCutsTheItemAndItsSeparators) {
    struct Case {
        std::string text;
        int index;
        int count;
        std::string after;
        std::vector<Item> items;
    } cases[] = {
        {"prog.exe a1 \"b 2\"", 0, 2, "a1 \"b 2\"", {{"a1", 0, 2}, {"b 2", 3, 5}}},
        {"a,  b\tc", 1, 2, "a,  c", {{"a", 0, 1}, {"c", 4, 1}}},
        {"a b  c", -1, 2, "a b  ", {{"a", 0, 1}, {"b", 2, 1}}},
        {"a b  c", 2, 2, "a b  ", {{"a", 0, 1}, {"b", 2, 1}}},
        {"\"x\"y z", 0, 2, "y z", {{"y", 0, 1}, {"z", 2, 1}}},
        {"表, ソ 能", 0, 2, "ソ 能", {{"ソ", 0, 2}, {"能", 3, 2}}},
        {"'unterminated", 0, 0, "", {}},
        {"a", 1, -1, "a", {{"a", 0, 1}}},
        {"", -1, -1, "", {}},
        {"", 0, -1, "", {}},
    };
    for (const Case& c : cases) {
        RealCmdLineParser p(c.text);
        EXPECT_EQ(p.RemoveArgument(c.index), c.count) << c.text << " without " << c.index;
        EXPECT_EQ(p.Text().str(), c.after) << c.text << " without " << c.index;
        EXPECT_EQ(Items(p), c.items) << c.text << " without " << c.index;
        ExpectSpansMatchText(p);
    }
}

TEST(CmdLineParser, AddedItemsKeepTheirOffsetsWhenOthersAreCut) {
    RealCmdLineParser p("copy 'a b'");
    p.AddArgument("dest");
    p.AddArgument("more");
    // The quoted item takes 5 bytes plus one space, so "dest" moves from 11 to 5 and "more" from
    // 16 to 10.
    EXPECT_EQ(p.RemoveArgument(1), 3);
    EXPECT_EQ(p.Text(), "copy dest more");
    EXPECT_EQ(Items(p), (std::vector<Item>{{"copy", 0, 4}, {"dest", 5, 4}, {"more", 10, 4}}));
    EXPECT_EQ(p.RemoveArgument(0), 2);
    EXPECT_EQ(p.RemoveArgument(0), 1);
    EXPECT_EQ(p.Text(), "more");
    EXPECT_EQ(Items(p), (std::vector<Item>{{"more", 0, 4}}));
    EXPECT_EQ(p.RemoveArgument(-1), 0);
    EXPECT_EQ(p.Text(), "");
    EXPECT_EQ(p.RemoveArgument(-1), -1);
}

// Quotes are stripped only when the text starts and ends with the same kind; otherwise it comes
// back unchanged. The result stops at the first matching quote, so "a" "b" gives a. A single quote
// character alone gives an empty text, and a backslash before the closing quote does not escape
// it.
TEST(CmdLineParser, UnquotedStripsOneMatchingPair) {
    struct Case {
        const char* value;
        const char* result;
    } cases[] = {
        {"", ""},           {"abc", "abc"},     {"\"", ""},           {"'", ""},
        {"\"\"", ""},       {"\"a b\"", "a b"}, {"'x'", "x"},         {"\"abc", "\"abc"},
        {"abc\"", "abc\""}, {"'a\"", "'a\""},   {"\"a\" \"b\"", "a"}, {"\"C:\\表\\\"", "C:\\表\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(Unquoted(c.value), c.result) << c.value;
}
