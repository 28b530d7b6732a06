// The in-memory profile against GetPrivateProfileStringA itself, on odd files:
// both must find the same value for every name asked.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialog/file/profile_text.h"
#include "support/file_bytes.h"
#include "support/temp_tree.h"

namespace {

using namespace std::string_literals;

// Bytes outside printable ASCII as \xNN, for failure messages.
std::string Shown(const std::string& bytes) {
    std::string out;
    // The bytes are read as unsigned, since a negative char would be widened with its sign and
    // print as \xFFFFFF83 instead of \x83.
    for (unsigned char c : bytes) {
        char hex[8];
        snprintf(hex, sizeof hex, "\\x%02X", c);
        out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return out;
}

// Gives the same bytes to both readers, to the system through a file and to ProfileText from
// memory, and holds no expected values of its own: the system's answer is the measure.
class ProfileApi : public ::testing::Test {
protected:
    TempTree tree;
    // Initialised from tree, so it must stay declared after it.
    std::string file = tree / "odd.ini";

    // Compares the two readings of every (section, key) asked.
    void Compare(const std::string& bytes, const std::vector<std::pair<std::string, std::string>>& asked,
                 bool showFile = true) {
        WriteBytes(file, bytes);
        ProfileText profile;
        profile.Parse(bytes.data(), bytes.size());
        for (const auto& [section, key] : asked) {
            // Values up to 4095 bytes fit; the system would cut a longer one and the comparison
            // would fail.
            char api[4096] = "";
            GetPrivateProfileStringA(section.c_str(), key.c_str(), "<none>", api, sizeof api, file.c_str());
            const std::string* mine = profile.Find(section, key);
            EXPECT_EQ(mine ? *mine : "<none>", std::string(api))
                << "file [" << (showFile ? Shown(bytes) : "...") << "] section [" << Shown(section) << "] key ["
                << Shown(key) << "]";
        }
    }
};

struct OddFile {
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> asked;
};

TEST_F(ProfileApi, OddFilesReadTheSame) {
    // Files with zero bytes inside carry the s suffix, because a plain literal would end at the
    // first zero. Names that should not be found are asked as well, such as section T in the first
    // file.
    const std::vector<OddFile> files = {
        {"[S]\r\nk=v\r\n", {{"S", "k"}, {"s", "K"}, {" S ", " k "}, {"S", "v"}, {"T", "k"}}},
        {"  [S]  \r\n\t k \t=\t v w \t\r\n", {{"S", "k"}}},
        {"[S]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\nj=4\r\n", {{"S", "k"}, {"S", "j"}}},
        {"[S]\r\na=\"x y\"\r\nb='q'\r\nc=\"x'\r\nd=\"\r\ne=\"\"\r\nf= \"in\" \r\n",
         {{"S", "a"}, {"S", "b"}, {"S", "c"}, {"S", "d"}, {"S", "e"}, {"S", "f"}}},
        {"[S]\r\nnovalue\r\n=empty name\r\nk=a=b\r\n", {{"S", "novalue"}, {"S", ""}, {"S", "k"}}},
        {"[S]tail\r\nk=v\r\n[a]b]\r\nk=w\r\n[c\r\nk=x\r\n", {{"S", "k"}, {"a]b", "k"}, {"c", "k"}, {"a", "k"}}},
        {"k=before\r\n[S]\r\nk=v", {{"S", "k"}, {"", "k"}}},
        {"[S]\rk=v\rj=w", {{"S", "k"}, {"S", "j"}}},
        {"[S]\r\nk=a\rb\r\nj=c\r\n", {{"S", "k"}, {"S", "j"}}},
        {"[S]\r\nk=v\x1A\r\n\x1Aj=w\r\n", {{"S", "k"}, {"S", "j"}}},
        {"[S]\r\nk=\x81\r\nj=\x81\x7F\r\ni=\x81\xFD\r\nh=\x81", {{"S", "k"}, {"S", "j"}, {"S", "i"}, {"S", "h"}}},
        {"[\x83\x41]\r\nk=v\r\n", {{"\x83\x61", "k"}, {"\x83\x41", "k"}}},
        {"[ S ]\r\nk=v\r\n[]\r\nk=w\r\n", {{"S", "k"}, {" S ", "k"}, {"", "k"}}},
        {"[S]\r\nk=v\x81\nj=w\r\n", {{"S", "k"}, {"S", "j"}}},
        {"[S]\r\nk=\x83\x5C\r\n\x81\x40j\x81\x40=\x81\x40w\x81\x40\r\n", {{"S", "k"}, {"S", "j"}}},
        {"[S]\r\nk=a\0b\r\nj=c\r\n"s, {{"S", "k"}, {"S", "j"}}},
        {"[\x82\x60\x83\x9F\x84\x40]\r\nk=v\r\n", {{"\x82\x81\x83\xBF\x84\x70", "k"}}},
        {"[\xEE\xEF]\r\nk=v\r\n[\x87\x54]\r\nk=w\r\n", {{"\x87\x54", "k"}, {"\xEE\xEF", "k"}}},
        {"\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0"s, {{"S", "k"}}},
        {"\xEF\xBB\xBF[S]\r\nk=\xE3\x82\xBD\r\n", {{"S", "k"}}},
        {"; comment\r\n[S]\r\n;k=v\r\nk=w\r\n", {{"S", "k"}, {"S", ";k"}}},
    };
    for (const OddFile& odd : files) Compare(odd.bytes, odd.asked);
}

// Letter case of double-byte names: every character of the rows that hold
// letters, as a section of its own, asked for in both cases.
TEST_F(ProfileApi, DoubleByteLettersFoldAsTheSystemFoldsThem) {
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> asked;
    for (unsigned lead : {0x81u, 0x82u, 0x83u, 0x84u, 0x87u}) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            // 0x7F is never a second byte in this code page, which leaves 188 candidates for each
            // lead byte.
            if (trail == 0x7F) continue;
            std::string c{static_cast<char>(lead), static_cast<char>(trail)};
            // Only characters that map to Unicode and back: the system
            // compares converted names, so two codes of one character are equal.
            wchar_t wide[4] = {};
            char back[8] = {};
            BOOL lossy = FALSE;
            // Anything but one wide character means that the pair is unassigned or was read as two
            // characters.
            if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, c.c_str(), 2, wide, 4) != 1) continue;
            if (WideCharToMultiByte(932, 0, wide, 1, back, sizeof back, nullptr, &lossy) != 2 || lossy ||
                std::string(back, 2) != c)
                continue;
            // The value is the character's own code, for example 0x82 0x60 gives 130 * 256 + 96 =
            // 33376, so a name matched to the wrong section shows up as a different number.
            bytes += "[X" + c + "]\r\nk=" + std::to_string(lead * 256 + trail) + "\r\n";
            asked.push_back({"X" + c, "k"});
            // Asks again with the name as FoldName changes it. Where that changes nothing, the
            // same question is simply asked twice.
            asked.push_back({"X" + ProfileText::FoldName(c), "k"});
        }
    }
    // Guards against filters that drop nearly everything and leave an empty comparison that
    // passes. At most 5 * 188 = 940 characters give 1880 questions, so more than 500 characters
    // must get through.
    ASSERT_GT(asked.size(), 1000u);
    // The file has hundreds of sections, so it is left out of the failure message; the section
    // name is enough to find the character.
    Compare(bytes, asked, false);
}

}  // namespace
