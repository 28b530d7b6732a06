#pragma once
#include "dialog/simple_ctrl.h"

// EDIT, MLEDIT (multi-line) and PWDEDIT (password): one edit window whose
// initial text is the creation text.
class EditCtrl : public SimpleCtrl {
public:
    EditCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    int GetHeight() override;
    // "select_on_focused" and "auto_h_scroll" besides "bgcolor".
    int SetExProperty(const StringBuffer& name, const StringBuffer& value) override;
    StringBuffer GetExProperty(const StringBuffer& name) override;

    int imeState = 0;
    int focusSeen = 0;
    int selectAllOnFocus = 1;

protected:
    ItemRect TemplateRect() const override;
};
