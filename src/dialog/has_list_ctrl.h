#pragma once
#include "dialog/simple_ctrl.h"

class DlgPage;

// A one-window control that keeps an item list and a selection: the state is
// the 1-based list-order number of the selected item, 0 for none.
//
// Index texts (change, delete, get): empty, "0" or no number name the
// selected item; "-1" the last; k in 1..n the k-th; anything else none.
// Position texts (insert): k in 1..n inserts before the k-th, anything else
// appends.
class HasListCtrl : public SimpleCtrl {
public:
    // List rows: twice the requested height plus 2, or room for the items
    // (five when there are none).
    int GetHeight() override;
    int SetState(CmdLineParser& args) override;
    int ChangeItem(CmdLineParser& item, const StringBuffer& index) override;
    int SetItem(CmdLineParser& item, const StringBuffer& position) override;
    int DeleteItem(const StringBuffer& index) override;
    int ResetItem() override;
    StringBuffer GetState() override;
    StringBuffer GetItem(const StringBuffer& index) override;
    // These re-apply the stored selection to a shown window: the window is
    // read first, so that a pick the macro has not read yet is kept.
    int SetString(const StringBuffer& text) override;
    int SetFont(CmdLineParser& args) override;
    int SetExProperty(const StringBuffer& name, const StringBuffer& value) override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    // Refresh each item's window position, and the state from the window's
    // selection; nothing here.
    virtual void ReadItemsFromWindow();
    virtual void ReadSelectionFromWindow();

    int State() const { return state_; }
    void SetStateValue(int state) { state_ = state; }
    // 1-based item number named by an index text, 0 for none.
    int ResolveIndex(const StringBuffer& index) const;
    // 1-based number the inserted item gets.
    int ResolvePosition(const StringBuffer& position) const;
    ItemData* ItemAt(int number) const;  // 1-based; null outside 1..n
    // Puts an item at a 1-based number (n + 1 appends) and moves the state
    // with the selected item; returns the number.
    int InsertItem(std::unique_ptr<ItemData> item, int number);
    // Removes item number d and moves the state as the selection moves.
    void RemoveItem(int number);

protected:
    using SimpleCtrl::SimpleCtrl;
    // The item an argument list makes: its whole text without enclosing quotes.
    virtual std::unique_ptr<ItemData> MakeItem(CmdLineParser& item);
    // The new text of an existing item from an argument list.
    virtual void ChangeItemText(ItemData& target, CmdLineParser& item);
    // Reads the window before an item change while attached.
    void RefreshFromWindow();
    // SETCTRLFOCUSEDITEM of lists and radio groups: the text parsed as an
    // argument list and handled as the state.
    int SetStateFromText(const StringBuffer& text);

private:
    int state_ = 0;
};
