#pragma once
#include "dialog/has_list_ctrl.h"

class DlgPage;

// FRAME (invisible host) and GROUP (group box): every item names a page of
// the dialog; the control shows the page of its current item in its cell.
class FrameCtrl : public HasListCtrl {
public:
    FrameCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    uint16_t GetDefaultId() override;
    // Tall enough for the tallest hosted page plus the border, and at least
    // the requested height.
    int GetHeight() override;
    int Enable(int enable, int remember) override;
    int Show(int show) override;
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;

    // The page named by item number (1-based); an empty name is the dialog's
    // current page; null when the number is out of range or no page has it.
    virtual DlgPage* GetItemPage(int number);
    // The page of the current item (a state outside 1..n counts as 1).
    DlgPage* CurrentItemPage();

    uint16_t offsetX;
    uint16_t offsetY;
    uint16_t insetWidth;
    uint16_t insetHeight;
    int ownWindowVisible;

protected:
    FrameCtrl(int type, const StringBuffer& name, const StringBuffer& text, const char* className, DWORD style,
              DWORD exStyle);
    // The page name an item stands for.
    virtual StringBuffer PageNameOf(const ItemData& item) const;
};

// TAB: a tab control; each item is a tab (page name and caption).
class TabCtrl : public FrameCtrl {
public:
    TabCtrl(int type, const StringBuffer& name, const StringBuffer& text);

protected:
    StringBuffer PageNameOf(const ItemData& item) const override;
    // Item 1 of the list is the page name, item 2 the caption.
    std::unique_ptr<ItemData> MakeItem(CmdLineParser& item) override;
};
