// State and string of the simple controls before, while and after their
// windows exist.
#include <gtest/gtest.h>

#include <string>

#include "dialog/controls/btn_ctrl.h"
#include "dialog/controls/edit_ctrl.h"
#include "dialog/controls/spin_ctrl.h"
#include "dialog/controls/track_ctrl.h"
#include "shown_page.h"

using ControlState = ShownPageTest;

// Follows one caption through its stages: stored before the window exists, put into the window by
// Show, read live from the window while shown, and copied back by Hide. SetWindowTextA stands for
// the user's typing, since it goes past the control object.
TEST_F(ControlState, CaptionsGoBothWaysAndOutliveTheWindows) {
    const char* const kinds[] = {"BUTTON", "DEFBUTTON", "CHECK", "RDBTN", "TEXT", "EDIT", "PWDEDIT"};
    NewDialog("t", 40);
    for (const char* type : kinds) Add(type, type, "初め");
    for (const char* type : kinds) {
        CtrlListItem* c = Dialog().FindControl(S(type));
        EXPECT_EQ(c->GetString(), "初め") << type;
        EXPECT_EQ(c->SetString(S("前")), 1) << type;
    }
    Show();
    for (const char* type : kinds) {
        SCOPED_TRACE(type);
        CtrlListItem* c = Dialog().FindControl(S(type));
        ASSERT_EQ(c->IsAttached(), 1);
        EXPECT_EQ(WindowText(c->GetWindow(0)), "前");
        EXPECT_EQ(c->SetString(S("中")), 1);
        EXPECT_EQ(WindowText(c->GetWindow(0)), "中");
        SetWindowTextA(c->GetWindow(0), "窓から");
        EXPECT_EQ(c->GetString(), "窓から");
        // Nothing reads this text before Hide, so finding it afterwards proves that detaching
        // copies the window text back.
        SetWindowTextA(c->GetWindow(0), "最後");
    }
    Hide();
    for (const char* type : kinds) {
        CtrlListItem* c = Dialog().FindControl(S(type));
        EXPECT_EQ(c->GetString(), "最後") << type;
        // Once detached, setting and reading work on the stored string again.
        EXPECT_EQ(c->SetString(S("後")), 1) << type;
        EXPECT_EQ(c->GetString(), "後") << type;
    }
}

// Strings set while the lines are shown must survive Hide, so detaching may not replace them with
// anything older.
TEST_F(ControlState, LinesKeepTheTextTheyWereGiven) {
    NewDialog("t", 40);
    CtrlListItem* h = Add("HLINE", "h", "横");
    CtrlListItem* v = Add("VLINE", "v");
    EXPECT_EQ(h->GetString(), "横");
    Show();
    EXPECT_EQ(h->SetString(S("中")), 1);
    EXPECT_EQ(v->SetString(S("縦")), 1);
    EXPECT_EQ(h->GetString(), "中");
    Hide();
    EXPECT_EQ(h->GetString(), "中");
    EXPECT_EQ(v->GetString(), "縦");
}

TEST_F(ControlState, ControlsWithoutAStateAnswerTheBaseResults) {
    NewDialog("t", 40);
    for (const char* type : {"BUTTON", "DEFBUTTON", "TEXT", "HLINE", "VLINE"}) Add(type, type, "x");
    Add("OKCANCEL");
    // Markers are put in the control list too, so code that walks the list meets them and relies
    // on them answering the same calls as real controls.
    Dialog().NewMarker(CtrlType::NewColumn, 5);
    Dialog().NewMarker(CtrlType::NewPage, 0);
    Add("TEXT", "last");
    for (const auto& c : Current().Controls()) {
        SCOPED_TRACE(c->Type());
        EXPECT_EQ(SetState(c.get(), "1"), 0);
        EXPECT_EQ(c->GetState(), "");
        EXPECT_EQ(c->SetImeState(1), 0);
        // -1 means that the control has no IME mode at all, which differs from the valid mode 0 of
        // an edit.
        EXPECT_EQ(c->GetImeState(), -1);
        // The test compares type numbers, so it depends on CtrlType keeping NewPage and the types
        // without a string at the upper end.
        bool stringless = c->Type() == CtrlType::OkCancel || c->Type() >= CtrlType::NewPage;
        EXPECT_EQ(c->SetString(S("s")), stringless ? 0 : 1);
        EXPECT_EQ(c->GetString(), stringless ? "" : "s");
        // The font text is flags, color and face. A control with no font set still gives empty
        // flags and black, while one without a string gives an empty text.
        EXPECT_EQ(c->GetFont(), stringless ? "" : ",#000000");
    }
}

TEST_F(ControlState, CheckMarksFollowTheMacroAndTheUser) {
    NewDialog("t", 40);
    auto* check = static_cast<CheckCtrl*>(Add("CHECK", "c", "確認"));
    auto* r1 = static_cast<CheckCtrl*>(Add("RDBTN", "r1", "一"));
    auto* r2 = static_cast<CheckCtrl*>(Add("RDBTN", "r2", "二"));
    EXPECT_EQ(check->GetState(), "0");
    // Any first number other than zero checks the box, negative ones too. In "1 0" only the first
    // parameter counts.
    for (const char* arg : {"5", "-1", "1 0"}) {
        // The mark is put in the opposite state first, so that an argument without effect would be
        // noticed.
        EXPECT_EQ(SetState(check, "0"), 1);
        EXPECT_EQ(SetState(check, arg), 1);
        EXPECT_EQ(check->GetState(), "1") << arg;
    }
    // Text that is not a number and a missing parameter both count as 0 and clear the mark, yet
    // the call still succeeds with 1.
    for (const char* arg : {"0", "abc", ""}) {
        EXPECT_EQ(SetState(check, "1"), 1);
        EXPECT_EQ(SetState(check, arg), 1);
        EXPECT_EQ(check->GetState(), "0") << arg;
    }
    // Set before the window exists, so Show has to pass the mark on to the new button.
    EXPECT_EQ(SetState(r1, "1"), 1);
    Show();
    EXPECT_EQ(SendMessageA(r1->GetWindow(0), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(check->GetWindow(0), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SetState(check, "1"), 1);
    EXPECT_EQ(SendMessageA(check->GetWindow(0), BM_GETCHECK, 0, 0), BST_CHECKED);
    // Changes the button behind the control's back. The next GetState has to ask the window and
    // not return the 1 set above.
    SendMessageA(check->GetWindow(0), BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(check->GetState(), "0");
    // A user's click on the second radio button unchecks the first.
    SendMessageA(r2->GetWindow(0), BM_CLICK, 0, 0);
    EXPECT_EQ(r2->GetState(), "1");
    EXPECT_EQ(r1->GetState(), "0");
    // The last state read from this box was 0, so the 1 expected after Hide can come only from the
    // read on detaching.
    SendMessageA(check->GetWindow(0), BM_SETCHECK, BST_CHECKED, 0);
    Hide();
    EXPECT_EQ(check->GetState(), "1");
    EXPECT_EQ(r1->GetState(), "0");
    EXPECT_EQ(r2->GetState(), "1");
    // Shown again, the windows start from what was read back.
    Show();
    EXPECT_EQ(SendMessageA(r2->GetWindow(0), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(check->GetWindow(0), BM_GETCHECK, 0, 0), BST_CHECKED);
}

// LeadingNumberText skips leading white space, takes one optional minus and then ASCII digits, and
// stops at the first other character. Leading zeros go, so "-007" gives "-7", and "-0" loses its
// sign. A plus sign, a second minus or a full-width digit is no number and gives "0". The result
// stays text, so twenty digits pass without overflow.
TEST(EditNumber, TheStateIsTheNumberTheTextBeginsWith) {
    struct Case {
        const char* text;
        const char* number;
    } cases[] = {
        {"12abc", "12"},       {"  -5", "-5"},
        {"abc", "0"},          {"", "0"},
        {"\t\r\n\v\f 7", "7"}, {"-", "0"},
        {"-x", "0"},           {"007", "7"},
        {"-007", "-7"},        {"-0", "0"},
        {"000", "0"},          {"+5", "0"},
        {"1 2", "1"},          {"12345678901234567890", "12345678901234567890"},
        {"--5", "0"},          {"３", "0"},
        {"9\n8", "9"},
    };
    for (const Case& c : cases) EXPECT_EQ(LeadingNumberText(StringBuffer(c.text)), c.number) << c.text;
}

// The control's side uses \n while a Windows edit needs \r\n. The conversion must happen both when
// text goes into the window and when it is read back, or the macro would see stray \r characters.
TEST_F(ControlState, EditsKeepLineBreaksAsNewlines) {
    NewDialog("t", 40);
    auto* ml = static_cast<EditCtrl*>(Add("MLEDIT", "m", "一\n二", 0, 4));
    auto* pwd = Add("PWDEDIT", "p", "secret");
    auto* edit = Add("EDIT", "e", "  42 個");
    EXPECT_EQ(edit->GetState(), "42");
    Show();
    EXPECT_EQ(WindowText(ml->GetWindow(0)), "一\r\n二");
    EXPECT_EQ(SendMessageA(ml->GetWindow(0), EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(ml->GetString(), "一\n二");
    EXPECT_EQ(ml->SetString(S("word\nword\n")), 1);
    EXPECT_EQ(WindowText(ml->GetWindow(0)), "word\r\nword\r\n");
    EXPECT_EQ(ml->GetString(), "word\nword\n");
    // Typed with Enter.
    SetWindowTextA(ml->GetWindow(0), "");
    // A multiline edit inserts \r\n for the typed \r, so the window holds "a\r\nb" and GetString
    // gives "a\nb".
    for (char key : {'a', '\r', 'b'}) SendMessageA(ml->GetWindow(0), WM_CHAR, static_cast<WPARAM>(key), 0);
    EXPECT_EQ(ml->GetString(), "a\nb");
    EXPECT_EQ(pwd->GetString(), "secret");
    // While shown, the state is worked out from the window's text: "-17度" gives "-17", where the
    // stored text would still give "42".
    SetWindowTextA(edit->GetWindow(0), "-17度");
    EXPECT_EQ(edit->GetState(), "-17");
    // The state of an edit is its IME mode: the text stays.
    EXPECT_EQ(SetState(edit, "3"), 1);
    EXPECT_EQ(edit->GetString(), "-17度");
    EXPECT_EQ(edit->GetImeState(), 3);
    // Read for the first time by Hide, so the line break conversion is checked on the detach path
    // as well.
    SetWindowTextA(ml->GetWindow(0), "x\r\ny");
    Hide();
    EXPECT_EQ(ml->GetString(), "x\ny");
    EXPECT_EQ(edit->GetState(), "-17");
}

// The text is start, end and tick. The start is the initial value even when it is the larger
// limit: "100:0:10" gives the range 0 to 100 with the value 100. Equal limits or a missing end
// make the range one wide, as in "3" giving 3 to 4. A tick of 0, a missing tick, or 10 in
// "0:10:10" becomes 1. Numbers are cut to unsigned 16 bits, so -1 turns into 65535 and, being
// larger than 5, becomes the maximum.
TEST_F(ControlState, TrackBarsTakeTheirRangeFromTheCreationText) {
    struct Case {
        const char* text;
        int min, max, value, tick;
    } cases[] = {
        {"100:0:10", 0, 100, 100, 10},
        {"5:5:0", 5, 6, 5, 1},
        {"0:10:10", 0, 10, 0, 1},
        {"0:10:9", 0, 10, 0, 9},
        {"3", 3, 4, 3, 1},
        {"2:8", 2, 8, 2, 1},
        {"", 0, 1, 0, 1},
        {"-1:5:2", 5, 65535, 65535, 2},
    };
    NewDialog("t", 40);
    for (const Case& c : cases) {
        auto* t = static_cast<TrackCtrl*>(Add("TRACK", c.text, c.text));
        EXPECT_EQ(t->min, c.min) << c.text;
        EXPECT_EQ(t->max, c.max) << c.text;
        EXPECT_EQ(t->value, c.value) << c.text;
        EXPECT_EQ(t->tick, c.tick) << c.text;
        EXPECT_EQ(t->GetString(), std::to_string(c.value)) << c.text;
    }
}

TEST_F(ControlState, TrackPositionsStayInsideTheRange) {
    NewDialog("t", 40);
    auto* t = static_cast<TrackCtrl*>(Add("TRACK", "t", "10:20:5"));
    // Positions outside the range are refused with 0 and leave the old one in place; they are not
    // moved to the nearest limit. The limits themselves are allowed, as 20 shows below.
    EXPECT_EQ(SetState(t, "9"), 0);
    EXPECT_EQ(SetState(t, "21"), 0);
    EXPECT_EQ(t->GetState(), "10");
    EXPECT_EQ(SetState(t, "20"), 1);
    // The string is stored only; a read of the state refreshes it.
    EXPECT_EQ(t->GetString(), "10");
    // On a track bar the string is no second way to set the position: any text is accepted, and
    // the next GetState overwrites it with the number.
    EXPECT_EQ(t->SetString(S("memo")), 1);
    EXPECT_EQ(t->GetString(), "memo");
    EXPECT_EQ(t->GetState(), "20");
    EXPECT_EQ(t->GetString(), "20");
    Show();
    HWND hwnd = t->GetWindow(0);
    EXPECT_EQ(SendMessageA(hwnd, TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(SendMessageA(hwnd, TBM_GETRANGEMAX, 0, 0), 20);
    EXPECT_EQ(SendMessageA(hwnd, TBM_GETPOS, 0, 0), 20);
    EXPECT_EQ(SetState(t, "15"), 1);
    EXPECT_EQ(SendMessageA(hwnd, TBM_GETPOS, 0, 0), 15);
    // The refusal must also leave the visible thumb alone, so the bar is asked for its position
    // afterwards.
    EXPECT_EQ(SetState(t, "30"), 0);
    EXPECT_EQ(SendMessageA(hwnd, TBM_GETPOS, 0, 0), 15);
    SendMessageA(hwnd, TBM_SETPOS, TRUE, 12);
    EXPECT_EQ(t->GetState(), "12");
    EXPECT_EQ(t->SetString(S("shown nowhere")), 1);
    EXPECT_EQ(SendMessageA(hwnd, TBM_GETPOS, 0, 0), 12);
    // Moved without a GetState in between, so the 17 after Hide can come only from reading the bar
    // on detaching.
    SendMessageA(hwnd, TBM_SETPOS, TRUE, 17);
    Hide();
    EXPECT_EQ(t->GetState(), "17");
}

// Values above 32767 would turn negative if they went through a signed 16-bit number: 65000 would
// come back as -536. The range and the position must both avoid that, while shown and after Hide.
TEST_F(ControlState, TrackPositionsUseAllSixteenBits) {
    NewDialog("t", 40);
    auto* t = static_cast<TrackCtrl*>(Add("TRACK", "t", "30000:65535:5000"));
    Show();
    EXPECT_EQ(SendMessageA(t->GetWindow(0), TBM_GETRANGEMAX, 0, 0), 65535);
    EXPECT_EQ(t->GetState(), "30000");
    EXPECT_EQ(SetState(t, "65000"), 1);
    EXPECT_EQ(t->GetState(), "65000");
    Hide();
    EXPECT_EQ(t->GetState(), "65000");
}

// Limits are put in order and widened by one when equal, as for track bars, but negative limits
// stay negative and the value starts at the lower limit. So "10:0" starts at 0, where a track bar
// would start at 10.
TEST_F(ControlState, SpinValuesStayInsideTheRange) {
    struct Case {
        const char* text;
        int min, max;
    } cases[] = {{"3", 3, 4}, {"0:10", 0, 10}, {"10:0", 0, 10}, {"5:5", 5, 6}, {"-20:-10", -20, -10}, {"", 0, 1}};
    NewDialog("t", 40);
    for (const Case& c : cases) {
        // The creation text doubles as the control's name, which is how FindControl gets at two of
        // them below.
        auto* s = static_cast<SpinCtrl*>(Add("SPIN", c.text, c.text));
        EXPECT_EQ(s->min, c.min) << c.text;
        EXPECT_EQ(s->max, c.max) << c.text;
        EXPECT_EQ(s->GetState(), std::to_string(c.min)) << c.text;
        EXPECT_EQ(s->GetString(), std::to_string(c.min)) << c.text;
    }
    CtrlListItem* three = Dialog().FindControl(S("3"));
    EXPECT_EQ(SetState(three, "5"), 0);
    EXPECT_EQ(three->GetState(), "3");
    auto* s = static_cast<SpinCtrl*>(Dialog().FindControl(S("0:10")));
    // Unlike a track bar's, the string of a spin is its value: "7" changes the state, and "11" is
    // refused because the range ends at 10.
    EXPECT_EQ(s->SetString(S("7")), 1);
    EXPECT_EQ(s->GetState(), "7");
    EXPECT_EQ(s->SetString(S("11")), 0);
    EXPECT_EQ(s->GetString(), "7");
}

TEST_F(ControlState, ShownSpinsShowTheirValueInTheEdit) {
    NewDialog("t", 40);
    auto* s = static_cast<SpinCtrl*>(Add("SPIN", "s", "0:10"));
    // Limits this wide do not fit the 16-bit up-down messages, so the control has to use the
    // 32-bit ones.
    auto* wide = static_cast<SpinCtrl*>(Add("SPIN", "w", "-100000:100000"));
    EXPECT_EQ(SetState(s, "4"), 1);
    Show();
    // Window 0 is the edit and window 1 the arrows. The arrows must have the edit as their buddy.
    HWND edit = s->GetWindow(0), arrows = s->GetWindow(1);
    EXPECT_EQ(WindowText(edit), "4");
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(arrows, UDM_GETBUDDY, 0, 0)), edit);
    EXPECT_EQ(SetState(s, "9"), 1);
    EXPECT_EQ(WindowText(edit), "9");
    EXPECT_EQ(SendMessageA(arrows, UDM_GETPOS32, 0, 0), 9);
    // Typed by the user: a number inside the range is taken, anything else
    // gives way to the value.
    SetWindowTextA(edit, "6");
    // Reading the state also takes the typed number as the new value. That is why the "abc" typed
    // next falls back to 6 and not to the earlier 9.
    EXPECT_EQ(s->GetState(), "6");
    SetWindowTextA(edit, "abc");
    EXPECT_EQ(s->GetState(), "6");
    // The read above also put the value back into the edit, so the user no longer sees the
    // rejected text.
    EXPECT_EQ(WindowText(edit), "6");
    SetWindowTextA(edit, "99");
    EXPECT_EQ(s->GetString(), "6");
    // Values beyond 16 bits read back as they were set.
    EXPECT_EQ(SetState(wide, "-70000"), 1);
    EXPECT_EQ(wide->GetState(), "-70000");
    EXPECT_EQ(SetState(wide, "99999"), 1);
    EXPECT_EQ(WindowText(wide->GetWindow(0)), "99999");
    // Not read before Hide, so detaching has to take the typed number over as the value.
    SetWindowTextA(edit, "2");
    Hide();
    EXPECT_EQ(s->GetState(), "2");
    EXPECT_EQ(wide->GetState(), "99999");
    EXPECT_EQ(SetState(s, "3"), 1);
    EXPECT_EQ(s->GetState(), "3");
}
