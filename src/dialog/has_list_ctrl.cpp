/*
 * Keeps an item list and its 1-based selection number in step, and answers index, position and
 * order queries about them. Calls that insert, change or delete an item first go through
 * RefreshFromWindow, because an index text may mean the selection and the user may have moved it.
 * They then resolve the text to a number and edit the stored list. Derived kinds adapt this
 * through MakeItem, ChangeItemText and the window hooks, which do nothing or report no match here.
 */
#include "dialog/has_list_ctrl.h"

#include <cstdlib>
#include <cstring>

#include "dialog/arg_list.h"
#include "text/int_reading.h"

// A requested height of 4 gives 10; with none requested, three items give 8 and an empty list
// gives 12.
int HasListCtrl::GetHeight() {
    if (RequestedHeight()) return 2 * RequestedHeight() + 2;
    int n = ItemCount();
    return 2 * (n ? n : 5) + 2;
}

void HasListCtrl::ReadItemsFromWindow() {}

void HasListCtrl::ReadSelectionFromWindow() {}

void HasListCtrl::RefreshFromWindow() {
    if (IsAttached()) ReadFromWindow();
}

int HasListCtrl::ResolveIndex(const StringBuffer& index) const {
    int n = ItemCount();
    int k = ReadDecimalInt(index.c_str());
    // The state is checked against the list too, since it may name no item, as in a tab control
    // that is still empty.
    if (k == 0) return state_ >= 1 && state_ <= n ? state_ : 0;
    // On an empty list this is 0, which callers take as no item.
    if (k == -1) return n;
    return k >= 1 && k <= n ? k : 0;
}

int HasListCtrl::ResolvePosition(const StringBuffer& position) const {
    int n = ItemCount();
    int k = position.IsEmpty() ? 0 : ReadDecimalInt(position.c_str());
    // With three items, "2" gives 2, while "0", "-1" and "9" give 4, the append position.
    return k >= 1 && k <= n ? k : n + 1;
}

ItemData* HasListCtrl::ItemAt(int number) const {
    if (number < 1 || number > ItemCount()) return nullptr;
    return Items()[static_cast<size_t>(number - 1)].get();
}

int HasListCtrl::InsertItem(std::unique_ptr<ItemData> item, int number) {
    ItemList& items = Items();
    // The count is taken before the insertion, so the state test below speaks of the old list.
    // With item 3 of 4 selected, inserting at 2 moves the state to 4, and inserting at 4 leaves it
    // at 3.
    int count = ItemCount();
    if (number < 1 || number > count) number = count + 1;
    items.insert(items.begin() + (number - 1), std::move(item));
    // The selected item keeps its selection; a state that names no item
    // (a tab control's first tab before it has any) stays as it is.
    if (state_ >= number && state_ <= count) ++state_;
    return number;
}

void HasListCtrl::RemoveItem(int number) {
    if (number < 1 || number > ItemCount()) return;
    ItemList& items = Items();
    items.erase(items.begin() + (number - 1));
    // With item 3 selected, removing item 2 makes the state 2, removing item 3 clears it, and
    // removing item 4 changes nothing.
    if (number < state_)
        --state_;
    else if (number == state_)
        state_ = 0;
}

int HasListCtrl::DeleteItem(const StringBuffer& index) {
    TOV_CHECK_CONTROL_THREAD(*this);
    // The refresh must come before ResolveIndex, or an empty or "0" index could delete an item the
    // user has since left.
    RefreshFromWindow();
    int number = ResolveIndex(index);
    if (!number) return 0;
    RemoveItem(number);
    return 1;
}

int HasListCtrl::ResetItem() {
    TOV_CHECK_CONTROL_THREAD(*this);
    Items().clear();
    state_ = 0;
    return 1;
}

StringBuffer HasListCtrl::GetState() {
    RefreshFromWindow();
    StringBuffer text;
    text.AppendInt(state_);
    return text;
}

StringBuffer HasListCtrl::GetItem(const StringBuffer& index) {
    // Only an index that means the selection needs the window asked: the
    // user changes selections, never the items themselves.
    if (ReadDecimalInt(index.c_str()) == 0) RefreshFromWindow();
    ItemData* item = ItemAt(ResolveIndex(index));
    return item ? item->GetText() : StringBuffer();
}

std::unique_ptr<ItemData> HasListCtrl::MakeItem(CmdLineParser& item) {
    return std::make_unique<ItemData>(Unquoted(item.Text()));
}

// The item object itself stays in the list, so its stored window position survives the new text.
void HasListCtrl::ChangeItemText(ItemData& target, CmdLineParser& item) { target.SetText(Unquoted(item.Text())); }

int HasListCtrl::SetState(CmdLineParser& args) {
    TOV_CHECK_CONTROL_THREAD(*this);
    // The window is read first: re-applying the stored texts must not undo
    // what the user changed since the last read.
    RefreshFromWindow();
    int n = ReadDecimalInt(ArgAt(args, 0).c_str());
    // A number outside 1..n clears the selection, and the call still returns 1.
    state_ = n >= 1 && n <= ItemCount() ? n : 0;
    ApplyToWindow();
    return 1;
}

int HasListCtrl::SetStateFromText(const StringBuffer& text) {
    RealCmdLineParser parsed(text);
    return SetState(parsed);
}

int HasListCtrl::SetItem(CmdLineParser& item, const StringBuffer& position) {
    TOV_CHECK_CONTROL_THREAD(*this);
    RefreshFromWindow();
    InsertItem(MakeItem(item), ResolvePosition(position));
    return 1;
}

int HasListCtrl::ChangeItem(CmdLineParser& item, const StringBuffer& index) {
    TOV_CHECK_CONTROL_THREAD(*this);
    RefreshFromWindow();
    ItemData* target = ItemAt(ResolveIndex(index));
    if (!target) return 0;
    ChangeItemText(*target, item);
    return 1;
}

void HasListCtrl::ReadWindowBeforeChange() { RefreshFromWindow(); }

namespace {

template <size_t N>
bool PrefixNumber(const StringBuffer& name, const char (&prefix)[N], long& number) {
    // N counts the terminating zero of the literal, which must not take part in the comparison.
    constexpr size_t length = N - 1;
    if (static_cast<size_t>(name.Length()) < length || std::memcmp(name.c_str(), prefix, length) != 0) return false;
    // Without digits strtol gives 0, so the bare prefix asks about number 0; text after the digits
    // is ignored.
    number = std::strtol(name.c_str() + length, nullptr, 10);
    return true;
}

}  // namespace

HasListCtrl::OrderQuery HasListCtrl::ParseOrderQuery(const StringBuffer& name, long& number) {
    if (PrefixNumber(name, "view_order_of_", number)) return OrderQuery::ViewOrderOf;
    if (PrefixNumber(name, "index_of_", number)) return OrderQuery::IndexOf;
    return OrderQuery::None;
}

StringBuffer HasListCtrl::NumberText(long value) {
    StringBuffer text;
    text.AppendInt(static_cast<int>(value));
    return text;
}

// With this default, a shown window answers "view_order_of_" queries with an empty text; the 0
// below does the same for "index_of_".
int HasListCtrl::WindowPositionOf(int) { return -1; }

int HasListCtrl::ItemAtWindowPosition(int) { return 0; }

StringBuffer HasListCtrl::ExPropertyWithOrder(const StringBuffer& name) {
    long k = 0;
    const OrderQuery query = ParseOrderQuery(name, k);
    if (query == OrderQuery::None) return SimpleCtrl::GetExProperty(name);
    // Numbers in these properties are 0-based, while ItemAt and the window hooks take or give
    // 1-based item numbers, hence the steps of one below.
    const long n = ItemCount();
    const bool shown = MainRecord().Window() != nullptr;
    if (k < 0 || k >= n || (!shown && sorted && !positionsKnown_)) return StringBuffer();
    if (query == OrderQuery::ViewOrderOf) {
        if (!shown && !sorted) return NumberText(k);
        int at = shown ? WindowPositionOf(static_cast<int>(k) + 1) : ItemAt(static_cast<int>(k) + 1)->GetIndex();
        return at >= 0 ? NumberText(at) : StringBuffer();
    }
    if (shown) {
        int number = ItemAtWindowPosition(static_cast<int>(k));
        return number ? NumberText(number - 1) : StringBuffer();
    }
    if (!sorted) return NumberText(k);
    // Searches for the item whose stored position is k. If three items hold positions 2, 0 and 1,
    // "index_of_2" gives 0 and "view_order_of_0" gives 2.
    for (int i = 1; i <= n; ++i)
        if (ItemAt(i)->GetIndex() == k) return NumberText(i - 1);
    return StringBuffer();
}
