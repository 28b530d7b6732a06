#pragma once
#include "dialog/simple_ctrl.h"

// BUTTON and DEFBUTTON: one push button whose caption is the creation text.
class BtnCtrl : public SimpleCtrl {
public:
    BtnCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    // The button's id when it is a default push button, else none.
    uint16_t GetDefaultId() override;
    int GetHeight() override;
    // A click reports the first code; other button notifications nothing.
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;

protected:
    BtnCtrl(int type, const StringBuffer& name, const StringBuffer& text, DWORD style);
};

// CHECK (check box) and RDBTN (radio button; adjacent RDBTN controls form
// one group).
class CheckCtrl : public BtnCtrl {
public:
    CheckCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    // An unchecked radio button leads the focus to the checked member of its run.
    HWND GetFocusWindow() override;
    // The first argument checks (non-zero) or unchecks (0); always 1.
    int SetState(CmdLineParser& args) override;
    // "1" checked, "0" otherwise.
    StringBuffer GetState() override;
    // Caption, then the check mark.
    int ApplyToWindow() override;
    // Caption and check mark (checked only for BST_CHECKED).
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;
    // Check boxes and radio buttons ask with WM_CTLCOLORSTATIC.
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;

    int state = 0;

protected:
    int ReadStateFromWindow(HWND window) override;
    DWORD TemplateStyle() const override;

private:
    bool IsChecked();
};
