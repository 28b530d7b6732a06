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

    // The item-order properties: "view_order_of_" and "index_of_" followed by
    // a number, read as the C library reads decimals (the prefixes compared
    // case-sensitively).
    enum class OrderQuery { None, ViewOrderOf, IndexOf };
    static OrderQuery ParseOrderQuery(const StringBuffer& name, long& number);
    static StringBuffer NumberText(long value);

    // Whether the window sorts the items (SETCTRLSORT "yes"; lists, combo
    // boxes, check lists and list views).
    int sorted = 0;

protected:
    using SimpleCtrl::SimpleCtrl;
    // A text, font or background change re-applies the stored selection to a
    // shown window: the window is read first.
    void ReadWindowBeforeChange() override;
    // The item an argument list makes: its whole text without enclosing quotes.
    virtual std::unique_ptr<ItemData> MakeItem(CmdLineParser& item);
    // The new text of an existing item from an argument list.
    virtual void ChangeItemText(ItemData& target, CmdLineParser& item);
    // Reads the window before an item change while attached.
    void RefreshFromWindow();
    // SETCTRLFOCUSEDITEM of lists and radio groups: the text parsed as an
    // argument list and handled as the state.
    int SetStateFromText(const StringBuffer& text);

    // GETCTRLEXPROPERTY of the kinds whose window may sort: the item-order
    // properties besides the others.  A shown window is asked through the two
    // hooks below; before it, an unsorted list shows the list order, and a
    // sorted one the places its window gave when last read ("" until then).
    StringBuffer ExPropertyWithOrder(const StringBuffer& name);
    // The window position of item `number` (1-based) in the shown window,
    // -1 when it is not there.
    virtual int WindowPositionOf(int number);
    // The 1-based number of the item at a window position of the shown
    // window, 0 for none.
    virtual int ItemAtWindowPosition(int position);
    // The items' window positions (their ItemData index) were read from a
    // window; a change made while not shown lets a sorting window place the
    // items anew, and they are unknown again.
    void NotePositionsRead() { positionsKnown_ = true; }
    void ForgetPositions() { positionsKnown_ = false; }

private:
    int state_ = 0;
    bool positionsKnown_ = false;
};
