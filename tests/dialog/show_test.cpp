// Showing, notifications and ending through the exports, with real input.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>
#include <string>

#include "gui_input.h"
#include "support/tovelka_dll.h"

namespace {

class ShowTest : public ::testing::Test {
protected:
    TovelkaDll dll;

    void TearDown() override { dll.Int("ENDDIALOG"); }

    // On the screen at (100, 100) pixels, where the pointer can reach it.
    void NewDialog(const char* title) { ASSERT_EQ(dll.Int("NEWDIALOG", title, 40, "100 100 screen \"\" 0 px"), 1); }
    void Add(const char* type, const char* name, const char* text) {
        ASSERT_EQ(dll.Int("NEWCONTROL", type, name, text), 1) << type;
    }
    HWND Show(const char* title) {
        EXPECT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1);
        HWND frame = FindTopWindow(title);
        EXPECT_NE(frame, nullptr);
        return frame;
    }
    std::string Wait(int ms = 3000) { return dll.Str("WAITCTRLNOTIFY", ms); }
    // Real input reaches the dialog thread after xdotool returns: the text a
    // getter gives once it shows the expected value, or after 2 s.
    template <class... Args>
    std::string Eventually(const char* getter, const std::string& expected, const Args&... args) {
        std::string got;
        for (int i = 0; i < 40 && (got = dll.Str(getter, args...)) != expected; ++i) Sleep(50);
        return got;
    }
};

TEST_F(ShowTest, NothingIsShownBeforeShowDialogAndAfterEndDialog) {
    DWORD start = GetTickCount();
    EXPECT_EQ(Wait(500), "");
    EXPECT_LT(GetTickCount() - start, 400u) << "no dialog: no waiting";
    EXPECT_EQ(dll.Int("ENDDIALOG"), 0);
    EXPECT_EQ(dll.Int("SHOWDIALOG", 0, 0), 0) << "no description, no root page";

    NewDialog("Empty");
    ASSERT_NE(Show("Empty"), nullptr);
    EXPECT_EQ(dll.Int("SHOWDIALOG", 0, 0), 0) << "already shown";
    start = GetTickCount();
    EXPECT_EQ(Wait(100), "");
    EXPECT_GE(GetTickCount() - start, 80u);
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
    EXPECT_EQ(dll.Int("ENDDIALOG"), 0) << "ended twice";
    EXPECT_EQ(Wait(100), "");
    EXPECT_EQ(FindWindowA(nullptr, "Empty"), nullptr) << "the frame window is gone";
}

TEST_F(ShowTest, EnterGivesOneEscapeZeroAndTheCloseButtonLeavesTheDialogOpen) {
    NewDialog("Keys");
    Add("EDIT", "e", "");
    HWND frame = Show("Keys");
    ASSERT_NE(frame, nullptr);
    HWND edit = FindDescendant(frame, nullptr, "Edit");
    ASSERT_NE(edit, nullptr);
    KeyAt(edit, "Return");
    EXPECT_EQ(Wait(), "1");
    KeyAt(edit, "Escape");
    EXPECT_EQ(Wait(), "0");

    // The caption's close button sits at the right end of the caption.
    RECT r;
    GetWindowRect(frame, &r);
    int captionY = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    int closeX = r.right - GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXSIZE) / 2 - 1;
    RunUnix("xdotool mousemove " + std::to_string(closeX) + " " + std::to_string(captionY) + " sleep 0.15 click 1");
    EXPECT_EQ(Wait(), "0");
    EXPECT_TRUE(IsWindowVisible(frame)) << "closing only notifies";

    // WM_CLOSE marks the dialog closed: one "0", then silence.
    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(Wait(), "0");
    KeyAt(edit, "Return");
    EXPECT_EQ(Wait(300), "");
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

TEST_F(ShowTest, ClickedButtonGivesItsCodeAndAClickedCheckBoxReadsBackChecked) {
    NewDialog("Clicks");
    Add("BUTTON", "go", "Go");
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "go", "5"), 1);
    Add("CHECK", "mail", "Mail");
    HWND frame = Show("Clicks");
    ASSERT_NE(frame, nullptr);
    HWND button = FindDescendant(frame, "Go");
    HWND check = FindDescendant(frame, "Mail");
    ASSERT_TRUE(button && check);
    Click(button);
    EXPECT_EQ(Wait(), "5");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "mail"), "0");
    Click(check);
    EXPECT_EQ(Eventually("GETCTRLSTATE", "1", "mail"), "1") << "read from the shown window";
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "mail"), "1") << "kept after the dialog ended";
}

TEST_F(ShowTest, TypedTextIsReadBackAfterEndDialog) {
    NewDialog("Typing into");
    Add("EDIT", "name", "");
    HWND frame = Show("Typing into");
    ASSERT_NE(frame, nullptr);
    HWND edit = FindDescendant(frame, nullptr, "Edit");
    ASSERT_NE(edit, nullptr);
    PointAndDo(edit, "click 1 sleep 0.1 type --delay 30 hello");
    EXPECT_EQ(Eventually("GETCTRLSTRING", "hello", "name"), "hello") << "read from the shown window";
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "name"), "hello") << "kept after the dialog ended";
}

TEST_F(ShowTest, TabFollowsTheControlOrderAndTypingGoesToTheFocusedEdit) {
    NewDialog("Tabbing");
    Add("EDIT", "first", "");
    Add("CHECK", "box", "Box");
    Add("EDIT", "second", "");
    Add("TEXT", "label", "Label");  // no tab stop: skipped
    Add("EDIT", "third", "");
    HWND frame = Show("Tabbing");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dll.Str("GETFOCUSEDCTRL"), "first") << "the first control takes the focus";
    HWND first = FindDescendant(frame, nullptr, "Edit");
    ASSERT_NE(first, nullptr);
    // Keys go where the pointer is; the focus moves inside the dialog.
    const struct {
        const char* keys;
        const char* focused;
    } steps[] = {{"Tab", "box"},   {"Tab", "second"},      {"Tab", "third"},
                 {"Tab", "first"}, {"shift+Tab", "third"}, {"shift+Tab", "second"}};
    for (const auto& step : steps) {
        KeyAt(first, step.keys);
        EXPECT_EQ(Eventually("GETFOCUSEDCTRL", step.focused), step.focused) << "after " << step.keys;
    }
    PointAndDo(first, "type --delay 20 hello");
    EXPECT_EQ(Eventually("GETCTRLSTRING", "hello", "second"), "hello");
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "second"), "hello");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "first"), "") << "typed where the focus was, not where the pointer was";
}

TEST_F(ShowTest, EnterInAMultiLineEditBreaksTheLineAndAClickedRadioButtonUnchecksItsSibling) {
    NewDialog("Lines");
    Add("MLEDIT", "memo", "");
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "memo", "7"), 1);
    Add("RDBTN", "small", "Small");
    Add("RDBTN", "large", "Large");
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "small", "1"), 1);
    HWND frame = Show("Lines");
    ASSERT_NE(frame, nullptr);
    HWND memo = FindDescendant(frame, nullptr, "Edit");
    HWND large = FindDescendant(frame, "Large");
    ASSERT_TRUE(memo && large);
    PointAndDo(memo, "click 1 sleep 0.1 key --delay 50 a Return b");
    EXPECT_EQ(Eventually("GETCTRLSTRING", "a\nb", "memo"), "a\nb");
    // Each change of the text is reported; Enter is not the dialog's OK.
    std::string codes;
    for (std::string code; !(code = Wait(300)).empty();) codes += code + " ";
    EXPECT_EQ(codes, "7 7 7 ");

    Click(large);
    EXPECT_EQ(Eventually("GETCTRLSTATE", "1", "large"), "1");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "small"), "0");
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "memo"), "a\nb");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "small"), "0");
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "large"), "1");
}

TEST_F(ShowTest, ADraggedTrackBarReportsOnceWhenTheDragEnds) {
    NewDialog("Dragging");
    Add("TRACK", "level", "0:100:10");
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "level", "8 9"), 1);
    HWND frame = Show("Dragging");
    ASSERT_NE(frame, nullptr);
    HWND track = FindDescendant(frame, nullptr, "msctls_trackbar32");
    ASSERT_NE(track, nullptr);
    RECT thumb = {};
    SendMessageA(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    POINT from = {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    ClientToScreen(track, &from);
    RECT channel = {};
    GetWindowRect(track, &channel);
    std::string drag =
        "xdotool mousemove " + std::to_string(from.x) + " " + std::to_string(from.y) + " sleep 0.15 mousedown 1";
    for (int step = 1; step <= 5; ++step)
        drag += " sleep 0.05 mousemove " + std::to_string(from.x + step * (channel.right - from.x) / 8) + " " +
                std::to_string(from.y);
    drag += " sleep 0.05 mouseup 1";
    RunUnix(drag);
    EXPECT_EQ(Wait(), "9") << "the drag's own code";
    EXPECT_EQ(Wait(300), "") << "once, not for every position passed";
    EXPECT_GT(std::stoi(dll.Str("GETCTRLSTATE", "level")), 0);
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

// The shown windows of a control page, with their class and text.
struct ShownWindow {
    HWND hwnd;
    std::string cls;
    std::string text;
    RECT rect;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lParam) {
    auto& list = *reinterpret_cast<std::vector<ShownWindow>*>(lParam);
    char cls[64] = "", text[256] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    GetWindowTextA(hwnd, text, sizeof text);
    if (lstrcmpiA(cls, "#32770") == 0 || !IsWindowVisible(hwnd)) return TRUE;
    RECT r;
    GetWindowRect(hwnd, &r);
    list.push_back({hwnd, cls, text, r});
    return TRUE;
}

// Width of a window's text in its own font.
int TextWidth(HWND hwnd, const std::string& text) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

TEST_F(ShowTest, EverySimpleControlIsLaidOutWholeAndApart) {
    NewDialog("Every simple control");
    Add("TEXT", "", "お名前（全角）");
    Add("EDIT", "name", "Tovelka");
    Add("PWDEDIT", "secret", "secret");
    Add("MLEDIT", "memo", "一行目\n二行目");
    Add("HLINE", "", "");
    Add("CHECK", "mail", "お知らせを受け取る");
    Add("RDBTN", "small", "小さい");
    Add("RDBTN", "large", "大きい");
    Add("TRACK", "volume", "0:10:1");
    Add("SPIN", "copies", "1:99");
    ASSERT_EQ(dll.Int("NEWCOLUMN", 16), 1);
    Add("BUTTON", "hello", "挨拶する");
    Add("DEFBUTTON", "apply", "適用");
    Add("VLINE", "", "");
    ASSERT_EQ(dll.Int("NEWPAGE", 20), 1);
    Add("OKCANCEL", "", "");
    HWND frame = Show("Every simple control");
    ASSERT_NE(frame, nullptr);
    std::vector<ShownWindow> windows;
    EnumChildWindows(frame, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    ASSERT_EQ(windows.size(), 16u) << "13 single windows, a spin's two and the pair's two, less no line";
    RECT client;
    GetClientRect(frame, &client);
    MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (size_t i = 0; i < windows.size(); ++i) {
        const ShownWindow& w = windows[i];
        SCOPED_TRACE(w.cls + " " + w.text);
        RECT inside;
        IntersectRect(&inside, &w.rect, &client);
        EXPECT_TRUE(EqualRect(&inside, &w.rect)) << "inside the frame's client area";
        for (size_t k = 0; k < i; ++k) {
            RECT both;
            // A spin's arrows sit on its edit's border by design.
            bool buddies = w.cls == "msctls_updown32" || windows[k].cls == "msctls_updown32";
            if (!buddies) {
                EXPECT_FALSE(IntersectRect(&both, &w.rect, &windows[k].rect)) << "overlaps " << windows[k].text;
            }
        }
        // Labels of texts, buttons and boxes are not cut off.
        if (w.cls == "Static" && !w.text.empty()) {
            EXPECT_LE(TextWidth(w.hwnd, w.text), w.rect.right - w.rect.left);
        }
        if (w.cls == "Button") {
            EXPECT_LE(TextWidth(w.hwnd, w.text) + GetSystemMetrics(SM_CXMENUCHECK), w.rect.right - w.rect.left);
        }
    }
    // A person would rather look at this than read it (once painted).
    std::string shot = ProgramDirectory() + "\\..\\artifacts\\simple-controls.png";
    DeleteFileA(shot.c_str());
    ASSERT_EQ(RunUnix("sleep 0.5 && mkdir -p " + BuildPath("artifacts") + " && import -window root " +
                      BuildPath("artifacts/simple-controls.png")),
              0);
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ASSERT_TRUE(GetFileAttributesExA(shot.c_str(), GetFileExInfoStandard, &data));
    EXPECT_GT(data.nFileSizeLow, 2000u) << "a black screen packs into a few hundred bytes";
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

TEST_F(ShowTest, ASecondOkCancelPairShowsAndReportsLikeTheFirst) {
    NewDialog("Two pairs");
    Add("EDIT", "e", "");
    Add("OKCANCEL", "", "");
    Add("OKCANCEL", "", "");
    DWORD start = GetTickCount();
    HWND frame = Show("Two pairs");
    ASSERT_NE(frame, nullptr);
    EXPECT_LT(GetTickCount() - start, 5000u) << "shown at once, not after the start's time-out";
    std::vector<ShownWindow> windows;
    EnumChildWindows(frame, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<HWND> buttons;
    for (const ShownWindow& w : windows)
        if (w.cls == "Button") buttons.push_back(w.hwnd);
    ASSERT_EQ(buttons.size(), 4u);
    // Every button is its own window with its own id, and each pair answers
    // OK with "1" and Cancel with "0".
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t k = 0; k < i; ++k) EXPECT_NE(GetDlgCtrlID(buttons[i]), GetDlgCtrlID(buttons[k]));
    const char* expected[] = {"1", "0", "1", "0"};
    for (size_t i = 0; i < buttons.size(); ++i) {
        SendMessageA(buttons[i], BM_CLICK, 0, 0);
        EXPECT_EQ(Wait(), expected[i]) << "button " << i;
    }
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

// A frame procedure put in front of the dialog's own, which destroys the
// window on its own thread when asked: what the system does when it takes
// the dialog away (with its owner, say).
WNDPROC g_frameProc = nullptr;
constexpr UINT kDestroyYourself = WM_APP + 77;
LRESULT CALLBACK DestroyingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kDestroyYourself) {
        DestroyWindow(hwnd);
        return 0;
    }
    return CallWindowProcA(g_frameProc, hwnd, msg, wParam, lParam);
}

TEST_F(ShowTest, AWaitEndsAtOnceWhenTheSystemDestroysTheDialog) {
    NewDialog("Destroyed");
    Add("EDIT", "e", "");
    HWND frame = Show("Destroyed");
    ASSERT_NE(frame, nullptr);
    g_frameProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DestroyingProc)));
    PostMessageA(frame, kDestroyYourself, 0, 0);
    // The system's own pace, which a busy machine slows: only the wait
    // after the window is gone is measured.
    for (int i = 0; i < 200 && IsWindow(frame); ++i) Sleep(50);
    ASSERT_FALSE(IsWindow(frame));
    DWORD start = GetTickCount();
    EXPECT_EQ(Wait(10000), "");
    EXPECT_LT(GetTickCount() - start, 2000u) << "no notification can come from a window that is gone";
    // The next dialog shows as ever.
    NewDialog("Again");
    ASSERT_NE(Show("Again"), nullptr);
}

// The system refuses a dialog whose item has a text of 32 KiB, and would
// take the frame with the page: such texts reach their windows after
// creation, whole, and nothing keeps the handle of a window that is gone.
TEST_F(ShowTest, ControlsWithTextsOfTensOfKilobytesShowWhole) {
    NewDialog("Long texts");
    std::string text(40000, 'x');
    text += "表ソ";
    Add("LIST", "l", text.c_str());
    Add("TEXT", "t", text.c_str());
    HWND frame = Show("Long texts");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "t"), text);
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "t"), text);
    NewDialog("Again");
    ASSERT_NE(Show("Again"), nullptr);
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

TEST_F(ShowTest, TopmostStaysWithTheDescriptionUntilANewDialog) {
    auto topmost = [](HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    NewDialog("On top");
    ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 1), 1);
    HWND frame = FindTopWindow("On top");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(topmost(frame));
    ASSERT_EQ(dll.Int("ENDDIALOG"), 1);
    ASSERT_EQ(dll.Int("SETDLGPOS", 120, 120, "screen", "px"), 1);
    frame = Show("On top");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(topmost(frame)) << "shown again with topmost 0, after SETDLGPOS";
    ASSERT_EQ(dll.Int("ENDDIALOG"), 1);
    NewDialog("Not on top");
    frame = Show("Not on top");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(topmost(frame));
}

TEST(UnloadTest, UnloadingTheLibraryEndsAShownDialogCleanly) {
    HWND frame = nullptr;
    DWORD took = 0;
    {
        auto dll = std::make_unique<TovelkaDll>();
        ASSERT_EQ(dll->Int("NEWDIALOG", "Unload", 40, ""), 1);
        ASSERT_EQ(dll->Int("NEWCONTROL", "EDIT", "e", "x"), 1);
        ASSERT_EQ(dll->Int("SHOWDIALOG", 0, 0), 1);
        frame = FindTopWindow("Unload");
        ASSERT_NE(frame, nullptr);
        // The first activation of a thread's window makes Wine's IME load
        // COM libraries on that thread; begun during the unload, that load
        // waits for the loader lock the unload holds, and the dialog can only
        // be stopped at the end of its bound.  Unload a settled dialog: once
        // active, a message sent to it is served after the activation's work.
        GUITHREADINFO gui = {};
        gui.cbSize = sizeof gui;
        DWORD dialogThread = GetWindowThreadProcessId(frame, nullptr);
        for (int i = 0; i < 200 && !(GetGUIThreadInfo(dialogThread, &gui) && gui.hwndActive == frame); ++i) Sleep(10);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
        DWORD start = GetTickCount();
        dll.reset();
        took = GetTickCount() - start;
    }
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_LT(took, 3000u);
    // Loaded again, the library shows a new dialog.
    TovelkaDll again;
    ASSERT_EQ(again.Int("NEWDIALOG", "Again", 40, ""), 1);
    ASSERT_EQ(again.Int("SHOWDIALOG", 0, 0), 1);
    EXPECT_EQ(again.Int("ENDDIALOG"), 1);
}

}  // namespace
