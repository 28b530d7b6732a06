// Theme support: the theme library found, refused or missing, and how a
// dialog paints pages and texts with it.  The painting is checked with a
// stand-in library whose parent background is one known colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/cmd_line_parser.h"
#include "base/exceptions.h"
#include "base/loaded_library.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/show/dialog_thread.h"
#include "dialog/dlg_frame.h"
#include "dialog/theme_library.h"
#include "frame/session_instance.h"
#include "control_windows.h"
#include "gui_input.h"
#include "support/foreign_dlls.h"

namespace {

// The tests' own handle and the ThemeLibrary under test both load this one file, so a switch
// thrown through the first is seen by the second.
const char kDouble[] = "uxtheme_double.dll";

// Builds two texts that differ in one thing: "plain" has no colour of its own, "own" has a red
// background. The ASSERT macros only return from this helper, so after a failure here the calling
// test is marked failed but still runs on.
void BuildTextDialog(DlgFrame& dialog) {
    RealCmdLineParser none{StringBuffer("")};
    ASSERT_EQ(dialog.NewDialog(StringBuffer("Themed"), 30, none), 1);
    ASSERT_EQ(dialog.NewControl(StringBuffer("TEXT"), StringBuffer("plain"), StringBuffer("plain text")), 1);
    ASSERT_EQ(dialog.NewControl(StringBuffer("TEXT"), StringBuffer("own"), StringBuffer("own colour")), 1);
    // "#ff0000" is written red first, and the tests expect it back as RGB(255, 0, 0), which as a
    // COLORREF is 0x0000ff, with red in the low byte.
    ASSERT_EQ(dialog.FindControl(StringBuffer("own"))->SetExProperty(StringBuffer("bgcolor"), StringBuffer("#ff0000")),
              1);
}

}  // namespace

TEST(ThemeLibraryTest, ACompleteLibraryAllowsThemesAndIsAskedAfreshWhetherOneIsOn) {
    DoubleModule held(kDouble);
    ThemeLibrary theme(LoadForeignLibrary(DoublePath(kDouble).c_str(), false));
    // 7 is 1 + 2 + 4, one bit for each of the three areas in the message. It is read after theme
    // is constructed, since that is the step expected to have set it.
    EXPECT_EQ(held.Proc<DWORD (*)()>("Double_AppProperties")(), 7u) << "non-client areas, controls, web content";
    auto setActive = held.Proc<void (*)(BOOL)>("Double_SetActive");
    // The same object is asked twice with the switch changed in between, so an answer stored at
    // construction or at the first call would fail one of the two checks.
    setActive(FALSE);
    EXPECT_FALSE(theme.IsActive());
    setActive(TRUE);
    EXPECT_TRUE(theme.IsActive());
    // The switch lives in the library and not in theme, so it is put back to off here.
    setActive(FALSE);
}

TEST(ThemeLibraryTest, NoLibraryOrOneLackingAnEntryPointGivesNoSupportAndIsLetGo) {
    for (const char* file : {"uxtheme_double_partial.dll", "no_such_theme.dll"}) {
        std::string path = DoublePath(file);
        // Loading and constructing stand in one statement, so the test does not care which of them
        // throws. Both files have to end in the same exception type.
        EXPECT_THROW({ ThemeLibrary theme(LoadForeignLibrary(path.c_str(), false)); }, ThemeNotSupportedError) << file;
        // GetModuleHandleA neither loads a module nor adds a reference, so null means that the
        // failed attempt left no reference behind. The full path keeps a module of the same name
        // from another folder out of the answer.
        EXPECT_EQ(GetModuleHandleA(path.c_str()), nullptr) << file << " released";
    }
}

TEST(ThemeLibraryTest, TheSystemLibraryIsFoundAndADialogTakesItWhenFirstShown) {
    EXPECT_NE(ThemeLibrary::LoadSystem(), nullptr);
    ASSERT_TRUE(CreateSession(GetModuleHandle(nullptr)));
    BuildTextDialog(*Session().dialog);
    EXPECT_EQ(Session().dialog->Theme(), nullptr) << "not decided before a dialog is shown";
    ASSERT_EQ(ShowDialog(Session(), nullptr, 0), 1);
    EXPECT_NE(Session().dialog->Theme(), nullptr);
    EXPECT_EQ(EndDialog(Session()), 1);
    DestroySession();
}

// A process whose system theme library is switched off shows and ends a
// dialog with its colours, drawn the classic way (RunThemeChild below).
TEST(ThemeLibraryTest, WithoutTheSystemLibraryDialogsShowTheClassicWay) {
    // Wine takes its DLL overrides from the Linux environment a process starts
    // with, so the child is started from there.
    int code = RunUnix("WINEDLLOVERRIDES='mscoree,mshtml=;uxtheme=' wine " + BuildPath("bin/test_dialog.exe") +
                       " --theme-child </dev/null >/dev/null 2>&1");
    EXPECT_EQ(code, 0) << "10: the library loaded anyway; 12: no dialog; 13: theme support; 14: colours; 15: no end";
}

// Runs in the child process and reports through its exit code, as the parent sees nothing else of
// it. Besides the codes the parent's message lists, 11 means no session and 16 an exception. The
// first problem found keeps its code.
int RunThemeChild() {
    // Checks the precondition first: if the library can still be loaded, the override did not take
    // effect and the rest would prove nothing.
    if (HMODULE loaded = LoadLibraryA("uxtheme.dll")) {
        FreeLibrary(loaded);
        return 10;
    }
    if (!CreateSession(GetModuleHandle(nullptr))) return 11;
    int code = 0;
    try {
        DlgFrame& dialog = *Session().dialog;
        RealCmdLineParser none{StringBuffer("")};
        dialog.NewDialog(StringBuffer("Classic"), 30, none);
        dialog.NewControl(StringBuffer("TEXT"), StringBuffer("own"), StringBuffer("own colour"));
        dialog.FindControl(StringBuffer("own"))->SetExProperty(StringBuffer("bgcolor"), StringBuffer("#ff0000"));
        if (ShowDialog(Session(), nullptr, 0) != 1) {
            code = 12;
        } else {
            if (dialog.Theme()) code = 13;
            // The brush fills the control and the background colour lies behind the letters, so
            // both have to be red for an evenly coloured text.
            StaticColours own = AskStaticColours(FindDescendant(dialog.window, "own colour"));
            if (!code && (!own.brush || own.logBrush.lbColor != RGB(255, 0, 0) || own.bk != RGB(255, 0, 0))) code = 14;
            // The dialog is ended even after a failed check, but 15 is reported only if no earlier
            // code is set.
            if (EndDialog(Session()) != 1 && !code) code = 15;
        }
    } catch (...) {
        code = 16;
    }
    DestroySession();
    return code;
}

// --- painting with a stand-in library ---

class ThemedDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateSession(GetModuleHandle(nullptr)));
        // Handed over before any dialog is shown, because a dialog without theme support takes the
        // system library at its first showing.
        Dialog().SetThemeSupport(
            std::make_unique<ThemeLibrary>(LoadForeignLibrary(DoublePath(kDouble).c_str(), false)));
        ASSERT_NE(Dialog().Theme(), nullptr);
    }
    void TearDown() override {
        // The result is not checked, as a test may have stopped before its dialog was shown. The
        // dialog ends while the session still exists, and the session goes before held_ releases
        // the fixture's own hold on the library.
        EndDialog(Session());
        setActive_(FALSE);
        DestroySession();
    }
    DlgFrame& Dialog() { return *Session().dialog; }
    void SetActive(BOOL on) { setActive_(on); }
    int TextureCalls(DWORD flags) { return held_.Proc<int (*)(DWORD)>("Double_TextureCalls")(flags); }
    COLORREF ParentColour() { return held_.Proc<COLORREF (*)()>("Double_ParentColor")(); }

private:
    // Must stay declared before setActive_: members are initialised in order of declaration, and
    // setActive_ is looked up through held_. The pointer is usable only while held_ keeps the
    // library loaded.
    DoubleModule held_{kDouble};
    void (*setActive_)(BOOL) = held_.Proc<void (*)(BOOL)>("Double_SetActive");
};

TEST_F(ThemedDialog, PagesGetTheDialogTextureAndPagesInATabTheTabsOne) {
    RealCmdLineParser none{StringBuffer("")};
    ASSERT_EQ(Dialog().NewDialog(StringBuffer("Textures"), 40, none), 1);
    ASSERT_EQ(Dialog().NewControl(StringBuffer("TAB"), StringBuffer("tabs"), StringBuffer("")), 1);
    // The item is named p1 and shows "First". The page made below has the same name, which is what
    // puts it inside the tab.
    RealCmdLineParser item{StringBuffer("p1 First")};
    ASSERT_GT(Dialog().FindControl(StringBuffer("tabs"))->SetItem(item, StringBuffer("")), 0);
    ASSERT_GT(Dialog().NewDlgPage(StringBuffer("p1"), 30), 0);
    ASSERT_EQ(Dialog().NewControl(StringBuffer("TEXT"), StringBuffer("t"), StringBuffer("on p1")), 1);
    ASSERT_EQ(Dialog().SetCurDlgPage(StringBuffer("root")), 1);
    // Counts are taken before the dialog is shown and compared as differences, so calls made
    // earlier do not matter. ETDT_ENABLETAB (6) contains the bit of ETDT_ENABLE (2), so the flags
    // have to be counted as whole values: counted by bit, the tab's page would raise the first
    // difference to 2.
    int plain = TextureCalls(ETDT_ENABLE);
    int tabbed = TextureCalls(ETDT_ENABLETAB);
    ASSERT_EQ(ShowDialog(Session(), nullptr, 0), 1);
    EXPECT_EQ(TextureCalls(ETDT_ENABLE) - plain, 1) << "the root page";
    EXPECT_EQ(TextureCalls(ETDT_ENABLETAB) - tabbed, 1) << "the page inside the tab";
}

TEST_F(ThemedDialog, TextPaintsOnTheParentBackgroundOnlyWhileAThemeIsOnAndItHasNoColour) {
    BuildTextDialog(Dialog());
    SetActive(TRUE);
    ASSERT_EQ(ShowDialog(Session(), nullptr, 0), 1);
    HWND plain = FindDescendant(Dialog().window, "plain text");
    HWND own = FindDescendant(Dialog().window, "own colour");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(own, nullptr);

    StaticColours themed = AskStaticColours(plain);
    EXPECT_EQ(themed.painted, ParentColour()) << "the parent's background painted under the text";
    EXPECT_EQ(themed.logBrush.lbStyle, static_cast<UINT>(BS_NULL)) << "a hollow brush keeps the colours set";
    // The theme is still on here, so this shows that a text's own colour wins over the parent's
    // background.
    StaticColours coloured = AskStaticColours(own);
    EXPECT_EQ(coloured.logBrush.lbColor, RGB(255, 0, 0));
    EXPECT_EQ(coloured.bk, RGB(255, 0, 0));

    SetActive(FALSE);  // asked afresh: the user switched themes off
    // The dialog stays shown and is not rebuilt; only the answer to the next colour question
    // changes, back to a solid brush in the button face colour.
    StaticColours classic = AskStaticColours(plain);
    EXPECT_EQ(classic.painted, RGB(255, 255, 255)) << "nothing painted under it";
    EXPECT_EQ(classic.logBrush.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(classic.logBrush.lbColor, GetSysColor(COLOR_BTNFACE));
}
