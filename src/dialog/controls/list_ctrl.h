#pragma once
#include "dialog/has_list_ctrl.h"

// The window messages a list control drives: a list box's or a combo box's.
struct ListMessages {
    UINT add, insert, remove, reset, setSelection, getSelection, setItemData, getItemData, getCount;
    LRESULT error;
};

// LIST: a list box.  Every window entry carries its item's pointer as item
// data, which is how window positions map back to items; a pointer read from
// the window is only ever compared with the control's own items, never
// followed.
//
// The items' window positions are read back lazily: a change marks them
// stale and the next question about positions reads them all, so adding n
// items to a shown list costs n window calls rather than n squared.
class ListCtrl : public HasListCtrl {
public:
    ListCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    int ChangeItem(CmdLineParser& item, const StringBuffer& index) override;
    int SetItem(CmdLineParser& item, const StringBuffer& position) override;
    int DeleteItem(const StringBuffer& index) override;
    int ResetItem() override;
    int SetSort(CmdLineParser& args) override;
    StringBuffer GetSort() override;
    int SetFocusedItem(const StringBuffer& text) override;
    StringBuffer GetFocusedItem() override;
    StringBuffer GetExProperty(const StringBuffer& name) override;
    int Attach(HWND dialog) override;
    // Reads the final window positions while the window still exists.
    int Detach() override;
    int ApplyToWindow() override;
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ReadItemsFromWindow() override;
    void ReadSelectionFromWindow() override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    const ListMessages& messages;

protected:
    int ReadStateFromWindow(HWND window) override;
    ListCtrl(int type, const StringBuffer& name, const StringBuffer& text, WORD classAtom, DWORD style,
             const ListMessages& kind);
    ItemRect TemplateRect() const override;
    // Selects the state's item in the window (by its window position), or
    // clears the selection when clear is set and the state is 0.
    void SelectStateInWindow(bool clear);
    // Puts an item into the window (the window sorts, or at a position) and
    // attaches its pointer; the answered position, -1 on failure.
    int EnterItem(ItemData& item, int position);
    // The 1-based list-order number of an item pointer read from the window;
    // 0 when it is none of this control's items.
    int NumberOfItem(LPARAM data) const;
    // Reads the window positions now when they are stale.
    void FreshenPositions();
    int WindowPositionOf(int number) override;
    int ItemAtWindowPosition(int position) override;

private:
    // Positions read are out of date after a change while shown; they are
    // read again when next asked for.
    bool positionsStale_ = false;
};

// COMBO (editable) and CMBLIST (drop-down list): a combo box.
class ComboCtrl : public ListCtrl {
public:
    ComboCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    int GetHeight() override;
    int SetString(const StringBuffer& text) override;
    int SetImeState(int state) override;
    int GetImeState() override;
    LRESULT WndProc(WindowRecord& record, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    int Attach(HWND dialog) override;
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ReadSelectionFromWindow() override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    // The edit field of a COMBO while attached, null otherwise.
    HWND EditWindow() const;
    // Down opens a closed list and selects the current (or first) item;
    // true when the key was taken.
    bool OpenOnDown();

    int imeState = 0;
    int editable;
    int focusSeen = 0;

protected:
    // The rectangle's height is the drop-down extent.
    ItemRect TemplateRect() const override;
};
