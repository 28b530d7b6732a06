#pragma once
#include "dialog/simple_ctrl.h"

// TRACK: a track bar.  The creation text "min:max:tick" gives the range and
// the tick step; the position starts at the first number.
class TrackCtrl : public SimpleCtrl {
public:
    TrackCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    int GetHeight() override;
    // Track bars take no colours.
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;

    uint16_t min = 0;
    uint16_t max = 1;
    uint16_t value = 0;
    uint16_t tick = 1;
    uint16_t lastScrollCode = 0xFFFF;

protected:
    ItemRect TemplateRect() const override;
};
