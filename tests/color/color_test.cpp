// Colour texts and the colour-name table: the reading of "#rrggbb", the
// exports through the DLL, and colour files written to a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "color/color_table.h"
#include "color/color_text.h"
#include "support/tovelka_dll.h"

namespace {

// A folder of its own under the temporary folder, removed with its files.
class TempFolder {
public:
    // The process id keeps runs at the same time apart. GetTempPathA ends its answer with a
    // backslash, so none is added. Tests in one process share the name and rely on the destructor
    // to leave nothing for the next one.
    TempFolder() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "tov_colors_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    // Clears one level only: files are deleted, but a subfolder goes only if it is empty, and one
    // with content would keep the whole folder in place.
    ~TempFolder() {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((path_ + "\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::string name = fd.cFileName;
                // In a do-while loop, continue jumps to the condition, so FindNextFileA still
                // moves on to the next entry.
                if (name == "." || name == "..") continue;
                std::string full = path_ + "\\" + name;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveDirectoryA(full.c_str());
                else
                    DeleteFileA(full.c_str());
            } while (FindNextFileA(h, &fd));
            // Closed before the folder is removed, since an open search handle can keep the folder
            // in place.
            FindClose(h);
        }
        RemoveDirectoryA(path_.c_str());
    }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Binary mode writes the "\r\n" of the test texts as they stand; text mode would turn them into
// "\r\r\n". The stream closes on return, so the file is complete before a load reads it.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A missing file gives an empty string, which makes the searches for expected text fail.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Folders count as existing too.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> Names(const ColorTable& table) {
    std::vector<std::string> names;
    for (const auto& e : table.Entries()) names.push_back(e.name);
    return names;
}

// The order matters as well as the values: tests compare it with the table's own order and rely on
// red standing at index 2 and on there being 16 names.
const char* const kBuiltIns[][2] = {
    {"black", "#000000"},  {"white", "#ffffff"},   {"red", "#ff0000"},    {"lime", "#00ff00"},
    {"blue", "#0000ff"},   {"fuchsia", "#ff00ff"}, {"yellow", "#ffff00"}, {"aqua", "#00ffff"},
    {"navy", "#000080"},   {"teal", "#008080"},    {"green", "#008000"},  {"maroon", "#800000"},
    {"purple", "#800080"}, {"olive", "#808000"},   {"gray", "#808080"},   {"silver", "#c0c0c0"},
};

}  // namespace

// ---------------------------------------------------------------- colour text

TEST(ColorText, ReadsSixHexDigitsRedFirst) {
    // COLORREF keeps red in the lowest byte, so "#FF8000" is 0x000080FF. A bad digit costs only
    // its own place: "#1g2h3i" gives 10, 20, 30. In "#表示色" the three characters make six bytes;
    // the last, 0x46, is the letter F and lands in the low half of blue, giving 0x0f.
    const struct {
        const char* text;
        COLORREF color;
    } cases[] = {
        {"#FF8000", RGB(0xff, 0x80, 0x00)},
        {"#ff8000x", RGB(0xff, 0x80, 0x00)},  // bytes after the sixth digit are ignored
        {"#0000ff", RGB(0x00, 0x00, 0xff)},
        {"#aBcDeF", RGB(0xab, 0xcd, 0xef)},
        {"#gg8000", RGB(0x00, 0x80, 0x00)},  // a byte that is no digit counts as 0
        {"#1g2h3i", RGB(0x10, 0x20, 0x30)},
        {"#表示色", RGB(0x00, 0x00, 0x0f)},  // read byte by byte: only the 0x46 of 色 is a digit
        {"red", RGB(0, 0, 0)},
        {"ff8000", RGB(0, 0, 0)},
        {"#ff800", RGB(0, 0, 0)},  // too short
        {"#", RGB(0, 0, 0)},
        {"", RGB(0, 0, 0)},
        {" #ff8000", RGB(0, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToColor(c.text), c.color) << c.text;
    EXPECT_EQ(TextToColor(static_cast<const char*>(nullptr)), RGB(0, 0, 0));
}

// Each channel is padded to two digits, red first: RGB(0, 0, 1) is the value 0x010000 but the text
// "#000001".
TEST(ColorText, WritesLowerCaseSixDigits) {
    EXPECT_EQ(ColorToText(RGB(0xff, 0x80, 0x00)).str(), "#ff8000");
    EXPECT_EQ(ColorToText(RGB(0, 0, 0)).str(), "#000000");
    EXPECT_EQ(ColorToText(RGB(0, 0, 1)).str(), "#000001");
    EXPECT_EQ(ColorToText(RGB(0xab, 0xcd, 0xef)).str(), "#abcdef");
}

// An unknown name gives black, just as "black" itself does, so a caller cannot tell the two apart
// from the value. Names are matched with their case, which is why "Navy" is unknown.
TEST(ColorTable, ColorValueTakesTextOrName) {
    ColorTable table;
    table.Set(StringBuffer("墨"), RGB(1, 2, 3));
    EXPECT_EQ(table.ColorValue(StringBuffer("#ff8000")), RGB(0xff, 0x80, 0x00));
    EXPECT_EQ(table.ColorValue(StringBuffer("navy")), RGB(0, 0, 0x80));
    EXPECT_EQ(table.ColorValue(StringBuffer("墨")), RGB(1, 2, 3));
    EXPECT_EQ(table.ColorValue(StringBuffer("Navy")), RGB(0, 0, 0));
    EXPECT_EQ(table.ColorValue(StringBuffer("")), RGB(0, 0, 0));
}

// ---------------------------------------------------------------- list order

TEST(ColorTable, LoadMovesRedefinedNamesToTheEnd) {
    TempFolder temp;
    WriteFile(temp / "order.ini", "[RGBNames]\r\nred=#123456\r\nink=#000000\r\nbad=123456\r\nwhite=#fffffe\r\n");
    ColorTable table;
    table.Set(StringBuffer("gone"), RGB(1, 1, 1));
    // Load starts again from the built-ins, which drops "gone", then takes each valid key out of
    // its old place and appends it. "bad" lacks the '#' and is skipped. That leaves 14 untouched
    // built-ins followed by red, ink and white in file order.
    EXPECT_EQ(table.Load((temp / "order.ini").c_str()), 1);
    std::vector<std::string> expected;
    for (const auto& b : kBuiltIns)
        if (std::string(b[0]) != "red" && std::string(b[0]) != "white") expected.push_back(b[0]);
    for (const char* n : {"red", "ink", "white"}) expected.push_back(n);
    EXPECT_EQ(Names(table), expected);
}

// Unlike Load, Set overwrites in place: red stays at index 2, and only the unknown name is
// appended, at index 16 after the 16 built-ins.
TEST(ColorTable, SetKeepsThePlaceOfAnExistingName) {
    ColorTable table;
    table.Set(StringBuffer("red"), RGB(0, 0xff, 0));
    table.Set(StringBuffer("new"), RGB(0, 0xff, 0));
    auto names = Names(table);
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names[2], "red");
    EXPECT_EQ(names[16], "new");
}

// ---------------------------------------------------------------- exports

TEST(ColorExports, BuiltInNamesAreExactAndCaseSensitive) {
    TovelkaDll dll;
    for (const auto& b : kBuiltIns) EXPECT_EQ(dll.Str("CLR_GETRGB", b[0]), b[1]) << b[0];
    EXPECT_EQ(dll.Str("CLR_GETRGB", "Red"), "");
    EXPECT_EQ(dll.Str("CLR_GETRGB", ""), "");
    EXPECT_EQ(dll.Str("CLR_GETRGB", nullptr), "");
    // Names differing only in case are separate entries, so setting "Red" adds one and leaves
    // "red" alone.
    EXPECT_EQ(dll.Int("CLR_SETNAME", "Red", "#ff0001"), 1);
    EXPECT_EQ(dll.Str("CLR_GETRGB", "Red"), "#ff0001");
    EXPECT_EQ(dll.Str("CLR_GETRGB", "red"), "#ff0000");
}

TEST(ColorExports, GetNameListsEveryNameOfAColourInOrder) {
    // The first answer holds only if a new TovelkaDll starts with a fresh table, since other tests
    // here add ink as well.
    TovelkaDll dll;
    EXPECT_EQ(dll.Str("CLR_GETNAME", "#000000"), "black");
    EXPECT_EQ(dll.Int("CLR_SETNAME", "ink", "#000000"), 1);
    EXPECT_EQ(dll.Str("CLR_GETNAME", "#000000"), "black,ink");
    EXPECT_EQ(dll.Str("CLR_GETNAME", "red"), "black,ink");  // not a colour text: black
    // The text is turned into a colour before the search, so the case of its digits does not
    // matter.
    EXPECT_EQ(dll.Str("CLR_GETNAME", "#C0C0C0"), "silver");
    EXPECT_EQ(dll.Str("CLR_GETNAME", "#123456"), "");
    EXPECT_EQ(dll.Int("CLR_SETNAME", "red", "#00ff00"), 1);
    EXPECT_EQ(dll.Str("CLR_GETNAME", "#00ff00"), "red,lime");  // red keeps its place
}

// An empty or null argument is refused with 0, and the last two checks show that none of the calls
// stored anything. An empty colour is thus treated differently from a malformed one, which is
// accepted as black.
TEST(ColorExports, SetNameNeedsBothArguments) {
    TovelkaDll dll;
    EXPECT_EQ(dll.Int("CLR_SETNAME", "", "#123456"), 0);
    EXPECT_EQ(dll.Int("CLR_SETNAME", "x", ""), 0);
    EXPECT_EQ(dll.Int("CLR_SETNAME", nullptr, "#123456"), 0);
    EXPECT_EQ(dll.Int("CLR_SETNAME", "x", nullptr), 0);
    EXPECT_EQ(dll.Str("CLR_GETRGB", "x"), "");
    EXPECT_EQ(dll.Str("CLR_GETNAME", "#123456"), "");
}

TEST(ColorExports, MalformedColourTextsAreBlack) {
    TovelkaDll dll;
    const char* const cases[][2] = {
        {"zzz", "#000000"},      {"#12345", "#000000"},  {"ff8000", "#000000"},
        {"#FF8000x", "#ff8000"}, {"#gg8000", "#008000"}, {"#表示色", "#00000f"},
    };
    for (const auto& c : cases) {
        // The answer is 1 even for a text that is no colour, and the value it was read as is
        // stored. The same name is overwritten on each pass, and CLR_GETRGB gives back the
        // normalised form, not the text that was passed in.
        EXPECT_EQ(dll.Int("CLR_SETNAME", "x", c[0]), 1) << c[0];
        EXPECT_EQ(dll.Str("CLR_GETRGB", "x"), c[1]) << c[0];
    }
}

TEST(ColorExports, LoadTakesOnlyValidKeysOfItsSection) {
    TempFolder temp;
    std::string file = temp / "broken.ini";
    // Keys meant to be taken are ink, red, spaced, 表 and black; the others in the section break
    // the key form or the colour form. The olive line stands in another section and must not
    // change the built-in.
    WriteFile(file,
              "; a comment\r\n"
              "[Other]\r\n"
              "olive=#abcdef\r\n"
              "[RGBNames]\r\n"
              "ink=#000000\r\n"
              "red=#123456\r\n"
              "bad=123456\r\n"
              "short=#0000\r\n"
              "noequals\r\n"
              "  spaced  =  #00000A  \r\n"
              "表=#010203\r\n"
              "empty=\r\n"
              "black=#000000\r\n"
              "[RGBNames\r\n"
              "after=#0a0b0c\r\n");
    TovelkaDll dll;
    EXPECT_EQ(dll.Int("CLR_SETNAME", "dropped", "#000000"), 1);
    EXPECT_EQ(dll.Int("CLR_LOAD", file.c_str()), 1);
    EXPECT_EQ(dll.Str("CLR_GETRGB", "dropped"), "");  // the table was reset
    EXPECT_EQ(dll.Str("CLR_GETRGB", "red"), "#123456");
    EXPECT_EQ(dll.Str("CLR_GETRGB", "olive"), "#808000");  // another section's key
    EXPECT_EQ(dll.Str("CLR_GETRGB", "表"), "#010203");
    // Blanks around the key and the value are dropped, and the digits come back in lower case.
    EXPECT_EQ(dll.Str("CLR_GETRGB", "spaced"), "#00000a");
    // Loading is stricter than CLR_SETNAME: a value without '#' or with too few digits leaves the
    // name out altogether instead of storing black.
    for (const char* skipped : {"bad", "short", "noequals", "empty"})
        EXPECT_EQ(dll.Str("CLR_GETRGB", skipped), "") << skipped;
    // ink and black, both from the file, in file order after the built-ins.
    EXPECT_EQ(dll.Str("CLR_GETNAME", "#000000"), "ink,black");
}

TEST(ColorExports, LoadOfNoReadableFileLeavesTheBuiltIns) {
    TempFolder temp;
    std::string longName(300, 'n');
    // Names no file system holds, bare or in a folder, reach no profile function.
    const std::string huge(33000, 'h');
    // In turn: no such file, a folder, a malformed path, an empty name, a name longer than the 255
    // characters a file system allows for one component, and two beyond the 32,767 characters of
    // the longest Windows path.
    for (std::string file : {temp / "missing.ini", temp.Path(), std::string("1:x.ini"), std::string(""),
                             temp / longName, huge, temp / huge}) {
        TovelkaDll dll;
        // ink is added first so that its absence afterwards proves the reset took place even
        // though nothing could be read.
        EXPECT_EQ(dll.Int("CLR_SETNAME", "ink", "#000000"), 1);
        // CLR_LOAD answers 1 here too, so its result does not tell whether a file was read.
        EXPECT_EQ(dll.Int("CLR_LOAD", file.c_str()), 1) << file;
        EXPECT_EQ(dll.Str("CLR_GETRGB", "ink"), "") << file;
        EXPECT_EQ(dll.Str("CLR_GETNAME", "#000000"), "black") << file;
        EXPECT_EQ(dll.Str("CLR_GETRGB", "silver"), "#c0c0c0") << file;
    }
}

TEST(ColorExports, SaveThenLoadReproducesTheTable) {
    TempFolder temp;
    std::string file = temp / "round.ini";
    TovelkaDll dll;
    EXPECT_EQ(dll.Int("CLR_SETNAME", "ink", "#000000"), 1);
    EXPECT_EQ(dll.Int("CLR_SETNAME", "表色", "#102030"), 1);
    EXPECT_EQ(dll.Int("CLR_SETNAME", "red", "#fe0000"), 1);
    EXPECT_EQ(dll.Int("CLR_SAVE", file.c_str()), 1);

    std::string text = ReadFile(file);
    EXPECT_NE(text.find("[RGBNames]"), std::string::npos) << text;
    size_t black = text.find("black=#000000"), red = text.find("red=#fe0000"), ink = text.find("ink=#000000"),
           dbcs = text.find("表色=#102030");
    // Checking the last position is enough. npos is the largest size_t, so if this one was found
    // and the others are each smaller than the next, they were found too.
    ASSERT_NE(dbcs, std::string::npos) << text;
    EXPECT_LT(black, red);
    EXPECT_LT(red, ink);
    EXPECT_LT(ink, dbcs);

    // These changes come after the save and must be undone by the load: ink returns to black and
    // "later" disappears.
    EXPECT_EQ(dll.Int("CLR_SETNAME", "ink", "#ffffff"), 1);
    EXPECT_EQ(dll.Int("CLR_SETNAME", "later", "#000000"), 1);
    EXPECT_EQ(dll.Int("CLR_LOAD", file.c_str()), 1);
    EXPECT_EQ(dll.Str("CLR_GETRGB", "red"), "#fe0000");
    EXPECT_EQ(dll.Str("CLR_GETRGB", "表色"), "#102030");
    EXPECT_EQ(dll.Str("CLR_GETRGB", "later"), "");
    // The file lists the whole table, so although a load moves each redefined name to the end, the
    // names end up in the order in which they were saved.
    EXPECT_EQ(dll.Str("CLR_GETNAME", "#000000"), "black,ink");
    EXPECT_EQ(dll.Str("CLR_GETNAME", "#ffffff"), "white");
}

TEST(ColorExports, SaveReplacesOnlyItsOwnSection) {
    TempFolder temp;
    std::string file = temp / "shared.ini";
    // The section stands between two others, so both neighbours must survive. "stale" is not in
    // the table, so its absence shows that the section was replaced and not merged.
    WriteFile(file, "[Other]\r\nkeep=1\r\n[RGBNames]\r\nstale=#111111\r\n[Last]\r\nalso=2\r\n");
    TovelkaDll dll;
    EXPECT_EQ(dll.Int("CLR_SAVE", file.c_str()), 1);
    std::string text = ReadFile(file);
    EXPECT_NE(text.find("keep=1"), std::string::npos) << text;
    EXPECT_NE(text.find("also=2"), std::string::npos) << text;
    EXPECT_EQ(text.find("stale"), std::string::npos) << text;
    EXPECT_NE(text.find("silver=#c0c0c0"), std::string::npos) << text;
}

// A name with a line break would write lines of its own into the file.
TEST(ColorExports, NamesWithLineBreaksAreNotWritten) {
    TempFolder temp;
    std::string file = temp / "inject.ini";
    TovelkaDll dll;
    EXPECT_EQ(dll.Int("CLR_SETNAME", "x\r\n[Other]\r\nkey", "#123456"), 1);
    EXPECT_EQ(dll.Str("CLR_GETRGB", "x\r\n[Other]\r\nkey"), "#123456");
    // The save still answers 1, so the caller is not told that an entry was left out.
    EXPECT_EQ(dll.Int("CLR_SAVE", file.c_str()), 1);
    std::string text = ReadFile(file);
    EXPECT_EQ(text.find("[Other]"), std::string::npos) << text;
    // The colour is searched for as well, to show that the whole entry was dropped and not just
    // cut at the line break.
    EXPECT_EQ(text.find("#123456"), std::string::npos) << text;
    EXPECT_NE(text.find("silver=#c0c0c0"), std::string::npos) << text;
}

TEST(ColorExports, BareFileNamesLiveInTheWindowsDirectory) {
    // The name goes to the profile functions unchanged, so existing colour
    // files kept in the Windows directory are still found by their bare name.
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string inWindows = std::string(windows) + "\\tov_bare_colors.ini";
    // Removes what an earlier run may have left, so that the file found at the end must come from
    // this save.
    DeleteFileA(inWindows.c_str());
    {
        TovelkaDll dll;
        EXPECT_EQ(dll.Int("CLR_SETNAME", "ink", "#000000"), 1);
        EXPECT_EQ(dll.Int("CLR_SAVE", "tov_bare_colors.ini"), 1);
        // Changed after the save, so the black read below can only come from the file.
        EXPECT_EQ(dll.Int("CLR_SETNAME", "ink", "#ffffff"), 1);
        EXPECT_EQ(dll.Int("CLR_LOAD", "tov_bare_colors.ini"), 1);
        EXPECT_EQ(dll.Str("CLR_GETRGB", "ink"), "#000000");
    }
    EXPECT_TRUE(Exists(inWindows));
    // EXPECT failures do not end a test, so this clean-up runs after a failed check too.
    DeleteFileA(inWindows.c_str());
}

TEST(ColorExports, SaveReportsAFileThatCannotBeWritten) {
    TempFolder temp;
    std::string longName(300, 'n');
    TovelkaDll dll;
    const std::string huge(33000, 'h');
    // Nearly the same paths that CLR_LOAD accepts with 1 must give 0 here, since a failed save
    // would lose the caller's table unnoticed.
    for (std::string file :
         {temp / "no_such_dir\\colors.ini", std::string("1:x.ini"), temp.Path(), temp / longName, huge, temp / huge})
        EXPECT_EQ(dll.Int("CLR_SAVE", file.c_str()), 0) << file;
    // A missing parent folder is not created by the save.
    EXPECT_FALSE(Exists(temp / "no_such_dir"));
}
