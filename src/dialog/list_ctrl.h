#pragma once
#include "dialog/has_list_ctrl.h"

// The window messages a list control drives: a list box's or a combo box's.
struct ListMessages {
    UINT add, insert, remove, reset, setSelection, getSelection, setItemData, getItemData;
    LRESULT error;
};

// LIST: a list box.
class ListCtrl : public HasListCtrl {
public:
    ListCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;

    int sorted = 0;
    const ListMessages& messages;

protected:
    ListCtrl(int type, const StringBuffer& name, const StringBuffer& text, WORD classAtom, DWORD style,
             const ListMessages& kind);
    ItemRect TemplateRect() const override;
};

// COMBO (editable) and CMBLIST (drop-down list): a combo box.
class ComboCtrl : public ListCtrl {
public:
    ComboCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    int GetHeight() override;

    int imeState = 0;
    int editable;
    int focusSeen = 0;

protected:
    // The rectangle's height is the drop-down extent.
    ItemRect TemplateRect() const override;
};
