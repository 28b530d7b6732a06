// The in-memory profile and the dialog-file text encoding, without the system.
#include <gtest/gtest.h>

#include <string>

#include "dialog/file/profile_text.h"

namespace {

// The value a file gives for a key, or "<none>".
std::string Lookup(const std::string& file, const std::string& section, const std::string& key) {
    ProfileText profile;
    profile.Parse(file.data(), file.size());
    const std::string* value = profile.Find(section, key);
    return value ? *value : "<none>";
}

struct LookupCase {
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
};

TEST(ProfileText, LookupRulesOfTheProfileFunctions) {
    const LookupCase cases[] = {
        {"[S]\r\nk=v\r\n", "S", "k", "v"},
        {"[S]\nk=v", "s", "K", "v"},                                  // case-insensitive names, LF alone, no last break
        {"  [S]  \r\n  k  =  v w  \r\n", "S", "k", "v w"},            // blanks trimmed around lines, names and values
        {"[S]\r\nk=1\r\nk=2\r\n", "S", "k", "1"},                     // the first key wins
        {"[S]\r\nk=1\r\n[S]\r\nk=2\r\nj=3\r\n", "S", "j", "<none>"},  // only the first section counts
        {"[S]\r\nk=\"a b\"\r\n", "S", "k", "a b"},                    // one pair of quotes is dropped
        {"[S]\r\nk='a'\r\n", "S", "k", "a"},
        {"[S]\r\nk=\"a'\r\n", "S", "k", "\"a'"},  // quotes that do not match stay
        {"[S]\r\nk=\"\r\n", "S", "k", "\""},
        {"[S]\r\nk\r\n", "S", "k", "<none>"},  // a name without "=" has no value
        {"[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        {"[S]x\r\nk=v\r\n", "S", "k", "v"},                                 // text after "]" is ignored
        {"[a]b]\r\nk=v\r\n", "a]b", "k", "v"},                              // the last "]" closes the name
        {"[S\r\nk=v\r\n", "S", "k", "<none>"},                              // no "]": a key line, no section
        {"[S]\r\n=v\r\n", "S", "", "v"},                                    // an empty name is a name
        {"k=v\r\n[S]\r\n", "", "k", "v"},                                   // keys before any section: the unnamed one
        {"[S]\r\nk=v\x81", "S", "k", "v\x81\x45"},                          // a lone lead byte reads as the middle dot
        {"[S]\r\nk=v\x81\nj=w", "S", "k", "v\x81\x45j=w"},                  // and swallows the line feed
        {"[S]\rk=v\r", "S", "k", "v"},                                      // CR alone ends lines when no LF is left
        {"[S]\r\nk=a\rb\r\n", "S", "k", "a"},                               // any CR ends a line
        {"[S]\r\nk=\x81\x40v\x81\x40\r\n", "S", "k", "\x81\x40v\x81\x40"},  // the ideographic space is no blank
        {"[ S ]\r\nk=v\x1A\r\n", "S", "k", "v"},               // names in brackets are trimmed; Ctrl+Z is a blank
        {"[\x82\x60]\r\nk=v\r\n", "\x82\x81", "K", "<none>"},  // only ASCII letters fold
        {"[\x83\x41]\r\nk=v\r\n", "\x83\x61", "k", "<none>"},  // a second byte is no letter
        {"[S]\r\nk=a\x83\x5C\r\n", "S", "k", "a\x83\x5C"},     // 0x5C as a second byte is no backslash
    };
    for (const LookupCase& c : cases) EXPECT_EQ(Lookup(c.file, c.section, c.key), c.expected) << c.file;
}

TEST(ProfileText, SetValuesReadBackThroughTheFile) {
    const char* values[] = {"plain",
                            " leading",
                            "trailing ",
                            "\"quoted\"",
                            "'single'",
                            "\"",
                            "a=b",
                            "",
                            "\x83\x5Cn",
                            "\x81\x40wide blank\x81\x40",
                            "[not a section]"};
    ProfileText written;
    int k = 0;
    for (const char* value : values) written.Set("Section", "Key" + std::to_string(k++), value);
    std::string bytes = written.Serialize();
    ProfileText read;
    read.Parse(bytes.data(), bytes.size());
    k = 0;
    for (const char* value : values) {
        const std::string* got = read.Find("Section", "Key" + std::to_string(k++));
        ASSERT_NE(got, nullptr) << value;
        EXPECT_EQ(*got, value);
    }
    // A second write of the same keys gives the same bytes.
    ProfileText again;
    again.Parse(bytes.data(), bytes.size());
    k = 0;
    for (const char* value : values) again.Set("section", "KEY" + std::to_string(k++), value);
    EXPECT_EQ(again.Serialize(), bytes);
}

TEST(ProfileText, WritesKeepOtherLinesAndAppendNewOnes) {
    std::string file = "; note\r\n[A]\r\nx=1\r\nodd line\r\n[B]\r\ny=2\r\n";
    ProfileText profile;
    profile.Parse(file.data(), file.size());
    profile.Set("a", "X", "9");
    profile.Set("A", "z", "3");
    profile.Set("C", "w", "4");
    EXPECT_EQ(profile.Serialize(), "; note\r\n[A]\r\nx=9\r\nodd line\r\nz=3\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n");
    EXPECT_EQ(profile.EntryCount("A"), 3u);
}

TEST(ProfileText, LineBreaksInNamesAndValuesNeverSplitALine) {
    ProfileText profile;
    profile.Set("Page\nName", "key\r", "a\r\nb\rc\n");
    std::string bytes = profile.Serialize();
    EXPECT_EQ(bytes, "[Page\\nName]\r\nkey\\n=a\\nb\\nc\\n\r\n");
    ProfileText read;
    read.Parse(bytes.data(), bytes.size());
    ASSERT_NE(read.Find("Page\nName", "key\r"), nullptr);
}

TEST(ProfileText, KeysReadersWouldMisreadAreNotWritten) {
    ProfileText profile;
    EXPECT_FALSE(profile.Set("S", "a=b", "1"));           // split at its "="
    EXPECT_FALSE(profile.Set("S", "[T]:x", "1"));         // taken for the section T
    EXPECT_TRUE(profile.Set("S", "[T:x", "1"));           // no "]": a key
    EXPECT_TRUE(profile.Set("S\x81", "k\x81", "v\x81"));  // lone lead bytes go as the middle dot
    std::string bytes = profile.Serialize();
    EXPECT_EQ(bytes, "[S]\r\n[T:x=1\r\n[S\x81\x45]\r\nk\x81\x45=v\x81\x45\r\n");
    ProfileText read;
    read.Parse(bytes.data(), bytes.size());
    EXPECT_EQ(read.SectionCount(), 2u);
    ASSERT_NE(read.Find("S", "[T:x"), nullptr);
    ASSERT_NE(read.Find("S\x81", "k\x81"), nullptr);
    EXPECT_EQ(*read.Find("S\x81", "k\x81"), "v\x81\x45");
}

TEST(ProfileText, ByteOrderMarksGiveTheirEncoding) {
    // "[S]\nk=v" in UTF-16LE and in UTF-8, each with its mark.
    std::string utf16("\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0", 16);
    EXPECT_EQ(Lookup(utf16, "S", "k"), "v");
    EXPECT_EQ(Lookup("\xEF\xBB\xBF[S]\nk=v", "S", "k"), "v");
}

struct TextCase {
    const char* text;
    const char* encoded;
};

TEST(DialogFileText, LineFeedsByCharacters) {
    const TextCase cases[] = {
        {"a\nb", "a\\nb"},
        {"a\r\nb", "a\\nb"},              // CR LF is one break
        {"a\rb", "a\\nb"},                // a CR alone is a break too: it would end the line
        {"\x83\x5Cn", "\x83\x5Cn"},       // ソn: the second byte is no backslash
        {"\x95\x5Cn\n", "\x95\x5Cn\\n"},  // 表n and a break
        {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(EncodeFileText(c.text), c.encoded) << c.text;
    EXPECT_EQ(DecodeFileText("a\\nb\\n"), "a\nb\n");
    EXPECT_EQ(DecodeFileText("\x83\x5Cn\x95\x5Cn"), "\x83\x5Cn\x95\x5Cn");
    EXPECT_EQ(DecodeFileText("C:\\new"), "C:\new");  // the format's one escape, as it stands
    for (const char* text : {"a\nb", "\x83\x5Cn\n\x95\x5Cn", "end\\"})
        EXPECT_EQ(DecodeFileText(EncodeFileText(text)), text);
}

}  // namespace
