// PathName: classification, depth, trailing separators, component editing and
// the file-system record, on real paths of the Wine prefix.
#include <gtest/gtest.h>

#include <string>

#include "base/path_name.h"

// Checks how PathName sorts a path into kinds, counts its components and edits them. Construction
// classifies the text and drops a trailing separator that is not part of the root; the edits then
// work on that stored text. The kind is a bit set: comparing rows, 0x01 comes with components,
// 0x02 with a root separator, 0x10 with a drive and 0x40 with a share. Malformed text gives
// 0x80000000 and depth 0, and is stored as it came.
TEST(PathNameKind, Classification) {
    struct Case {
        const char* text;
        unsigned kind;
        int depth;
        const char* stored;
    };
    const Case cases[] = {
        {"", 0x0, 0, ""},
        {"name", 0x01, 1, "name"},
        {"a\\b\\", 0x01, 2, "a\\b"},
        {"\\", 0x02, 0, "\\"},
        {"\\dir", 0x03, 1, "\\dir"},
        {"c:", 0x10, 0, "c:"},
        {"c:rel\\x", 0x11, 2, "c:rel\\x"},
        {"C:\\", 0x12, 0, "C:\\"},
        {"C:\\dir\\", 0x13, 1, "C:\\dir"},
        {"C:\\a\\b", 0x13, 2, "C:\\a\\b"},
        {"\\\\srv", 0x220, 0, "\\\\srv"},
        {"\\\\srv\\share", 0x260, 0, "\\\\srv\\share"},
        {"\\\\srv\\share\\", 0x262, 0, "\\\\srv\\share\\"},
        {"\\\\srv\\share\\dir", 0x263, 1, "\\\\srv\\share\\dir"},
        {"1:\\x", 0x80000000u, 0, "1:\\x"},
        {"\\\\", 0x80000000u, 0, "\\\\"},
        {"\\\\\\srv", 0x80000000u, 0, "\\\\\\srv"},
        {"\\\\srv\\\\x", 0x80000000u, 0, "\\\\srv\\\\x"},
    };
    for (const auto& c : cases) {
        PathName p(c.text);
        EXPECT_EQ(p.Kind(), c.kind) << c.text;
        EXPECT_EQ(p.Depth(), c.depth) << c.text;
        EXPECT_EQ(p.str(), c.stored) << c.text;
    }
}

TEST(PathNameKind, DoubleByteTrailBackslashIsNotASeparator) {
    // "C:\表" : the 0x5C inside the character is neither a separator nor a trailing one.
    PathName p("C:\\\x95\x5C");
    EXPECT_EQ(p.Depth(), 1);
    EXPECT_FALSE(p.EndsWithSeparator());
    EXPECT_EQ(p.str(), "C:\\\x95\x5C");
    // The last byte is 0x5C but belongs to the character, so a separator still has to be added
    // before "x".
    p.AppendComponent(StringBuffer("x"));
    EXPECT_EQ(p.str(), "C:\\\x95\x5C\\x");
    EXPECT_EQ(p.Depth(), 2);
    // "\\srv表\share" : the server name runs through the character.
    PathName u("\\\\srv\x95\x5C\\share");
    EXPECT_EQ(u.Kind(), 0x260u);
}

TEST(PathNameRecord, RootsAndRealFiles) {
    PathName root("C:\\");
    EXPECT_TRUE(root.IsDirectory());
    // A server without a share has no attributes, while a server with a share counts as a
    // directory.
    EXPECT_EQ(PathName("\\\\srv").Attributes(), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(PathName("\\\\srv\\share").IsDirectory());
    char win[MAX_PATH];
    GetWindowsDirectoryA(win, MAX_PATH);
    PathName w(win);
    EXPECT_TRUE(w.IsDirectory()) << win;
    EXPECT_FALSE(PathName((std::string(win) + "\\no-such-file.xyz").c_str()).Exists());
    EXPECT_FALSE(PathName((std::string(win) + "\\*.exe").c_str()).Exists());  // wildcards are never looked up
}

TEST(PathNameEdit, Components) {
    PathName empty;
    empty.AppendComponent(StringBuffer("part"));
    // The separator goes in even before the first component, so an empty path turns into a rooted
    // one.
    EXPECT_EQ(empty.str(), "\\part");

    PathName p("C:\\a");
    p.AppendComponent(StringBuffer("\\b"));
    EXPECT_EQ(p.str(), "C:\\a\\b");
    // A lone separator or an empty text holds no component, so both calls leave the path as it is.
    p.AppendComponent(StringBuffer("\\"));
    p.AppendComponent(StringBuffer(""));
    EXPECT_EQ(p.str(), "C:\\a\\b");
    p.ReplaceLast(StringBuffer("c"));
    EXPECT_EQ(p.str(), "C:\\a\\c");
    p.RemoveComponents(1);
    EXPECT_EQ(p.str(), "C:\\a");

    PathName two("C:\\a\\b");
    // A negative count removes all components but keeps the root, separator included.
    two.RemoveComponents(-1);
    EXPECT_EQ(two.str(), "C:\\");
    EXPECT_EQ(two.Depth(), 0);
    EXPECT_TRUE(two.IsDirectory());
    two.RemoveComponents(1);  // depth 0: no change
    EXPECT_EQ(two.str(), "C:\\");

    PathName unc("\\\\srv\\share\\x\\y");
    // Five is more than the depth of 2; removal stops at the root of the share.
    unc.RemoveComponents(5);
    EXPECT_EQ(unc.str(), "\\\\srv\\share\\");
    PathName rel("a\\b");
    rel.RemoveComponents(2);
    // A relative path has no root to stop at, so nothing is left.
    EXPECT_EQ(rel.str(), "");
}
