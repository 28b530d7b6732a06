#pragma once
#include "dialog/ctrl_list_item.h"

// A control made of several windows (an array of records in template order).
// It has no string, font or extended-property operations of its own.
class MultipleCtrl : public CtrlListItem {
public:
    HWND GetWindow(int index) override;
    int GetTemplateSize() override;
    int Enable(int enable, int remember) override;
    int Show(int show) override;
    int HasCtrlId(uint16_t id) override;
    int Attach(HWND dialog) override;
    int Detach() override;
    int ApplyToWindow() override;
    int ReadFromWindow() override;

protected:
    MultipleCtrl(int type, const StringBuffer& name, const StringBuffer& text);
    // Records are added by the constructors of the kinds; the window count follows.
    WindowRecord& AddWindow(WORD classAtom, DWORD style, DWORD exStyle, const StringBuffer& text);
    WindowRecord& AddWindow(const char* className, DWORD style, DWORD exStyle, const StringBuffer& text);
};
