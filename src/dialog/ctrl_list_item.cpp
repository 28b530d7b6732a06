/*
 * Supplies the shared half of a dialog control: its stored name, text, size, cell, window records
 * and notification codes, plus neutral answers that a derived kind overrides for what it supports.
 * Page code drives the window side through AttachWindows and DetachWindows, which bracket the time
 * in which window handles may be used. Between them attached_ is 1, and the Forward methods pass
 * messages on to the virtual handlers; outside that time they answer without calling them. WndProc
 * sits beside this path: it serves subclassed windows and hands what it does not handle to the
 * record's previous procedure.
 */
#include "dialog/ctrl_list_item.h"

#include "dialog/arg_list.h"
#include "text/int_reading.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"

CtrlListItem::CtrlListItem(int type, const StringBuffer& name, const StringBuffer& text, int windowCount)
    : type_(type), name_(name), text_(text), windowCount_(windowCount) {
    // Codes start as "no notification", so an event stays silent until SetNotify or SetNotifyCode
    // gives it a code.
    notifyCodes_.fill(kNoCode);
}

// The write goes through a volatile pointer because a compiler may otherwise drop a store to an
// object whose lifetime is ending.
CtrlListItem::~CtrlListItem() {
    // A window answer that outlives the object must not pass the tag test.
    *static_cast<volatile uint32_t*>(&tag_) = 0;
}

// The vector owns records through unique_ptr, so a returned reference stays valid when later
// additions make the vector grow.
WindowRecord& CtrlListItem::AddRecord(WORD classAtom, DWORD style, DWORD exStyle, const StringBuffer& text) {
    records_.push_back(std::make_unique<WindowRecord>(this, classAtom, style, exStyle, text));
    return *records_.back();
}

WindowRecord& CtrlListItem::AddRecord(const char* className, DWORD style, DWORD exStyle, const StringBuffer& text) {
    records_.push_back(std::make_unique<WindowRecord>(this, className, style, exStyle, text));
    return *records_.back();
}

WindowRecord* CtrlListItem::Record(int index) const {
    if (index < 0 || index >= static_cast<int>(records_.size())) return nullptr;
    return records_[static_cast<size_t>(index)].get();
}

// With remember set, the new value replaces the stored flag and decides alone. Without it the
// stored flag can veto: a control remembered as disabled (0) stays disabled for enable = 1, and
// enabled_ is left as it was.
int CtrlListItem::EffectiveEnable(int enable, int remember) {
    if (remember) {
        enabled_ = enable;
        return enable != 0;
    }
    return enabled_ != 0 && enable != 0;
}

// A cell at x 2, y 3 with cx 10, cy 4, asked for with top 1 and shrink 2, gives x 9, y 13, width
// 38, height 14. The width loses 2 because one unit is kept free on both sides.
ItemRect CtrlListItem::CellRect(int top, int shrink) const {
    return {static_cast<uint16_t>(4 * cell_.x + 1), static_cast<uint16_t>(4 * cell_.y + top),
            static_cast<uint16_t>(4 * cell_.cx - 2), static_cast<uint16_t>(4 * cell_.cy - shrink)};
}

CtrlListItem* CtrlListItem::PreviousOnPage() const { return page_ ? page_->ControlBefore(this) : nullptr; }

// A control that is not on a page, or whose page has no owner, has no dialog thread to compare
// with and passes unchecked.
void CtrlListItem::CheckThread(int line) const {
    if (page_ && page_->Owner()) page_->Owner()->CheckDialogThread(line);
}

// --- base answers ---

int CtrlListItem::GetWindowCount() { return windowCount_; }
HWND CtrlListItem::GetWindow(int) { return nullptr; }
HWND CtrlListItem::GetFocusWindow() { return nullptr; }
uint16_t CtrlListItem::GetDefaultId() { return kNoCode; }
int CtrlListItem::GetTemplateSize() { return 0; }
uint16_t CtrlListItem::GetWidth() { return width_; }
// The stored height is scaled for the layout: a requested height of 2 takes 6 grid units, while
// RequestedHeight still reports 2.
int CtrlListItem::GetHeight() { return height_ * 3; }
int CtrlListItem::WriteTemplate(TemplateWriter&) { return 0; }

// Without remember nothing changes here, yet the call still counts as successful.
int CtrlListItem::Enable(int enable, int remember) {
    if (remember) enabled_ = enable;
    return 1;
}

int CtrlListItem::Show(int) { return 1; }
int CtrlListItem::HasCtrlId(uint16_t) { return 0; }
int CtrlListItem::SetState(CmdLineParser&) { return 0; }
int CtrlListItem::SetString(const StringBuffer&) { return 0; }
int CtrlListItem::SetFont(CmdLineParser&) { return 0; }

int CtrlListItem::SetHeight(uint16_t height) {
    height_ = height;
    return 1;
}

int CtrlListItem::SetWidth(uint16_t width) {
    width_ = width;
    return 1;
}

int CtrlListItem::SetNotify(CmdLineParser& args) {
    // Codes are taken in order until the list ends; later codes keep theirs.
    int n = args.Count() < kNotifyCount ? args.Count() : kNotifyCount;
    // Three arguments replace codes 0 to 2 and leave 3 to 31 alone; arguments past the 32nd are
    // ignored.
    for (int i = 0; i < n; ++i)
        notifyCodes_[static_cast<size_t>(i)] = static_cast<uint16_t>(ReadDecimalInt(ArgAt(args, i).c_str()));
    return 1;
}

int CtrlListItem::ChangeItem(CmdLineParser&, const StringBuffer&) { return 0; }
int CtrlListItem::SetItem(CmdLineParser&, const StringBuffer&) { return 0; }
int CtrlListItem::DeleteItem(const StringBuffer&) { return 0; }
int CtrlListItem::ResetItem() { return 0; }
StringBuffer CtrlListItem::GetState() { return StringBuffer(); }
StringBuffer CtrlListItem::GetString() { return StringBuffer(); }
StringBuffer CtrlListItem::GetFont() { return StringBuffer(); }
StringBuffer CtrlListItem::GetItem(const StringBuffer&) { return StringBuffer(); }
int CtrlListItem::SetImeState(int) { return 0; }
int CtrlListItem::GetImeState() { return -1; }
int CtrlListItem::SetSort(CmdLineParser&) { return 0; }
StringBuffer CtrlListItem::GetSort() { return StringBuffer(); }
int CtrlListItem::SetFocusedItem(const StringBuffer&) { return 0; }
StringBuffer CtrlListItem::GetFocusedItem() { return StringBuffer(); }
int CtrlListItem::SetExProperty(const StringBuffer&, const StringBuffer&) { return 0; }
StringBuffer CtrlListItem::GetExProperty(const StringBuffer&) { return StringBuffer(); }

// A record with an image paints itself and bypasses the old procedure. BeginPaint and EndPaint
// must bracket the copy even if no device context came back, since they validate the update
// region; without that Windows would keep sending WM_PAINT. Source and target use the same
// coordinates, so just the invalid part of the image is copied.
LRESULT CtrlListItem::WndProc(WindowRecord& record, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT && record.image.Dc()) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc) {
            const RECT& r = ps.rcPaint;
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, record.image.Dc(), r.left, r.top, SRCCOPY);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == DLGM_GETCTRLOBJECT) return reinterpret_cast<LRESULT>(this);
    return record.CallOldProc(hwnd, message, wParam, lParam);
}

int CtrlListItem::Attach(HWND dialog) { return dialog != nullptr; }
int CtrlListItem::Detach() { return 1; }
int CtrlListItem::ApplyToWindow() { return 1; }
int CtrlListItem::ReadFromWindow() { return 1; }
uint16_t CtrlListItem::OnCommand(WPARAM, LPARAM) { return kNoCode; }
uint16_t CtrlListItem::OnNotify(WPARAM, NMHDR*) { return kNoCode; }
HBRUSH CtrlListItem::OnCtlColor(HWND, UINT, HDC) { return nullptr; }
uint16_t CtrlListItem::OnReservedMessage() { return kNoCode; }

// --- non-virtual operations ---

int CtrlListItem::AttachWindows(HWND dialog) {
    // ApplyToWindow needs the handles Attach obtained, so it is skipped when Attach fails. The
    // flag is set last: on a first attach, messages caused by filling the windows are not yet
    // forwarded.
    if (!Attach(dialog) || !ApplyToWindow()) return 0;
    attached_ = 1;
    return 1;
}

int CtrlListItem::DetachWindows() {
    // The windows are forgotten even when the last read fails: a handle kept
    // after its window is gone could later name an unrelated window.
    int read = ReadFromWindow();
    // Detach has to follow the read, which still needs the handles. Its result is kept apart so
    // that a failed read cannot skip it.
    int detached = Detach();
    attached_ = 0;
    return read && detached ? 1 : 0;
}

uint16_t CtrlListItem::ForwardCommand(WPARAM wParam, LPARAM lParam) {
    return attached_ == 1 ? OnCommand(wParam, lParam) : kNoCode;
}

uint16_t CtrlListItem::ForwardNotify(WPARAM wParam, NMHDR* header) {
    return attached_ == 1 ? OnNotify(wParam, header) : kNoCode;
}

HBRUSH CtrlListItem::ForwardCtlColor(HWND hwnd, UINT message, HDC dc) {
    return attached_ == 1 ? OnCtlColor(hwnd, message, dc) : nullptr;
}
