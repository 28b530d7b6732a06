#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "dialog/has_list_ctrl.h"
#include "dialog/mark_set.h"

// CHKLIST: a one-column list view with a check box per item.
class ChkListCtrl : public HasListCtrl {
public:
    ChkListCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    int sorted = 0;
    // Marked items by list-order position (item 1 is bit 0), in 32-bit words.
    MarkSet marks;
    StringBuffer focusedItem;

protected:
    ChkListCtrl(int type, const StringBuffer& name, const StringBuffer& text, DWORD style, DWORD exStyle,
                const StringBuffer& windowText);
    // The sorted flag adds LVS_SORTASCENDING when the template is written.
    DWORD TemplateStyle() const override;
};

// LVIEW: a report list view.  The creation text "count:caption:caption..."
// gives the column count (kept as the window text) and the header captions;
// without captions there is no header row.
class LViewCtrl : public ChkListCtrl {
public:
    LViewCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    int GetHeight() override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    uint16_t columnCount = 1;
    std::unique_ptr<LViewItemData> header;  // null: no header row
    int sortColumn = -1;
    int ascending = 1;

protected:
    // One row: items 1 .. column count of the list are the column texts.
    std::unique_ptr<ItemData> MakeItem(CmdLineParser& item) override;
};
