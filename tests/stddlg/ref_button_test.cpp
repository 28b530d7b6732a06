// Reference buttons in a shown dialog: a real click opens the chooser with
// the button's items, the chosen value becomes its string and its
// notification is queued; a cancelled chooser changes and reports nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <string>

#include "gui_input.h"
#include "support/tovelka_dll.h"

namespace {

class RefButtonTest : public ::testing::Test {
protected:
    TovelkaDll dll;
    HWND frame_ = nullptr;

    void TearDown() override { dll.Int("ENDDIALOG"); }

    void Show() {
        ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1);
        frame_ = FindTopWindow("Refs");
        ASSERT_NE(frame_, nullptr);
    }
    HWND Button(const char* caption) { return FindDescendant(frame_, caption, nullptr); }
    // Clicks the reference button and answers the chooser titled title by
    // clicking its button of that id; what look saw in the chooser.
    // (Answering by keys is checked on its own, below.)
    template <class Look>
    std::string ClickAndAnswer(HWND reference, const char* title, Look look, int button) {
        Click(reference);
        HWND chooser = nullptr;
        for (int i = 0; i < 5 && !chooser; ++i) chooser = FindTopWindow(title);
        if (!chooser) return "<no chooser>";
        Sleep(300);
        std::string seen = look(chooser);
        Click(GetDlgItem(chooser, button));
        for (int i = 0; i < 150 && IsWindow(chooser); ++i) Sleep(20);
        if (IsWindow(chooser)) PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
        return seen;
    }
};

TEST_F(RefButtonTest, TheChosenValueBecomesTheStringAndCancelKeepsIt) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "Refs", 50, "150 150 screen \"\" 0 px"), 1);
    ASSERT_EQ(dll.Int("NEWCONTROL", "REFCOLORBUTTON", "colour", "Colour..."), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "colour", "Pick a colour", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "colour", "#00ff00", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "colour", "5"), 1);
    ASSERT_EQ(dll.Int("NEWCONTROL", "REFDIRBUTTON", "dir", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "dir", "Pick a folder", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "dir", "C:\\", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "dir", "6"), 1);
    ASSERT_EQ(dll.Int("NEWCONTROL", "REFFILEBUTTON", "file", ""), 1);
    ASSERT_EQ(dll.Int("NEWCONTROL", "REFFONTBUTTON", "font", "Font..."), 1);
    ASSERT_EQ(dll.Int("SETCTRLSTRING", "colour", "#123456"), 1);
    Show();
    RunUnix("mkdir -p " + BuildPath("artifacts") + " && import -window root -crop 520x200+140+140 " +
            BuildPath("artifacts/reference-buttons.png"));
    const char* browse = "\x8e\x51\x8f\xc6";  // 参照
    EXPECT_NE(FindDescendant(frame_, browse, nullptr), nullptr) << "an empty text shows 参照";

    // The chooser opens with the items, not with the string set before.
    auto none = [](HWND) { return std::string(); };
    ClickAndAnswer(Button("Colour..."), "Pick a colour", none, IDOK);
    EXPECT_EQ(dll.Str("WAITCTRLNOTIFY", 5000), "5");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "colour"), "#00ff00");

    ClickAndAnswer(Button("Colour..."), "Pick a colour", none, IDCANCEL);
    EXPECT_EQ(dll.Str("WAITCTRLNOTIFY", 500), "") << "a cancelled chooser reports nothing";
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "colour"), "#00ff00") << "and keeps the value";

    // Two items: the folder chooser browses only.
    const char* folderTitle = "\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xcc\x91\x49\x91\xf0";  // フォルダの選択
    std::string states = ClickAndAnswer(
        FindDescendant(frame_, browse, nullptr), folderTitle,
        [](HWND w) {
            std::string s;
            for (int id : {1013, 1016, 1017}) s += IsWindowEnabled(GetDlgItem(w, id)) ? "1" : "0";
            return s;
        },
        1019);
    EXPECT_EQ(states, "000");
    EXPECT_EQ(dll.Str("WAITCTRLNOTIFY", 300), "");
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "colour"), "#00ff00") << "the value outlives the dialog";
}

// The chooser runs on the dialog's thread: answered from the keyboard, the
// dialog goes on serving the macro at once, round after round.
TEST_F(RefButtonTest, AChooserAnsweredByKeysLeavesTheDialogServing) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "Refs", 50, "150 150 screen \"\" 0 px"), 1);
    ASSERT_EQ(dll.Int("NEWCONTROL", "REFCOLORBUTTON", "colour", "Colour..."), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "colour", "Pick a colour", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "colour", "#00ff00", ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "colour", "5"), 1);
    Show();
    struct Round {
        const char* key;
        const char* notified;
    } rounds[] = {{"Return", "5"}, {"Escape", ""}, {"Return", "5"}, {"Escape", ""}};
    for (const Round& r : rounds) {
        Click(Button("Colour..."));
        HWND chooser = nullptr;
        for (int i = 0; i < 5 && !chooser; ++i) chooser = FindTopWindow("Pick a colour");
        ASSERT_NE(chooser, nullptr) << r.key;
        Sleep(300);
        PointAndDo(chooser, std::string("key ") + r.key);
        for (int i = 0; i < 150 && IsWindow(chooser); ++i) Sleep(20);
        if (IsWindow(chooser)) PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(dll.Str("WAITCTRLNOTIFY", *r.notified ? 3000 : 300), r.notified) << r.key;
        DWORD start = GetTickCount();
        EXPECT_EQ(dll.Str("GETCTRLSTRING", "colour"), "#00ff00") << r.key;
        EXPECT_LT(GetTickCount() - start, 1000u) << r.key << ": the dialog's thread answers at once";
    }
    DWORD start = GetTickCount();
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
    EXPECT_LT(GetTickCount() - start, 3000u);
}

}  // namespace
