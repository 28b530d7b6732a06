/*
 * Keeps a control's item list and a list box or combo box in step, in both directions. One body of
 * code serves both kinds of window, because each message goes through the table given to the
 * constructor. Every entry put in carries its item's pointer, so a selection or position read from
 * the window is turned back into a list number by comparing pointers. The item exports refresh the
 * state first, then change list and window together and leave the positions stale until something
 * asks for them. ComboCtrl adds the edit field, the Down and Enter keys and the input method state
 * on top of this.
 */
#include "dialog/controls/list_ctrl.h"

#include "dialog/arg_list.h"
#include "dialog/control_type_table.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/ime_focus.h"
#include "dialog/window_styles.h"

namespace {

// The values are matched to the fields of ListMessages by position, so the order here must follow
// the struct's; a swapped pair would still compile.
const ListMessages kListBoxMessages = {LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETCURSEL,
                                       LB_GETCURSEL, LB_SETITEMDATA,  LB_GETITEMDATA,  LB_GETCOUNT,     LB_ERR};
const ListMessages kComboBoxMessages = {CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETCURSEL,
                                        CB_GETCURSEL, CB_SETITEMDATA,  CB_GETITEMDATA,  CB_GETCOUNT,     CB_ERR};

// A control without a page, or a page without an owner, counts as not shown.
bool DialogShown(const CtrlListItem& control) {
    DlgPage* page = control.Page();
    return page && page->Owner() && page->Owner()->IsShown();
}

}  // namespace

ListCtrl::ListCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : ListCtrl(type, name, text, ClassAtom::ListBox, Style::kList, kListBoxMessages) {}

ListCtrl::ListCtrl(int type, const StringBuffer& name, const StringBuffer& text, WORD classAtom, DWORD style,
                   const ListMessages& kind)
    : HasListCtrl(type, name, text, classAtom, style, 0, text), messages(kind) {}

HWND ListCtrl::GetFocusWindow() { return MainRecord().Window(); }

ItemRect ListCtrl::TemplateRect() const { return CellRect(2, 6); }

// --- window side ---

int ListCtrl::EnterItem(ItemData& item, int position) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return -1;
    // A sorted window chooses the place itself and ignores the position argument, so only the
    // answer tells where the entry landed.
    LRESULT at = sorted ? SendMessageA(hwnd, messages.add, 0, reinterpret_cast<LPARAM>(item.GetText().c_str()))
                        : SendMessageA(hwnd, messages.insert, static_cast<WPARAM>(position),
                                       reinterpret_cast<LPARAM>(item.GetText().c_str()));
    // Both failure answers are negative: -1 for an error and -2 when the window is out of space.
    if (at < 0) return -1;
    SendMessageA(hwnd, messages.setItemData, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
    // An entry put in the middle pushes the later ones down, so every stored position may now be
    // wrong.
    positionsStale_ = true;
    return static_cast<int>(at);
}

int ListCtrl::NumberOfItem(LPARAM data) const {
    // 0 is an entry without a pointer, and the error value is the window's answer for a position
    // it does not have; neither can match an item.
    if (data == 0 || data == messages.error) return 0;
    // The selected item is the usual answer; any other is searched.
    if (ItemData* selected = ItemAt(State()); selected && reinterpret_cast<LPARAM>(selected) == data) return State();
    const ItemList& items = Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (reinterpret_cast<LPARAM>(items[i].get()) == data) return static_cast<int>(i) + 1;
    return 0;
}

void ListCtrl::ReadItemsFromWindow() {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return;
    // Items the window turns out not to hold keep -1, which callers must tell apart from position
    // 0.
    for (const auto& item : Items()) item->SetIndex(-1);
    LRESULT count = SendMessageA(hwnd, messages.getCount, 0, 0);
    // The window holds the control's items only; more entries than items
    // would be someone else's, and are not followed.
    if (count > ItemCount()) count = ItemCount();
    for (LRESULT i = 0; i < count; ++i) {
        int number = NumberOfItem(SendMessageA(hwnd, messages.getItemData, static_cast<WPARAM>(i), 0));
        // The loop index is the window position and the number is the list order: if the window
        // shows item 2 above item 1, item 2 gets index 0 and item 1 gets index 1.
        if (number) ItemAt(number)->SetIndex(static_cast<int>(i));
    }
    positionsStale_ = false;
    NotePositionsRead();
}

void ListCtrl::FreshenPositions() {
    // Without a window the flag stays set and the last positions read remain in the items.
    if (positionsStale_ && MainRecord().Window()) ReadItemsFromWindow();
}

void ListCtrl::ReadSelectionFromWindow() {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return;
    LRESULT at = SendMessageA(hwnd, messages.getSelection, 0, 0);
    // No selection is answered as a negative position; it becomes state 0 and, below, an empty
    // text.
    int number = at < 0 ? 0 : NumberOfItem(SendMessageA(hwnd, messages.getItemData, static_cast<WPARAM>(at), 0));
    SetStateValue(number);
    // A list box's text is its selected item's.
    ItemData* selected = ItemAt(number);
    MainRecord().windowText = selected ? selected->GetText() : StringBuffer();
}

// Turns a 1-based list number into a 0-based window position, or -1 when there is no window, no
// such item, or no entry for it.
int ListCtrl::WindowPositionOf(int number) {
    HWND hwnd = MainRecord().Window();
    ItemData* item = ItemAt(number);
    if (!hwnd || !item) return -1;
    // An unsorted window shows the list order: one question confirms that
    // the item is where its number puts it, without reading every position.
    if (!sorted &&
        SendMessageA(hwnd, messages.getItemData, static_cast<WPARAM>(number - 1), 0) == reinterpret_cast<LPARAM>(item))
        return number - 1;
    // Reached by sorted windows, and by unsorted ones where an earlier entry failed to go in and
    // the later ones moved up.
    FreshenPositions();
    return item->GetIndex();
}

void ListCtrl::SelectStateInWindow(bool clear) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return;
    if (ItemAt(State())) {
        int at = WindowPositionOf(State());
        if (at >= 0) SendMessageA(hwnd, messages.setSelection, static_cast<WPARAM>(at), 0);
    } else if (clear) {
        // Position -1 removes the selection; in a combo box it also empties the edit field, which
        // is why clearing has to be asked for.
        SendMessageA(hwnd, messages.setSelection, static_cast<WPARAM>(-1), 0);
    }
}

int ListCtrl::Attach(HWND dialog) {
    if (!SimpleCtrl::Attach(dialog)) return 0;
    HWND hwnd = MainRecord().Window();
    // Drawing stays off until all entries are in, so a long list is not repainted once per item.
    SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
    // The window is emptied first, so that entering all items cannot double an entry.
    SendMessageA(hwnd, messages.reset, 0, 0);
    int position = 0;
    // The position advances only on success. If B of A, B, C fails, C goes in at 1; position 2
    // would lie beyond the end of a one-entry list and be refused too.
    for (const auto& item : Items())
        if (EnterItem(*item, position) >= 0) ++position;
    SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
    ReadItemsFromWindow();
    // A state set earlier may name an item that has since gone; it falls back to no selection.
    if (State() > ItemCount()) SetStateValue(0);
    // Only scrolls the item into view, without selecting it; the message exists for list boxes
    // alone, hence the type test.
    if (ItemData* item = ItemAt(State()); item && Type() == CtrlType::List && item->GetIndex() >= 0)
        SendMessageA(hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(item->GetIndex()), 0);
    return 1;
}

int ListCtrl::Detach() {
    HWND hwnd = MainRecord().Window();
    // Only the window's own thread reads it here: a dialog whose thread is
    // gone is forgotten unread.
    if (hwnd && IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) FreshenPositions();
    return SimpleCtrl::Detach();
}

int ListCtrl::ApplyToWindow() {
    ApplyTextAndFont();
    // A combo box with state 0 may hold typed text, and clearing its selection would wipe that, so
    // only a list box is cleared.
    SelectStateInWindow(Type() == CtrlType::List);
    return 1;
}

int ListCtrl::ReadStateFromWindow(HWND) {
    ReadSelectionFromWindow();
    return 1;
}

uint16_t ListCtrl::OnCommand(WPARAM wParam, LPARAM) {
    // The arguments are slots, not the codes themselves: a double click reports slot 0, a
    // selection change slot 1. The first click of a double click can report slot 1 beforehand.
    switch (HIWORD(wParam)) {
    case LBN_DBLCLK: return NotifyCode(0);
    case LBN_SELCHANGE: return NotifyCode(1);
    default: return kNoCode;
    }
}

// --- item exports ---

int ListCtrl::SetItem(CmdLineParser& item, const StringBuffer& position) {
    TOV_CHECK_CONTROL_THREAD(*this);
    // The state must be current before the numbering changes, or the wrong item would be carried
    // along as the selected one.
    RefreshFromWindow();
    std::unique_ptr<ItemData> made = MakeItem(item);
    // Taken before the move, which leaves made empty; the item itself stays at its address, and
    // that address goes into the window.
    ItemData& added = *made;
    // The selection moves with the item it designates, shown or not.
    int number = InsertItem(std::move(made), ResolvePosition(position));
    if (MainRecord().Window()) {
        HoldRedraw();
        // List numbers start at 1 and window positions at 0: an item inserted as number 3 goes in
        // at position 2.
        EnterItem(added, number - 1);
        ReadSelectionFromWindow();
    } else if (sorted) {
        // With no window to ask, nothing tells where sorting would put the new item, so the
        // positions known so far no longer hold.
        ForgetPositions();
    }
    return 1;
}

int ListCtrl::DeleteItem(const StringBuffer& index) {
    TOV_CHECK_CONTROL_THREAD(*this);
    RefreshFromWindow();
    int number = ResolveIndex(index);
    if (!number) return 0;
    HWND hwnd = MainRecord().Window();
    if (hwnd) {
        HoldRedraw();
        // The entry goes before the item does: the position is looked up through the item, and an
        // entry left behind would carry a pointer to a destroyed object.
        int at = WindowPositionOf(number);
        if (at >= 0) SendMessageA(hwnd, messages.remove, static_cast<WPARAM>(at), 0);
        positionsStale_ = true;
    }
    RemoveItem(number);
    if (hwnd) {
        // State and text are taken from whatever the window still has selected after the removal.
        ReadSelectionFromWindow();
    } else if (sorted) {
        ForgetPositions();
    }
    return 1;
}

int ListCtrl::ChangeItem(CmdLineParser& item, const StringBuffer& index) {
    TOV_CHECK_CONTROL_THREAD(*this);
    RefreshFromWindow();
    int number = ResolveIndex(index);
    ItemData* target = ItemAt(number);
    if (!target) return 0;
    ChangeItemText(*target, item);
    HWND hwnd = MainRecord().Window();
    if (hwnd) {
        HoldRedraw();
        // The text has already changed, but the lookup goes by pointer and still finds the old
        // entry.
        int at = WindowPositionOf(number);
        // These windows have no message for changing an entry's text, so the entry is removed and
        // entered again with the same pointer.
        if (at >= 0) SendMessageA(hwnd, messages.remove, static_cast<WPARAM>(at), 0);
        // An item that was not in the window goes to the end: with 4 items and the 3 others
        // present, that is position 3.
        EnterItem(*target, at >= 0 ? at : ItemCount() - 1);
        // Removing the selected entry lost the selection; the state still names the item, so it is
        // selected again at its new position.
        SelectStateInWindow(false);
    } else if (sorted) {
        ForgetPositions();
    }
    return 1;
}

int ListCtrl::ResetItem() {
    TOV_CHECK_CONTROL_THREAD(*this);
    if (HWND hwnd = MainRecord().Window()) {
        HoldRedraw();
        // The window is emptied before the base class drops the items, so no entry outlives the
        // object it points to.
        SendMessageA(hwnd, messages.reset, 0, 0);
    }
    positionsStale_ = false;
    return HasListCtrl::ResetItem();
}

int ListCtrl::SetSort(CmdLineParser& args) {
    // Refused once there is a window or a shown dialog, since entries already in place would keep
    // their old order.
    if (DialogShown(*this) || IsAttached()) return 0;
    // Any text that does not equal "yes" turns sorting off.
    sorted = ArgAt(args, 0) == "yes" ? 1 : 0;
    ForgetPositions();
    return 1;
}

StringBuffer ListCtrl::GetSort() { return StringBuffer(sorted ? "yes" : "no"); }

// Focus and selection are one thing here: setting the focused item sets the state, and
// GetFocusedItem reads it back.
int ListCtrl::SetFocusedItem(const StringBuffer& text) { return SetStateFromText(text); }

StringBuffer ListCtrl::GetFocusedItem() { return GetState(); }

StringBuffer ListCtrl::GetExProperty(const StringBuffer& name) { return ExPropertyWithOrder(name); }

int ListCtrl::ItemAtWindowPosition(int position) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return 0;
    // A position outside the window's range yields the error value, which NumberOfItem turns into
    // 0.
    return NumberOfItem(SendMessageA(hwnd, messages.getItemData, static_cast<WPARAM>(position), 0));
}

// --- ComboCtrl ---

namespace {

// Keys of a COMBO's edit field: Down opens the list, Enter closes an open one.
bool ComboEditKeys(CtrlListItem& control, HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    // The cast holds because ComboCtrl::Attach registers this function together with itself as the
    // control.
    auto& combo = static_cast<ComboCtrl&>(control);
    HWND box = combo.MainRecord().Window();
    if (!box) return false;
    // An open list makes OpenOnDown answer false, so the key passes on and moves the selection as
    // usual.
    if (message == WM_KEYDOWN && wParam == VK_DOWN && combo.OpenOnDown()) {
        result = 0;
        return true;
    }
    // Enter is taken only while the list is open; otherwise it goes on to the edit field.
    if (message == WM_CHAR && wParam == '\r' && SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0)) {
        SendMessageA(box, CB_SHOWDROPDOWN, FALSE, 0);
        result = 0;
        return true;
    }
    return false;
}

}  // namespace

ComboCtrl::ComboCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : ListCtrl(type, name, text, ClassAtom::ComboBox, type == CtrlType::Combo ? Style::kCombo : Style::kCmbList,
               kComboBoxMessages),
      editable(type == CtrlType::Combo ? 1 : 0) {}

// The closed box has a fixed height; a requested height shapes the drop-down list instead.
int ComboCtrl::GetHeight() { return 4; }

ItemRect ComboCtrl::TemplateRect() const {
    uint16_t h = RequestedHeight();
    ItemRect r = CellRect(2, 0);
    // A requested height of 5 gives 8 * 5 + 2 = 42; with none requested, 3 items give 8 * 3 + 26 =
    // 50.
    r.cy = h ? static_cast<uint16_t>(8 * h + 2) : static_cast<uint16_t>(8 * ItemCount() + 26);
    return r;
}

HWND ComboCtrl::EditWindow() const {
    HWND box = MainRecord().Window();
    return box && editable ? FindWindowExA(box, nullptr, "Edit", nullptr) : nullptr;
}

bool ComboCtrl::OpenOnDown() {
    HWND box = MainRecord().Window();
    if (!box || SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0)) return false;
    SendMessageA(box, CB_SHOWDROPDOWN, TRUE, 0);
    LRESULT at = SendMessageA(box, CB_GETCURSEL, 0, 0);
    // Without a selection the first item is chosen. A selection set by message sends no
    // CBN_SELCHANGE, so this reports no code; in an empty list it simply fails.
    SendMessageA(box, CB_SETCURSEL, at < 0 ? 0 : static_cast<WPARAM>(at), 0);
    return true;
}

int ComboCtrl::SetString(const StringBuffer& text) {
    TOV_CHECK_CONTROL_THREAD(*this);
    RefreshFromWindow();
    // Stored before the window test, so a text set without a window is kept in the record.
    MainRecord().windowText = text;
    HWND box = MainRecord().Window();
    if (!box) return 1;
    SetWindowTextA(box, text.c_str());
    // A drop-down list can only show an item: its selection is put back.  An
    // editable box keeps the text it was just given.
    if (!editable) SelectStateInWindow(false);
    return 1;
}

int ComboCtrl::SetImeState(int state) {
    imeState = state;
    // A new state starts the focus record over, as Attach does; both values are handed to
    // ApplyImeOnFocus at the next focus.
    focusSeen = 0;
    return 1;
}

int ComboCtrl::GetImeState() { return imeState; }

LRESULT ComboCtrl::WndProc(WindowRecord& record, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only a drop-down list gets its keys here. In an editable box the edit field has the focus,
    // and ComboEditKeys does the same job there.
    if (!editable && message == WM_KEYDOWN && wParam == VK_DOWN && OpenOnDown()) return 0;
    return ListCtrl::WndProc(record, hwnd, message, wParam, lParam);
}

int ComboCtrl::Attach(HWND dialog) {
    focusSeen = 0;
    if (!ListCtrl::Attach(dialog)) return 0;
    if (HWND edit = EditWindow()) SubclassForwarding(edit, this, &ComboEditKeys);
    // The requested height also serves as the minimum number of rows the open list shows.
    if (RequestedHeight()) SendMessageA(MainRecord().Window(), CB_SETMINVISIBLE, RequestedHeight(), 0);
    return 1;
}

void ComboCtrl::ReadSelectionFromWindow() {
    // The box keeps the text read from it; only the state follows the list.
    StringBuffer text = MainRecord().windowText;
    // The base class replaces the text with the selected item's, or with nothing, which would lose
    // typed text that matches no item.
    ListCtrl::ReadSelectionFromWindow();
    MainRecord().windowText = text;
}

uint16_t ComboCtrl::OnCommand(WPARAM wParam, LPARAM) {
    switch (HIWORD(wParam)) {
    case CBN_EDITCHANGE: return NotifyCode(0);
    case CBN_SELCHANGE: return NotifyCode(1);
    case CBN_SETFOCUS:
        if (HWND edit = EditWindow()) {
            DlgPage* page = Page();
            ApplyImeOnFocus(edit, imeState, focusSeen, page ? page->Owner() : nullptr);
            // Selects the whole text, so that typing replaces it.
            SendMessageA(edit, EM_SETSEL, 0, -1);
        }
        return kNoCode;
    default: return kNoCode;
    }
}
