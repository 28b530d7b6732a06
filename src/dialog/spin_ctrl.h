#pragma once
#include "dialog/multiple_ctrl.h"

// SPIN: an edit with an up-down arrow pair.  The creation text "min:max"
// gives the range; the value starts at the minimum.
class SpinCtrl : public MultipleCtrl {
public:
    SpinCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    int GetHeight() override;
    int WriteTemplate(TemplateWriter& writer) override;

    int min = 0;
    int max = 1;
    int value = 0;
};
