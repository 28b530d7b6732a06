#pragma once
#include "dialog/has_list_ctrl.h"

// RADIO: a group box captioned with the creation text and one automatic radio
// button per item; button k has the group box's id + k.
class RadioCtrl : public HasListCtrl {
public:
    RadioCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    int GetWindowCount() override;
    HWND GetFocusWindow() override;
    int GetTemplateSize() override;
    int GetHeight() override;
    int WriteTemplate(TemplateWriter& writer) override;
    int Enable(int enable, int remember) override;
    int Show(int show) override;
    int HasCtrlId(uint16_t id) override;
    int Attach(HWND dialog) override;
    // Sets the colours of the group and its buttons, gives no brush.
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;

    // The window of button k (1-based) while attached.
    HWND ButtonWindow(int k) const;

private:
    HWND dialog_ = nullptr;
};
