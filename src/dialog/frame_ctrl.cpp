/*
 * Hosts dialog pages inside a frame, group box or tab control. An item yields a page name through
 * PageNameOf, and GetItemPage looks that name up in the owner of the control's own page. Default
 * id, enabling and showing go to the current item's page, while focus and height consider the
 * pages of the whole item list. No page pointer is stored here, so each use repeats the lookup and
 * must cope with null.
 */
#include "dialog/frame_ctrl.h"
#include "dialog/window_styles.h"

#include <algorithm>

#include "dialog/arg_list.h"
#include "dialog/control_type_table.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/layout.h"

FrameCtrl::FrameCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : HasListCtrl(type, name, text, ClassAtom::Button, type == CtrlType::Group ? Style::kGroup : Style::kFrame,
                  type == CtrlType::Group ? WS_EX_TRANSPARENT : 0, text) {
    // Only a group box takes room around its page and shows its own window; a plain frame keeps
    // these at 0.
    bool group = type == CtrlType::Group;
    offsetX = group ? 2 : 0;
    offsetY = group ? 6 : 0;
    insetWidth = group ? 2 : 0;
    insetHeight = group ? 4 : 0;
    ownWindowVisible = group ? 1 : 0;
}

// Leaves the offsets, insets and ownWindowVisible unset: the derived constructor must assign them,
// as TabCtrl does.
FrameCtrl::FrameCtrl(int type, const StringBuffer& name, const StringBuffer& text, const char* className,
                     DWORD style, DWORD exStyle)
    : HasListCtrl(type, name, text, className, style, exStyle, text) {}

StringBuffer FrameCtrl::PageNameOf(const ItemData& item) const { return item.GetText(); }

DlgPage* FrameCtrl::GetItemPage(int number) {
    ItemData* item = ItemAt(number);
    DlgPage* page = Page();
    if (!item || !page || !page->Owner()) return nullptr;
    return page->Owner()->FindPage(PageNameOf(*item));
}

DlgPage* FrameCtrl::CurrentItemPage() {
    int current = State();
    // With no items, 1 is out of range as well and GetItemPage answers null.
    if (current < 1 || current > ItemCount()) current = 1;
    return GetItemPage(current);
}

HWND FrameCtrl::GetFocusWindow() {
    // Searches in item order, not from the current item; the first page that has a focus window
    // wins.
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

int FrameCtrl::GetHeight() {
    int height = RequestedHeight();
    for (int k = 1; k <= ItemCount(); ++k) {
        DlgPage* page = GetItemPage(k);
        // LayoutPage must run before layoutHeight is read, because it computes it. With an inset
        // of 4, a page 10 high raises a requested 8 to 14.
        if (!page || !LayoutPage(*page)) continue;  // no page, or one being laid out already
        height = std::max<int>(height, insetHeight + page->layoutHeight);
    }
    return height;
}

int FrameCtrl::Enable(int enable, int remember) {
    SimpleCtrl::Enable(enable, remember);
    DlgPage* page = CurrentItemPage();
    if (!page) return 0;
    if (page->window) {
        // The page's controls are enabled only when both the request and the control's own state
        // allow it. A page without a window is left alone, yet the result is still 1.
        int applied = IsEnabled() != 0 && enable != 0;
        for (const auto& control : page->Controls()) control->Enable(applied, 0);
    }
    return 1;
}

int FrameCtrl::Show(int show) {
    // A plain frame's window stays hidden even when its page is shown. This happens before the
    // page lookup, so it takes effect even when the result is 0.
    if (HWND hwnd = MainRecord().Window()) ShowWindow(hwnd, show && ownWindowVisible ? SW_SHOW : SW_HIDE);
    DlgPage* page = CurrentItemPage();
    if (!page) return 0;
    page->ShowPage(show);
    return 1;
}

HBRUSH FrameCtrl::OnCtlColor(HWND hwnd, UINT, HDC dc) {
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
    // A tab control starts on its first tab before it has any; InsertItem leaves this 1 alone when
    // the first item arrives.
    SetStateValue(1);
}

StringBuffer TabCtrl::PageNameOf(const ItemData& item) const {
    const auto* named = dynamic_cast<const NamedItemData*>(&item);
    return named ? named->GetName() : item.GetText();
}

std::unique_ptr<ItemData> TabCtrl::MakeItem(CmdLineParser& item) {
    return std::make_unique<NamedItemData>(ArgAt(item, 0), ArgAt(item, 1));
}
