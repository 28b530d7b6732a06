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
    // The number of buttons is fixed while the dialog is shown: adding,
    // deleting and resetting are refused then; a changed text relabels its
    // button at once.
    int ChangeItem(CmdLineParser& item, const StringBuffer& index) override;
    int SetItem(CmdLineParser& item, const StringBuffer& position) override;
    int DeleteItem(const StringBuffer& index) override;
    int ResetItem() override;
    int SetFocusedItem(const StringBuffer& text) override;
    StringBuffer GetFocusedItem() override;
    int Attach(HWND dialog) override;
    int Detach() override;
    int ApplyToWindow() override;
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Sets the colours of the group and its buttons; the buttons get a brush.
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;

    // The window of button k (1-based) while attached.
    HWND ButtonWindow(int k) const;

protected:
    int ReadStateFromWindow(HWND window) override;

private:
    bool Shown() const;

    HWND dialog_ = nullptr;
};
