#pragma once
#include "dialog/multiple_ctrl.h"

// SPIN: an edit with an up-down arrow pair.  The creation text "min:max"
// gives the range; the value starts at the minimum.  The edit shows the value.
class SpinCtrl : public MultipleCtrl {
public:
    SpinCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    int GetHeight() override;
    int WriteTemplate(TemplateWriter& writer) override;
    // A new value inside the range, shown at once; 0 outside it.
    int SetState(CmdLineParser& args) override;
    // The string is read as an argument list, as by SetState.
    int SetString(const StringBuffer& text) override;
    // The decimal value (string and state are the same).
    StringBuffer GetState() override;
    StringBuffer GetString() override;
    // Buddy, base and range go to the arrows.
    int Attach(HWND dialog) override;
    int ApplyToWindow() override;
    int ReadFromWindow() override;
    // A change of the edit's text reports the first code.
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
    // An arrow step (UDN_DELTAPOS) takes the new value when it is in range and
    // reports the second code, or the first when the second is unset.
    uint16_t OnNotify(WPARAM wParam, NMHDR* header) override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    int min = 0;
    int max = 1;
    int value = 0;

private:
    // The edit's text when it no longer shows the value (rewriting the same
    // text would report a change that nobody made).
    void ShowValueInEdit();
};
