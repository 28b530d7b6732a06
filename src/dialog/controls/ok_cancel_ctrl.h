#pragma once
#include "dialog/multiple_ctrl.h"

// OKCANCEL: the buttons "OK" (default) and "ｷｬﾝｾﾙ" side by side, with the
// page's ids whose low bytes are 1 and 2.  They report 1 and 0 until the macro
// gives them other codes.
class OkCancelCtrl : public MultipleCtrl {
public:
    OkCancelCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    uint16_t GetDefaultId() override;
    int GetHeight() override;
    int WriteTemplate(TemplateWriter& writer) override;
    // A click on OK (id low byte 1) reports the first code, on Cancel the second.
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
};
