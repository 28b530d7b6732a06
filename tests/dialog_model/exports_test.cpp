// The building and query exports as the editor calls them.
#include <gtest/gtest.h>

#include <string>

#include "support/tovelka_dll.h"

class DialogExports : public ::testing::Test {
protected:
    TovelkaDll dll;

    intptr_t NewControl(const char* type, const char* name, const char* text = "") {
        return dll.Int("NEWCONTROL", type, name, text);
    }
};

TEST_F(DialogExports, BuildAndQuery) {
    EXPECT_EQ(dll.Str("GETCURDLGPAGE"), "");
    EXPECT_EQ(NewControl("EDIT", "e"), 0);  // no page before NEWDIALOG
    EXPECT_EQ(dll.Int("NEWDIALOG", "設定", 30, ""), 1);
    EXPECT_EQ(dll.Str("GETCURDLGPAGE"), "root");
    EXPECT_EQ(dll.Str("GETDLGTITLE"), "設定");
    EXPECT_EQ(NewControl("EDIT", "e", "最初"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "e"), "最初");
    EXPECT_EQ(dll.Int("SETCTRLSTRING", "", "次"), 1);  // "" is the control just made
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "e"), "次");
    EXPECT_EQ(dll.Int("SETCTRLWIDTH", "", 10), 1);
    EXPECT_EQ(dll.Int("SETCTRLHEIGHT", "e", 3), 1);
    EXPECT_EQ(dll.Int("SETCTRLNOTIFY", "e", "5 6"), 1);
    EXPECT_EQ(dll.Int("NEWCOLUMN", 20), 1);
    EXPECT_EQ(dll.Int("NEWPAGE", 0), 1);
    EXPECT_EQ(dll.Int("SETCTRLWIDTH", "nobody", 10), 0);
    EXPECT_EQ(dll.Int("SETDLGTITLE", "別名"), 1);
    EXPECT_EQ(dll.Str("GETDLGTITLE"), "別名");
    EXPECT_EQ(dll.Str("GETDLGPOS"), "0,0");
    EXPECT_EQ(dll.Int("SETDLGPOS", -5, 10, "", ""), 1);
    EXPECT_EQ(dll.Str("GETDLGPOS"), "-5,10");
    EXPECT_EQ(dll.Str("GETDLGSIZE"), "");
    EXPECT_EQ(dll.Str("GETFOCUSEDCTRL"), "");
    EXPECT_EQ(dll.Int("SETDLGIMESTATE", -3), -3);
    EXPECT_EQ(dll.Str("GETDLGIMESTATE"), "-3");
}

TEST_F(DialogExports, TypeWordsIgnoreCaseAndUnknownOnesAreRefused) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "t", 20, ""), 1);
    for (const char* word : {"EDIT", "edit", "Edit", "okcancel", "NewColumn"})
        EXPECT_EQ(NewControl(word, "x"), 1) << word;
    for (const char* word : {"", "UNKNOWN", "NULLCTRL", "EDITBOX", "ＥＤＩＴ"})
        EXPECT_EQ(NewControl(word, "x"), 0) << word;
    // A marker keeps no name, so its name finds nothing.
    EXPECT_EQ(NewControl("NEWPAGE", "marker", "12"), 1);
    EXPECT_EQ(dll.Int("SETCTRLSTRING", "marker", "t"), 0);
}

TEST_F(DialogExports, PagesAndTheCurrentPage) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "t", 20, ""), 1);
    EXPECT_EQ(dll.Int("NEWDLGPAGE", "", 10), 0);
    EXPECT_EQ(dll.Int("NEWDLGPAGE", "a", 0), 2);
    EXPECT_EQ(NewControl("TEXT", "dup", "A"), 1);
    EXPECT_EQ(dll.Int("NEWDLGPAGE", "b", 65537), 3);
    EXPECT_EQ(NewControl("TEXT", "dup", "B"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "dup"), "A");
    EXPECT_EQ(dll.Int("NEWDLGPAGE", "a", 5), 3);  // replaced, now last
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "dup"), "B");
    EXPECT_EQ(NewControl("TEXT", "dup", "A2"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "dup"), "B");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", ""), "A2");
    EXPECT_EQ(dll.Int("SETCURDLGPAGE", "b"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", ""), "B");
    EXPECT_EQ(dll.Int("SETCURDLGPAGE", ""), 0);
    EXPECT_EQ(dll.Int("SETCURDLGPAGE", "none"), 0);
    EXPECT_EQ(dll.Str("GETCURDLGPAGE"), "b");
    // A new description keeps the other pages.
    ASSERT_EQ(dll.Int("NEWDIALOG", "t2", 20, ""), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "dup"), "B");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", ""), "");
}

TEST_F(DialogExports, FocusNamesMustNameAControl) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "t", 20, ""), 1);
    ASSERT_EQ(NewControl("EDIT", "e"), 1);
    EXPECT_EQ(dll.Int("SETFOCUSEDCTRL", "nobody"), 0);
    EXPECT_EQ(dll.Int("SETFOCUSEDCTRL", "e"), 1);
    EXPECT_EQ(dll.Int("SETFOCUSEDCTRL", ""), 1);
}

TEST_F(DialogExports, PerControlExportsReachTheirOperation) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "t", 20, ""), 1);
    ASSERT_EQ(NewControl("BUTTON", "b", "押す"), 1);
    EXPECT_EQ(dll.Str("GETCTRLIMESTATE", "b"), "-1");
    EXPECT_EQ(dll.Int("SETCTRLIMESTATE", "b", 1), 0);
    EXPECT_EQ(dll.Str("GETCTRLIMESTATE", "nobody"), "");
    EXPECT_EQ(dll.Int("SETCTRLFONT", "b", ""), 0);
    EXPECT_EQ(dll.Str("GETCTRLFONT", "b"), ",#000000");
    EXPECT_EQ(dll.Int("SETCTRLFONT", "b", "sub,#00FF80,Tahoma"), 1);
    EXPECT_EQ(dll.Str("GETCTRLFONT", "b"), "bus,#00ff80,Tahoma");
    EXPECT_EQ(dll.Int("SETCTRLFONT", "b", "i navy"), 1);
    EXPECT_EQ(dll.Str("GETCTRLFONT", "b"), "i,#000080");
    EXPECT_EQ(dll.Int("SETCTRLEXPROPERTY", "b", "bgcolor", "#FF0000"), 1);
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "b", "bgcolor"), "#ff0000");
    EXPECT_EQ(dll.Int("SETCTRLEXPROPERTY", "b", "bgcolor", "red"), 1);
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "b", "bgcolor"), "#000000");
    EXPECT_EQ(dll.Int("SETCTRLEXPROPERTY", "b", "bgcolor", ""), 1);
    EXPECT_EQ(dll.Str("GETCTRLEXPROPERTY", "b", "bgcolor"), "");
    EXPECT_EQ(dll.Int("SETCTRLEXPROPERTY", "b", "unknown", "1"), 0);
    EXPECT_EQ(dll.Int("SETCTRLSTATE", "b", "1"), 0);
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "b"), "");
    EXPECT_EQ(dll.Int("SETCTRLSORT", "b", "yes"), 0);
    EXPECT_EQ(dll.Str("GETCTRLSORT", "b"), "");

    ASSERT_EQ(NewControl("RADIO", "r", "選択"), 1);
    EXPECT_EQ(dll.Int("SETCTRLITEM", "r", "一", ""), 1);
    EXPECT_EQ(dll.Int("SETCTRLITEM", "r", "\"二, 三\"", ""), 1);
    EXPECT_EQ(dll.Int("SETCTRLSTATE", "r", "2"), 1);
    EXPECT_EQ(dll.Int("SETCTRLITEM", "r", "零", "1"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "r"), "3");
    EXPECT_EQ(dll.Str("GETCTRLITEM", "r", ""), "二, 三");
    EXPECT_EQ(dll.Str("GETCTRLITEM", "r", "-1"), "二, 三");
    EXPECT_EQ(dll.Int("CHANGECTRLITEM", "r", "壱", "2"), 1);
    EXPECT_EQ(dll.Str("GETCTRLITEM", "r", "2"), "壱");
    EXPECT_EQ(dll.Int("CHANGECTRLITEM", "r", "x", "9"), 0);
    EXPECT_EQ(dll.Int("DELETECTRLITEM", "r", "1"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTATE", "r"), "2");
    EXPECT_EQ(dll.Int("RESETCTRLITEM", "r"), 1);
    EXPECT_EQ(dll.Str("GETCTRLITEM", "r", "-1"), "");
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "r"), "選択");

    for (const char* text : {"GETCTRLSTATE", "GETCTRLSTRING", "GETCTRLFONT", "GETCTRLSORT", "GETCTRLFOCUSEDITEM"})
        EXPECT_EQ(dll.Str(text, "nobody"), "") << text;
    for (const char* set : {"SETCTRLSTATE", "SETCTRLSTRING", "SETCTRLFONT", "SETCTRLSORT", "SETCTRLFOCUSEDITEM",
                            "SETCTRLNOTIFY", "DELETECTRLITEM"})
        EXPECT_EQ(dll.Int(set, "nobody", "1"), 0) << set;
    EXPECT_EQ(dll.Int("RESETCTRLITEM", "nobody"), 0);
}

TEST_F(DialogExports, EnableTakesANameList) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "t", 20, ""), 1);
    ASSERT_EQ(NewControl("EDIT", "a"), 1);
    EXPECT_EQ(dll.Int("ENABLECTRL", 0, "a nobody"), 1);
    EXPECT_EQ(dll.Int("ENABLECTRL", 0, "nobody"), 1);
    EXPECT_EQ(dll.Int("ENABLECTRL", 1, ""), 0);
    EXPECT_EQ(dll.Int("ENABLECTRL", 1, nullptr), 0);
}

TEST_F(DialogExports, PageProperties) {
    ASSERT_EQ(dll.Int("NEWDIALOG", "t", 20, ""), 1);
    EXPECT_EQ(dll.Int("SETDLGEXPROPERTY", "root", "bgcolor", "#123456"), 1);
    EXPECT_EQ(dll.Str("GETDLGEXPROPERTY", "root", "bgcolor"), "#123456");
    EXPECT_EQ(dll.Str("GETDLGEXPROPERTY", "", "bgcolor"), "#123456");
    EXPECT_EQ(dll.Int("SETDLGEXPROPERTY", "none", "bgcolor", "#123456"), 0);
    EXPECT_EQ(dll.Str("GETDLGEXPROPERTY", "none", "bgcolor"), "");
    EXPECT_EQ(dll.Int("SETDLGEXPROPERTY", "root", "other", ""), 0);
}

TEST_F(DialogExports, BadInputGivesTheFailureAnswers) {
    EXPECT_EQ(dll.Int("NEWDIALOG", nullptr, -1, nullptr), 1);
    EXPECT_EQ(dll.Str("GETDLGTITLE"), "");
    EXPECT_EQ(dll.Int("NEWCONTROL", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(dll.Int("NEWCONTROL", "EDIT", nullptr, nullptr), 1);
    EXPECT_EQ(dll.Int("SETCTRLWIDTH", nullptr, 70000), 1);
    EXPECT_EQ(dll.Int("SETCTRLHEIGHT", "", -1), 1);
    EXPECT_EQ(dll.Int("NEWDLGPAGE", nullptr, 1), 0);
    std::string big(200000, 'x');
    big += "終";
    EXPECT_EQ(dll.Int("NEWDIALOG", big.c_str(), 100000, big.c_str()), 1);
    EXPECT_EQ(dll.Str("GETDLGTITLE"), big);
    EXPECT_EQ(dll.Int("NEWCONTROL", "TEXT", "big", big.c_str()), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "big"), big);
    EXPECT_EQ(dll.Int("SETCTRLITEM", "big", big.c_str(), big.c_str()), 0);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(NewControl("CHECK", ("c" + std::to_string(i)).c_str(), "x"), 1);
    EXPECT_EQ(dll.Str("GETCTRLSTRING", "c2999"), "x");
    EXPECT_EQ(dll.Int("SETCTRLNOTIFY", "c0", big.c_str()), 1);
}

TEST_F(DialogExports, SignatureOfADialogFile) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::string file = std::string(folder) + "tovelka_signature_test.dlg";
    ASSERT_TRUE(WritePrivateProfileStringA("CommonProperty", "UserSignature", "設定\\n2", file.c_str()));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());  // flush the profile cache
    EXPECT_EQ(dll.Str("GETDLGSIGNATURE", file.c_str()), "設定\n2");
    ASSERT_TRUE(WritePrivateProfileStringA("CommonProperty", "UserSignature", nullptr, file.c_str()));
    EXPECT_EQ(dll.Str("GETDLGSIGNATURE", file.c_str()), "");
    DeleteFileA(file.c_str());
    EXPECT_EQ(dll.Str("GETDLGSIGNATURE", file.c_str()), "");
    EXPECT_EQ(dll.Str("GETDLGSIGNATURE", folder), "");
    EXPECT_EQ(dll.Str("GETDLGSIGNATURE", ""), "");
}
