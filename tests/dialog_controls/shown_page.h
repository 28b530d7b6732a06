#pragma once
// The root page of a description made into a real page window (without the
// dialog thread) under a plain popup window, its controls attached as the page
// procedure attaches and enables them.
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include "dialog/dialog_template.h"
#include "dialog_model/dialog_fixture.h"

class ShownPageTest : public DialogTest {
protected:
    void TearDown() override {
        if (shown_) Hide();
        if (host_) DestroyWindow(host_);
        DialogTest::TearDown();
    }

    // Creates the root page window and attaches every control of it.
    void Show() {
        DlgPage& root = *Dialog().FindPage(StringBuffer("root"));
        InitCommonControls();  // track bars and up-downs
        if (!host_) {
            // No caption: such a window goes away at once without a window manager.
            host_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
            ASSERT_NE(host_, nullptr);
        }
        DialogTemplate t = BuildPageTemplate(root, 0, 0, 0, 600, 400);
        ASSERT_TRUE(t);
        page_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), host_, QuietProc, 0);
        ASSERT_NE(page_, nullptr);
        root.window = page_;
        for (const auto& c : root.Controls()) {
            c->AttachWindows(page_);
            c->Enable(root.enabled, 0);
        }
        shown_ = true;
    }

    // Reads every control back and destroys the page window.
    void Hide() {
        DlgPage& root = *Dialog().FindPage(StringBuffer("root"));
        for (const auto& c : root.Controls()) c->DetachWindows();
        root.window = nullptr;
        root.templateSize = 0;
        DestroyWindow(page_);
        page_ = nullptr;
        shown_ = false;
    }

    static INT_PTR CALLBACK QuietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

    static StringBuffer S(const char* text) { return StringBuffer(text); }
    static int SetState(CtrlListItem* c, const char* args) {
        RealCmdLineParser parsed{StringBuffer(args)};
        return c->SetState(parsed);
    }
    static std::string WindowText(HWND hwnd) {
        char text[512] = "";
        GetWindowTextA(hwnd, text, sizeof text);
        return text;
    }

    HWND host_ = nullptr;
    HWND page_ = nullptr;
    bool shown_ = false;
};
