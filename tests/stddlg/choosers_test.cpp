// The file, colour, font and folder choosers: what their arguments become,
// and each chooser answered by real keys or clicks, on the OK path and the
// Cancel path.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "base/dir_list.h"
#include "color/color_table.h"
#include "gui_input.h"
#include "stddlg/choosers.h"
#include "stddlg/folder_chooser.h"
#include "support/file_bytes.h"
#include "support/temp_tree.h"
#include "support/wide_files.h"
#include "support/tovelka_dll.h"

namespace {

ChooserItems Items(std::initializer_list<const char*> texts) {
    ChooserItems items;
    for (const char* t : texts) items.push_back(StringBuffer(t));
    return items;
}

// Turns each embedded NUL into "|" on a copy, so that a failed comparison prints the whole filter
// list: "*.*" with its two closing NULs reads "*.*||".
std::string Readable(const std::string& filter) {
    std::string out = filter;
    for (char& c : out)
        if (c == '\0') c = '|';
    return out;
}

TEST(ChooserArgumentsTest, FiltersColoursAndStartingPlaces) {
    const std::string all = "\x91\x53\x82\xc4\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b (*.*)";  // 全てのファイル (*.*)
    EXPECT_EQ(Readable(FilterString(Items({"Text (*.txt)", "All (*)"}))), "Text (*.txt)|*.txt|" + all + "|*.*||")
        << "a pattern of one character is dropped";
    EXPECT_EQ(Readable(FilterString({})), all + "|*.*||");
    // The first item has no parentheses and the second closes before it opens, so neither yields a
    // pattern. The third keeps its whole text as the label and takes only "*.cpp" as the pattern.
    EXPECT_EQ(Readable(FilterString(Items({"no pattern", ")(x.y", "C (*.c;*.h) (*.cpp)"}))),
              "C (*.c;*.h) (*.cpp)|*.cpp|" + all + "|*.*||")
        << "filters without a pair are skipped; the last pair counts";
    // One such filter needs 21 bytes: 13 for the label, 6 for the pattern and a NUL after each.
    // All 64 would need 1344, far past the limit.
    ChooserItems many(64, StringBuffer("Many (*.many)"));
    std::string full = FilterString(many);
    EXPECT_LE(full.size(), 260u);
    EXPECT_EQ(full.find(all), std::string::npos)
        << "64 filters given: no all-files filter, and the list is cut at 260 bytes";
    // The length 2 must be given: without it the string would end at the first NUL and be empty.
    EXPECT_EQ(full.substr(full.size() - 2), std::string("\0\0", 2)) << "the last pattern and the final NUL";

    ColorTable table;
    // One item may hold several colours run together. The 17 entries are the selected colour
    // followed by the 16 custom colours of the Windows colour dialog. The blue after the empty
    // item must not appear, so entry 3 is already the white filler.
    std::vector<COLORREF> c = ColorsOf(Items({"#ff0000#00ff00#00", "", "#0000ff"}), table);
    ASSERT_EQ(c.size(), 17u);
    EXPECT_EQ(c[0], RGB(255, 0, 0));
    EXPECT_EQ(c[1], RGB(0, 255, 0));
    EXPECT_EQ(c[2], 0u) << "a short last group is black";
    EXPECT_EQ(c[3], RGB(255, 255, 255)) << "the list stops at the first empty item";
    // More colours than slots: the result stays at 17 entries.
    ChooserItems hundred(100, StringBuffer("#123456"));
    c = ColorsOf(hundred, table);
    EXPECT_EQ(c.size(), 17u);
    EXPECT_EQ(ColorsOf(Items({"no-such-colour-name"}), table)[0], 0u);
    c = ColorsOf(Items({""}), table);
    EXPECT_EQ(c[0], 0u) << "nothing given selects black";
    EXPECT_EQ(c[1], RGB(255, 255, 255));

    TempTree tree;
    tree.File("a.txt");
    DirList dirs(false);
    FileStart s = FileStartFor(dirs, StringBuffer(tree / "a.txt"));
    EXPECT_EQ(s.directory.str(), tree.Path());
    EXPECT_EQ(s.name.str(), "a.txt");
    // The file does not exist but its folder does, so the path is still split into folder and
    // name. In the next case the folder is missing too: the start falls back to the drive's
    // directory and the name is dropped.
    s = FileStartFor(dirs, StringBuffer(tree / "new.txt"));
    EXPECT_EQ(s.directory.str(), tree.Path());
    EXPECT_EQ(s.name.str(), "new.txt");
    s = FileStartFor(dirs, StringBuffer(tree / "missing\\new.txt"));
    EXPECT_EQ(s.directory.str(), dirs.DriveDirectory(0)->str());
    EXPECT_EQ(s.name.str(), "");
    // Given a file, the folder chooser starts in the folder that holds it.
    EXPECT_EQ(FolderChooserStart(dirs, StringBuffer(tree / "a.txt")).str(), tree.Path());
    EXPECT_EQ(FolderChooserStart(dirs, StringBuffer(tree / "missing")).str(), dirs.DriveDirectory(0)->str());
}

// A library call that opens a chooser blocks the test's thread until the chooser closes. So each
// test starts its user thread first, makes the call, and only then collects with get() what the
// user saw.
class ChooserTest : public ::testing::Test {
protected:
    TovelkaDll dll;

    // The user's part: waits for the window with that title, lets look run
    // on it, then acts.  A window left open is cancelled so that nothing
    // hangs.
    template <class Look>
    static std::future<std::string> User(const std::string& title, Look look, const std::string& keys) {
        // launch::async is required: a deferred task would not run until get(), which comes after
        // the blocking call that needs it. The captures are copies because the thread goes on
        // after User has returned.
        return std::async(std::launch::async, [title, look, keys] {
            HWND w = nullptr;
            for (int i = 0; i < 5 && !w; ++i) w = FindTopWindow(title.c_str());
            if (!w) return std::string("<no window>");
            Sleep(300);
            // The look must come before the keys, since they may close the window it reads.
            std::string seen = look(w);
            if (!keys.empty()) KeyAt(w, keys);
            // Up to 150 waits of 20 ms, so about 3 s for the window to close by itself. The cancel
            // is posted, not sent, so this thread does not wait for the dialog to handle it.
            for (int i = 0; i < 150 && IsWindow(w); ++i) Sleep(20);
            if (IsWindow(w)) PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
            return seen;
        });
    }
    static std::string Nothing(HWND) { return ""; }
    // A look that types names into the file dialog's name field.
    static auto TypeNames(std::wstring names) {
        // The names are copied into the lambda, which runs after this function has returned. The
        // wide call keeps characters that code page 932 cannot hold.
        return [names](HWND w) {
            if (HWND edit = FindDescendant(w, nullptr, "Edit")) SetWindowTextW(edit, names.c_str());
            return std::string();
        };
    }
};

TEST_F(ChooserTest, FileChooserOpensAtTheFileAndAnswersItsPathOrNothing) {
    TempTree tree;
    tree.File("pick me.txt");
    auto user = User(
        "Pick a file",
        [](HWND w) {
            char name[260] = "";
            HWND edit = FindDescendant(w, nullptr, "Edit");
            if (edit) GetWindowTextA(edit, name, sizeof name);
            return std::string(name);
        },
        "Return");
    // The user types no name here, so Return accepts the one the dialog was opened with.
    EXPECT_EQ(dll.Str("GETFILENAME", 0, "Pick a file", tree / "pick me.txt", "Text (*.txt)"), tree / "pick me.txt");
    EXPECT_EQ(user.get(), "pick me.txt") << "the name is filled in";

    user = User("Pick a file", Nothing, "Escape");
    EXPECT_EQ(dll.Str("GETFILENAME", 0, "Pick a file", tree.Path(), ""), "");
    user.get();

    // Three names typed at once: the folder and the names joined by "|".
    tree.File("b.txt");
    tree.File("c.txt");
    // The quotes separate the names; without them the space in "pick me.txt" would be ambiguous.
    user = User("Pick a file", TypeNames(L"\"pick me.txt\" \"b.txt\" \"c.txt\""), "Return");
    std::string many = dll.Str("GETFILENAME", 0, "Pick a file", tree.Path(), "");
    user.get();
    EXPECT_EQ(many, tree.Path() + "|pick me.txt|b.txt|c.txt");
}

TEST_F(ChooserTest, ColourAndFontChoosersAnswerWhatTheyWereGivenOrNothing) {
    auto user = User("Colour", Nothing, "Return");
    // Both colours come back although only the first is the selected one. Custom slots left white
    // are not listed, which is why the call without colours further down answers "#000000" alone.
    EXPECT_EQ(dll.Str("GETCOLOR", 0, "Colour", "#ff0000#00ff00"), "#ff0000#00ff00");
    user.get();
    user = User("Colour", Nothing, "Escape");
    EXPECT_EQ(dll.Str("GETCOLOR", 0, "Colour", ""), "");
    user.get();
    // Without colours: black selected, every custom colour white.
    user = User("Colour", Nothing, "Return");
    EXPECT_EQ(dll.Str("GETCOLOR", 0, "Colour", ""), "#000000");
    user.get();

    user = User("Font", Nothing, "Return");
    std::string font = dll.Str("GETFONT", 0, "Font", "");
    user.get();
    // This has to stop the test, because back() and front() on an empty string are undefined.
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(font.back(), ',') << font << ": a plain font ends with the comma";
    // Without a face or size: a face of its own (not left to the dialog's
    // first listed one, which ignores the size) at the default 12 points.
    EXPECT_NE(font.find(",12,#000000,"), std::string::npos) << font;
    // The answer reads face, size, colour, style, separated by commas, so a leading comma would
    // mean an empty face.
    EXPECT_NE(font.front(), ',') << font;
    EXPECT_NE(font.front(), '@') << font << ": a vertical face";
    user = User("Font", Nothing, "Return");
    // The values are unchanged, but the spaces given between them come back as commas.
    EXPECT_EQ(dll.Str("GETFONT", 0, "Font", "Tahoma 12 #ff0000 bi"), "Tahoma,12,#ff0000,bi") << "given back unchanged";
    user.get();
    user = User("Font", Nothing, "Escape");
    EXPECT_EQ(dll.Str("GETFONT", 0, "Font", "Arial,10,#ff0000,bi"), "");
    user.get();
}

TEST_F(ChooserTest, FolderChooserOpensAtTheFolderAndBrowsesOnlyWhenAsked) {
    TempTree tree;
    tree.Dir("start");
    const char* title = "\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xcc\x91\x49\x91\xf0";  // フォルダの選択
    // One digit for each control id in the order listed, 1 for enabled: "0001" means that only
    // 1018 is enabled.
    auto buttons = [](HWND w) {
        std::string states;
        for (int id : {1013, 1016, 1017, 1018}) states += IsWindowEnabled(GetDlgItem(w, id)) ? "1" : "0";
        return states;
    };
    // Browse only: a right click on the selected folder opens no menu.
    auto browseOnly = [buttons](HWND w) {
        std::string states = buttons(w);
        HWND tree = GetDlgItem(w, 1014);
        RECT item = {};
        // TRUE asks for the rectangle of the item's text alone, so its middle lies on the label.
        // It is in the tree's client coordinates, while xdotool needs screen coordinates, hence
        // the conversion.
        if (TreeView_GetItemRect(tree, TreeView_GetSelection(tree), &item, TRUE)) {
            POINT p = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
            ClientToScreen(tree, &p);
            RunUnix("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " sleep 0.15 click 3");
            // There is no event to wait for when no menu is expected, so a fixed pause gives a
            // wrong one time to show. "#32768" is the window class of Windows menus.
            Sleep(300);
            HWND menu = FindWindowA("#32768", nullptr);
            if (menu && IsWindowVisible(menu)) states += " menu";
        }
        return states;
    };
    auto user = User(title, browseOnly, "Return");
    EXPECT_EQ(dll.Str("GETDIRNAME", 0, "Where?", tree / "start"), tree / "start");
    EXPECT_EQ(user.get(), "0001") << "browse only: add, rename and delete stay disabled, no context menu";

    user = User(title, Nothing, "Escape");
    EXPECT_EQ(dll.Str("GETDIRNAME", 0, "Where?", tree / "start"), "");
    user.get();
}

TEST_F(ChooserTest, FolderChooserAddsANamedSubfolderByItsButton) {
    TempTree tree;
    tree.Dir("start");
    const char* title = "\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xcc\x91\x49\x91\xf0";
    // This does not use User, because the menu, the button and the label edit each need their own
    // wait between inputs. The title is captured as a pointer, which stays valid because it points
    // to a string literal.
    auto user = std::async(std::launch::async, [title] {
        HWND w = nullptr;
        for (int i = 0; i < 5 && !w; ++i) w = FindTopWindow(title);
        if (!w) return std::string("<no window>");
        Sleep(300);
        std::string states;
        for (int id : {1013, 1016, 1017, 1018}) states += IsWindowEnabled(GetDlgItem(w, id)) ? "1" : "0";
        HWND tree = GetDlgItem(w, 1014);
        // Editable: a right click on the selected folder opens its menu.
        RECT item = {};
        if (TreeView_GetItemRect(tree, TreeView_GetSelection(tree), &item, TRUE)) {
            POINT p = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
            ClientToScreen(tree, &p);
            RunUnix("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " sleep 0.15 click 3");
            HWND menu = nullptr;
            // Polls for up to 1 s, since the menu is expected here, and stops as soon as it is
            // visible.
            for (int i = 0; i < 50 && !(menu && IsWindowVisible(menu)); ++i) {
                Sleep(20);
                menu = FindWindowA("#32768", nullptr);
            }
            states += menu && IsWindowVisible(menu) ? " menu" : " no menu";
            RunUnix("xdotool key Escape");
            // The menu has to be gone before the click below, or the click could go to the menu
            // instead of the button.
            for (int i = 0; i < 50 && menu && IsWindowVisible(menu); ++i) Sleep(20);
        }
        Click(GetDlgItem(w, 1013));
        // The button starts a label edit on the new folder. Keys sent before the edit control
        // exists would go elsewhere, so this waits up to 2 s for it.
        for (int i = 0; i < 100 && !TreeView_GetEditControl(tree); ++i) Sleep(20);
        RunUnix("mkdir -p " + BuildPath("artifacts") + " && import -window root " +
                BuildPath("artifacts/folder-chooser.png"));
        // Ctrl+A selects the name already in the edit, so that "made" replaces it rather than
        // adding to it.
        KeyAt(w, "ctrl+a m a d e Return");  // ends the label edit, not the dialog
        Sleep(300);
        // The second Return answers the dialog, with the new folder now selected.
        KeyAt(w, "Return");
        for (int i = 0; i < 150 && IsWindow(w); ++i) Sleep(20);
        if (IsWindow(w)) PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
        return states;
    });
    EXPECT_EQ(dll.Str("GETDIRNAMEEX", 0, "Make one", tree / "start", 1), tree / "start\\made");
    EXPECT_EQ(user.get(), "1111 menu") << "editable: every button enabled on a plain folder, and the context menu";
    // The comparison with INVALID_FILE_ATTRIBUTES is needed: that value has every bit set, so the
    // directory bit alone would also pass for a missing folder.
    DWORD a = GetFileAttributesA((tree / "start\\made").c_str());
    EXPECT_TRUE(a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY));
}

// Names code page 932 cannot write, made with the wide API: a folder named
// with U+00A5 beside the folder "d\e" its look-alike names.  What a chooser
// answers must reach the entry chosen.
class ChooserNamesTest : public ChooserTest {
protected:
    // Each file holds its own text, so the bytes read through an answered path tell which entry it
    // reached. If U+00A5 were turned into a backslash, the path would lead to "d\e" and read
    // "look-alike-inner".
    void SetUp() override {
        root = Wide(tree.Path());
        CreateDirectoryW((root + L"\\d\u00A5e").c_str(), nullptr);
        Put(root + L"\\d\u00A5e\\inner.txt", "yen-inner");
        Put(root + L"\\d\u00A5e\\a\u00A5b.txt", "yen-file");
        Put(root + L"\\d\u00A5e\\caf\u00E9.txt", "accent");
        // "d" comes first because CreateDirectoryW makes only the last level of a path.
        CreateDirectoryW((root + L"\\d").c_str(), nullptr);
        CreateDirectoryW((root + L"\\d\\e").c_str(), nullptr);
        Put(root + L"\\d\\e\\inner.txt", "look-alike-inner");
        Put(root + L"\\d\\e\\cafe.txt", "plain");
    }

    // A failed write is a fatal failure. It leaves only this function, but gtest then skips the
    // test body after SetUp.
    static void Put(const std::wstring& path, const std::string& content) { ASSERT_TRUE(WriteWideFile(path, content)); }
    // The folder by the short name the library shows for it.
    std::string YenFolder() const {
        // Gives an empty string when the folder is not found or has no short name; the tests
        // assert on that before using the path.
        WIN32_FIND_DATAW d;
        HANDLE h = FindFirstFileW((root + L"\\d\u00A5e").c_str(), &d);
        if (h == INVALID_HANDLE_VALUE) return "";
        FindClose(h);
        std::string shortName;
        for (const wchar_t* p = d.cAlternateFileName; *p; ++p) shortName += static_cast<char>(*p);
        return shortName.empty() ? "" : tree / shortName;
    }

    TempTree tree;
    std::wstring root;
};

TEST_F(ChooserNamesTest, TheChosenFolderIsAnsweredSoItReachesThatFolder) {
    const std::string folder = YenFolder();
    ASSERT_FALSE(folder.empty()) << "Wine gives such names a short name";
    const char* title = "\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xcc\x91\x49\x91\xf0";  // フォルダの選択
    auto user = User(title, Nothing, "Return");
    const std::string chosen = dll.Str("GETDIRNAME", 0, "Where?", folder);
    user.get();
    EXPECT_EQ(chosen, folder);
    EXPECT_EQ(ReadBytes(chosen + "\\inner.txt"), "yen-inner") << chosen;
}

TEST_F(ChooserNamesTest, ChosenFilesAreAnsweredSoEachReachesItsOwnFile) {
    const std::string folder = YenFolder();
    ASSERT_FALSE(folder.empty());
    // The names as the user picks them in the dialog: in their wide form.
    auto user = User("Pick a file", TypeNames(L"a\u00A5b.txt"), "Return");
    const std::string one = dll.Str("GETFILENAME", 0, "Pick a file", folder + "\\inner.txt", "");
    user.get();
    // A "?" is what Windows conversions commonly put for a character the code page lacks, and no
    // file name can contain one.
    EXPECT_EQ(one.find_first_of("?"), std::string::npos) << one;
    EXPECT_EQ(ReadBytes(one), "yen-file") << one;

    user = User("Pick a file", TypeNames(L"\"a\u00A5b.txt\" \"caf\u00E9.txt\" \"inner.txt\""), "Return");
    const std::string many = dll.Str("GETFILENAME", 0, "Pick a file", folder, "");
    user.get();
    std::vector<std::string> parts;
    // Splits at each "|" and keeps the rest as the last part: "f|a" gives "f", then "a". A text
    // without a bar gives one part, so parts[0] always exists.
    for (size_t at = 0;;) {
        const size_t bar = many.find('|', at);
        parts.push_back(many.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    // The folder and the three names typed.
    ASSERT_EQ(parts.size(), 4u) << many;
    EXPECT_EQ(ReadBytes(parts[0] + "\\inner.txt"), "yen-inner") << many;
    std::vector<std::string> contents;
    for (size_t i = 1; i < parts.size(); ++i) contents.push_back(ReadBytes(parts[0] + "\\" + parts[i]));
    // Sorted so that the order in which the dialog lists the names does not matter.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"accent", "yen-file", "yen-inner"})) << many;
}

TEST_F(ChooserTest, ThePasswordQuestionGivesTheCredentialsAndWipesThem) {
    const char* title =
        "\x83\x6c\x83\x62\x83\x67\x83\x8f\x81\x5b\x83\x4e "
        "\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68\x82\xcc\x93\xfc\x97\xcd";  // ネットワーク パスワードの入力
    auto user = User(
        title,
        [](HWND w) {
            // Read before any key is typed: the share shown in control 1028 and the password style
            // bit of control 1030. ES_PASSWORD is 32, so the result ends in "|32".
            char shown[64] = "";
            GetDlgItemTextA(w, 1028, shown, sizeof shown);
            return std::string(shown) + "|" +
                   std::to_string(GetWindowLongA(GetDlgItem(w, 1030), GWL_STYLE) & ES_PASSWORD);
        },
        "b o b Tab s e c r e t Return");
    NetworkCredentials credentials;
    ASSERT_TRUE(AskNetworkCredentials(dll.Module(), nullptr, StringBuffer("\\\\server\\share"), credentials));
    EXPECT_EQ(user.get(), "\\\\server\\share|" + std::to_string(ES_PASSWORD)) << "the password is never shown in clear";
    EXPECT_STREQ(credentials.user, "bob");
    EXPECT_STREQ(credentials.password, "secret");
    credentials.Wipe();
    // Goes through the whole array, not just to the first NUL: a string comparison would pass with
    // only the first byte cleared.
    for (char c : credentials.password) ASSERT_EQ(c, 0);

    // Both fields are filled in before Escape, so this shows that a cancelled question does not
    // hand over the typed password.
    user = User(title, Nothing, "x Tab y Escape");
    NetworkCredentials cancelled;
    EXPECT_FALSE(AskNetworkCredentials(dll.Module(), nullptr, StringBuffer("\\\\server\\share"), cancelled));
    user.get();
    EXPECT_STREQ(cancelled.password, "");
}

}  // namespace
