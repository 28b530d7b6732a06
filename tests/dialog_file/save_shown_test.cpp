// Saving a shown dialog stores what the user has typed so far.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "gui_input.h"
#include "support/temp_tree.h"
#include "support/tovelka_dll.h"

namespace {

std::string WindowText(HWND hwnd) {
    char text[256] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

TEST(SaveShown, StoresWhatTheUserTyped) {
    TovelkaDll dll;
    TempTree tree;
    std::string file = tree / "typed.dlg";
    ASSERT_EQ(dll.Int("NEWDIALOG", "Saving while shown", 40, "100 100 screen \"\" 0 px"), 1);
    ASSERT_EQ(dll.Int("NEWCONTROL", "EDIT", "name", ""), 1);
    ASSERT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1);
    HWND frame = FindTopWindow("Saving while shown");
    ASSERT_NE(frame, nullptr);
    HWND edit = FindDescendant(frame, nullptr, "Edit");
    ASSERT_NE(edit, nullptr);
    PointAndDo(edit, "click 1 sleep 0.1 type --delay 30 typed");
    // Only the window is watched: a getter would read it into the control first.
    for (int i = 0; i < 40 && WindowText(edit) != "typed"; ++i) Sleep(50);
    ASSERT_EQ(WindowText(edit), "typed");
    EXPECT_EQ(dll.Int("SAVEDIALOG", file, ""), 1);
    std::vector<char> value(64);
    GetPrivateProfileStringA("ControlProperty_root:0", "Ctrl_0:Text", "<none>", value.data(), 64, file.c_str());
    EXPECT_STREQ(value.data(), "typed");
    EXPECT_EQ(dll.Int("ENDDIALOG"), 1);
}

}  // namespace
