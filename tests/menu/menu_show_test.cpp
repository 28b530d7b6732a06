// Showing menus as a user meets them: real keys and clicks on the popup,
// answered through MENU and MENUEX on a thread of the test that is never
// left waiting without a bound.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "gui_input.h"
#include "support/gui_resources.h"
#include "support/tovelka_dll.h"

namespace {

constexpr UINT kGetHMenu = 0x01E1;  // MN_GETHMENU

// Keys go where the pointer is.  The tests open their menus a little away
// from it: a pointer that moves over the popup would choose by itself.
void Keys(const std::string& keys) { RunUnix("xdotool sleep 0.15 key " + keys); }

// The answer of a menu shown on a thread of the test.  A menu still open
// when the test leaves (a failed assertion) is dismissed, so that no test
// hangs waiting for it.
struct PendingMenu {
    std::future<std::string> answer;
    ~PendingMenu() {
        for (int i = 0;
             i < 5 && answer.valid() && answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready; ++i) {
            Keys("Escape");
            answer.wait_for(std::chrono::seconds(2));
        }
    }
    // The answer within a bound.
    std::string Get() {
        if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            RunUnix("import -window root " + BuildPath("artifacts/menu-no-answer.png"));
            ADD_FAILURE() << "the menu did not answer in time (screen in artifacts/menu-no-answer.png)";
            return "<no answer>";
        }
        return answer.get();
    }
};

class MenuShowTest : public ::testing::Test {
protected:
    TovelkaDll dll;

    // MENUEX on a thread of its own, so that the test can answer the menu.
    void Show(PendingMenu& pending, const char* name, HWND window, int dx, int dy) {
        std::string n = name;
        pending.answer =
            std::async(std::launch::async, [this, n, window, dx, dy] { return dll.Str("MENUEX", n, window, dx, dy); });
    }
    // The popup of a shown menu once it is on the screen (the last one opened
    // when several are).
    static HWND Popup(int count = 1) {
        for (int i = 0; i < 300; ++i) {
            HWND found = nullptr;
            int n = 0;
            for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w;
                 w = FindWindowExA(nullptr, w, "#32768", nullptr))
                if (IsWindowVisible(w)) {
                    ++n;
                    found = w;
                }
            if (n >= count) return found;
            Sleep(10);
        }
        return nullptr;
    }
    static void MovePointer(int x, int y) {
        RunUnix("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
    }
    // A real click on the item at a 0-based position of a shown popup.
    static void ClickItem(HWND popup, int position) {
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, kGetHMenu, 0, 0));
        RECT item = {};
        ASSERT_TRUE(GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &item));
        RunUnix("xdotool mousemove " + std::to_string((item.left + item.right) / 2) + " " +
                std::to_string((item.top + item.bottom) / 2) + " sleep 0.2 click 1");
    }
    void Build(const char* name, std::initializer_list<const char*> items) {
        ASSERT_EQ(dll.Int("NEWMENU", name), 1);
        for (const char* item : items) ASSERT_EQ(dll.Int("ADDMENUITEM", name, item, ""), 1);
    }
};

TEST_F(MenuShowTest, KeyboardChoosesPastTheSeparatorAndEscapeDismisses) {
    Build("m", {"Open", "", "Quit"});
    MovePointer(300, 300);
    PendingMenu answer;
    Show(answer, "m", nullptr, 10, 20);
    HWND popup = Popup();
    ASSERT_NE(popup, nullptr);
    RECT r;
    GetWindowRect(popup, &r);
    EXPECT_EQ(r.left, 310) << "10 right of the cursor";
    EXPECT_EQ(r.top, 320) << "20 below the cursor";
    EXPECT_NE(FindWindowA("TovelkaDLLWndClass", "TovelkaDLL DummyWindow"), nullptr);
    Keys("Down Return");
    EXPECT_EQ(answer.Get(), "m:3") << "the separator counts as position 2";
    EXPECT_EQ(FindWindowA("TovelkaDLLWndClass", nullptr), nullptr) << "the hidden window went with the show";

    Show(answer, "m", nullptr, 10, 10);
    ASSERT_NE(Popup(), nullptr);
    Keys("Escape");
    EXPECT_EQ(answer.Get(), "0");
}

TEST_F(MenuShowTest, ASubMenuOpensByKeyboardAndAClickAnswersWithTheSubMenusName) {
    Build("s", {"A", "B"});
    ASSERT_EQ(dll.Int("NEWMENU", "top"), 1);
    ASSERT_EQ(dll.Int("ADDMENUITEM", "", "File", "s"), 1);
    ASSERT_EQ(dll.Int("ADDMENUITEM", "", "Missing", "no-such-menu"), 1);
    ASSERT_EQ(dll.Int("ADDMENUITEM", "", "Exit", ""), 1);
    MovePointer(200, 200);
    PendingMenu answer;
    Show(answer, "top", nullptr, 10, 10);
    ASSERT_NE(Popup(), nullptr);
    Keys("Right");
    HWND sub = Popup(2);
    RunUnix("mkdir -p " + BuildPath("artifacts") + " && import -window root " + BuildPath("artifacts/menu.png"));
    ASSERT_NE(sub, nullptr) << "the sub-menu opened";
    Keys("Down Return");
    EXPECT_EQ(answer.Get(), "s:2");

    // A click on the third item of the top menu.
    Show(answer, "top", nullptr, 0, 0);
    HWND popup = Popup();
    ASSERT_NE(popup, nullptr);
    ClickItem(popup, 2);
    EXPECT_EQ(answer.Get(), "top:3");
}

TEST_F(MenuShowTest, CheckedAndGreyedItemsAreShownAsBuiltAndChangesShowNextTime) {
    ASSERT_EQ(dll.Int("NEWMENU", "f"), 1);
    ASSERT_EQ(dll.Int("ADDMENUITEMEX", "f", "Both", "", "cd"), 1);
    ASSERT_EQ(dll.Int("ADDMENUITEMEX", "f", "Plain", "", ""), 1);
    for (int round = 0; round < 2; ++round) {
        PendingMenu answer;
        Show(answer, "f", nullptr, 10, 10);
        HWND popup = Popup();
        ASSERT_NE(popup, nullptr);
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, kGetHMenu, 0, 0));
        UINT state = GetMenuState(menu, 0, MF_BYPOSITION);
        char text[32] = "";
        GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
        if (round == 0) {
            EXPECT_TRUE(state & MF_CHECKED);
            EXPECT_TRUE(state & MF_GRAYED);
            EXPECT_STREQ(text, "Both");
        } else {
            EXPECT_FALSE(state & (MF_CHECKED | MF_GRAYED)) << "CHANGEMENUITEM cleared both";
            EXPECT_STREQ(text, "Changed");
        }
        Keys("Escape");
        EXPECT_EQ(answer.Get(), "0");
        ASSERT_EQ(dll.Int("CHANGEMENUITEM", "f", 1, "Changed"), 1);
    }
}

TEST_F(MenuShowTest, AThousandItemsAndAMenuThatContainsItselfNeitherFailNorLoop) {
    ASSERT_EQ(dll.Int("NEWMENU", "big"), 1);
    ASSERT_EQ(dll.Int("ADDMENUITEM", "big", "Again", "big"), 1);
    for (int i = 2; i <= 1000; ++i)
        ASSERT_EQ(dll.Int("ADDMENUITEM", "big", ("item " + std::to_string(i)).c_str(), ""), 1);
    MovePointer(100, 100);
    PendingMenu answer;
    Show(answer, "big", nullptr, 10, 10);
    HWND popup = Popup();
    ASSERT_NE(popup, nullptr);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, kGetHMenu, 0, 0));
    EXPECT_EQ(GetMenuItemCount(menu), 1000);
    // The system may refuse a menu as its own sub-menu: then the item shows
    // greyed, with nothing behind it.
    HMENU sub = GetSubMenu(menu, 0);
    EXPECT_TRUE(sub == menu || (!sub && (GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED)));
    Keys("Up Return");
    EXPECT_EQ(answer.Get(), "big:1000") << "positions past 255 are told apart";
}

TEST_F(MenuShowTest, TheChoiceIsKeptApartFromADialogsNotificationsAndOneShowRunsAtATime) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "Beside a menu", 40, "400 400 screen \"\" 0 px"), 1);
    ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1);
    HWND frame = FindTopWindow("Beside a menu");
    ASSERT_NE(frame, nullptr);
    SendMessageA(frame, 2029, 7, 0);  // the dialog queues its notification "7"
    // The dialog settles in front first: the menu then takes the foreground.
    for (int i = 0; i < 200 && GetForegroundWindow() != frame; ++i) Sleep(10);
    Sleep(300);

    Build("d", {"One"});
    MovePointer(150, 150);
    PendingMenu answer;
    Show(answer, "d", nullptr, 10, 10);
    HWND popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(dll.Str("MENU", "d", 0), "!") << "a show is running";
    // Clicked: with a dialog on the screen, X gives the keyboard to it.
    ClickItem(popup, 0);
    EXPECT_EQ(answer.Get(), "d:1");
    EXPECT_EQ(dll.Str("WAITCTRLNOTIFY", 1000), "7") << "the dialog keeps its notification";
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

TEST_F(MenuShowTest, RepeatedShowsLeaveNoWindowsHandlesOrThreadsBehind) {
    Build("r", {"One", "Two"});
    ASSERT_EQ(dll.Int("NEWMENU", "rs"), 1);
    ASSERT_EQ(dll.Int("ADDMENUITEM", "rs", "Sub", "r"), 1);
    MovePointer(250, 250);
    auto round = [&] {
        PendingMenu answer;
        Show(answer, "rs", nullptr, 10, 10);
        ASSERT_NE(Popup(), nullptr);
        Keys("Right");
        ASSERT_NE(Popup(2), nullptr);
        Keys("Escape Escape");
        EXPECT_EQ(answer.Get(), "0");
    };
    // The same steps without a menu: the harness's own threads and xdotool
    // runs cost handles of their own under Wine, which the shows must not
    // exceed.
    auto idle = [&] {
        PendingMenu answer;
        Show(answer, "no-such-menu", nullptr, 10, 10);
        Keys("Shift");
        Keys("Shift");
        EXPECT_EQ(answer.Get(), "!");
    };
    round();  // the first show loads what the system keeps
    idle();
    DWORD start = KernelHandleCount();
    for (int i = 0; i < 6; ++i) idle();
    DWORD idleGrowth = KernelHandleCount() - start;

    int windows = WindowCount();
    DWORD gdi = GdiObjectCount();
    start = KernelHandleCount();
    for (int i = 0; i < 6; ++i) round();
    EXPECT_EQ(WindowCount(), windows);
    EXPECT_LE(KernelHandleCount() - start, idleGrowth + 2) << "no thread or event handle per show";
    EXPECT_LE(GdiObjectCount(), gdi + 2);
}

TEST_F(MenuShowTest, WithAWindowTheMenuOpensAtItsCaret) {
    // As in the editor, the thread that owns the window calls MENUEX; the
    // user's part runs on another thread.
    HWND window = CreateWindowExA(0, "STATIC", "caret", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(CreateCaret(window, nullptr, 2, 12));
    ASSERT_TRUE(SetCaretPos(30, 40));
    POINT expected = {30 + 5, 40 + 6};
    ClientToScreen(window, &expected);
    Build("c", {"Here"});
    MovePointer(600, 600);
    auto user = std::async(std::launch::async, [] {
        RECT r = {-1, -1, -1, -1};
        HWND popup = Popup();
        if (!popup) return r;
        GetWindowRect(popup, &r);
        ClickItem(popup, 0);
        for (int i = 0; i < 3 && FindWindowA("TovelkaDLLWndClass", nullptr); ++i) {
            Sleep(1000);
            Keys("Escape");  // a menu still open after the click must not hang the test
        }
        return r;
    });
    EXPECT_EQ(dll.Str("MENUEX", "c", window, 5, 6), "c:1");
    RECT r = user.get();
    EXPECT_EQ(r.left, expected.x);
    EXPECT_EQ(r.top, expected.y);
    DestroyCaret();
    DestroyWindow(window);
}

// A click through the system's own input queue (SendInput), as real input
// arrives.  Used while a timed box is up: under Wine, a program started from
// this process then (as xdotool is) can leave another thread's message queue
// broken, its GetMessage failing with ERROR_INVALID_HANDLE; clicks from
// outside the process, and these, do not.
void ClickBySystemInput(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    INPUT in[3] = {};
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        i.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in[0], sizeof(INPUT));
    // The press only once the pointer is there: sent with the move, it can
    // land where the pointer was.
    POINT at = {};
    for (int i = 0; i < 100 && (!GetCursorPos(&at) || std::abs(at.x - p.x) > 1 || std::abs(at.y - p.y) > 1); ++i)
        Sleep(10);
    SendInput(2, &in[1], sizeof(INPUT));
    Sleep(200);  // apart from the next click: no double click
}

// The macro's own thread shows a menu and then a timed box while a shown
// dialog takes real clicks: each answers as it should, and no click's
// notification is lost to the menu's answer or the box.
TEST_F(MenuShowTest, UnderAShownDialogAMenuAndATimedBoxAnswerAndNoClickIsLost) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "Loaded", 40, "400 400 screen \"\" 0 px"), 1);
    ASSERT_EQ(dll.Int("NEWCONTROL", "EDIT", "e", ""), 1);
    ASSERT_EQ(dll.Int("NEWCONTROL", "BUTTON", "b", "Notify"), 1);
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "b", "7"), 1);
    Build("m", {"One", "Two"});
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1) << round;
        HWND frame = FindTopWindow("Loaded");
        ASSERT_NE(frame, nullptr);
        HWND button = FindDescendant(frame, "Notify");
        ASSERT_NE(button, nullptr);

        HANDLE menuNext = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        std::atomic<int> menusChosen{0};
        std::atomic<bool> boxSeen{false};
        std::thread user([&] {
            Click(button);
            MovePointer(150, 150);
            SetEvent(menuNext);
            if (HWND popup = Popup()) {
                ClickItem(popup, 1);
                ++menusChosen;
            }
            // The timed box, then two clicks on the dialog while it is up.
            for (int i = 0; i < 300 && !boxSeen; ++i) {
                boxSeen = FindWindowA(nullptr, "Timed") != nullptr;
                Sleep(10);
            }
            ClickBySystemInput(button);
            ClickBySystemInput(button);
        });
        ASSERT_EQ(WaitForSingleObject(menuNext, 10000), WAIT_OBJECT_0);
        EXPECT_EQ(dll.Str("MENUEX", "m", 0, 10, 10), "m:2") << round;
        ASSERT_EQ(dll.Int("SETCTRLSTRING", "e", "between"), 1);
        EXPECT_EQ(dll.Str("GETCTRLSTRING", "e"), "between");
        EXPECT_EQ(dll.Str("MSGBOX", "Waiting", "-t 3", "Timed"), "") << "the box times out";
        user.join();
        CloseHandle(menuNext);
        EXPECT_EQ(menusChosen.load(), 1);
        EXPECT_TRUE(boxSeen.load());
        int clicks = 0;
        for (std::string n; !(n = dll.Str("WAITCTRLNOTIFY", 1500)).empty();) {
            EXPECT_EQ(n, "7") << round;
            ++clicks;
        }
        EXPECT_EQ(clicks, 3) << "round " << round << ": every click once, nothing else";
        EXPECT_EQ(dll.Str("GETCTRLSTRING", "e"), "between");
        EXPECT_EQ(dll.Int("ENDDIALOG"), 1) << round;
        if (HasFailure()) return;
    }
}

}  // namespace
