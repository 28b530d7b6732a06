/*
 * Keeps a page's controls in order and passes operations on the page down to them. The control
 * list owns the controls, while the name index, the position map and the last-control pointer
 * refer to them without owning, so AddControl has to keep all four in step. Walks over the
 * controls are guarded by one flag per kind of walk, because a control may host a page that leads
 * back to this one. Enabling and showing reach the controls only once the page has a window.
 */
#include "dialog/dlg_page.h"

#include "dialog/ctrl_list_item.h"
#include "dialog/dlg_frame.h"

DlgPage::DlgPage(DlgFrame* owner, const StringBuffer& name, uint16_t width)
    : width(width), owner_(owner), name_(name) {}

DlgPage::~DlgPage() = default;

int DlgPage::AddControl(std::unique_ptr<CtrlListItem> control) {
    if (!control) return 0;
    CtrlListItem* raw = control.get();
    // Every allocation comes first, so a failure leaves the page as it was.
    if (controls_.size() == controls_.capacity()) controls_.reserve(controls_.size() * 2 + 8);
    // The size before the append is the new control's index: the first gets 0. If the name index
    // then throws, this entry is taken back.
    positions_[raw] = static_cast<int>(controls_.size());
    try {
        if (!raw->Name().IsEmpty()) index_[raw->Name().str()] = raw;
    } catch (...) {
        positions_.erase(raw);
        throw;
    }
    raw->SetPage(this);
    lastControl_ = raw;
    // Cannot throw, since the room was reserved above; the maps never point to a control the list
    // failed to adopt.
    controls_.push_back(std::move(control));
    return static_cast<int>(controls_.size());
}

void DlgPage::BindRecord(uint16_t id, WindowRecord* record) { bound_[id] = record; }

void DlgPage::UnbindRecord(uint16_t id, const WindowRecord* record) {
    auto it = bound_.find(id);
    // The id may have been bound again to a newer record, which must survive the older one's
    // unbinding.
    if (it != bound_.end() && it->second == record) bound_.erase(it);
}

WindowRecord* DlgPage::BoundRecord(uint16_t id) const {
    auto it = bound_.find(id);
    return it == bound_.end() ? nullptr : it->second;
}

CtrlListItem* DlgPage::FindControl(const StringBuffer& name) const {
    if (name.IsEmpty()) return nullptr;
    auto it = index_.find(name.str());
    return it == index_.end() ? nullptr : it->second;
}

CtrlListItem* DlgPage::ControlBefore(const CtrlListItem* control) const {
    int i = IndexOf(control);
    // Both the first control (0) and one that is not on the page (-1) give null.
    return i > 0 ? controls_[static_cast<size_t>(i - 1)].get() : nullptr;
}

int DlgPage::IndexOf(const CtrlListItem* control) const {
    auto it = positions_.find(control);
    return it == positions_.end() ? -1 : it->second;
}

CtrlListItem* DlgPage::ControlAt(int index) const {
    if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
    return controls_[static_cast<size_t>(index)].get();
}

uint16_t DlgPage::GetPageDefaultId() const {
    PageWalk walk(inDefault);
    // A page met again on its own walk answers "none", so the outer walk goes on to its next
    // control.
    if (!walk.Entered()) return kNoCode;
    for (const auto& control : controls_) {
        uint16_t id = control->GetDefaultId();
        if (id != kNoCode) return id;
    }
    return kNoCode;
}

HWND DlgPage::GetPageFocusWindow() const {
    if (!window) return nullptr;
    PageWalk walk(inFocus);
    if (!walk.Entered()) return nullptr;
    for (const auto& control : controls_)
        if (HWND focus = control->GetFocusWindow()) return focus;
    return nullptr;
}

void DlgPage::EnablePage(int enable) {
    // Stored before the window test, so ShowPage can apply it later.
    enabled = enable;
    if (!window) return;
    PageWalk walk(inEnable);
    if (!walk.Entered()) return;
    for (const auto& control : controls_) control->Enable(enable, 0);
}

int DlgPage::ShowPage(int show) {
    if (!window) return 0;
    PageWalk walk(inShow);
    if (!walk.Entered()) return 0;
    visible = show;
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    if (show) {
        // Raises the page above its sibling windows without moving or resizing it.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    }
    for (const auto& control : controls_) {
        control->Show(show);
        // The page's own flag counts too: a page shown by a disabled host
        // stays disabled; each control's remembered flag still applies.
        control->Enable(enabled, 0);
    }
    return 1;
}

int DlgPage::QueueShow(const StringBuffer& name, HWND host, uint16_t x, uint16_t y, uint16_t cx, uint16_t cy,
                       int inTab) {
    if (!owner_ || !owner_->window) return 0;
    DlgPage* page = owner_->FindPage(name);
    if (!page) return 0;
    // Queued on this page, the host, not on the page to be shown.
    pendingShows.push_back(ShowPageQueueItem{page, 0, host, x, y, cx, cy, inTab});
    return 1;
}
