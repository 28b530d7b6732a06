// The IME rule of edits when they get the focus, their selection rule, and
// the fonts and enabling of simple controls.
#include <windows.h>
// windows.h first: imm.h needs its types.
#include <gtest/gtest.h>
#include <imm.h>

#include "dialog/control_font.h"
#include "dialog/controls/edit_ctrl.h"
#include "shown_page.h"

class EditFocus : public ShownPageTest {
protected:
    static bool ImeOpen(HWND hwnd) {
        HIMC context = ImmGetContext(hwnd);
        bool open = context && ImmGetOpenStatus(context);
        ImmReleaseContext(hwnd, context);
        return open;
    }
    static void SetImeOpen(HWND hwnd, bool open) {
        HIMC context = ImmGetContext(hwnd);
        ASSERT_NE(context, nullptr);
        ImmSetOpenStatus(context, open);
        ImmReleaseContext(hwnd, context);
    }
    // The focus as the page procedure hands it to the edit.
    static void Focus(CtrlListItem* c) {
        HWND hwnd = c->GetWindow(0);
        EXPECT_EQ(c->ForwardCommand(MAKEWPARAM(GetDlgCtrlID(hwnd), EN_SETFOCUS), reinterpret_cast<LPARAM>(hwnd)),
                  kNoCode);
    }
};

TEST_F(EditFocus, TheImeModeOfTheControlOrTheDialogIsAppliedOnFocus) {
    // Each row: control mode, dialog mode, the IME before each of two
    // focuses, and the IME after each.
    struct Case {
        int control, dialog;
        bool before1, after1, before2, after2;
    } cases[] = {
        {1, 0, false, true, false, true},   // open on every focus
        {2, 0, true, false, true, false},   // close on every focus
        {3, 0, false, true, false, false},  // open on the first focus only
        {4, 0, true, false, true, true},    // close on the first focus only
        {0, 0, true, true, false, false},   // follow the dialog: nothing
        {0, 1, false, true, false, true},   // the dialog's mode on every focus
        {0, 2, true, false, true, false},
        {0, 3, false, true, false, false},  // the dialog's 3 holds until some control had the focus
        {2, 1, true, false, true, false},   // the control's own mode wins
        {7, 0, true, true, false, false},   // unknown modes do nothing
    };
    NewDialog("t", 40);
    CtrlListItem* edit = Add("EDIT", "e");
    Show();
    HWND hwnd = edit->GetWindow(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << " " << c.dialog);
        Dialog().SetDlgImeState(c.dialog);
        ASSERT_EQ(edit->SetImeState(c.control), 1);
        SetImeOpen(hwnd, c.before1);
        Focus(edit);
        EXPECT_EQ(ImeOpen(hwnd), c.after1);
        SetImeOpen(hwnd, c.before2);
        Focus(edit);
        EXPECT_EQ(ImeOpen(hwnd), c.after2);
        EXPECT_EQ(Dialog().imeApplied, 1);
    }
}

TEST_F(EditFocus, FirstFocusModesStartAgainWhenSetOrAttached) {
    NewDialog("t", 40);
    CtrlListItem* a = Add("EDIT", "a");
    CtrlListItem* c = Add("EDIT", "c");
    ASSERT_EQ(a->SetImeState(3), 1);
    Show();
    HWND hwnd = a->GetWindow(0);
    SetImeOpen(hwnd, false);
    Focus(a);
    EXPECT_TRUE(ImeOpen(hwnd));
    SetImeOpen(hwnd, false);
    Focus(a);
    EXPECT_FALSE(ImeOpen(hwnd));
    // Setting the mode again (also through the state) makes the next focus a first one.
    RealCmdLineParser three{StringBuffer("3")};
    ASSERT_EQ(a->SetState(three), 1);
    Focus(a);
    EXPECT_TRUE(ImeOpen(hwnd));
    Hide();
    Show();
    hwnd = a->GetWindow(0);
    SetImeOpen(hwnd, false);
    Focus(a);
    EXPECT_TRUE(ImeOpen(hwnd));
    // The dialog's mode 4 acts for the first control that has the focus only.
    Dialog().SetDlgImeState(4);
    SetImeOpen(c->GetWindow(0), true);
    Focus(c);
    EXPECT_FALSE(ImeOpen(c->GetWindow(0)));
    Hide();
    Show();
    SetImeOpen(c->GetWindow(0), true);
    Focus(c);
    EXPECT_TRUE(ImeOpen(c->GetWindow(0)));  // the dialog has had a focused control since
}

TEST_F(EditFocus, TheTextIsSelectedOnFocusUnlessAskedNotTo) {
    NewDialog("t", 40);
    CtrlListItem* all = Add("EDIT", "all", "abcdef");
    CtrlListItem* none = Add("EDIT", "none", "abcdef");
    ASSERT_EQ(none->SetExProperty(S("select_on_focused"), S("false")), 1);
    Show();
    SendMessageA(none->GetWindow(0), EM_SETSEL, 1, 3);
    Focus(all);
    Focus(none);
    DWORD from = 0, to = 0;
    SendMessageA(all->GetWindow(0), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 6u);
    SendMessageA(none->GetWindow(0), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, to);
}

TEST_F(ShownPageTest, FontsOfSimpleControlsReachTheirWindows) {
    NewDialog("t", 40, "0 0 \"\" Tahoma 9");
    CtrlListItem* text = Add("TEXT", "t", "ラベル");
    CtrlListItem* edit = Add("EDIT", "e", "x");
    CtrlListItem* spin = Add("SPIN", "s", "0:9");
    auto font = [](CtrlListItem* c, const char* args) {
        RealCmdLineParser parsed{StringBuffer(args)};
        return c->SetFont(parsed);
    };
    EXPECT_EQ(font(text, ""), 0);
    EXPECT_EQ(font(text, "bu #ff0080"), 1);
    EXPECT_EQ(text->GetFont(), "bu,#ff0080");
    EXPECT_EQ(font(edit, "is,#000000,\"ＭＳ ゴシック\""), 1);
    EXPECT_EQ(edit->GetFont(), "is,#000000,ＭＳ ゴシック");
    EXPECT_EQ(font(spin, "b"), 0);
    EXPECT_EQ(spin->GetFont(), "");
    Show();
    LOGFONTA lf = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(text->GetWindow(0), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_FALSE(lf.lfItalic);
    EXPECT_STREQ(lf.lfFaceName, "Tahoma");
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(edit->GetWindow(0), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_TRUE(lf.lfStrikeOut);
    EXPECT_STREQ(lf.lfFaceName, "ＭＳ ゴシック");
    // Changed while shown.
    EXPECT_EQ(font(text, "i"), 1);
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(text->GetWindow(0), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_EQ(text->GetFont(), "i,#000000");
}

TEST_F(ShownPageTest, ControlsDisabledByTheMacroStayDisabled) {
    NewDialog("t", 40);
    CtrlListItem* check = Add("CHECK", "c", "x");
    CtrlListItem* spin = Add("SPIN", "s", "0:9");
    CtrlListItem* pair = Add("OKCANCEL");
    CtrlListItem* edit = Add("EDIT", "e");
    for (CtrlListItem* c : {check, spin, pair}) EXPECT_EQ(c->Enable(0, 1), 1);
    Show();
    for (CtrlListItem* c : {check, spin, pair}) {
        for (int i = 0; i < c->GetWindowCount(); ++i) {
            EXPECT_FALSE(IsWindowEnabled(c->GetWindow(i))) << c->Type() << " " << i;
            c->Enable(1, 0);  // the page enabled again
            EXPECT_FALSE(IsWindowEnabled(c->GetWindow(i))) << c->Type() << " " << i;
        }
    }
    EXPECT_TRUE(IsWindowEnabled(edit->GetWindow(0)));
    EXPECT_EQ(spin->Enable(1, 1), 1);
    EXPECT_TRUE(IsWindowEnabled(spin->GetWindow(0)));
    EXPECT_TRUE(IsWindowEnabled(spin->GetWindow(1)));
    EXPECT_EQ(edit->Enable(0, 0), 1);
    EXPECT_FALSE(IsWindowEnabled(edit->GetWindow(0)));
    EXPECT_EQ(edit->IsEnabled(), 1);
}
