#pragma once
// A dialog built, shown and ended through the exports, as a macro does.
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>

#include "gui_input.h"
#include "support/tovelka_dll.h"

class DialogSession : public ::testing::Test {
protected:
    TovelkaDll dll;

    void TearDown() override { dll.Int("ENDDIALOG"); }

    // On the screen at (100, 100) pixels, where the pointer can reach it.
    void NewDialog(const char* title, int width = 40) {
        ASSERT_EQ(dll.Int("NEWDIALOG", title, width, "100 100 screen \"\" 0 px"), 1);
    }
    void Add(const char* type, const char* name, const char* text = "") {
        ASSERT_EQ(dll.Int("NEWCONTROL", type, name, text), 1) << type;
    }
    void Items(const char* name, std::initializer_list<const char*> items) {
        for (const char* item : items) ASSERT_EQ(dll.Int("SETCTRLITEM", name, item, ""), 1) << item;
    }
    HWND Show(const char* title) {
        EXPECT_EQ(dll.Int("SHOWDIALOG", 0, 0), 1);
        HWND frame = FindTopWindow(title);
        EXPECT_NE(frame, nullptr);
        return frame;
    }
    int End() { return static_cast<int>(dll.Int("ENDDIALOG")); }
    std::string Wait(int ms = 3000) { return dll.Str("WAITCTRLNOTIFY", ms); }
    std::string State(const char* name) { return dll.Str("GETCTRLSTATE", name); }
    std::string Item(const char* name, const char* index) { return dll.Str("GETCTRLITEM", name, index); }
    // Every item text in list order, joined by "|".
    std::string AllItems(const char* name) {
        std::string all;
        for (int k = 1;; ++k) {
            std::string text = Item(name, std::to_string(k).c_str());
            if (text.empty()) return all;
            all += (k > 1 ? "|" : "") + text;
        }
    }
    // Real input reaches the dialog thread after xdotool returns: the text a
    // getter gives once it shows the expected value, or after 2 s.
    template <class... Args>
    std::string Eventually(const char* getter, const std::string& expected, const Args&... args) {
        std::string got;
        for (int i = 0; i < 40 && (got = dll.Str(getter, args...)) != expected; ++i) Sleep(50);
        return got;
    }
};

// The texts of a list box's or combo box's entries in window order, joined by "|".
inline std::string WindowEntries(HWND box, bool combo = false) {
    std::string all;
    LRESULT count = SendMessageA(box, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[256] = "";
        SendMessageA(box, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        all += (i ? "|" : "") + std::string(text);
    }
    return all;
}
