#pragma once
#include "dialog/simple_ctrl.h"

// EDIT, MLEDIT (multi-line) and PWDEDIT (password): one edit window whose
// initial text is the creation text.  The stored text breaks lines with "\n";
// the window gets and gives "\r\n".
class EditCtrl : public SimpleCtrl {
public:
    EditCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    int GetHeight() override;
    // The state of an edit is its IME mode: the first argument as by SetImeState.
    int SetState(CmdLineParser& args) override;
    // The number the text begins with, "0" when it begins with none.
    StringBuffer GetState() override;
    // Stores the IME mode for the next focus; 1.
    int SetImeState(int state) override;
    int GetImeState() override;
    // "select_on_focused" and "auto_h_scroll" besides "bgcolor".
    int SetExProperty(const StringBuffer& name, const StringBuffer& value) override;
    StringBuffer GetExProperty(const StringBuffer& name) override;
    int Attach(HWND dialog) override;
    int ApplyToWindow() override;
    int ReadFromWindow() override;
    // EN_CHANGE reports the first code; EN_SETFOCUS applies the IME mode and
    // the selection rule and reports nothing.
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    int imeState = 0;
    int focusSeen = 0;
    int selectAllOnFocus = 1;

protected:
    ItemRect TemplateRect() const override;
};

// The number a text begins with, as decimal text: leading white space is
// skipped, then an optional "-" and the digits that follow, without leading
// zeros; "0" when no digit follows.
StringBuffer LeadingNumberText(const StringBuffer& text);
