// Which thread may touch a shown dialog's controls: calls from elsewhere are
// handed to the thread of the frame window and run there, once.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "base/guarded_proc.h"
#include "dialog/dialog_messages.h"
#include "dialog/show/dialog_thread.h"
#include "dialog/dlg_frame.h"
#include "dialog_fixture.h"
#include "support/message_box_closer.h"

namespace {

// A frame window on a thread of its own that answers DLGM_RUNCALL as the
// dialog's frame procedure does.
struct FrameThread {
    DlgFrame* frame = nullptr;
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE stuck = CreateEventA(nullptr, TRUE, FALSE, nullptr);    // set once it serves nothing
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);  // ends a stuck-until-released
    HWND window = nullptr;
    DWORD id = 0;
    HANDLE thread = nullptr;

    // Guarded, as the frame procedure is: nothing unwinds into the system.
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<FrameThread*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (message == DLGM_RUNCALL && self) {
            self->frame->RunPendingCall();
            return 0;
        }
        if (message == WM_USER + 1) {
            // A dialog thread stuck in something that serves no messages.
            if (self) SetEvent(self->stuck);
            Sleep(static_cast<DWORD>(wParam));
            return 0;
        }
        if (message == WM_USER + 2 && self) {
            SetEvent(self->stuck);
            WaitForSingleObject(self->release, 60000);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    static DWORD WINAPI Main(void* parameter) {
        auto* self = static_cast<FrameThread*>(parameter);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Guarded<&Proc>;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TovThreadRuleFrame";
        RegisterClassA(&wc);
        self->window =
            CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(self->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        SetEvent(self->ready);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(self->window);
        return 0;
    }
    explicit FrameThread(DlgFrame* f) : frame(f) {
        thread = CreateThread(nullptr, 0, Main, this, 0, &id);
        WaitForSingleObject(ready, INFINITE);
    }
    ~FrameThread() {
        PostThreadMessageA(id, WM_QUIT, 0, 0);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        CloseHandle(ready);
        CloseHandle(stuck);
        CloseHandle(release);
    }
};

struct Probe : DialogCall {
    DWORD thread = 0;
    int runs = 0;
    void Run() override {
        thread = GetCurrentThreadId();
        ++runs;
    }
};

}  // namespace

TEST(DialogThreadRule, CallsRunOnTheFrameWindowsThreadOnceAndOnlyWhenAsked) {
    DlgFrame frame(nullptr);
    EXPECT_TRUE(frame.OnDialogThread()) << "nothing shown: the host's thread owns everything";
    Probe direct;
    EXPECT_TRUE(frame.RunOnDialogThread(direct));
    EXPECT_EQ(direct.thread, GetCurrentThreadId());

    FrameThread shown(&frame);
    frame.window = shown.window;
    EXPECT_FALSE(frame.OnDialogThread());
    Probe handed;
    EXPECT_TRUE(frame.RunOnDialogThread(handed));
    EXPECT_EQ(handed.thread, shown.id);
    EXPECT_EQ(handed.runs, 1);
    // A DLGM_RUNCALL from anywhere else names no code: nothing runs.
    SendMessageA(shown.window, DLGM_RUNCALL, 0, reinterpret_cast<LPARAM>(&handed));
    EXPECT_EQ(handed.runs, 1);
    frame.window = nullptr;
}

TEST(DialogThreadRule, AHungDialogThreadIsNotWaitedForWithoutBound) {
    DlgFrame frame(nullptr);
    FrameThread shown(&frame);
    frame.window = shown.window;
    PostMessageA(shown.window, WM_USER + 1, DialogWait::kEndMs + 1500, 0);
    ASSERT_EQ(WaitForSingleObject(shown.stuck, 5000), WAIT_OBJECT_0);
    Probe late;
    DWORD start = GetTickCount();
    EXPECT_FALSE(frame.RunOnDialogThread(late)) << "withdrawn, not run";
    DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, DialogWait::kEndMs - 100);
    EXPECT_LT(waited, DialogWait::kEndMs + 1000);
    // The thread wakes and finds nothing to run; the next call runs.
    Probe next;
    EXPECT_TRUE(frame.RunOnDialogThread(next));
    EXPECT_EQ(late.runs, 0);
    EXPECT_EQ(next.runs, 1);
    frame.window = nullptr;
}

namespace {

struct Thrower : DialogCall {
    int runs = 0;
    void Run() override {
        ++runs;
        throw std::runtime_error("refused");
    }
};

}  // namespace

TEST(DialogThreadRule, ACallThatThrowsOnTheDialogThreadReleasesItsCaller) {
    DlgFrame frame(nullptr);
    FrameThread shown(&frame);
    frame.window = shown.window;
    for (int round = 0; round < 3; ++round) {
        Thrower thrower;
        EXPECT_TRUE(frame.RunOnDialogThread(thrower)) << "taken up and ended";
        EXPECT_EQ(thrower.runs, 1);
        // The dialog keeps answering.
        Probe next;
        EXPECT_TRUE(frame.RunOnDialogThread(next));
        EXPECT_EQ(next.runs, 1);
        EXPECT_EQ(next.thread, shown.id);
    }
    frame.window = nullptr;
}

// The build the tests run checks the rule: an item operation of a shown
// dialog's control called from the host's thread is reported, and the same
// operation handed over is not.
using CheckedThreadRule = DialogTest;

TEST_F(CheckedThreadRule, AnItemOperationFromTheWrongThreadIsReported) {
    NewDialog("t", 30);
    CtrlListItem* list = Add("LIST", "l", "");
    AddItems(list, {"one", "two"});
    FrameThread shown(&Dialog());
    Dialog().window = shown.window;

    struct Delete : DialogCall {
        CtrlListItem* control;
        int answer = -1;
        explicit Delete(CtrlListItem* c) : control(c) {}
        void Run() override { answer = control->DeleteItem(StringBuffer("1")); }
    } handed(list);
    {
        MessageBoxCloser boxes;
        ASSERT_TRUE(Dialog().RunOnDialogThread(handed));
        EXPECT_EQ(handed.answer, 1);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    {
        MessageBoxCloser boxes;
        list->DeleteItem(StringBuffer("1"));
        std::vector<MessageBoxCloser::Box> seen = boxes.Boxes();
        ASSERT_EQ(seen.size(), 1u) << "the thread check did not run";
        EXPECT_EQ(seen[0].title, "TovelkaLib Message");
        EXPECT_NE(seen[0].text.find("dlgframe"), std::string::npos) << seen[0].text;
    }
    Dialog().window = nullptr;
}

TEST(DialogThreadRule, TheFocusedControlOfAHungDialogIsNotWaitedForWithoutBound) {
    DlgFrame frame(nullptr);
    FrameThread shown(&frame);
    frame.window = shown.window;
    // Stuck until this thread lets it go: an unbounded wait would never end.
    PostMessageA(shown.window, WM_USER + 2, 0, 0);
    ASSERT_EQ(WaitForSingleObject(shown.stuck, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(frame.GetFocusedCtrl().str(), "");
    SetEvent(shown.release);
    frame.window = nullptr;
}
