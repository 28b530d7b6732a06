// The per-control exports on a described dialog that is not shown, as the
// editor calls them.
#include <gtest/gtest.h>

#include <string>

#include "support/tovelka_dll.h"

// Describes a dialog with one control of each kind in the table, each named after its own type, so
// a test can address a control by writing its kind. The dialog is never shown, so setters and
// getters work on stored values alone. SetUp runs before each test, which therefore starts from
// the texts in the table.
class ControlExports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(dll.Int("NEWDIALOG", "t", 40, ""), 1);
        for (const auto& c : kControls) ASSERT_EQ(dll.Int("NEWCONTROL", c.type, c.type, c.text), 1) << c.type;
    }

    struct Control {
        const char* type;
        const char* text;
    };
    // OKCANCEL has to stay last: it has no name, and the tests reach it through "", which means
    // the last control. For TRACK and SPIN the text sets the range, so SPIN's "0:10" refuses -1
    // and 11.
    static constexpr Control kControls[] = {
        {"BUTTON", "押す"}, {"DEFBUTTON", "既定"}, {"CHECK", "確認"},  {"RDBTN", "選ぶ"},     {"EDIT", "12個"},
        {"MLEDIT", "a\nb"}, {"PWDEDIT", "pw"},     {"TEXT", "ラベル"}, {"TRACK", "100:0:10"}, {"SPIN", "0:10"},
        {"HLINE", "h"},     {"VLINE", "v"},        {"OKCANCEL", ""},
    };

    TovelkaDll dll;
};

TEST_F(ControlExports, StatesAndStringsOfEveryKind) {
    // The fields follow the order of the calls, and both readings come after both setters. The
    // expected state is therefore the one the new string leaves: EDIT is given state 2 but reads
    // "-3", the number at the front of "  -3度", and MLEDIT reads "0" because its text starts with
    // no number.
    struct Case {
        const char* name;
        const char* setState;
        intptr_t setStateResult;
        const char* state;
        const char* setString;
        intptr_t setStringResult;
        const char* string;
    } cases[] = {
        {"BUTTON", "1", 0, "", "次", 1, "次"},
        {"DEFBUTTON", "1", 0, "", "OK", 1, "OK"},
        {"CHECK", "1", 1, "1", "はい", 1, "はい"},
        {"RDBTN", "0", 1, "0", "いいえ", 1, "いいえ"},
        {"EDIT", "2", 1, "-3", "  -3度", 1, "  -3度"},
        {"MLEDIT", "1", 1, "0", "一\n二", 1, "一\n二"},
        {"PWDEDIT", "0", 1, "0", "", 1, ""},
        {"TEXT", "1", 0, "", "見出し", 1, "見出し"},
        {"TRACK", "50", 1, "50", "memo", 1, "50"},  // the state read refreshes the string
        {"SPIN", "4", 1, "7", "7", 1, "7"},
        {"HLINE", "1", 0, "", "x", 1, "x"},
        {"VLINE", "1", 0, "", "y", 1, "y"},
        {"OKCANCEL", "1", 0, "", "x", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // OKCANCEL has no name: "" addresses it as the last control.
        const char* name = std::string(c.name) == "OKCANCEL" ? "" : c.name;
        EXPECT_EQ(dll.Int("SETCTRLSTATE", name, c.setState), c.setStateResult);
        EXPECT_EQ(dll.Int("SETCTRLSTRING", name, c.setString), c.setStringResult);
        // The state has to be read before the string: for TRACK this reading replaces "memo" with
        // "50", which the next line expects.
        EXPECT_EQ(dll.Str("GETCTRLSTATE", name), c.state);
        EXPECT_EQ(dll.Str("GETCTRLSTRING", name), c.string);
    }
    // One above the upper end of the range. A refused value leaves the old one in place, as the
    // next line shows.
    EXPECT_EQ(dll.Int("SETCTRLSTATE", "TRACK", "101"), 0);
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "TRACK"), "50");
    EXPECT_EQ(dll.Int("SETCTRLSTATE", "SPIN", "-1"), 0);
    EXPECT_EQ(dll.Int("SETCTRLSTRING", "SPIN", "11"), 0);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "SPIN"), "7");
    EXPECT_EQ(dll.Int("SETCTRLSTATE", "nobody", "1"), 0);
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "nobody"), "");
}

TEST_F(ControlExports, ImeStatesBelongToEdits) {
    for (const char* edit : {"EDIT", "MLEDIT", "PWDEDIT"}) {
        EXPECT_EQ(dll.Str("GETCTRLIMESTATE", edit), "0") << edit;
        EXPECT_EQ(dll.Int("SETCTRLIMESTATE", edit, 4), 1) << edit;
        EXPECT_EQ(dll.Str("GETCTRLIMESTATE", edit), "4") << edit;
        // For edits, setting the state sets the IME state, while reading the state gives the
        // number in the text. So both setters end in the value read here.
        EXPECT_EQ(dll.Int("SETCTRLSTATE", edit, "2"), 1) << edit;
        EXPECT_EQ(dll.Str("GETCTRLIMESTATE", edit), "2") << edit;
    }
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "EDIT"), "12個");  // the state did not touch the text
    for (const char* other : {"BUTTON", "CHECK", "TEXT", "TRACK", "SPIN", "HLINE"}) {
        EXPECT_EQ(dll.Int("SETCTRLIMESTATE", other, 1), 0) << other;
        // "-1" tells a control without an IME state from an edit whose state is "0".
        EXPECT_EQ(dll.Str("GETCTRLIMESTATE", other), "-1") << other;
    }
}

TEST_F(ControlExports, FontsOfEveryKind) {
    for (const char* name : {"BUTTON", "CHECK", "EDIT", "TEXT", "TRACK", "HLINE"}) {
        SCOPED_TRACE(name);
        // The form is styles, colour, face: with nothing set, that is no style letters, black and
        // no face.
        EXPECT_EQ(dll.Str("GETCTRLFONT", name), ",#000000");
        EXPECT_EQ(dll.Int("SETCTRLFONT", name, ""), 0);
        // The unknown letter x is passed over, and the answer is put in a fixed form: "sxb" comes
        // back as "bs", the colour in lower case and the face without quotes.
        EXPECT_EQ(dll.Int("SETCTRLFONT", name, "sxb #0A0B0C \"ＭＳ 明朝\""), 1);
        EXPECT_EQ(dll.Str("GETCTRLFONT", name), "bs,#0a0b0c,ＭＳ 明朝");
        // Each call replaces the whole font: the face set before is gone, and the colour is black
        // again because "nocolor" names none.
        EXPECT_EQ(dll.Int("SETCTRLFONT", name, "u,nocolor"), 1);
        EXPECT_EQ(dll.Str("GETCTRLFONT", name), "u,#000000");
    }
    EXPECT_EQ(dll.Int("SETCTRLFONT", "SPIN", "b"), 0);
    // An empty answer means the control has no font at all, unlike the ",#000000" of an unset one.
    EXPECT_EQ(dll.Str("GETCTRLFONT", "SPIN"), "");
    EXPECT_EQ(dll.Int("SETCTRLFONT", "", "b"), 0);  // OKCANCEL
    EXPECT_EQ(dll.Str("GETCTRLFONT", ""), "");
}
