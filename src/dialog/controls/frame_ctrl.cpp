/*
 * Hosts dialog pages inside a control's area, with each item standing for a page found by name in
 * the owning frame. At attach, RequestPages fixes the found pages in pageTable_, slot k - 1 for
 * item k, and queues those without a window; Detach drops the table. The state is the 1-based
 * number of the current item, and SwitchPages hides the other pages before showing its page. A tab
 * shares the table, but while shown its window's selection decides the page, and pages are swapped
 * around the selection notifications.
 */
#include "dialog/controls/frame_ctrl.h"

#include <algorithm>

#include "dialog/arg_list.h"
#include "dialog/control_type_table.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "base/unique_handle.h"
#include "dialog/layout.h"
#include "dialog/page_hosts.h"
#include "dialog/window_styles.h"
#include "text/int_reading.h"

// The offsets place a hosted page inside the control and the insets are taken off its size. A
// plain frame gives its whole area to the page and keeps its own window hidden; a group leaves
// room for its border and caption.
FrameCtrl::FrameCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : HasListCtrl(type, name, text, ClassAtom::Button, type == CtrlType::Group ? Style::kGroup : Style::kFrame,
                  type == CtrlType::Group ? WS_EX_TRANSPARENT : 0, text) {
    bool group = type == CtrlType::Group;
    offsetX = group ? 2 : 0;
    offsetY = group ? 6 : 0;
    insetWidth = group ? 2 : 0;
    insetHeight = group ? 4 : 0;
    ownWindowVisible = group ? 1 : 0;
}

FrameCtrl::FrameCtrl(int type, const StringBuffer& name, const StringBuffer& text, const char* className, DWORD style,
                     DWORD exStyle)
    : HasListCtrl(type, name, text, className, style, exStyle, text) {}

// A frame's item text is itself the page name, so changing the text changes which page the item
// stands for. TabCtrl overrides this to keep the label and the name apart.
StringBuffer FrameCtrl::PageNameOf(const ItemData& item) const { return item.GetText(); }

// True also before this control is attached, once the owning frame reports itself shown, so the
// items are already fixed by then.
bool FrameCtrl::Shown() const {
    DlgPage* page = Page();
    return IsAttached() || (page && page->Owner() && page->Owner()->IsShown());
}

bool FrameCtrl::HostVisible() const {
    DlgPage* page = Page();
    return page && page->window && page->visible;
}

DlgPage* FrameCtrl::GetItemPage(int number) {
    // While attached the table made at attach answers: the page list is frozen then.
    if (hasTable_)
        return number >= 1 && number <= static_cast<int>(pageTable_.size()) ? pageTable_[number - 1] : nullptr;
    ItemData* item = ItemAt(number);
    DlgPage* page = Page();
    if (!item || !page || !page->Owner()) return nullptr;
    return page->Owner()->FindPage(PageNameOf(*item));
}

DlgPage* FrameCtrl::CurrentItemPage() {
    int current = State();
    // A state outside the items, including the 0 that SetState stores for a bad number, counts as
    // item 1 here without being changed.
    if (current < 1 || current > ItemCount()) current = 1;
    return GetItemPage(current);
}

HWND FrameCtrl::GetFocusWindow() {
    // Takes the first item whose page offers a focus window, whatever the current state is.
    for (int k = 1; k <= ItemCount(); ++k) {
        DlgPage* page = GetItemPage(k);
        if (HWND focus = page ? page->GetPageFocusWindow() : nullptr) return focus;
    }
    return nullptr;
}

uint16_t FrameCtrl::GetDefaultId() {
    DlgPage* page = CurrentItemPage();
    return page ? page->GetPageDefaultId() : kNoCode;
}

// Lays out each hosted page to learn its height. A group with a requested height of 20 and a page
// 30 high gives 4 + 30 = 34.
int FrameCtrl::GetHeight() {
    // Never shorter than a hosted page plus the border: a page taller than
    // the requested height would be cut off.
    int height = RequestedHeight();
    for (int k = 1; k <= ItemCount(); ++k) {
        DlgPage* page = GetItemPage(k);
        if (!page || !LayoutPage(*page)) continue;  // no page, or one being laid out already
        height = std::max<int>(height, insetHeight + page->layoutHeight);
    }
    return height;
}

int FrameCtrl::Enable(int enable, int remember) {
    SimpleCtrl::Enable(enable, remember);
    DlgPage* page = CurrentItemPage();
    if (!page) return 0;
    // Both the control's own state after the base call and the requested flag must be nonzero, or
    // the page is disabled. A page without a window is passed over, and the call still returns 1.
    if (page->window) page->EnablePage(IsEnabled() != 0 && enable != 0);
    return 1;
}

int FrameCtrl::Show(int show) {
    // A plain frame has ownWindowVisible 0, so its window stays hidden even when the control is
    // shown; only the page appears.
    if (HWND hwnd = MainRecord().Window()) ShowWindow(hwnd, show && ownWindowVisible ? SW_SHOW : SW_HIDE);
    DlgPage* page = CurrentItemPage();
    if (!page) return 0;
    page->ShowPage(show);
    return 1;
}

// --- items: fixed while shown ---

int FrameCtrl::SetItem(CmdLineParser& item, const StringBuffer& position) {
    // Refused once shown, because pageTable_ is matched to the items by position and would no
    // longer fit them.
    if (Shown()) return 0;
    return InsertItem(MakeItem(item), ResolvePosition(position));
}

int FrameCtrl::ChangeItem(CmdLineParser& item, const StringBuffer& index) {
    if (Shown()) return 0;
    int number = ResolveIndex(index);
    ItemData* target = ItemAt(number);
    if (!target) return 0;
    ChangeItemText(*target, item);
    return number;
}

int FrameCtrl::DeleteItem(const StringBuffer& index) { return Shown() ? 0 : HasListCtrl::DeleteItem(index); }

int FrameCtrl::ResetItem() { return Shown() ? 0 : HasListCtrl::ResetItem(); }

int FrameCtrl::SetState(CmdLineParser& args) {
    TOV_CHECK_CONTROL_THREAD(*this);
    int n = ReadDecimalInt(ArgAt(args, 0).c_str());
    // A number outside the items is stored as 0; while attached, SwitchPages, reached through
    // ApplyToWindow, then turns it into 1.
    SetStateValue(n >= 1 && n <= ItemCount() ? n : 0);
    ApplyToWindow();
    return 1;
}

// --- window side ---

void FrameCtrl::ComputeOffsets(unsigned yNumerator, unsigned yDenominator) {
    DlgPage* page = Page();
    DlgFrame* frame = page ? page->Owner() : nullptr;
    HWND dialog = page ? page->window : nullptr;
    if (!frame || !dialog) return;
    WindowDc dc(dialog);
    if (!dc) return;
    TEXTMETRICA tm = {};
    bool measured = false;
    {
        SelectedObject font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
        measured = GetTextMetricsA(dc.Get(), &tm) != FALSE;
    }
    unsigned dx = static_cast<unsigned>(GetDeviceCaps(dc.Get(), LOGPIXELSX));
    unsigned dy = static_cast<unsigned>(GetDeviceCaps(dc.Get(), LOGPIXELSY));
    // These tests also keep the divisors below from being zero and the unsigned conversions from
    // wrapping a negative value.
    if (!measured || tm.tmAveCharWidth <= 0 || tm.tmHeight <= 0 || frame->fontSize <= 0) return;
    unsigned s = static_cast<unsigned>(frame->fontSize);
    // Multiplying everything before the one division loses the fraction only once.
    offsetX = static_cast<uint16_t>(s * dx * 4 / (static_cast<unsigned>(tm.tmAveCharWidth) * 144));
    offsetY = static_cast<uint16_t>(s * dy * yNumerator / (static_cast<unsigned>(tm.tmHeight) * yDenominator));
}

// Offsets must be final before this call, since they are handed to QueueShow with each page. Call
// it again only through a new attach, as GetItemPage relies on the table matching the items.
void FrameCtrl::RequestPages(int inTab) {
    pageTable_.clear();
    hasTable_ = false;
    DlgPage* host = Page();
    DlgFrame* frame = host ? host->Owner() : nullptr;
    std::vector<DlgPage*> table;
    table.reserve(static_cast<size_t>(ItemCount()));
    // A page that is not found keeps a null slot, so that later slots still line up with their
    // items.
    for (int k = 1; k <= ItemCount(); ++k) table.push_back(frame ? frame->FindPage(PageNameOf(*ItemAt(k))) : nullptr);
    pageTable_ = std::move(table);
    hasTable_ = true;
    const Cell& c = GetCell();
    // A cell no larger than the inset gives 0; a plain subtraction would wrap to a huge unsigned
    // size.
    uint16_t cx = static_cast<uint16_t>(c.cx > insetWidth ? c.cx - insetWidth : 0);
    uint16_t cy = static_cast<uint16_t>(c.cy > insetHeight ? c.cy - insetHeight : 0);
    for (DlgPage* page : pageTable_)
        if (page && !page->window && host)
            host->QueueShow(page->Name(), MainRecord().Window(), offsetX, offsetY, cx, cy, inTab);
}

int FrameCtrl::Attach(HWND dialog) {
    if (!SimpleCtrl::Attach(dialog)) return 0;
    if (State() < 1) SetStateValue(1);
    if (!ownWindowVisible) ShowWindow(MainRecord().Window(), SW_HIDE);
    // Only a group needs measured offsets; a plain frame keeps 0, 0.
    if (Type() == CtrlType::Group) ComputeOffsets(32, 216);
    // A frame without items shows nothing in its area; it does not fail the
    // dialog, which would close it at once.
    RequestPages(Page() ? Page()->inTab : 0);
    return 1;
}

int FrameCtrl::Detach() {
    // With the table gone, GetItemPage goes back to looking pages up by name, so edited items are
    // honoured again.
    pageTable_.clear();
    hasTable_ = false;
    return SimpleCtrl::Detach();
}

// The other pages are hidden first, so two pages do not share the area. A state above the item
// count leaves no current page, and all pages stay hidden.
void FrameCtrl::SwitchPages() {
    DlgPage* current = nullptr;
    if (State() < 1) SetStateValue(1);
    if (State() <= ItemCount()) current = GetItemPage(State());
    for (int k = 1; k <= ItemCount(); ++k) {
        DlgPage* page = GetItemPage(k);
        if (page && page != current) page->ShowPage(0);
    }
    if (!current) return;
    current->EnablePage(IsEnabled());
    // The page is left for later while the host page has no window or is not visible; its enabled
    // state is already set by then.
    if (HostVisible()) current->ShowPage(1);
}

int FrameCtrl::ApplyToWindow() {
    ApplyTextAndFont();
    // Without the table there are no pages to switch: 0 if the window exists, 1 if there is no
    // window yet.
    if (!hasTable_) return MainRecord().Window() ? 0 : 1;
    SwitchPages();
    return 1;
}

uint16_t FrameCtrl::OnCommand(WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) == BN_SETFOCUS) {
        DlgPage* page = CurrentItemPage();
        // The frame has nothing to operate itself, so the focus is passed on to the current page.
        if (HWND focus = page ? page->GetPageFocusWindow() : nullptr) SetFocus(focus);
    }
    return kNoCode;
}

HBRUSH FrameCtrl::OnCtlColor(HWND hwnd, UINT, HDC dc) {
    // A disabled window keeps the colours already set in the DC.
    if (!IsWindowEnabled(hwnd)) return nullptr;
    SetTextColor(dc, MainRecord().textColor);
    SetBkColor(dc, ButtonBackground());
    return nullptr;
}

// --- TabCtrl ---

TabCtrl::TabCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : FrameCtrl(type, name, text, "SysTabControl32", Style::kTab, 0) {
    offsetX = 2;
    offsetY = 12;
    insetWidth = 2;
    insetHeight = 6;
    ownWindowVisible = 1;
    SetStateValue(1);
}

StringBuffer TabCtrl::PageNameOf(const ItemData& item) const {
    // The page is found by the item's name, so changing a tab's label does not change its page.
    const auto* named = dynamic_cast<const NamedItemData*>(&item);
    return named ? named->GetName() : item.GetText();
}

std::unique_ptr<ItemData> TabCtrl::MakeItem(CmdLineParser& item) {
    return std::make_unique<NamedItemData>(ArgAt(item, 0), ArgAt(item, 1));
}

void TabCtrl::ChangeItemText(ItemData& target, CmdLineParser& item) { target.SetText(Unquoted(item.Text())); }

// The 0-based selected tab, or -1 without a window, without a selection, or when the index has no
// slot in pageTable_. Callers can therefore index the table with any result that is not negative.
int TabCtrl::SelectedTab() const {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return -1;
    LRESULT at = SendMessageA(hwnd, TCM_GETCURSEL, 0, 0);
    return at >= 0 && at < static_cast<LRESULT>(pageTable_.size()) ? static_cast<int>(at) : -1;
}

// While shown, the window's selection is asked rather than the state, which can lag behind it
// during a tab change. Null means that no tab is selected or that its page was not found.
DlgPage* TabCtrl::ShownPage() {
    if (MainRecord().Window() && hasTable_) {
        int at = SelectedTab();
        return at >= 0 ? pageTable_[static_cast<size_t>(at)] : nullptr;
    }
    return CurrentItemPage();
}

void TabCtrl::ShowTabPage(DlgPage* page, int show) {
    if (!page) return;
    if (show) {
        page->EnablePage(IsEnabled());
        // Showing waits for a visible host page, but hiding is always passed on.
        if (!HostVisible()) return;
    }
    page->ShowPage(show);
}

int TabCtrl::Enable(int enable, int remember) {
    SimpleCtrl::Enable(enable, remember);
    DlgPage* page = ShownPage();
    // With a window but no page the tab strip itself was still changed, so this counts as success,
    // unlike in a plain frame.
    if (!page) return MainRecord().Window() ? 1 : 0;
    if (page->window) page->EnablePage(IsEnabled() != 0 && enable != 0);
    return 1;
}

int TabCtrl::Show(int show) {
    if (HWND hwnd = MainRecord().Window()) ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    DlgPage* page = ShownPage();
    if (!page) return MainRecord().Window() ? 1 : 0;
    page->ShowPage(show);
    return 1;
}

int TabCtrl::SetItem(CmdLineParser& item, const StringBuffer& position) {
    if (Shown()) return 0;
    InsertItem(MakeItem(item), ResolvePosition(position));
    return 1;
}

// Unlike a frame, a tab accepts this while shown: the label is rewritten in the list and the
// window, and the page table stays valid.
int TabCtrl::ChangeItem(CmdLineParser& item, const StringBuffer& index) {
    TOV_CHECK_CONTROL_THREAD(*this);
    int number = ResolveIndex(index);
    ItemData* target = ItemAt(number);
    if (!target) return 0;
    ChangeItemText(*target, item);
    if (HWND hwnd = MainRecord().Window()) {
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        // TCITEMA has a non-const pointer because it also serves for reading; setting a text does
        // not write through it.
        tab.pszText = const_cast<char*>(target->GetText().c_str());
        SendMessageA(hwnd, TCM_SETITEMA, static_cast<WPARAM>(number - 1), reinterpret_cast<LPARAM>(&tab));
    }
    return 1;
}

int TabCtrl::SetState(CmdLineParser& args) {
    TOV_CHECK_CONTROL_THREAD(*this);
    HWND hwnd = MainRecord().Window();
    // The old page must be hidden before the selection moves, since ShownPage follows the
    // selection.
    if (hwnd) ShowTabPage(ShownPage(), 0);
    int n = ReadDecimalInt(ArgAt(args, 0).c_str());
    SetStateValue(n >= 1 && n <= ItemCount() ? n : 0);
    if (!hwnd) return 1;
    // TCM_SETCURSEL sends no selection notifications, so OnNotify does not swap the pages here and
    // the new one is shown explicitly. A stored 0 becomes 1 in this call.
    ApplyToWindow();
    ShowTabPage(ShownPage(), 1);
    return 1;
}

StringBuffer TabCtrl::GetState() {
    ReadFromWindow();
    StringBuffer text;
    text.AppendInt(State());
    return text;
}

int TabCtrl::Attach(HWND dialog) {
    if (!SimpleCtrl::Attach(dialog)) return 0;
    HWND hwnd = MainRecord().Window();
    // Comes before RequestPages, which passes the offsets on with each queued page.
    ComputeOffsets(16, 72);
    SendMessageA(hwnd, TCM_DELETEALLITEMS, 0, 0);
    for (int k = 1; k <= ItemCount(); ++k) {
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT | TCIF_PARAM;
        tab.pszText = const_cast<char*>(ItemAt(k)->GetText().c_str());
        tab.lParam = k;  // the page is found through the page table, by position
        SendMessageA(hwnd, TCM_INSERTITEMA, static_cast<WPARAM>(k - 1), reinterpret_cast<LPARAM>(&tab));
    }
    RequestPages(1);
    return 1;
}

int TabCtrl::ApplyToWindow() {
    ApplyTextAndFont();
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return 1;
    if (State() < 1 || State() > ItemCount()) SetStateValue(1);
    // Items count from 1 and tabs from 0, so state 3 selects tab 2.
    SendMessageA(hwnd, TCM_SETCURSEL, static_cast<WPARAM>(State() - 1), 0);
    return 1;
}

int TabCtrl::ReadStateFromWindow(HWND) {
    int at = SelectedTab();
    // Without a valid selection the stored state is kept.
    if (at >= 0) SetStateValue(at + 1);
    return 1;
}

// Overrides the frame's focus hand-over, so the tab strip can hold the focus itself.
uint16_t TabCtrl::OnCommand(WPARAM, LPARAM) { return kNoCode; }

uint16_t TabCtrl::OnNotify(WPARAM, NMHDR* header) {
    if (!header) return kNoCode;
    HWND hwnd = MainRecord().Window();
    switch (header->code) {
    // At this notification the old tab is still selected, so ShownPage finds the page to hide; at
    // TCN_SELCHANGE it finds the new one.
    case TCN_SELCHANGING: ShowTabPage(ShownPage(), 0); return kNoCode;
    case TCN_SELCHANGE: {
        int at = SelectedTab();
        if (at >= 0) SetStateValue(at + 1);
        ShowTabPage(ShownPage(), 1);
        return NotifyCode(0);
    }
    case TCN_KEYDOWN: {
        auto* key = reinterpret_cast<NMTCKEYDOWN*>(header);
        int count = static_cast<int>(pageTable_.size());
        if (!hwnd || key->wVKey != VK_TAB || !(GetKeyState(VK_CONTROL) & 0x8000) || count == 0) return kNoCode;
        int at = static_cast<int>(SendMessageA(hwnd, TCM_GETCURFOCUS, 0, 0));
        if (at < 0 || at >= count) at = 0;
        bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        // Wraps at both ends: with three tabs, back from 0 gives (0 + 3 - 1) % 3 = 2 and forward
        // from 2 gives 0. Adding count keeps the left side of % from being negative.
        int next = back ? (at + count - 1) % count : (at + 1) % count;
        // In a tab control without the button style, moving the focus also selects the tab and
        // sends both selection notifications, which swap the pages.
        SendMessageA(hwnd, TCM_SETCURFOCUS, static_cast<WPARAM>(next), 0);
        return kNoCode;
    }
    default: return kNoCode;
    }
}

// Returns false and leaves the result untouched for a control that hosts no pages. The size
// follows the same inset rule as RequestPages, and the list has one entry per item, null where no
// page was found, so callers must test each one.
bool PagesHostedBy(CtrlListItem& control, HostedPages& hosted) {
    auto* host = dynamic_cast<FrameCtrl*>(&control);
    if (!host) return false;
    const CtrlListItem::Cell& cell = host->GetCell();
    hosted.offsetX = host->offsetX;
    hosted.offsetY = host->offsetY;
    hosted.width = cell.cx > host->insetWidth ? cell.cx - host->insetWidth : 0;
    hosted.height = cell.cy > host->insetHeight ? cell.cy - host->insetHeight : 0;
    hosted.pages.clear();
    for (int k = 1; k <= host->ItemCount(); ++k) hosted.pages.push_back(host->GetItemPage(k));
    return true;
}
