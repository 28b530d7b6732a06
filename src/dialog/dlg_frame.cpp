#include "dialog/dlg_frame.h"

#include "dialog/ctrl_list_item.h"
#include "dialog/dlg_page.h"
#include "base/internal_error.h"
#include "dialog/show/dialog_thread.h"
#include "dialog/theme_library.h"
#include "frame/constants.h"

DlgFrame::DlgFrame(SessionInstance* owner) : owner_(owner) { ResetFont(); }

DlgFrame::~DlgFrame() = default;

void DlgFrame::DecideThemeSupport() {
    if (themeDecided_) return;
    themeDecided_ = true;
    theme_ = ThemeLibrary::LoadSystem();
}

bool DlgFrame::ThemePaintingActive() const { return theme_ && theme_->IsActive(); }

void DlgFrame::SetThemeSupport(std::unique_ptr<ThemeLibrary> theme) {
    if (IsShown()) return;
    themeDecided_ = true;
    theme_ = std::move(theme);
}

void DlgFrame::ResetFont() {
    char face[32] = "";
    int size = 9;
    if (WindowDc dc(nullptr); dc) {
        SelectedObject font(dc.Get(), GetStockObject(DEFAULT_GUI_FONT));
        GetTextFaceA(dc.Get(), sizeof face, face);
        TEXTMETRICA tm;
        if (GetTextMetricsA(dc.Get(), &tm)) size = MulDiv(tm.tmHeight, 72, GetDeviceCaps(dc.Get(), LOGPIXELSY));
    }
    face[sizeof face - 1] = 0;
    fontFace.Assign(face);
    fontSize = size;
}

int DlgFrame::CreatePage(const StringBuffer& name, uint16_t width) {
    if (name.IsEmpty() || IsShown()) return 0;
    auto page = std::make_unique<DlgPage>(this, name, width);
    if (pages_.size() == pages_.capacity()) pages_.reserve(pages_.size() * 2 + 4);
    for (auto it = pages_.begin(); it != pages_.end(); ++it) {
        if ((*it)->Name() == name) {
            pages_.erase(it);
            break;
        }
    }
    currentPage_ = page.get();
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size());
}

DlgPage* DlgFrame::FindPage(const StringBuffer& name) const {
    if (name.IsEmpty()) return currentPage_;
    for (const auto& page : pages_)
        if (page->Name() == name) return page.get();
    return nullptr;
}

DlgPage* DlgFrame::PageAt(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(index)].get();
}

int DlgFrame::PageIndex(const DlgPage* page) const {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].get() == page) return static_cast<int>(i);
    return -1;
}

CtrlListItem* DlgFrame::FindControl(const StringBuffer& name) const {
    if (name.IsEmpty()) return currentPage_ ? currentPage_->LastControl() : nullptr;
    for (const auto& page : pages_)
        if (CtrlListItem* control = page->FindControl(name)) return control;
    return nullptr;
}

int DlgFrame::AddControl(DlgPage* page, std::unique_ptr<CtrlListItem> control) {
    if (!page || !control) return 0;
    return page->AddControl(std::move(control));
}

void DlgFrame::ResetDescription() {
    currentPage_ = nullptr;
    title.Assign("");
    ResetFont();
    x = 0;
    y = 0;
    width = 0;
    flags = 0;
}

namespace {

// SetFocus from a thread that does not own the target: the two threads share
// their input state for the duration of the call.
void SetFocusAcrossThreads(HWND target) {
    DWORD targetThread = GetWindowThreadProcessId(target, nullptr);
    DWORD self = GetCurrentThreadId();
    bool attach = targetThread != self && AttachThreadInput(self, targetThread, TRUE);
    SetFocus(target);
    if (attach) AttachThreadInput(self, targetThread, FALSE);
}

}  // namespace

int DlgFrame::ApplyFocus() {
    HWND target = nullptr;
    if (!focusName.IsEmpty()) {
        CtrlListItem* control = FindControl(focusName);
        if (!control) return 0;
        target = control->GetWindow(0);
        if (!target || !IsWindow(target)) return 0;
    } else {
        DlgPage* root = FindPage(Const::Root);
        if (!root) return 0;
        for (const auto& control : root->Controls())
            if ((target = control->GetFocusWindow()) != nullptr) break;
        if (!target) return 0;
    }
    SetFocusAcrossThreads(target);
    return 1;
}

bool DlgFrame::OnDialogThread() const {
    HWND shown = window;
    return !shown || GetWindowThreadProcessId(shown, nullptr) == GetCurrentThreadId();
}

bool DlgFrame::RunOnDialogThread(DialogCall& call) {
    HWND shown = window;
    // A frame window that is gone (destroyed with its owner) has no thread
    // serving it; its controls are no longer attached to live windows.
    if (!shown || !IsWindow(shown) || GetWindowThreadProcessId(shown, nullptr) == GetCurrentThreadId()) {
        call.Run();
        return true;
    }
    DialogCall* expected = nullptr;
    if (!pendingCall_.compare_exchange_strong(expected, &call)) return false;  // one call at a time
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(shown, DLGM_RUNCALL, 0, 0, SMTO_NORMAL, DialogWait::kEndMs, &answer);
    // Withdrawn when the frame has not taken it up (hung, or the window went).
    DialogCall* left = &call;
    if (pendingCall_.compare_exchange_strong(left, nullptr)) return false;
    // Taken up: it may still be running after a time-out.  Messages sent to
    // this thread meanwhile are served, as SendMessage would.
    HANDLE ended = callEnded_.Get();
    callerWaits_.store(true);
    while (runningCall_.load() == &call) {
        MsgWaitForMultipleObjects(1, &ended, FALSE, 100, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    callerWaits_.store(false);
    return true;
}

void DlgFrame::RunPendingCall() {
    DialogCall* call = pendingCall_.load();
    if (!call) return;
    // Marked running before it is taken, so that a caller who finds it
    // taken knows to wait for its end.
    runningCall_.store(call);
    if (!pendingCall_.compare_exchange_strong(call, nullptr)) {
        runningCall_.store(nullptr);
        return;
    }
    struct Ended {
        DlgFrame& frame;
        ~Ended() {
            frame.runningCall_.store(nullptr);
            // Signalled only for a caller that waits: a call answered within
            // its send needs no wake-up, and each one costs a trip to the
            // system.
            if (frame.callerWaits_.load()) SetEvent(frame.callEnded_.Get());
        }
    } ended{*this};
    try {
        call->Run();
    } catch (...) {
        // The call's caller reads its failure from the call itself.
    }
}

void DlgFrame::CheckDialogThread(int line) const {
    if (!OnDialogThread()) InternalError("dlgframe", line);
}
