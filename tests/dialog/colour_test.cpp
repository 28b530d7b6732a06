// Background colours of pages and controls as the user sees them: what each
// control is told when it asks its page for colours, before and while shown,
// and a picture of a coloured dialog.
#include <cstdio>
#include <string>

#include "control_windows.h"
#include "dialog_session.h"

namespace {

class BackgroundColours : public DialogSession {};

}  // namespace

// A step sets one control's colour and asks for it at once, before the next control is touched.
// The page's green and the controls' red and blue differ from each other and from the white
// AskStaticColours starts with, so a wrong answer shows which setting it came from.
TEST_F(BackgroundColours, TextsCheckBoxesAndRadioButtonsShowTheirColourSetBeforeOrWhileShown) {
    NewDialog("Colours");
    Add("TEXT", "t", "a text");
    Add("CHECK", "c", "a check box");
    Add("RADIO", "r", "a group");
    Items("r", {"first button"});
    ASSERT_EQ(dll.Int("SETDLGEXPROPERTY", "root", "bgcolor", "#00ff00"), 1);
    struct Row {
        const char* name;
        const char* window;
    } rows[] = {{"t", "a text"}, {"c", "a check box"}, {"r", "first button"}};
    for (const Row& row : rows) ASSERT_EQ(dll.Int("SETCTRLEXPROPERTY", row.name, "bgcolor", "#ff0000"), 1);
    HWND frame = Show("Colours");
    ASSERT_NE(frame, nullptr);

    struct Step {
        const char* value;  // set while shown; null: as set before
        COLORREF expected;
    } steps[] = {{nullptr, RGB(255, 0, 0)}, {"#0000ff", RGB(0, 0, 255)}, {"", RGB(0, 255, 0)}};
    for (const Step& step : steps) {
        for (const Row& row : rows) {
            // In the first step nothing is set, so the red given before Show() must have reached
            // the windows.
            if (step.value) {
                ASSERT_EQ(dll.Int("SETCTRLEXPROPERTY", row.name, "bgcolor", step.value), 1);
            }
            HWND window = FindDescendant(frame, row.window);
            ASSERT_NE(window, nullptr) << row.window;
            std::string where = std::string(row.name) + " after \"" + (step.value ? step.value : "(before)") + "\"";
            // The pixel is read after the returned brush, if there is one, has covered whatever
            // the parent painted, so either way of answering is accepted.
            EXPECT_EQ(AskStaticColours(window).filled, step.expected) << where;
        }
    }
    EXPECT_EQ(End(), 1);
}

TEST_F(BackgroundColours, AColouredPageWithAColouredTextAndCheckBoxAsSeen) {
    NewDialog("Painted");
    Add("TEXT", "t", "coloured text");
    Add("CHECK", "c", "coloured check box");
    Add("TEXT", "plain", "text on the page");
    ASSERT_EQ(dll.Int("SETDLGEXPROPERTY", "root", "bgcolor", "#ffffc0"), 1);
    ASSERT_EQ(dll.Int("SETCTRLEXPROPERTY", "t", "bgcolor", "#ffc0c0"), 1);
    ASSERT_EQ(dll.Int("SETCTRLEXPROPERTY", "c", "bgcolor", "#c0e0ff"), 1);
    HWND frame = Show("Painted");
    ASSERT_NE(frame, nullptr);
    // RDW_UPDATENOW has the frame and its children erased and painted before the call returns.
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(300);
    // Each window's own pixels, right of its text, where only its background is.
    struct Probe {
        const char* window;
        COLORREF expected;
    } probes[] = {{"coloured text", RGB(0xff, 0xc0, 0xc0)},
                  {"coloured check box", RGB(0xc0, 0xe0, 0xff)},
                  {"text on the page", RGB(0xff, 0xff, 0xc0)}};
    for (const Probe& p : probes) {
        HWND window = FindDescendant(frame, p.window);
        ASSERT_NE(window, nullptr) << p.window;
        RECT r;
        GetClientRect(window, &r);
        HDC dc = GetDC(window);
        // A client rectangle starts at (0, 0), so right and bottom are width and height: a window
        // of 200 by 20 is read at (198, 10). A point outside the clipping region gives
        // CLR_INVALID, which equals no expected colour.
        COLORREF seen = GetPixel(dc, r.right - 2, r.bottom / 2);
        ReleaseDC(window, dc);
        EXPECT_EQ(seen, p.expected) << p.window;
    }
    RECT r;
    GetWindowRect(frame, &r);
    char crop[64];
    // Width, height, left, top: a frame from (100, 100) to (500, 300) gives 400x200+100+100.
    std::snprintf(crop, sizeof crop, "%ldx%ld+%ld+%ld", r.right - r.left, r.bottom - r.top, r.left, r.top);
    ASSERT_EQ(RunUnix("sleep 0.3 && mkdir -p " + BuildPath("artifacts") + " && import -window root -crop " + crop +
                      " " + BuildPath("artifacts/coloured-dialog.png")),
              0);
    EXPECT_EQ(End(), 1);
}
