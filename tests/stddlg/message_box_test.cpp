// Message boxes as the user meets them: option reading, real keys on the
// box, a time-out that really expires, and the dialog's own boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <future>
#include <string>

#include "gui_input.h"
#include "dialog/show/dialog_message_texts.h"
#include "stddlg/message_box.h"
#include "support/message_box_closer.h"
#include "support/tovelka_dll.h"

namespace {

TEST(MessageBoxOptionsTest, ItemsGiveButtonsIconDefaultAndTimeOut) {
    struct Case {
        const char* options;
        UINT type;
        DWORD timeoutMs;
    };
    const Case cases[] = {
        {"", MB_OK, 0},
        {"-b yesno -d no", MB_YESNO | MB_DEFBUTTON2, 0},
        {"/i question /t 5", MB_ICONQUESTION, 5000},
        {"-b yesnocancel -d cancel -i critical", MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONHAND, 0},
        {"-b abortretryignore -d retry", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, 0},
        {"-b okcancel -d Cancel", MB_OKCANCEL, 0},                                 // compared case-sensitively
        {"-b ok -d cancel", MB_OK, 0},                                             // OK has one button
        {"-b nonsense -i nothing", MB_OK, 0},                                      // unknown words change nothing
        {"-b yesno -b retrycancel -d cancel", MB_RETRYCANCEL | MB_DEFBUTTON2, 0},  // the later wins
        {"-x -q yesno -i", MB_OK, 0},                                              // unknown letters, value missing
        {"yesno -b", MB_OK, 0},                                                    // plain items and a last option
        {"-t 0", MB_OK, 0},
        {"-t -3", MB_OK, 0},
        {"-t abc", MB_OK, 0},
        {"-t 3000000", MB_OK, 0x7FFFFFFF},  // held at the longest wait
        {"-t 1 -t 2", MB_OK, 2000},
    };
    for (const Case& c : cases) {
        MessageBoxRequest r = ReadMessageBoxRequest(StringBuffer("t"), StringBuffer(c.options), StringBuffer("c"));
        EXPECT_EQ(r.type, c.type) << c.options;
        EXPECT_EQ(r.timeoutMs, c.timeoutMs) << c.options;
    }
    EXPECT_EQ(MessageBoxAnswerWord(IDNO).str(), "no");
    EXPECT_EQ(MessageBoxAnswerWord(kMessageBoxTimedOut).str(), "");
    EXPECT_EQ(MessageBoxAnswerWord(0).str(), "!");
}

TEST(MessageBoxOptionsTest, ADialogsTextThatIsNeverTakenIsDroppedNotKept) {
    HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(gone && other);
    size_t before = PendingDialogMessageTexts();
    EXPECT_TRUE(PostDialogMessageText(gone, WM_USER + 1003, 5, StringBuffer("never shown")));
    EXPECT_EQ(PendingDialogMessageTexts(), before + 1);
    DestroyWindow(gone);  // the dialog closed before it took the text
    EXPECT_TRUE(PostDialogMessageText(other, WM_USER + 1003, 5, StringBuffer("shown")));
    EXPECT_EQ(PendingDialogMessageTexts(), 1u) << "the text for the closed window was dropped";
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, other, WM_USER + 1003, WM_USER + 1003, PM_REMOVE));
    std::string text;
    EXPECT_TRUE(TakeDialogMessageText(msg.wParam, text));
    EXPECT_EQ(text, "shown");
    EXPECT_FALSE(TakeDialogMessageText(msg.wParam, text)) << "taken once";
    EXPECT_EQ(PendingDialogMessageTexts(), 0u);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    DestroyWindow(other);
}

class MessageBoxTest : public ::testing::Test {
protected:
    TovelkaDll dll;

    // The user's part on another thread: finds the box by its caption,
    // notes the id of its default button, and answers with keys (over the box, so
    // that the keyboard follows).  A box it cannot answer is closed with
    // WM_CLOSE so that the test does not hang.
    static std::future<std::string> Answer(const std::string& caption, const std::string& keys) {
        return std::async(std::launch::async, [caption, keys] {
            HWND box = nullptr;
            for (int i = 0; i < 5 && !box; ++i) box = FindTopWindow(caption.c_str());
            if (!box) return std::string("<no box>");
            std::string defaultButton;
            for (HWND b = FindWindowExA(box, nullptr, "Button", nullptr); b;
                 b = FindWindowExA(box, b, "Button", nullptr))
                if ((GetWindowLongA(b, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON)
                    defaultButton = std::to_string(GetDlgCtrlID(b));
            if (!keys.empty()) KeyAt(box, keys);
            for (int i = 0; i < 100 && IsWindow(box); ++i) Sleep(20);
            if (IsWindow(box)) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
            return defaultButton;
        });
    }
};

TEST_F(MessageBoxTest, RealKeysAnswerEveryButtonSetAndTheDefaultFollowsTheOption) {
    struct Case {
        const char* options;
        const char* keys;
        const char* answer;
        const char* defaultButton;
    };
    const Case cases[] = {
        {"-b yesno -d no", "Return", "no", "7"},
        {"-b okcancel", "Escape", "cancel", "1"},
        {"/b abortretryignore /d retry", "Return", "retry", "4"},
        {"-b yesnocancel -d zzz", "Return", "yes", "6"},
        {"-x -b", "Return", "ok", "1"},
    };
    for (const Case& c : cases) {
        auto user = Answer("Asked", c.keys);
        EXPECT_EQ(dll.Str("MSGBOX", "Question?", c.options, "Asked"), c.answer) << c.options;
        EXPECT_EQ(user.get(), c.defaultButton) << c.options;
    }
}

TEST_F(MessageBoxTest, ATimeOutReallyClosesTheBoxAndItsThreadEnds) {
    auto start = std::chrono::steady_clock::now();
    auto user = Answer("Timed", "");  // nobody answers
    EXPECT_EQ(dll.Str("MSGBOX", "Wait", "/i question /t 1", "Timed"), "");
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, 950);
    EXPECT_LT(ms, 8000) << "a time-out of 1 s, not of 10";
    EXPECT_EQ(FindWindowA(nullptr, "Timed"), nullptr) << "the box is gone";
    user.get();

    // A box with a time-out answered in time gives its answer.
    user = Answer("Timed", "Return");
    EXPECT_EQ(dll.Str("MSGBOX", "Wait", "-b yesno -t 99999999999", "Timed"), "yes");
    user.get();
}

TEST_F(MessageBoxTest, TheDialogsBoxesAnswerThroughItsNotifications) {
    EXPECT_EQ(dll.Int("SHOWMESSAGE", "1", "no dialog"), 0);
    EXPECT_EQ(dll.Int("SHOWQUESTION", "1", "2", "no dialog"), 0);
    ASSERT_EQ(dll.Int("NEWDIALOG", "Asking", 40, "300 300 screen \"\" 0 px"), 1);
    ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1);

    auto user = Answer("確認", "Return");
    EXPECT_NE(dll.Int("SHOWQUESTION", "10", "20", "Go on?"), 0);
    EXPECT_EQ(user.get(), "6") << "Yes is the default";
    EXPECT_EQ(dll.Str("WAITCTRLNOTIFY", 3000), "10");

    user = Answer("確認", "Escape");  // Escape in a yes/no box answers No
    EXPECT_NE(dll.Int("SHOWQUESTION", "-1", "-1", "Stop?"), 0);
    user.get();
    EXPECT_EQ(dll.Str("WAITCTRLNOTIFY", 3000), "65535");

    user = Answer("メッセージ", "Return");
    EXPECT_NE(dll.Int("SHOWMESSAGE", "5", "Done."), 0);
    user.get();
    EXPECT_EQ(dll.Str("WAITCTRLNOTIFY", 3000), "5");
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

// What the cut relies on: the system widens a box's text into a counted
// string of at most 65,535 bytes with its terminator; a text that does not
// fit never reaches the box (it shows what the stack held).
TEST(MessageBoxLimitTest, TheSystemShowsTextsOf32766BytesAndNoLonger) {
    // Under heap checking the longer ones would be reported, rightly: the
    // system frees the string it never made.
    const bool heapChecked = GetEnvironmentVariableA("TOV_HEAP_CHECK", nullptr, 0) > 0;
    for (size_t length : {32766u, 32767u, 33000u}) {
        if (heapChecked && length > 32766) continue;
        MessageBoxCloser boxes;
        MessageBoxA(nullptr, std::string(length, 'a').c_str(), "limit", MB_OK);
        std::vector<MessageBoxCloser::Box> seen = boxes.Boxes();
        ASSERT_EQ(seen.size(), 1u) << length;
        if (length <= 32766)
            EXPECT_EQ(seen[0].text, std::string(length, 'a'));
        else
            EXPECT_LT(seen[0].text.size(), 100u) << length;
    }
}

TEST_F(MessageBoxTest, LongTextsAndCaptionsAreShownAsFarAsABoxCanShowThem) {
    std::string japanese;
    while (japanese.size() < 40000) japanese += "a日本語";  // 7 bytes: cuts fall inside characters
    {
        MessageBoxCloser boxes;
        EXPECT_EQ(dll.Str("MSGBOX", std::string(40000, 't'), "", std::string(40000, 'c')), "ok");
        std::vector<MessageBoxCloser::Box> seen = boxes.Boxes();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, std::string(32766, 't'));
        EXPECT_EQ(seen[0].title, std::string(32766, 'c'));
    }
    {
        MessageBoxCloser boxes;
        EXPECT_EQ(dll.Str("MSGBOX", japanese, "", "j"), "ok");
        std::vector<MessageBoxCloser::Box> seen = boxes.Boxes();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_LE(seen[0].text.size(), 32766u);
        EXPECT_GT(seen[0].text.size(), 32760u);
        EXPECT_EQ(seen[0].text, japanese.substr(0, seen[0].text.size())) << "cut at a character boundary";
    }

    // The dialog's own boxes, in the order that once damaged the heap: a
    // short text, then one too long for the box.
    ASSERT_EQ(dll.Int("NEWDIALOG", "Long", 40, "300 300 screen \"\" 0 px"), 1);
    ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1);
    HWND frame = FindTopWindow("Long");
    ASSERT_NE(frame, nullptr);
    {
        MessageBoxCloser boxes(GetWindowThreadProcessId(frame, nullptr), {IDOK, IDYES, IDOK, IDYES, IDOK, IDYES},
                               frame);
        for (const std::string& text : {std::string(320, 's'), std::string(33000, 's'), japanese}) {
            EXPECT_NE(dll.Int("SHOWMESSAGE", "5", text), 0);
            EXPECT_EQ(dll.Str("WAITCTRLNOTIFY", 5000), "5");
            EXPECT_NE(dll.Int("SHOWQUESTION", "6", "7", text), 0);
            EXPECT_EQ(dll.Str("WAITCTRLNOTIFY", 5000), "6");
        }
        std::vector<MessageBoxCloser::Box> seen = boxes.Boxes();
        ASSERT_EQ(seen.size(), 6u);
        EXPECT_EQ(seen[0].text.size(), 320u);
        EXPECT_EQ(seen[2].text, std::string(32766, 's'));
        EXPECT_EQ(seen[3].text, std::string(32766, 's'));
        EXPECT_EQ(seen[4].text, japanese.substr(0, seen[4].text.size()));
        EXPECT_GT(seen[4].text.size(), 32760u);
    }
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

}  // namespace
