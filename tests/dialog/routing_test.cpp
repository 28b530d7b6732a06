// The dialog thread and its procedures with a control of the test's own, so
// that the routing of user actions is checked apart from the control kinds.
#include <gtest/gtest.h>

#include <memory>

#include "base/cmd_line_parser.h"
#include "dialog/controls/btn_ctrl.h"
#include "dialog/control_type_table.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/show/dialog_thread.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "frame/session_instance.h"
#include "gui_input.h"

namespace {

// A push button that answers its first code for a click, after a pause when
// asked to be slow.
class ProbeButton : public BtnCtrl {
public:
    // pauseMs = kDestroyFrame: the click destroys the frame window instead, as
    // the system does when the dialog's owner goes.
    static constexpr DWORD kDestroyFrame = 1;

    ProbeButton(const char* name, uint16_t code, DWORD pauseMs)
        : BtnCtrl(CtrlType::Button, StringBuffer(name), StringBuffer(name)), pauseMs_(pauseMs) {
        SetNotifyCode(0, code);
    }
    uint16_t OnCommand(WPARAM wParam, LPARAM) override {
        if (HIWORD(wParam) != BN_CLICKED) return kNoCode;
        if (pauseMs_ == kDestroyFrame)
            DestroyWindow(Page()->Owner()->window);
        else if (pauseMs_)
            Sleep(pauseMs_);
        return NotifyCode(0);
    }

private:
    DWORD pauseMs_;
};

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateSession(GetModuleHandle(nullptr)));
        RealCmdLineParser none{StringBuffer("")};
        ASSERT_EQ(Dialog().NewDialog(StringBuffer("Routing"), 30, none), 1);
    }
    void TearDown() override { DestroySession(); }

    DlgFrame& Dialog() { return *Session().dialog; }
    void AddButton(const char* name, uint16_t code, DWORD pauseMs = 0) {
        ASSERT_GT(Dialog().AddControl(Dialog().CurrentPage(), std::make_unique<ProbeButton>(name, code, pauseMs)), 0);
    }
    HWND Button(const char* name) { return FindDescendant(Dialog().window, name); }
    StringBuffer Wait(int ms = 3000) { return WaitCtrlNotify(Session(), ms); }
};

TEST_F(RoutingTest, ClickedControlQueuesItsCodeAndSilentOnesQueueNothing) {
    AddButton("five", 5);
    AddButton("silent", kNoCode);
    ASSERT_EQ(ShowDialog(Session(), nullptr, 0), 1);
    HWND five = Button("five");
    ASSERT_NE(five, nullptr);
    Click(five);
    EXPECT_STREQ(Wait().c_str(), "5");
    Click(Button("silent"));
    EXPECT_STREQ(Wait(300).c_str(), "");
    EXPECT_EQ(EndDialog(Session()), 1);
    EXPECT_EQ(Dialog().window, nullptr);
    EXPECT_EQ(Dialog().FindPage(StringBuffer("root"))->window, nullptr);
}

TEST_F(RoutingTest, BusyDialogThreadAnswersWithinTheBound) {
    AddButton("slow", 7, 15000);
    ASSERT_EQ(ShowDialog(Session(), nullptr, 0), 1);
    HWND slow = Button("slow");
    ASSERT_NE(slow, nullptr);
    PostMessageA(slow, BM_CLICK, 0, 0);
    Sleep(200);  // the dialog thread is now inside the control
    EXPECT_STREQ(Wait(100).c_str(), "");
    DWORD start = GetTickCount();
    EXPECT_EQ(EndDialog(Session()), 0) << "the thread was stopped, not ended";
    EXPECT_LT(GetTickCount() - start, DialogWait::kEndMs + 2000);
    EXPECT_EQ(Dialog().window, nullptr);
    EXPECT_FALSE(Session().dialogThread);
    EXPECT_EQ(ShowDialog(Session(), nullptr, 0), 1) << "the slot was freed";
    EXPECT_EQ(EndDialog(Session()), 1);
}

TEST_F(RoutingTest, FrameDestroyedWithoutEndDialogLeavesTheWayFree) {
    AddButton("gone", kNoCode, ProbeButton::kDestroyFrame);
    ASSERT_EQ(ShowDialog(Session(), nullptr, 0), 1);
    HWND frame = Dialog().window;
    PostMessageA(Button("gone"), BM_CLICK, 0, 0);
    for (int i = 0; i < 200 && IsWindow(frame); ++i) Sleep(10);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(Dialog().window, nullptr);
    EXPECT_EQ(EndDialog(Session()), 0) << "nothing is shown any more";
    EXPECT_EQ(ShowDialog(Session(), nullptr, 0), 1) << "the ended thread does not block the next dialog";
    EXPECT_EQ(EndDialog(Session()), 1);
}

}  // namespace
