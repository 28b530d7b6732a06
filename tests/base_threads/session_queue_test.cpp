// The session's notification queue as the dialog and menu threads use it:
// posts from another thread, waits with time-outs, clearing, and a dialog
// thread stopped before the queue goes away.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "base/thread.h"
#include "base/ui_thread.h"
#include "support/parked_thread.h"
#include "base/unique_handle.h"
#include "frame/session_instance.h"

namespace {

class SessionQueue : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateSession(GetModuleHandle(nullptr))); }
    void TearDown() override { DestroySession(); }
};

// Posts "OK" then the codes 1..n, as a dialog thread does.
DWORD WINAPI PostHandshakeAndCodes(void* count) {
    Session().PostNotify(StringBuffer("OK"));
    for (int i = 1; i <= static_cast<int>(reinterpret_cast<intptr_t>(count)); ++i)
        Session().PostNotify(StringBuffer(std::to_string(i).c_str()));
    return 0;
}

}  // namespace

TEST_F(SessionQueue, PostFromAnotherThreadReachesTheWaiter) {
    Thread poster(PostHandshakeAndCodes, reinterpret_cast<void*>(3));
    ASSERT_EQ(poster.Start(0), 1);
    StringBuffer out;
    for (const char* expected : {"OK", "1", "2", "3"}) {
        ASSERT_EQ(Session().WaitNotify(out, 5000), 1);
        EXPECT_EQ(out.str(), expected);
    }
    EXPECT_EQ(poster.Wait(5000), 0u);
    out.Assign("last");
    EXPECT_EQ(Session().WaitNotify(out, 0), 0);
    EXPECT_EQ(out.str(), "last");
}

TEST_F(SessionQueue, ClearDropsPendingNotifications) {
    Session().PostNotify(StringBuffer("stale"));
    Session().PostNotify(StringBuffer("stale too"));
    Session().ClearNotify();
    Session().PostNotify(StringBuffer("fresh"));
    StringBuffer out;
    ASSERT_EQ(Session().WaitNotify(out, 0), 1);
    EXPECT_EQ(out.str(), "fresh");
    EXPECT_EQ(Session().WaitNotify(out, 0), 0);
}

TEST_F(SessionQueue, ReturnBufferStyleTargetIsOverwrittenOnlyOnDelivery) {
    StringBuffer target("");
    EXPECT_EQ(Session().WaitNotify(target, 20), 0);
    EXPECT_EQ(target.str(), "");
    Session().PostNotify(StringBuffer("表示"));
    ASSERT_EQ(Session().WaitNotify(target, 0), 1);
    EXPECT_EQ(target.str(), "表示");
}

TEST(SessionLifetime, DestroyingTheSessionStopsItsDialogThread) {
    ASSERT_TRUE(CreateSession(GetModuleHandle(nullptr)));
    // A thread that never answers a stop: it is ended as a last resort.
    Parked parked;
    auto* t = Session().dialogThread.Set(std::make_unique<UiThread>([&parked](UiThread& self) -> DWORD {
        self.Ready(true);
        return Park(&parked);
    }));
    ASSERT_TRUE(t->Start(5000));
    ASSERT_EQ(WaitForSingleObject(parked.ready.Get(), 5000), WAIT_OBJECT_0);
    UniqueHandle observer(OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, t->Id()));
    ASSERT_TRUE(observer);
    EXPECT_TRUE(DestroySession());
    ASSERT_EQ(WaitForSingleObject(observer.Get(), 0), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(observer.Get(), &code);
    EXPECT_EQ(code, UiThread::kNoExitCode);
}

TEST(SessionLifetime, AShownMenuAndATimedBoxEndTheirOwnWayBeforeTheDialogThread) {
    ASSERT_TRUE(CreateSession(GetModuleHandle(nullptr)));
    // Each window thread waits in a loop of its own until its stop hook
    // reaches it, as a menu or a box in the system's modal loop does; the
    // order of the hooks is the order of the stops.
    auto order = std::make_shared<std::string>();
    auto lock = std::make_shared<std::mutex>();
    auto body = [order, lock](char mark) {
        return [order, lock, mark](UiThread& t) -> DWORD {
            auto event = std::make_shared<UniqueHandle>(CreateEventA(nullptr, TRUE, FALSE, nullptr));
            HANDLE e = event->Get();
            t.SetStopHook([e, order, lock, mark] {
                std::lock_guard<std::mutex> guard(*lock);
                *order += mark;
                SetEvent(e);
            });
            t.Ready(true);
            return WaitForSingleObject(e, 20000) == WAIT_OBJECT_0 ? 0 : 1;
        };
    };
    UiThread* menu = Session().menuThread.Set(std::make_unique<UiThread>(body('m')));
    UiThread* box = Session().messageBoxThread.Set(std::make_unique<UiThread>(body('b')));
    // The dialog thread is stored with a way of stopping of its own, as
    // SHOWDIALOG stores it; the session runs that way, not its own.
    SessionInstance* session = &Session();
    UiThread* dialog = Session().dialogThread.Set(std::make_unique<UiThread>(body('d')), [order, lock, session] {
        {
            std::lock_guard<std::mutex> guard(*lock);
            *order += 's';
        }
        session->dialogThread->Stop(UiThread::kEndMs);
    });
    ASSERT_TRUE(menu->Start(5000));
    ASSERT_TRUE(box->Start(5000));
    ASSERT_TRUE(dialog->Start(5000));
    UniqueHandle menuObserver(OpenThread(SYNCHRONIZE, FALSE, menu->Id()));
    UniqueHandle boxObserver(OpenThread(SYNCHRONIZE, FALSE, box->Id()));
    UniqueHandle dialogObserver(OpenThread(SYNCHRONIZE, FALSE, dialog->Id()));
    ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(DestroySession());
    EXPECT_LT(GetTickCount64() - start, 2000u) << "each thread ended when asked, none was waited out";
    EXPECT_EQ(WaitForSingleObject(menuObserver.Get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(boxObserver.Get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(dialogObserver.Get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(*order, "mbsd");
}
