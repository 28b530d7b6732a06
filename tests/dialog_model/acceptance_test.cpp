// The final word on templates: Windows creates the dialogs they describe, and
// the controls bind to the windows that result.
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialog/control_type_table.h"
#include "dialog/dialog_template.h"
#include "dialog/controls/radio_ctrl.h"
#include "dialog_fixture.h"

namespace {

// No focus is set at creation, so no push button changes its default style.
INT_PTR CALLBACK QuietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::wstring TextOf(HWND hwnd) {
    wchar_t text[256] = L"";
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// For a named class the result points into one static string that the next named call overwrites,
// so compare or copy it before calling again. The name is widened byte by byte, which is right for
// ASCII names such as msctls_trackbar32.
const wchar_t* ExpectedClass(const WindowRecord& r) {
    if (const char* name = r.ClassName()) {
        static std::wstring wide;
        wide.assign(name, name + std::strlen(name));
        return wide.c_str();
    }
    // These are the predefined class atoms of dialog templates. The combo box, 0x85, has no case
    // of its own, so any atom not listed here also answers ComboBox.
    switch (r.ClassAtom()) {
    case 0x80: return L"Button";
    case 0x81: return L"Edit";
    case 0x82: return L"Static";
    case 0x83: return L"ListBox";
    default: return L"ComboBox";
    }
}

// The window's rectangle in its dialog's client coordinates.
RECT ChildRect(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    // A null source window means screen coordinates, and the count of 2 maps the rectangle as two
    // points, its top left and bottom right corners.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Where the dialog manager puts an item: position and size are mapped apart.
RECT DialogRect(HWND dialog, int x, int y, int cx, int cy) {
    // The size travels in right and bottom so that MapDialogRect scales it on its own, and the
    // return line adds it to the mapped origin. Mapping x + cx as one number can round
    // differently. With a base unit 7 pixels wide, x = 1 gives 2 and cx = 2 gives 4, so the right
    // edge is 6, while mapping 3 directly gives 5.
    RECT r = {x, y, cx, cy};
    MapDialogRect(dialog, &r);
    return {r.left, r.top, r.left + r.right, r.top + r.bottom};
}

}  // namespace

// Fixture that turns a described dialog into real windows. A test first describes the dialog, then
// calls Create, and then attaches controls if it needs them bound. Controls added after Create
// would be missing from the root page's template.
class Acceptance : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The tree, list view, tab, trackbar and up-down classes must be registered before a
        // template that names them can create its windows.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
    }

    // Controls are detached while their windows still exist, because detaching reads the windows
    // back. The frame goes next and takes the pages created under it along, and the base fixture
    // cleans up last.
    void TearDown() override {
        for (int i = 0; i < Dialog().PageCount(); ++i)
            for (const auto& c : Dialog().PageAt(i)->Controls()) c->DetachWindows();
        // The frame is null when Create did not run or failed before making it.
        if (frame_) DestroyWindow(frame_);
        DialogTest::TearDown();
    }

    // Creates the frame and the root page from their templates.
    void Create() {
        // The frame has to exist before the page, since CreatePage passes frame_ as the parent.
        DialogTemplate frame = BuildFrameTemplate(Dialog());
        ASSERT_TRUE(frame);
        frame_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), frame.Get(), nullptr, QuietProc, 0);
        ASSERT_NE(frame_, nullptr);
        page_ = CreatePage(Root(), 4, 2);
        ASSERT_NE(page_, nullptr);
    }

    // Builds and creates one page at x, y in dialog units and records the window in the page. The
    // layout size is in cells of four dialog units, so a page 40 cells wide becomes 160 units.
    // Returns null when the template cannot be built or Windows refuses it, so callers check the
    // result.
    HWND CreatePage(DlgPage& page, int x, int y) {
        DialogTemplate t = BuildPageTemplate(page, Dialog().PageIndex(&page), static_cast<uint16_t>(x),
                                             static_cast<uint16_t>(y), static_cast<uint16_t>(page.layoutWidth * 4),
                                             static_cast<uint16_t>(page.layoutHeight * 4));
        if (!t) return nullptr;
        page.window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), frame_, QuietProc, 0);
        return page.window;
    }

    // The page is looked up again on each call, so the reference belongs to the dialog that is
    // current at that moment.
    DlgPage& Root() { return *Dialog().FindPage(StringBuffer("root")); }

    // One control of every kind that makes windows.
    void DescribeEveryKind() {
        NewDialog("全部", 40, "0 0 \"\" Tahoma 9");
        // Ids 1 to 27 are the kinds with windows; the loop stops before the two layout markers,
        // which have none. The id serves as index into kTexts and kWords and as part of the name,
        // so "c10" is the RADIO and "c11" the EDIT. The other tests look controls up by these
        // names.
        for (int type = 1; type <= CtrlType::OkCancel; ++type) {
            static const char* const kTexts[] = {"", "ボタン",    "既定",   "",         "フォルダ", "",         "",
                                                 "", "チェック",  "ラジオ", "グループ", "編集",     "複数\n行", "pw",
                                                 "", "",          "ラベル", "1:9",      "0:9:1",    "",         "",
                                                 "", "2:名前:値", "",       "",         "枠",       "",         ""};
            Add(kWords(type), ("c" + std::to_string(type)).c_str(), kTexts[type]);
        }
        AddItems(Dialog().FindControl(StringBuffer("c10")), {"一", "二", "三"});
        AddItems(Dialog().FindControl(StringBuffer("c7")), {"a", "b"});
        // c25 is the GROUP, and its item bears the name of the page added next.
        AddItems(Dialog().FindControl(StringBuffer("c25")), {"inner"});
        ASSERT_EQ(Dialog().NewDlgPage(StringBuffer("inner"), 10), 2);
        // Controls added after NewDlgPage land on the new page, so this edit belongs to "inner"
        // and must come last. It is not among the root page's controls.
        Add("EDIT", "inner-edit", "中");
    }

    // Indexed by control id, so the order must match the ids. An empty word fills slot 0, and
    // there is no bounds check: valid ids here are 0 to 27.
    static const char* kWords(int type) {
        static const char* const words[] = {"",
                                            "BUTTON",
                                            "DEFBUTTON",
                                            "REFFILEBUTTON",
                                            "REFDIRBUTTON",
                                            "REFCOLORBUTTON",
                                            "REFFONTBUTTON",
                                            "LIST",
                                            "CHECK",
                                            "RDBTN",
                                            "RADIO",
                                            "EDIT",
                                            "MLEDIT",
                                            "PWDEDIT",
                                            "COMBO",
                                            "CMBLIST",
                                            "TEXT",
                                            "SPIN",
                                            "TRACK",
                                            "HLINE",
                                            "VLINE",
                                            "TREE",
                                            "LVIEW",
                                            "CHKLIST",
                                            "FRAME",
                                            "GROUP",
                                            "TAB",
                                            "OKCANCEL"};
        return words[type];
    }

    // Direct child windows of a dialog.
    static int ChildCount(HWND dialog) {
        // Walks siblings from the first child, so windows nested deeper, such as the edit inside a
        // combo box, are not counted. Hidden children are.
        int n = 0;
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
        return n;
    }

    HWND frame_ = nullptr;
    HWND page_ = nullptr;
};

// Checks the created windows against the records they were built from, without attaching any
// control. Windows are therefore found by id through GetDlgItem.
TEST_F(Acceptance, EveryKindBecomesTheWindowsItsTemplateDescribes) {
    DescribeEveryKind();
    Create();
    // The radio's item buttons are windows too but are looked at separately below; comparing the
    // total with itemCount shows that the template announced as many windows as it made.
    EXPECT_EQ(ChildCount(page_), Root().itemCount);
    for (const auto& c : Root().Controls()) {
        SCOPED_TRACE(kWords(c->Type()));
        const CtrlListItem::Cell& cell = c->GetCell();
        for (int i = 0; i < c->RecordCount(); ++i) {
            const WindowRecord& r = *c->Record(i);
            HWND hwnd = GetDlgItem(page_, r.ctrlId);
            ASSERT_NE(hwnd, nullptr) << "window " << i;
            EXPECT_EQ(ClassOf(hwnd), ExpectedClass(r));
            // The system may add border bits; the kind's own bits stay.
            // (the dialog manager decides which push button shows as the default).
            DWORD own = r.style & 0xFFFF;
            // Only a push button loses the default bit. A check box has type 3 and a radio button
            // type 9, which also contain bit 1, so the whole type field is compared before the bit
            // is cleared. The atom test keeps other classes out, since bit 1 means something else
            // for them.
            if (r.ClassAtom() == 0x80 && (own & BS_TYPEMASK) == BS_DEFPUSHBUTTON) own &= ~BS_DEFPUSHBUTTON;
            // Masking the real style with the expected bits lets extra bits pass but fails when
            // one of the kind's own bits is missing.
            EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & own, own);
            // Text is compared for buttons, statics and a control's first edit window, which
            // includes the edit of a SPIN. The other classes are left out of the text check.
            if (r.ClassAtom() == 0x80 || r.ClassAtom() == 0x82 || (r.ClassAtom() == 0x81 && i == 0)) {
                EXPECT_EQ(TextOf(hwnd), r.windowText.ToWide());
            }
        }
        if (c->Type() == CtrlType::Button) {
            // A cell is four dialog units, and the button keeps a margin of one unit on each side.
            // A cell at x = 0 with cx = 10 gives a left edge of 1 and a width of 38, which ends at
            // 39 out of 40.
            RECT want = DialogRect(page_, 4 * cell.x + 1, 4 * cell.y + 1, 4 * cell.cx - 2, 4 * cell.cy - 2);
            RECT got = ChildRect(c->GetWindow(0) ? c->GetWindow(0) : GetDlgItem(page_, c->Record(0)->ctrlId));
            EXPECT_TRUE(EqualRect(&want, &got))
                << want.left << "," << want.top << "," << want.right << "," << want.bottom << " " << got.left << ","
                << got.top << "," << got.right << "," << got.bottom;
        }
    }
    auto* radio = static_cast<RadioCtrl*>(Dialog().FindControl(StringBuffer("c10")));
    for (int k = 1; k <= 3; ++k) {
        // Item buttons take the ids that follow the group box: item 1 has the box's id plus 1, and
        // item 3 plus 3.
        HWND button = GetDlgItem(page_, radio->Record(0)->ctrlId + k);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
    }
    EXPECT_EQ(TextOf(GetDlgItem(page_, radio->Record(0)->ctrlId + 2)), L"二");

    // The hosted page is a second template with ids of its own block.
    DlgPage& inner = *Dialog().FindPage(StringBuffer("inner"));
    // The hosted page is created under the frame, like the root page, and not under page_.
    HWND innerWindow = CreatePage(inner, 10, 10);
    ASSERT_NE(innerWindow, nullptr);
    HWND edit = GetDlgItem(innerWindow, 0x0210);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(TextOf(edit), L"中");
}

// Follows the binding through attach, detach and attach again, and shows which side holds the
// current text at each stage.
TEST_F(Acceptance, ControlsBindToTheirWindowsAndLetThemGo) {
    DescribeEveryKind();
    Create();
    // All controls are attached before any is checked, so the next loop also shows that attaching
    // a later control leaves the earlier bindings alone.
    for (const auto& c : Root().Controls()) EXPECT_EQ(c->AttachWindows(page_), 1) << kWords(c->Type());
    for (const auto& c : Root().Controls()) {
        SCOPED_TRACE(kWords(c->Type()));
        EXPECT_EQ(c->IsAttached(), 1);
        for (int i = 0; i < c->RecordCount(); ++i) {
            HWND hwnd = c->Record(i)->Window();
            ASSERT_EQ(hwnd, GetDlgItem(page_, c->Record(i)->ctrlId));
            // Each window of a control leads back to the same object, so both windows of an
            // OKCANCEL or a SPIN answer with one control.
            EXPECT_EQ(ControlOfWindow(hwnd), c.get());
            EXPECT_EQ(c->GetWindow(i), hwnd);
            EXPECT_TRUE(c->HasCtrlId(c->Record(i)->ctrlId));
        }
    }
    auto* radio = static_cast<RadioCtrl*>(Dialog().FindControl(StringBuffer("c10")));
    // ButtonWindow counts from 1, so 3 is the last of the three items.
    EXPECT_EQ(ControlOfWindow(radio->ButtonWindow(3)), radio);
    EXPECT_EQ(ControlOfWindow(page_), nullptr);
    EXPECT_EQ(ControlOfWindow(frame_), nullptr);
    EXPECT_EQ(ControlOfWindow(nullptr), nullptr);

    // Detaching reads the windows back and gives them their own procedures.
    CtrlListItem* edit = Dialog().FindControl(StringBuffer("c11"));
    HWND editWindow = edit->GetWindow(0);
    SetWindowTextA(editWindow, "打った");
    // While attached, the getter returns the window's present text, not what the object stored at
    // creation.
    EXPECT_EQ(edit->GetString().str(), "打った");
    // This text is set after the last getter call, so the object can only know it if DetachWindows
    // reads the window before letting go.
    SetWindowTextA(editWindow, "最後");
    EXPECT_EQ(edit->DetachWindows(), 1);
    EXPECT_EQ(edit->IsAttached(), 0);
    EXPECT_EQ(edit->GetWindow(0), nullptr);
    EXPECT_EQ(edit->GetString().str(), "最後");
    EXPECT_EQ(ControlOfWindow(editWindow), nullptr);
    EXPECT_EQ(edit->ForwardCommand(MAKEWPARAM(0, EN_CHANGE), 0), kNoCode);
    // Changes while detached stay in the object.
    EXPECT_EQ(edit->SetString(StringBuffer("後で")), 1);
    EXPECT_EQ(TextOf(editWindow), L"最後");
    // Attaching works the other way round from detaching: the object's text is written into the
    // window and replaces what stood there.
    EXPECT_EQ(edit->AttachWindows(page_), 1);
    EXPECT_EQ(TextOf(editWindow), L"後で");
}

// A window is enabled only when both the control's own choice and its page allow it. For the
// button the test goes through choice 0 with page 1 (off), 1 with 1 (on), 1 with 0 (off), and 1
// with 1 again (on).
TEST_F(Acceptance, EnablingRemembersTheMacrosChoice) {
    NewDialog("t", 30);
    CtrlListItem* button = Add("BUTTON", "b", "b");
    CtrlListItem* radio = Add("RADIO", "r", "r");
    AddItems(radio, {"x", "y"});
    CtrlListItem* spin = Add("SPIN", "s", "0:3");
    Create();
    for (const auto& c : Root().Controls()) ASSERT_EQ(c->AttachWindows(page_), 1);
    HWND b = button->GetWindow(0);
    // The radio's second button and the spin's up-down are checked because they are not the
    // control's first window; disabling must reach them as well.
    HWND second = static_cast<RadioCtrl*>(radio)->ButtonWindow(2);

    for (CtrlListItem* c : {button, radio, spin}) EXPECT_EQ(c->Enable(0, 1), 1);
    EXPECT_FALSE(IsWindowEnabled(b));
    EXPECT_FALSE(IsWindowEnabled(second));
    EXPECT_FALSE(IsWindowEnabled(spin->GetWindow(1)));
    Root().EnablePage(1);  // the page comes back; the macro's choice stays
    EXPECT_FALSE(IsWindowEnabled(b));
    EXPECT_FALSE(IsWindowEnabled(second));
    button->Enable(1, 1);
    EXPECT_TRUE(IsWindowEnabled(b));
    Root().EnablePage(0);
    EXPECT_FALSE(IsWindowEnabled(b));
    // IsEnabled reports the stored choice and not the window's state, which is what lets
    // EnablePage(1) restore the button.
    EXPECT_EQ(button->IsEnabled(), 1);
    Root().EnablePage(1);
    EXPECT_TRUE(IsWindowEnabled(b));
    EXPECT_EQ(Root().enabled, 1);

    // IsWindowVisible also depends on the parents, so a hidden frame would make it false for a
    // shown control. The style bit belongs to the window alone.
    auto visible = [](HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; };
    radio->Show(0);
    EXPECT_FALSE(visible(second));
    EXPECT_FALSE(visible(radio->GetWindow(0)));
    radio->Show(1);
    EXPECT_TRUE(visible(second));
    EXPECT_TRUE(visible(radio->GetWindow(0)));
}

TEST_F(Acceptance, FontsColoursAndFocusReachTheWindows) {
    NewDialog("t", 30);
    CtrlListItem* text = Add("TEXT", "t", "見出し");
    CtrlListItem* button = Add("BUTTON", "b", "b");
    Add("EDIT", "e", "e");
    Create();
    for (const auto& c : Root().Controls()) ASSERT_EQ(c->AttachWindows(page_), 1);

    // The getter returns a normal form: the colour word becomes #ff0000 and a comma separates it
    // from the style letters.
    RealCmdLineParser font{StringBuffer("bi red")};
    EXPECT_EQ(text->SetFont(font), 1);
    EXPECT_EQ(text->GetFont().str(), "bi,#ff0000");
    HFONT made = reinterpret_cast<HFONT>(SendMessageA(text->GetWindow(0), WM_GETFONT, 0, 0));
    ASSERT_NE(made, nullptr);
    LOGFONTA lf;
    GetObjectA(made, sizeof lf, &lf);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    // The font text named no face, so the dialog's own face is used.
    EXPECT_EQ(std::string(lf.lfFaceName), Dialog().fontFace.str());
    // Letter order, separator and letter case differ, but it is the same font, so the window must
    // keep the same handle.
    RealCmdLineParser same{StringBuffer("ib,#FF0000")};
    EXPECT_EQ(text->SetFont(same), 1);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(text->GetWindow(0), WM_GETFONT, 0, 0)), made);

    // A memory DC is enough, because the colour handler's effects are read back from the DC and
    // the returned brush.
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(button->SetExProperty(StringBuffer("bgcolor"), StringBuffer("#102030")), 1);
    EXPECT_EQ(button->GetExProperty(StringBuffer("bgcolor")).str(), "#102030");
    HBRUSH brush = button->ForwardCtlColor(button->GetWindow(0), WM_CTLCOLORBTN, dc);
    ASSERT_NE(brush, nullptr);
    LOGBRUSH lb;
    GetObjectA(brush, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(GetBkColor(dc), RGB(0x10, 0x20, 0x30));
    // The handler answers the button for WM_CTLCOLORBTN but not for the static message, even
    // though a background colour is set.
    EXPECT_EQ(button->ForwardCtlColor(button->GetWindow(0), WM_CTLCOLORSTATIC, dc), nullptr);
    EXPECT_EQ(Dialog().SetDlgExProperty(StringBuffer("root"), StringBuffer("bgcolor"), StringBuffer("#00ff00")), 1);
    // The text control has no background of its own and takes the page's, while its text colour
    // comes from the "red" in its font.
    HBRUSH textBrush = text->ForwardCtlColor(text->GetWindow(0), WM_CTLCOLORSTATIC, dc);
    GetObjectA(textBrush, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(0, 0xff, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(0xff, 0, 0));
    EnableWindow(text->GetWindow(0), FALSE);
    // A disabled static gets no brush even though both colours are still set.
    EXPECT_EQ(text->ForwardCtlColor(text->GetWindow(0), WM_CTLCOLORSTATIC, dc), nullptr);
    DeleteDC(dc);

    EXPECT_EQ(Dialog().ApplyFocus(), 1);  // no name: the first control that takes focus
    // The TEXT control was added first but does not take focus, so the search passes over it to
    // the button.
    EXPECT_EQ(GetFocus(), button->GetWindow(0));
    Dialog().focusName = StringBuffer("e");
    EXPECT_EQ(Dialog().ApplyFocus(), 1);
    EXPECT_EQ(GetFocus(), Dialog().FindControl(StringBuffer("e"))->GetWindow(0));
    Dialog().focusName = StringBuffer("nobody");
    EXPECT_EQ(Dialog().ApplyFocus(), 0);
}

// Attaching is all or nothing. The up-down must be destroyed between Create and AttachWindows so
// that one of the spin's two windows is missing while the edit is still there.
TEST_F(Acceptance, AControlWithoutItsWindowStaysDetached) {
    NewDialog("t", 30);
    CtrlListItem* spin = Add("SPIN", "s", "0:3");
    Create();
    DestroyWindow(spin->Record(1) ? GetDlgItem(page_, spin->Record(1)->ctrlId) : nullptr);
    EXPECT_EQ(spin->AttachWindows(page_), 0);
    EXPECT_EQ(spin->IsAttached(), 0);
    EXPECT_EQ(spin->GetWindow(0), nullptr);  // the window it did find is let go again
    EXPECT_EQ(ControlOfWindow(GetDlgItem(page_, spin->Record(0)->ctrlId)), nullptr);
}
