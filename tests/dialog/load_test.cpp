// A shown dialog under load: the macro's thread sets and reads controls as
// fast as it can while real clicks arrive on a notifying button, and the
// dialog is shown and ended again and again.  Every wait is bounded; nothing
// here is timed.
#include <atomic>
#include <string>
#include <thread>

#include "dialog_session.h"
#include "support/gui_resources.h"

namespace {

class DialogLoadTest : public DialogSession {
protected:
    void Describe() {
        NewDialog("Under load");
        Add("EDIT", "e", "");
        Add("TRACK", "t", "0:1000:100");
        Add("CHECK", "c", "Checked");
        Add("LIST", "l", "");
        Add("BUTTON", "b", "Notify");
        ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "b", "7"), 1);
    }
};

constexpr int kRounds = 25;
constexpr int kClicksPerRound = 3;

// What the harness itself costs a round (a thread, xdotool runs): Wine
// keeps handles of its own for them, which the dialog must not exceed.
DWORD HarnessHandlesPerRounds(int rounds) {
    auto idle = [] {
        std::thread user([] {
            for (int i = 0; i < kClicksPerRound; ++i) RunUnix("xdotool mousemove 1200 1000 sleep 0.15 click 1");
        });
        user.join();
    };
    idle();
    DWORD start = KernelHandleCount();
    for (int i = 0; i < rounds; ++i) idle();
    DWORD grown = KernelHandleCount();
    return grown > start ? grown - start : 0;
}

TEST_F(DialogLoadTest, ReadsSeeTheLastSetAndEveryClickNotifiesOnceAcrossShowings) {
    // Measured over a third of the rounds, scaled to all of them.
    const DWORD harness = (HarnessHandlesPerRounds(8) * (kRounds - 3) + 7) / 8;
    Describe();
    ResourceUsage before{};
    int value = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (round == 3) before = MeasureResources();  // what stays for the process is loaded by then
        ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1) << round;
        HWND frame = FindTopWindow("Under load");
        ASSERT_NE(frame, nullptr) << round;
        HWND button = FindDescendant(frame, "Notify");
        ASSERT_NE(button, nullptr) << round;

        std::atomic<bool> clicked{false};
        std::thread user([&] {
            for (int i = 0; i < kClicksPerRound; ++i) Click(button);
            clicked = true;
        });
        int notified = 0;
        int sets = 0;
        auto take = [&](int ms) {
            for (std::string n; !(n = Wait(ms)).empty();) {
                EXPECT_EQ(n, "7") << round;
                ++notified;
            }
        };
        // As fast as the macro can, until the user is done.
        while (!clicked || sets < 20) {
            ++value;
            ++sets;
            const std::string text = "value " + std::to_string(value);
            ASSERT_EQ(dll.Int("SETCTRLSTRING", "e", text), 1);
            ASSERT_EQ(dll.Str("GETCTRLSTRING", "e"), text);
            const std::string position = std::to_string(value % 1001);
            ASSERT_EQ(dll.Int("SETCTRLSTATE", "t", position), 1);
            ASSERT_EQ(State("t"), position);
            const std::string mark = std::to_string(value % 2);
            ASSERT_EQ(dll.Int("SETCTRLSTATE", "c", mark), 1);
            ASSERT_EQ(State("c"), mark);
            ASSERT_EQ(dll.Int("SETCTRLITEM", "l", text, ""), 1);
            ASSERT_EQ(Item("l", std::to_string(sets).c_str()), text);
            take(0);
        }
        user.join();
        take(1500);  // the last click's notification may still be on its way
        EXPECT_EQ(notified, kClicksPerRound) << "round " << round << ": each click exactly once";
        ASSERT_EQ(End(), 1) << round;
        // The description keeps what was set last, and the list starts anew.
        EXPECT_EQ(dll.Str("GETCTRLSTRING", "e"), "value " + std::to_string(value));
        EXPECT_EQ(State("t"), std::to_string(value % 1001));
        EXPECT_EQ(State("c"), std::to_string(value % 2));
        EXPECT_EQ(Item("l", std::to_string(sets).c_str()), "value " + std::to_string(value));
        ASSERT_EQ(dll.Int("RESETCTRLITEM", "l"), 1);
        if (HasFailure()) return;
    }
    ResourceUsage after = MeasureResources();
    EXPECT_LE(after.gdi, before.gdi + kRounds / 4);
    EXPECT_LE(after.handles, before.handles + harness + 4) << "the harness alone: " << harness;
    EXPECT_EQ(after.windows, before.windows);
}

}  // namespace
