#pragma once
#include "dialog/has_list_ctrl.h"

// REFFILEBUTTON, REFDIRBUTTON, REFCOLORBUTTON, REFFONTBUTTON: a push button
// that opens a chooser; its items are the chooser's arguments.  An empty
// creation text gives the caption "参照".
class RefBtnCtrl : public HasListCtrl {
public:
    RefBtnCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    uint16_t GetDefaultId() override;
    int GetHeight() override;

    StringBuffer chosenValue{260};
};
