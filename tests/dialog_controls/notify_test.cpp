// The notification code each user action of a simple control produces, as the
// page procedure asks for it.
#include <gtest/gtest.h>

#include <vector>

#include "dialog/controls/spin_ctrl.h"
#include "shown_page.h"

// These helpers call ForwardCommand directly with the WPARAM and LPARAM that WM_COMMAND or a
// scroll message would carry. No message is sent to the page window, so each result is the
// control's own answer: the code set through SetNotify, or kNoCode when the action reports
// nothing.
class ControlNotify : public ShownPageTest {
protected:
    static void SetNotify(CtrlListItem* c, const char* codes) {
        RealCmdLineParser parsed{StringBuffer(codes)};
        ASSERT_EQ(c->SetNotify(parsed), 1);
    }
    // The low word holds the control's ID and the high word the notification, as in WM_COMMAND.
    // The ID is read from the live window, so a meaningful call needs Show first.
    static uint16_t Command(CtrlListItem* c, int window, WORD code) {
        HWND hwnd = c->GetWindow(window);
        return c->ForwardCommand(MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
    }
    // Scroll messages carry the scroll code in the low word and name their bar by the window
    // handle in LPARAM. Passing another window as from imitates a scroll that belongs to a
    // different bar.
    static uint16_t Scroll(CtrlListItem* c, WORD code, HWND from = nullptr) {
        return c->ForwardCommand(MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(from ? from : c->GetWindow(0)));
    }
};

TEST_F(ControlNotify, ClicksAndTextChanges) {
    NewDialog("t", 40);
    std::vector<CtrlListItem*> clickable;
    for (const char* type : {"BUTTON", "DEFBUTTON", "CHECK", "RDBTN"}) clickable.push_back(Add(type, type, "x"));
    CtrlListItem* edit = Add("MLEDIT", "e");
    CtrlListItem* text = Add("TEXT", "t", "x");
    // This button never gets a code, so its click has to answer kNoCode even though the click
    // itself is recognized.
    CtrlListItem* silent = Add("BUTTON", "silent", "x");
    for (CtrlListItem* c : clickable) SetNotify(c, "7");
    SetNotify(edit, "8");
    // A TEXT control accepts a code but never reports it here. STN_CLICKED has the same numeric
    // value as BN_CLICKED, so the notification number alone cannot tell a label from a button.
    SetNotify(text, "9");
    // Nothing is forwarded before the windows exist.
    EXPECT_EQ(clickable[0]->ForwardCommand(MAKEWPARAM(0, BN_CLICKED), 0), kNoCode);
    Show();
    for (CtrlListItem* c : clickable) {
        EXPECT_EQ(Command(c, 0, BN_CLICKED), 7) << c->Type();
        EXPECT_EQ(Command(c, 0, BN_SETFOCUS), kNoCode) << c->Type();
        EXPECT_EQ(Command(c, 0, BN_DOUBLECLICKED), kNoCode) << c->Type();
    }
    EXPECT_EQ(Command(silent, 0, BN_CLICKED), kNoCode);
    EXPECT_EQ(Command(edit, 0, EN_CHANGE), 8);
    EXPECT_EQ(Command(edit, 0, EN_UPDATE), kNoCode);
    EXPECT_EQ(Command(edit, 0, EN_SETFOCUS), kNoCode);
    EXPECT_EQ(Command(edit, 0, EN_KILLFOCUS), kNoCode);
    EXPECT_EQ(Command(text, 0, STN_CLICKED), kNoCode);
    Hide();
    // The code 7 is still set, but after Hide there is no attached window that the command could
    // come from.
    EXPECT_EQ(Command(clickable[0], 0, BN_CLICKED), kNoCode);
}

TEST_F(ControlNotify, OkAndCancelReportOneAndZeroUntilChanged) {
    NewDialog("t", 40);
    CtrlListItem* pair = Add("OKCANCEL");
    Show();
    // Only the low byte of the ID is compared with 1, so the upper byte is free to hold something
    // else. The default ID below is compared in full.
    EXPECT_EQ(LOBYTE(GetDlgCtrlID(pair->GetWindow(0))), 1);
    EXPECT_EQ(pair->GetDefaultId(), GetDlgCtrlID(pair->GetWindow(0)));
    EXPECT_EQ(Command(pair, 0, BN_CLICKED), 1);
    // Here 0 is a real code, the one for Cancel, and must stay distinct from kNoCode.
    EXPECT_EQ(Command(pair, 1, BN_CLICKED), 0);
    EXPECT_EQ(Command(pair, 0, BN_SETFOCUS), kNoCode);
    Hide();
    SetNotify(pair, "5 6");
    Show();
    EXPECT_EQ(Command(pair, 0, BN_CLICKED), 5);
    EXPECT_EQ(Command(pair, 1, BN_CLICKED), 6);
}

// The first code is for steps such as line, page or top, the second for dragging the thumb. The
// bar remembers the latest move and reports it at TB_ENDTRACK: with "3 4", a thumb position
// followed by TB_LINEUP ends as 3. Without a second code, or with 65535 as the second, a drag
// falls back to the first code.
TEST_F(ControlNotify, TrackBarsReportWhenAMoveEnds) {
    struct Case {
        const char* codes;
        std::vector<WORD> scrolls;  // the last one is TB_ENDTRACK
        uint16_t expected;
    } cases[] = {
        {"3", {TB_LINEDOWN, TB_ENDTRACK}, 3},
        {"3 4", {TB_PAGEUP, TB_ENDTRACK}, 3},
        {"3 4", {TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}, 4},
        {"3", {TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}, 3},
        {"3 65535", {TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}, 3},
        {"3 4", {TB_ENDTRACK}, kNoCode},
        {"3 4", {TB_ENDTRACK, TB_ENDTRACK}, kNoCode},  // the first end forgets the move
        {"3 4", {TB_THUMBPOSITION, TB_LINEUP, TB_ENDTRACK}, 3},
        {"65535 4", {TB_TOP, TB_ENDTRACK}, kNoCode},
    };
    NewDialog("t", 40);
    std::vector<CtrlListItem*> tracks;
    for (const Case& c : cases) {
        // Each row gets its own bar, added in table order so that index i pairs bar and case. All
        // are added before Show, which attaches only the controls the page already has.
        tracks.push_back(Add("TRACK", "", "0:100:10"));
        SetNotify(tracks.back(), c.codes);
    }
    Show();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // The moves themselves report nothing, only their end.
        for (size_t k = 0; k + 1 < c.scrolls.size(); ++k) EXPECT_EQ(Scroll(tracks[i], c.scrolls[k]), kNoCode);
        EXPECT_EQ(Scroll(tracks[i], c.scrolls.back()), c.expected);
    }
    // Scrolls of another window are not the track bar's.
    EXPECT_EQ(Scroll(tracks[0], TB_LINEDOWN, tracks[1]->GetWindow(0)), kNoCode);
    // This end also proves that the foreign scroll was not remembered: had it been, the bar would
    // report its code 3 here.
    EXPECT_EQ(Scroll(tracks[0], TB_ENDTRACK), kNoCode);
}

TEST_F(ControlNotify, SpinsReportStepsAndTextChanges) {
    NewDialog("t", 40);
    auto* both = static_cast<SpinCtrl*>(Add("SPIN", "both", "0:10"));
    auto* first = static_cast<SpinCtrl*>(Add("SPIN", "first", "0:10"));
    SetNotify(both, "3 4");
    SetNotify(first, "5");
    Show();
    // The page finds the spin behind both windows, the arrows' buddy too.
    for (SpinCtrl* s : {both, first}) {
        EXPECT_EQ(ControlOfWindow(s->GetWindow(0)), s);
        EXPECT_EQ(ControlOfWindow(s->GetWindow(1)), s);
    }
    // Imitates what an up-down control sends before it moves: iPos is the current position and
    // iDelta the proposed change. The spin has to work out the new value as iPos + iDelta itself.
    auto step = [](SpinCtrl* s, int pos, int delta) {
        NMUPDOWN n = {};
        n.hdr.hwndFrom = s->GetWindow(1);
        n.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(s->GetWindow(1)));
        n.hdr.code = static_cast<UINT>(UDN_DELTAPOS);
        n.iPos = pos;
        n.iDelta = delta;
        return s->ForwardNotify(0, &n.hdr);
    };
    // With two codes, a step reports the second and a text change the first. With one code, as in
    // first, both report that one.
    EXPECT_EQ(step(both, 0, 1), 4);
    EXPECT_EQ(both->value, 1);
    EXPECT_EQ(step(both, 10, 1), 4);  // reported, but the value stays in range
    EXPECT_EQ(both->value, 1);
    // The result 3 - 1 = 2 comes from the position in the notification, not from the spin's stored
    // value, which is still 0 here.
    EXPECT_EQ(step(first, 3, -1), 5);
    EXPECT_EQ(first->value, 2);
    EXPECT_EQ(Command(both, 0, EN_CHANGE), 3);
    EXPECT_EQ(Command(first, 0, EN_CHANGE), 5);
    EXPECT_EQ(Command(first, 0, EN_SETFOCUS), kNoCode);
    // Commands from the arrows themselves report nothing.
    EXPECT_EQ(Command(first, 1, EN_CHANGE), kNoCode);
    // The notification code is right but the sender is the edit. Steps count only when they come
    // from the arrows' window.
    NMHDR other = {first->GetWindow(0), 0, static_cast<UINT>(UDN_DELTAPOS)};
    EXPECT_EQ(first->ForwardNotify(0, &other), kNoCode);
}
