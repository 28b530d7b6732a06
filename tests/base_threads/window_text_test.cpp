// Reading a window's text: short and long texts, an empty one, and the
// boxes shown for a null or vanished window (closed by a watcher thread).
#include <gtest/gtest.h>

#include <string>

#include "base/window_text.h"
#include "support/message_box_closer.h"

namespace {

// A window of the system's STATIC class, never made visible and destroyed with the object.
// Creation may fail, so tests check hwnd first.
struct Window {
    explicit Window(const char* text)
        : hwnd(CreateWindowExA(0, "STATIC", text, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) {}
    ~Window() {
        if (hwnd) DestroyWindow(hwnd);
    }
    HWND hwnd;
};

}  // namespace

TEST(ReadWindowText, ReadsTextsOfEveryLength) {
    // With its terminating null, a text of 127 bytes exactly fills 128 bytes and one of 128 no
    // longer fits. The longest case ends in a multi-byte character, which a cut would damage.
    const std::string cases[] = {"abc", "ダイアログ表示", std::string(127, 'x'), std::string(128, 'y'),
                                 std::string(5000, 'z') + "終"};
    for (const auto& text : cases) {
        Window w(text.c_str());
        ASSERT_TRUE(w.hwnd);
        StringBuffer out("old");
        EXPECT_EQ(ReadWindowText(w.hwnd, out), 1);
        EXPECT_EQ(out.str(), text) << "length " << text.size();
    }
}

TEST(ReadWindowText, EmptyTextGivesEmptyResult) {
    Window w("");
    ASSERT_TRUE(w.hwnd);
    StringBuffer out("old");
    // Empty text is a success: the answer is 1 and the old content is replaced, unlike the
    // failures, which answer 0 and leave it.
    EXPECT_EQ(ReadWindowText(w.hwnd, out), 1);
    EXPECT_EQ(out.str(), "");
}

TEST(ReadWindowText, NullAndVanishedWindowsAreReportedOnce) {
    // The temporary is destroyed at the end of this statement, so the handle names a window that
    // no longer exists.
    HWND gone = Window("soon gone").hwnd;
    // Must exist before the calls below, because a message box blocks its caller until it is
    // closed.
    MessageBoxCloser closer;
    StringBuffer out("old");
    EXPECT_EQ(ReadWindowText(nullptr, out), 0);
    EXPECT_EQ(out.str(), "old");
    EXPECT_EQ(ReadWindowText(gone, out), 0);
    EXPECT_EQ(out.str(), "old");

    auto boxes = closer.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "ウィンドウハンドルがNULLのため文字列の取得に失敗");
    // The code is 1400, or 0x578, so the text holds 0x00000578.
    char expected[128];
    std::snprintf(expected, sizeof expected, "エラーコード 0x%08x のため文字列の取得に失敗",
                  static_cast<unsigned>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(boxes[1].text, expected);
}
