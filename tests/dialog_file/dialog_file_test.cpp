// SAVEDIALOG, LOADDIALOG and GETDLGSIGNATURE as the editor calls them, on
// real files: round trips, the profile functions' view of a saved file,
// failures that must leave the old file whole, and hostile files.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dialog/file/profile_text.h"
#include "support/file_bytes.h"
#include "support/gui_resources.h"
#include "support/temp_tree.h"
#include "support/tovelka_dll.h"

namespace {

// A value as GetPrivateProfileStringA reads it ("<none>" when missing).
std::string ProfileValue(const std::string& file, const char* section, const char* key) {
    // One MiB of room keeps the long values whole: the function cuts a value that does not fit and
    // reports no error. The zero-filled buffer goes back as text up to the first zero byte.
    std::vector<char> buffer(1 << 20);
    GetPrivateProfileStringA(section, key, "<none>", buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    return buffer.data();
}

// The zero-separated list a profile function answers, as texts.
std::vector<std::string> SplitList(const std::vector<char>& buffer, DWORD length) {
    // The length a list call answers leaves out the last of the two closing zeros. For "a\0bc\0\0"
    // it is 5, and i goes 0, 2, 5, giving "a" and "bc". An empty item is taken as the end of the
    // list, so an empty buffer gives an empty vector.
    std::vector<std::string> out;
    for (DWORD i = 0; i < length;) {
        std::string item(buffer.data() + i);
        if (item.empty()) break;
        i += static_cast<DWORD>(item.size()) + 1;
        out.push_back(item);
    }
    return out;
}

// Each test gets its own library object and its own temporary folder. GoogleTest runs TearDown
// before the members are destroyed, so a dialog still on screen is ended while the library object
// exists.
class DialogFile : public ::testing::Test {
protected:
    TovelkaDll dll;
    TempTree tree;

    // Runs after a failed ASSERT as well. The answer is not checked, because many tests have no
    // dialog showing by this point.
    void TearDown() override { dll.Int("ENDDIALOG"); }

    // An ASSERT inside a helper returns from the helper only. The test is marked failed, but its
    // next line still runs unless it asks HasFatalFailure.
    void Add(const char* type, const char* name, const char* text = "") {
        ASSERT_EQ(dll.Int("NEWCONTROL", type, name, text), 1) << type << " " << name;
    }
    // Sends an empty last argument with each item. Tree nodes need their parent there, so they are
    // set with direct SETCTRLITEM calls instead.
    void Items(const char* name, std::initializer_list<const char*> items) {
        for (const char* item : items) ASSERT_EQ(dll.Int("SETCTRLITEM", name, item, ""), 1) << name << " " << item;
    }
    int Save(const std::string& file, const char* signature = "") {
        return static_cast<int>(dll.Int("SAVEDIALOG", file, signature));
    }
    int Load(const std::string& file, const char* signature = "") {
        return static_cast<int>(dll.Int("LOADDIALOG", file, signature));
    }

    // A dialog with every kind of control, contents and two hosted pages.
    void BuildEveryKind() {
        ASSERT_EQ(dll.Int("NEWDIALOG", "全部の部品", 60, "10 20 screen"), 1);
        // The text is 700 single bytes plus two double-byte characters, 704 bytes in all. The size
        // checks after loading rest on this number.
        std::string longText(700, 'x');
        longText += "末尾";
        Add("BUTTON", "b", "押す");
        ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "b", "5 6"), 1);
        Add("DEFBUTTON", "db", "既定");
        Add("REFFILEBUTTON", "rf");
        Items("rf", {"開く", "C:\\data", "*.txt"});
        // The path takes 3 bytes for the drive, 704 for the long name and 9 for the file part, 716
        // together.
        ASSERT_EQ(dll.Int("SETCTRLSTRING", "rf", ("C:\\" + longText + "\\file.txt").c_str()), 1);
        Add("REFDIRBUTTON", "rd", "フォルダ");
        Add("LIST", "l");
        Items("l", {"一", "二", "三"});
        ASSERT_EQ(dll.Int("SETCTRLSTATE", "l", "2"), 1);
        Add("CHECK", "c", "チェック");
        ASSERT_EQ(dll.Int("SETCTRLSTATE", "c", "1"), 1);
        Add("RDBTN", "r1", "ラジオ");
        Add("RADIO", "rad", "組");
        Items("rad", {"甲", "乙"});
        ASSERT_EQ(dll.Int("SETCTRLSTATE", "rad", "2"), 1);
        Add("NEWCOLUMN", "", "12");
        // The second byte of both double-byte characters here is 0x5C, the backslash. With the "n"
        // behind it, a decoder that goes byte by byte would see the line feed escape and spoil the
        // text.
        Add("EDIT", "e", "ソn表n");
        Add("MLEDIT", "ml", "一行目\n二行目");
        Add("PWDEDIT", "pw", longText.c_str());
        ASSERT_EQ(dll.Int("SETCTRLIMESTATE", "pw", 2), 1);
        Add("COMBO", "co");
        // Profile readers trim outer blanks and drop one pair of quotes, so these two items come
        // back whole only if the save protects them.
        Items("co", {" 前後に空白 ", "\"引用\""});
        Add("CMBLIST", "cl");
        Items("cl", {longText.c_str()});
        Add("TEXT", "t", "ラベル");
        ASSERT_EQ(dll.Int("ENABLECTRL", 0, "t"), 1);
        Add("SPIN", "sp", "0:10");
        ASSERT_EQ(dll.Int("SETCTRLSTATE", "sp", "5"), 1);
        Add("TRACK", "tr", "0:100:10");
        ASSERT_EQ(dll.Int("SETCTRLSTATE", "tr", "30"), 1);
        Add("HLINE", "h");
        Add("NEWPAGE", "", "0");
        Add("TREE", "tree");
        // The first word is the node's name, the rest its text, and the last argument its parent.
        // Both "root" and an empty parent mean the top level, so this node and the later one named
        // root are its two entries. The chain a, b, c then gives three levels.
        ASSERT_EQ(dll.Int("SETCTRLITEM", "tree", "a 節A", "root"), 1);
        ASSERT_EQ(dll.Int("SETCTRLITEM", "tree", "b 節B", "a"), 1);
        ASSERT_EQ(dll.Int("SETCTRLITEM", "tree", "c 節C", "b"), 1);
        ASSERT_EQ(dll.Int("SETCTRLITEM", "tree", "root 根という名", ""), 1);
        // Names no INI key can hold: they must not spoil the keys of others.
        ASSERT_EQ(dll.Int("SETCTRLITEM", "tree", "[DlgPageProperty_p2] 偽の節", "a"), 1);
        ASSERT_EQ(dll.Int("SETCTRLITEM", "tree", "x=y 等号", "a"), 1);
        ASSERT_EQ(dll.Int("SETCTRLSTATE", "tree", "b"), 1);
        Add("LVIEW", "lv", "3:名前:大きさ:種類");
        Items("lv", {"a 1 x", "b 2 y"});
        Add("CHKLIST", "ck");
        Items("ck", {"p", "q", "r"});
        Add("FRAME", "fr");
        // The frame, the group and the tab name pages p1 and p2 before NEWDLGPAGE makes them
        // further down, so hosting goes by name and not by what exists yet.
        Items("fr", {"p1"});
        Add("GROUP", "gr", "枠");
        Items("gr", {"p2"});
        Add("TAB", "tab");
        Items("tab", {"p1 一枚目", "p2 二枚目"});
        ASSERT_EQ(dll.Int("SETCTRLSTATE", "tab", "2"), 1);
        Add("OKCANCEL", "");
        // The answers 2 and 3 count the root page as 1. From here on Add puts controls on the
        // newly made page, so no root control may be added after this line, or the section numbers
        // the tests read would no longer match.
        ASSERT_EQ(dll.Int("NEWDLGPAGE", "p1", 20), 2);
        Add("EDIT", "pe", "一枚目の欄");
        ASSERT_EQ(dll.Int("NEWDLGPAGE", "p2", 20), 3);
        Add("CHECK", "pc", "二枚目");
        Add("EDIT", "q", "\"引用\"");
    }
};

TEST_F(DialogFile, EveryKindRoundTripsAndSavesTheSameBytesAgain) {
    BuildEveryKind();
    // Both names are new in a fresh folder. Saving over an existing file keeps its old keys, which
    // could make the byte comparison below fail or pass for the wrong reason.
    std::string first = tree / "first.dlg", second = tree / "second.dlg";
    ASSERT_EQ(Save(first, "署名"), 1);
    // Puts a different dialog in place, so that whatever is read after the load can only have come
    // from the file. The control "gone" shows whether the load replaces the page or merely adds to
    // it.
    ASSERT_EQ(dll.Int("NEWDIALOG", "other", 10, ""), 1);
    ASSERT_EQ(dll.Int("NEWCONTROL", "EDIT", "gone", "x"), 1);
    ASSERT_EQ(Load(first, "署名"), 1);
    ASSERT_EQ(Save(second, "署名"), 1);
    // Equal bytes mean the load lost nothing the save writes. A value dropped on loading in a way
    // that the save also hides would pass here, which is why the exports are asked one by one
    // below.
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));

    EXPECT_EQ(dll.Str("GETDLGTITLE"), "全部の部品");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "gone"), "");  // the root page was replaced
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "e"), "ソn表n");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "ml"), "一行目\n二行目");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "pw").size(), 704u);  // longer than 259 bytes, whole
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "rf").size(), 716u);
    EXPECT_EQ(dll.Str("GETCTRLITEM", "cl", "1").size(), 704u);
    EXPECT_EQ(dll.Str("GETCTRLITEM", "co", "1"), " 前後に空白 ");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "q"), "\"引用\"");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "l"), "2");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "c"), "1");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "rad"), "2");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "sp"), "5");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "tr"), "30");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "tab"), "2");
    EXPECT_EQ(dll.Str("GETCTRLITEM", "tab", "2"), "二枚目");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "tree"), "b");
    EXPECT_EQ(dll.Str("GETCTRLITEM", "tree", "c"), "節C");
    EXPECT_EQ(dll.Str("GETCTRLITEM", "tree", "root"), "根という名");
    EXPECT_EQ(dll.Str("GETCTRLIMESTATE", "pw"), "2");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "pe"), "一枚目の欄");
    // The check box on p2 was never given a state, so it reads as unchecked.
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "pc"), "0");
    EXPECT_EQ(dll.Str("GETCTRLITEM", "tree", "[DlgPageProperty_p2]"), "");  // there, without its text
    // Setting the state answers 1 only for a node that is there, so this proves that "x=y"
    // survived although its name cannot begin a key.
    EXPECT_EQ(dll.Int("SETCTRLSTATE", "tree", "x=y"), 1);
    // After a load the current page is the last one in the file, just as it was after building.
    EXPECT_EQ(dll.Str("GETCURDLGPAGE"), "p2");
    // The two notify numbers "5 6" are stored as separate keys, and index 0 holds the first.
    EXPECT_EQ(ProfileValue(first, "ControlProperty_root:0", "Notify_0"), "5");
    EXPECT_EQ(ProfileValue(first, "CommonProperty", "Version"), "3.20");
    // The tree's top level keeps its count apart from the node named root.
    EXPECT_EQ(ProfileValue(first, "ControlProperty_root:19", "root:ItemNum"), "2");

    // The loaded dialog shows and ends.
    ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1);
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

// Marks, rows and captions as the macro sets and reads them, through a file
// and through a showing of the loaded dialog.
TEST_F(DialogFile, CheckListAndListViewContentsComeBackThroughTheExports) {
    // Starts from marks given with a blank between them, "1 3". Both the file and the export write
    // them with a comma, "1,3".
    ASSERT_EQ(dll.Int("NEWDIALOG", "一覧", 60, ""), 1);
    Add("CHKLIST", "ck");
    Items("ck", {"p", "q", "r"});
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "ck", "1 3"), 1);
    Add("LVIEW", "lv", "3:名前:大きさ");
    Items("lv", {"a 1 x", "b 2 y", "c 3 z"});
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "lv", "2"), 1);
    std::string file = tree / "lists.dlg";
    ASSERT_EQ(Save(file), 1);
    EXPECT_EQ(ProfileValue(file, "ControlProperty_root:0", "States"), "1,3");
    // Rows and columns count from 0 in the file: row 2 is "c 3 z" and its column 1 is "3".
    EXPECT_EQ(ProfileValue(file, "ControlProperty_root:1", "Item_2_1"), "3");

    ASSERT_EQ(dll.Int("NEWDIALOG", "空", 10, ""), 1);
    ASSERT_EQ(Load(file), 1);
    // The same questions are asked twice, first of the loaded dialog before it has been shown,
    // then while it is showing. The first pass opens it at its end, and TearDown closes it.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        EXPECT_EQ(dll.Str("GETCTRLSTATE", "ck"), "1,3");
        EXPECT_EQ(dll.Str("GETCTRLITEM", "ck", "2"), "q");
        EXPECT_EQ(dll.Str("GETCTRLSTATE", "lv"), "2");
        // The file keeps one caption per column, the empty third one too.
        EXPECT_EQ(dll.Str("GETCTRLITEM", "lv", "-2"), "名前,大きさ,");
        EXPECT_EQ(dll.Str("GETCTRLITEM", "lv", "3"), "c,3,z");
        if (!shown) {
            ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1);
        }
    }
}

// Compares the system's reading with ProfileText in both directions. The loops prove that each
// name the system lists is found with the same value, and the two counts prove that ProfileText
// holds nothing beyond them.
TEST_F(DialogFile, TheProfileFunctionsReadEverySavedKeyAsTheLibraryDoes) {
    BuildEveryKind();
    std::string file = tree / "keys.dlg";
    // The blanks around the signature would be trimmed from a plain value, so this also covers the
    // quoting of a value outside the controls.
    ASSERT_EQ(Save(file, " 空白つき署名 "), 1);
    std::string bytes = ReadBytes(file);
    ProfileText profile;
    profile.Parse(bytes.data(), bytes.size());
    std::vector<char> names(1 << 20), keys(1 << 20);
    DWORD n = GetPrivateProfileSectionNamesA(names.data(), static_cast<DWORD>(names.size()), file.c_str());
    std::vector<std::string> sections = SplitList(names, n);
    EXPECT_EQ(sections.size(), profile.SectionCount());
    size_t compared = 0;
    for (const std::string& section : sections) {
        // A null key asks for the names of all keys in the section, as a zero-separated list,
        // instead of for one value.
        DWORD k = GetPrivateProfileStringA(section.c_str(), nullptr, "", keys.data(), static_cast<DWORD>(keys.size()),
                                           file.c_str());
        for (const std::string& key : SplitList(keys, k)) {
            const std::string* mine = profile.Find(section, key);
            ASSERT_NE(mine, nullptr) << section << " " << key;
            EXPECT_EQ(ProfileValue(file, section.c_str(), key.c_str()), *mine) << section << " " << key;
            ++compared;
        }
    }
    // The loops run only from the system's names to the library's. An entry that ProfileText alone
    // had would go unseen without this total.
    EXPECT_EQ(compared, profile.TotalEntries());
    EXPECT_EQ(ProfileValue(file, "CommonProperty", "UserSignature"), " 空白つき署名 ");
    EXPECT_EQ(dll.Str("GETDLGSIGNATURE", file), " 空白つき署名 ");
}

// A save merges into the file that is there. The first one writes sections root:0 to root:2, the
// second rewrites root:0 and sets ControlNum to 1, and the load stops at that count although the
// other two sections remain.
TEST_F(DialogFile, ASecondSaveWithFewerControlsLeavesOldSectionsThatLoadIgnores) {
    std::string file = tree / "fewer.dlg";
    ASSERT_EQ(dll.Int("NEWDIALOG", "t", 20, ""), 1);
    Add("EDIT", "e1", "one");
    Add("EDIT", "e2", "two");
    Add("EDIT", "e3", "three");
    ASSERT_EQ(Save(file), 1);
    // Making a page under a name already in use empties it and keeps its number, 1, so the next
    // save has a single control.
    ASSERT_EQ(dll.Int("NEWDLGPAGE", "root", 20), 1);
    Add("EDIT", "e1", "again");
    ASSERT_EQ(Save(file), 1);
    EXPECT_EQ(ProfileValue(file, "ControlProperty_root:2", "Name"), "e3");
    EXPECT_EQ(ProfileValue(file, "DlgPageProperty_root", "ControlNum"), "1");
    ASSERT_EQ(Load(file), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "e1"), "again");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "e3"), "");
}

TEST_F(DialogFile, MultiLineTextIsOneLineInTheFile) {
    std::string file = tree / "ml.dlg";
    ASSERT_EQ(dll.Int("NEWDIALOG", "t", 20, ""), 1);
    Add("MLEDIT", "ml", "first\nsecond");
    // The creation text and the present text are kept under separate keys, Text and Ctrl_0:Text,
    // and the load gives back the present one. CR LF counts as one break and a lone CR as another,
    // so "a\r\nb\rc" has two.
    ASSERT_EQ(dll.Int("SETCTRLSTRING", "ml", "a\r\nb\rc"), 1);
    ASSERT_EQ(Save(file), 1);
    // The search includes the CR LF after the value, which proves that the whole text stayed on
    // one line of the file.
    EXPECT_NE(ReadBytes(file).find("Ctrl_0:Text=a\\nb\\nc\r\n"), std::string::npos);
    EXPECT_NE(ReadBytes(file).find("Text=first\\nsecond\r\n"), std::string::npos);
    ASSERT_EQ(Load(file), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "ml"), "a\nb\nc");
}

// An empty signature in the load call accepts any file. Otherwise the two must be equal byte for
// byte: a different letter case or one extra character is refused. Asking a missing file or a
// folder for its signature gives an empty text, not an error.
TEST_F(DialogFile, SignaturesMatchExactly) {
    std::string file = tree / "sig.dlg";
    ASSERT_EQ(dll.Int("NEWDIALOG", "t", 20, ""), 1);
    ASSERT_EQ(Save(file, "MySig"), 1);
    EXPECT_EQ(dll.Str("GETDLGSIGNATURE", file), "MySig");
    EXPECT_EQ(Load(file, ""), 1);
    EXPECT_EQ(Load(file, "MySig"), 1);
    EXPECT_EQ(Load(file, "mysig"), 0);
    EXPECT_EQ(Load(file, "MySig2"), 0);
    EXPECT_EQ(dll.Str("GETDLGSIGNATURE", tree / "missing.dlg"), "");
    EXPECT_EQ(dll.Str("GETDLGSIGNATURE", tree.Path()), "");
}

// Hand-written files: the loader's reading of states, versions and counts.
TEST_F(DialogFile, HandWrittenFilesLoadAsTheFormatSays) {
    // No NEWDIALOG comes first in this test, so the load also has to work with no dialog made
    // before it.
    std::string file = tree / "hand.dlg";
    const std::string head =
        "[CommonProperty]\r\nVersion=%V\r\n[DlgFrameProperty]\r\nTitle=hand\r\nFontSize=9\r\nPageNum=1\r\n"
        "PageName_0=root\r\n[DlgPageProperty_root]\r\nEnable=1\r\nWidth=30\r\nControlNum=3\r\n";
    std::string controls =
        "[ControlProperty_root:0]\r\nType=23\r\nName=ck\r\nEnable=1\r\nItemNum=3\r\nItem_0=a\r\nItem_1=b\r\n"
        "Item_2=c\r\nStates=1,3\r\n"
        "[ControlProperty_root:1]\r\nType=26\r\nName=tab\r\nEnable=1\r\nState=7\r\nItemNum=3\r\n"
        "Item_0=A\r\nItem_0:Name=root\r\nItem_1=B\r\nItem_1:Name=root\r\nItem_2=C\r\nItem_2:Name=root\r\n"
        "[ControlProperty_root:2]\r\nType=11\r\nName=e\r\nText=x\r\nEnable=1\r\nCtrl_0:Text=old\r\n"
        "Ctrl_0:Style=0\r\nCtrl_0:FontProperty:Name=Courier\r\nCtrl_0:FontProperty:Face=1\r\n";
    for (const char* version : {"3.20", "1.00"}) {
        std::string text = head;
        // The version is the only difference between the two rounds, so a different result below
        // comes from it alone.
        text.replace(text.find("%V"), 2, version);
        WriteBytes(file, text + controls);
        ASSERT_EQ(Load(file), 1) << version;
        EXPECT_EQ(dll.Str("GETCTRLSTATE", "tab"), "1") << version;  // 7 of 3 tabs: the first
        // The control has both Text=x and Ctrl_0:Text=old, and the latter wins.
        EXPECT_EQ(dll.Str("GETCTRLSTRING", "e"), "old");
        std::string again = tree / "again.dlg";
        // Saving again shows what the load took in, including the style and font values that are
        // checked below through the file.
        ASSERT_EQ(Save(again), 1);
        EXPECT_EQ(ProfileValue(again, "ControlProperty_root:0", "States"), "1,3");
        std::string style = ProfileValue(again, "ControlProperty_root:2", "Ctrl_0:Style");
        std::string face = ProfileValue(again, "ControlProperty_root:2", "Ctrl_0:FontProperty:Name");
        // The second round saves over the first round's file, where the font name is Courier. An
        // empty answer therefore means that the save writes the key even without a name; a key
        // left alone would still read Courier.
        if (std::string(version) == "1.00") {
            // No styles and no font names from an old file: the creation's stay.
            EXPECT_NE(style, "0");
            EXPECT_EQ(face, "");
        } else {
            EXPECT_EQ(style, "1073741824");  // 0, and the child bit every control window has
            EXPECT_EQ(face, "Courier");
        }
        // The face is taken from files of both versions, unlike the font name and the style.
        EXPECT_EQ(ProfileValue(again, "ControlProperty_root:2", "Ctrl_0:FontProperty:Face"), "1");
    }
}

TEST_F(DialogFile, AFailedSaveAnswersZeroAndLeavesTheOldFileWhole) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "t", 20, ""), 1);
    Add("EDIT", "e", "text");
    std::string file = tree / "kept.dlg";
    const std::string old = "[CommonProperty]\r\nUserSignature=old\r\n[Other]\r\nkeep=1\r\n";
    WriteBytes(file, old);
    // Each failing save below is checked against the bytes written here, so a save that empties or
    // half writes the file before it fails is caught.
    tree.SetAttributes("kept.dlg", FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Save(file), 0);
    EXPECT_EQ(ReadBytes(file), old);
    // Taken off again so that the open for writing and the last save in this test can succeed.
    tree.SetAttributes("kept.dlg", FILE_ATTRIBUTE_NORMAL);
    {
        // In use by a writer that shares nothing.
        HANDLE locked = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(locked, INVALID_HANDLE_VALUE);
        EXPECT_EQ(Save(file), 0);
        EXPECT_EQ(Load(file), 0);
        // The handle shares nothing, so it must be closed before the bytes are read back.
        CloseHandle(locked);
    }
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(Save(tree / "no such folder\\x.dlg"), 0);
    EXPECT_EQ(Save(tree.Path()), 0);
    EXPECT_EQ(Save(""), 0);
    EXPECT_EQ(Load(""), 0);
    EXPECT_EQ(Load(tree / "missing.dlg"), 0);
    EXPECT_EQ(Load(tree.Path()), 0);
    // Nothing was left beside the file.
    EXPECT_EQ(TreeContents(tree.Path()).size(), 1u);
    // Keys the save does not write stay when it succeeds.
    EXPECT_EQ(Save(file), 1);
    EXPECT_EQ(ProfileValue(file, "ControlProperty_root:0", "Ctrl_0:Text"), "text");
    EXPECT_EQ(ProfileValue(file, "CommonProperty", "UserSignature"), "");
    EXPECT_EQ(ProfileValue(file, "Other", "keep"), "1");
}

// EnumWindows visits top-level windows only, so child controls are not counted. Windows of other
// processes are left out by their process id. The lambda captures nothing, as a callback must, and
// reaches the counter through the LPARAM.
int VisibleTopWindows() {
    int count = 0;
    EnumWindows(
        [](HWND hwnd, LPARAM counter) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(hwnd, &process);
            if (process == GetCurrentProcessId() && IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(counter);
            // TRUE goes on to the next window; FALSE would end the count early.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// The label is printed on a failure and also selects the extra checks in the test, so a renamed
// case needs the same change there. The content is a std::string because some files hold zero
// bytes.
struct HostileFile {
    const char* what;
    std::string bytes;
};

// Ends inside the DlgFrameProperty section, so the text passed in must begin with that section's
// keys, such as PageNum, before it opens a section of its own.
std::string Frame(const std::string& pages) {
    return "[CommonProperty]\r\nVersion=3.20\r\n[DlgFrameProperty]\r\nTitle=hostile\r\nFontSize=9\r\n" + pages;
}

std::vector<HostileFile> HostileFiles() {
    std::string binary;
    // A fixed formula instead of random numbers, so a failure repeats: i=1 gives 7919 >> 3 = 989,
    // cut to the byte 0xDD. The largest product, 4095 * 7919, still fits an int.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) >> 3);
    std::string utf16("\xFF\xFE", 2);
    // Each ASCII character becomes itself and a zero byte, which is its UTF-16 little-endian form
    // and matches the mark set before it.
    for (char c : Frame("PageNum=1\r\nPageName_0=root\r\n")) utf16 += std::string{c, '\0'};
    // 102,400 bytes, made into 51,200 double-byte characters by the loop that sets each odd
    // position.
    std::string huge(100 * 1024, '\x82');
    for (size_t i = 1; i < huge.size(); i += 2) huge[i] = '\xA0';
    // Left open inside the page's section, so a case can go straight on with ControlNum.
    const std::string root = "PageNum=1\r\nPageName_0=root\r\n[DlgPageProperty_root]\r\nEnable=1\r\nWidth=30\r\n";
    // One page named 1,000 times (in varying letter case), each time with
    // 1,000 controls: read once, not a million times.
    std::string again = "PageNum=1000\r\n";
    for (int i = 0; i < 1000; ++i) again += "PageName_" + std::to_string(i) + (i % 2 ? "=ROOT\r\n" : "=root\r\n");
    again += "[DlgPageProperty_root]\r\nEnable=1\r\nWidth=30\r\nControlNum=1000\r\n";
    for (int j = 0; j < 1000; ++j)
        again += "[ControlProperty_root:" + std::to_string(j) + "]\r\nType=16\r\nName=n" + std::to_string(j) +
                 "\r\nEnable=1\r\nCtrl_0:Text=t" + std::to_string(j) + "\r\n";
    // The huge counts use 2147483647, the largest signed 32-bit number, with few or no items
    // behind it, so a loader that trusted the count would loop or reserve memory for billions. In
    // the page cycle root hosts p, p hosts itself and q, and q hosts p again, so following the
    // names without a stop would never end.
    return {
        {"empty", ""},
        {"binary", binary},
        {"utf-16", utf16},
        {"missing sections", "[CommonProperty]\r\nVersion=3.20\r\n"},
        {"wrong types", Frame("PageNum=x\r\nPageName_0=root\r\n[DlgPageProperty_root]\r\nControlNum=two\r\n"
                              "[ControlProperty_root:0]\r\nType=EDIT\r\n")},
        {"huge values", Frame(root +
                              "ControlNum=2\r\n[ControlProperty_root:0]\r\nType=11\r\nName=e\r\n"
                              "Ctrl_0:Text=" +
                              huge +
                              "\r\n[ControlProperty_root:1]\r\nType=7\r\nName=l\r\n"
                              "ItemNum=1\r\nItem_0=" +
                              huge + "\r\n")},
        {"huge counts",
         Frame("PageNum=2147483647\r\nPageName_0=root\r\n[DlgPageProperty_root]\r\nControlNum=2147483647\r\n"
               "[ControlProperty_root:0]\r\nType=7\r\nItemNum=2147483647\r\n"
               "[ControlProperty_root:1]\r\nType=22\r\nColNum=65535\r\nItemNum=2147483647\r\nUseHeader=1\r\n"
               "[ControlProperty_root:2]\r\nType=21\r\nroot:ItemNum=2147483647\r\n"
               "[ControlProperty_root:3]\r\nType=26\r\nItemNum=2147483647\r\nState=-5\r\n"
               "[ControlProperty_root:4]\r\nType=17\r\nMin=2147483647\r\nMax=-2147483648\r\nVal=9\r\n"
               "[ControlProperty_root:5]\r\nType=18\r\nMin=65535\r\nMax=0\r\nTic=0\r\n")},
        {"pages hosting themselves",
         Frame("PageNum=3\r\nPageName_0=root\r\nPageName_1=p\r\nPageName_2=q\r\n"
               "[DlgPageProperty_root]\r\nEnable=1\r\nControlNum=1\r\n[ControlProperty_root:0]\r\nType=24\r\n"
               "ItemNum=1\r\nItem_0=p\r\n[DlgPageProperty_p]\r\nEnable=1\r\nControlNum=2\r\n"
               "[ControlProperty_p:0]\r\nType=25\r\nItemNum=1\r\nItem_0=p\r\n"
               "[ControlProperty_p:1]\r\nType=26\r\nItemNum=1\r\nItem_0=t\r\nItem_0:Name=q\r\n"
               "[DlgPageProperty_q]\r\nEnable=1\r\nControlNum=1\r\n[ControlProperty_q:0]\r\nType=24\r\n"
               "ItemNum=1\r\nItem_0=p\r\n")},
        {"huge font and placement",
         "[CommonProperty]\r\nVersion=3.20\r\n[DlgFrameProperty]\r\nTitle=hostile\r\nFontSize=2147483647\r\n"
         "Place_X=-32768\r\nPlace_Y=99999\r\nFlags=65535\r\nPageNum=1\r\nPageName_0=root\r\n"
         "[DlgPageProperty_root]\r\nEnable=1\r\nWidth=20\r\nControlNum=0\r\n"},
        {"huge sizes", Frame(root + "ControlNum=3\r\nWidth=65535\r\n[ControlProperty_root:0]\r\nType=1\r\nName=e\r\n"
                                    "Enable=1\r\nWidth=65535\r\nHeight=65535\r\nCtrl_0:Style=1342177280\r\n"
                                    "[ControlProperty_root:1]\r\nType=28\r\nWidth=65535\r\n"
                                    "[ControlProperty_root:2]\r\nType=29\r\nWidth=65535\r\n")},
        {"no styles", Frame(root + "ControlNum=1\r\n[ControlProperty_root:0]\r\nType=11\r\nName=e\r\nEnable=1\r\n")},
        {"every style bit", Frame(root + "ControlNum=1\r\n[ControlProperty_root:0]\r\nType=1\r\nName=b\r\nEnable=1\r\n"
                                         "Ctrl_0:Style=-1\r\nCtrl_0:ExStyle=0\r\n")},
        {"every extended style bit",
         Frame(root + "ControlNum=1\r\n[ControlProperty_root:0]\r\nType=1\r\nName=b\r\nEnable=1\r\n"
                      "Ctrl_0:Style=1342177280\r\nCtrl_0:ExStyle=-1\r\n")},
        {"one page named again and again", Frame(again)},
        {"tree cycle and repeated names",
         Frame(root + "ControlNum=1\r\n[ControlProperty_root:0]\r\nType=21\r\nName=tree\r\nEnable=1\r\n"
                      "root:ItemNum=2\r\nroot:Child_0=a\r\nroot:Child_1=a\r\na:ItemNum=2\r\na:Child_0=b\r\n"
                      "a:Child_1=a\r\nb:ItemNum=1\r\nb:Child_0=a\r\nroot:Text=x\r\n")},
    };
}

TEST_F(DialogFile, HostileFilesGiveAFailureOrASaneDialog) {
    std::string file = tree / "hostile.dlg";
    for (const HostileFile& hostile : HostileFiles()) {
        SCOPED_TRACE(hostile.what);
        // Made anew in each round, so no round starts from the previous file's dialog and there is
        // something to show and save when the load answers 0.
        ASSERT_EQ(dll.Int("NEWDIALOG", "before", 20, ""), 1);
        WriteBytes(file, hostile.bytes);
        intptr_t loaded = Load(file);
        EXPECT_TRUE(loaded == 0 || loaded == 1);
        EXPECT_EQ(ReadBytes(file), hostile.bytes);  // loading never writes
        if (std::string(hostile.what) == "one page named again and again") {
            EXPECT_EQ(dll.Str("GETCTRLSTRING", "n999"), "t999");  // the page kept what it loaded
        }
        if (std::string(hostile.what) == "tree cycle and repeated names") {
            // Each name once: a as the top node, b below it; the repeats are skipped.
            EXPECT_EQ(dll.Int("SETCTRLSTATE", "tree", "a"), 1);
            EXPECT_EQ(dll.Int("SETCTRLSTATE", "tree", "b"), 1);
        }
        // What was loaded shows as one window and ends, or refuses to show.
        intptr_t shown = dll.Int("SHOWDIALOG", 0, 0);
        EXPECT_TRUE(shown == 0 || shown == 1);
        if (shown == 1) {
            EXPECT_EQ(VisibleTopWindows(), 1);
        }
        // Not checked, because the dialog may have refused to show.
        dll.Int("ENDDIALOG");
        // And saves again.
        EXPECT_EQ(Save(tree / "resaved.dlg"), 1);
    }
    // A read-only file loads.
    WriteBytes(file, Frame("PageNum=1\r\nPageName_0=ro\r\n"));
    tree.SetAttributes("hostile.dlg", FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Load(file), 1);
    EXPECT_EQ(dll.Str("GETCURDLGPAGE"), "ro");
    // Set back because Windows refuses to delete or rewrite a read-only file.
    tree.SetAttributes("hostile.dlg", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DialogFile, RepeatedSavesAndLoadsLeaveNothingBehind) {
    BuildEveryKind();
    std::string file = tree / "repeat.dlg";
    auto cycle = [&] {
        ASSERT_EQ(Save(file), 1);
        ASSERT_EQ(Load(file), 1);
        ASSERT_EQ(dll.Str("GETDLGSIGNATURE", file), "");
    };
    // Lets one-time allocations happen before the first measurement, so that they do not look like
    // a leak.
    for (int i = 0; i < 20; ++i) cycle();
    ResourceUsage before = MeasureResources();
    for (int i = 0; i < 300; ++i) {
        cycle();
        // An ASSERT in the lambda ends only the lambda. Without this check a broken save would be
        // reported 300 times.
        if (HasFatalFailure()) return;
    }
    ResourceUsage after = MeasureResources();
    // One handle lost per cycle would add 300, far above the margin of 2 that allows for chance
    // changes. The memory limit of 1 MiB over 300 cycles notices a loss of about 3,500 bytes per
    // cycle or more.
    EXPECT_LE(after.handles, before.handles + 2);
    EXPECT_LE(after.gdi, before.gdi + 2);
    EXPECT_LE(after.privateBytes, before.privateBytes + (SIZE_T{1} << 20));
    EXPECT_EQ(TreeContents(tree.Path()).size(), 1u);  // no temporary file stays
}

TEST_F(DialogFile, LoadingIsRefusedWhileShown) {
    std::string file = tree / "shown.dlg";
    ASSERT_EQ(dll.Int("NEWDIALOG", "shown", 20, ""), 1);
    Add("EDIT", "e", "x");
    ASSERT_EQ(Save(file), 1);
    ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1);
    // The refused load must leave the dialog as it was: saving still works while it is shown, and
    // the ENDDIALOG answer of 1 proves it was still up.
    EXPECT_EQ(Load(file), 0);
    EXPECT_EQ(Save(tree / "while.dlg"), 1);
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

}  // namespace
