#pragma once
#include "dialog/simple_ctrl.h"

// TRACK: a track bar.  The creation text "min:max:tick" gives the range and
// the tick step; the position starts at the first number.  Its string is a
// stored text that is shown nowhere: the creation-time position until a read
// of the state refreshes it.
class TrackCtrl : public SimpleCtrl {
public:
    TrackCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    int GetHeight() override;
    // A new position inside the range, shown at once; 0 outside it.
    int SetState(CmdLineParser& args) override;
    // The decimal position (also stored as the string).
    StringBuffer GetState() override;
    // Range, tick step and position go to the window.
    int Attach(HWND dialog) override;
    int ApplyToWindow() override;
    int ReadFromWindow() override;
    // Scroll codes of the track bar (WM_HSCROLL): a move reports once, when
    // it ends (TB_ENDTRACK); a thumb drag reports the second code when set.
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Track bars take no colours.
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    uint16_t min = 0;
    uint16_t max = 1;
    uint16_t value = 0;
    uint16_t tick = 1;
    uint16_t lastScrollCode = 0xFFFF;

protected:
    ItemRect TemplateRect() const override;
};
