#pragma once
#include "dialog/has_list_ctrl.h"

// REFFILEBUTTON, REFDIRBUTTON, REFCOLORBUTTON, REFFONTBUTTON: a push button
// that opens a chooser; its items are the chooser's arguments.  An empty
// creation text gives the caption "参照".  The chosen value is its string.
class RefBtnCtrl : public HasListCtrl {
public:
    RefBtnCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    uint16_t GetDefaultId() override;
    int GetHeight() override;
    int SetString(const StringBuffer& text) override;
    StringBuffer GetString() override;
    // The chooser runs here, on the dialog's thread, modal to the page.
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    StringBuffer chosenValue{260};

private:
    // The chooser's answer for the items as they stand; "" when cancelled.
    StringBuffer RunChooser(HWND owner);
};
