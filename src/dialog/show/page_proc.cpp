#include "dialog/show/page_proc.h"

#include <deque>

#include "base/guarded_proc.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/dialog_children.h"
#include "dialog/dialog_template.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "base/unique_handle.h"
#include "dialog/theme_library.h"
#include "dialog/window_record.h"
#include "frame/session_instance.h"

namespace {

DlgPage* PageOf(HWND hwnd) { return reinterpret_cast<DlgPage*>(GetWindowLongPtrA(hwnd, DWLP_USER)); }

HWND FrameWindowOf(const DlgPage& page) { return page.Owner() ? page.Owner()->window : nullptr; }

BOOL OnInitDialog(HWND hwnd, DlgPage& page) {
    page.window = hwnd;
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(&page));
    if (const ThemeLibrary* theme = page.Owner() ? page.Owner()->Theme() : nullptr)
        theme->EnableDialogTexture(hwnd, page.inTab != 0);
    bool ok = true;
    // Every control finds its windows among the page's children.
    DialogChildIndex children(hwnd);
    for (const auto& control : page.Controls()) {
        if (!control->AttachWindows(hwnd)) ok = false;
        control->Enable(page.enabled, 0);
    }
    ShowWindow(hwnd, page.visible ? SW_SHOW : SW_HIDE);
    if (!ok)
        if (HWND frame = FrameWindowOf(page)) PostMessageA(frame, WM_CLOSE, 0, 0);
    return FALSE;
}

// The control of the page's child window with an id.  The window the message
// names (its sender) is taken when it is that child: GetDlgItem lists every
// child of the page through the system each time, which a list view's
// notices, several per changed row, would pay for over and over.
CtrlListItem* ControlOfChild(HWND page, HWND sender, int id) {
    if (sender && GetParent(sender) == page && GetWindowLongPtrA(sender, GWLP_ID) == id) return ControlOfWindow(sender);
    return ControlOfWindow(GetDlgItem(page, id));
}

// The control's answer to a command, a notification or a scroll event, sent
// on to the frame as a notification.
INT_PTR Notify(const DlgPage& page, uint16_t code) {
    HWND frame = FrameWindowOf(page);
    if (code != kNoCode && frame) PostMessageA(frame, DLGM_NOTIFY, code, 0);
    return TRUE;
}

}  // namespace

INT_PTR PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog(hwnd, *reinterpret_cast<DlgPage*>(lParam));
    DlgPage* page = PageOf(hwnd);
    if (!page) return FALSE;
    if (page->Owner()) TOV_CHECK_DIALOG_THREAD(*page->Owner());
    switch (message) {
    case WM_COMMAND: {
        CtrlListItem* control = ControlOfChild(hwnd, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return Notify(*page, control ? control->ForwardCommand(wParam, lParam) : kNoCode);
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        CtrlListItem* control =
            header ? ControlOfChild(hwnd, header->hwndFrom, static_cast<int>(header->idFrom)) : nullptr;
        INT_PTR done = Notify(*page, control ? control->ForwardNotify(wParam, header) : kNoCode);
        // The page's answer: TRUE spares a list view that deletes all its
        // rows a notice per row; every other notice gets 0, never an answer
        // left over from an earlier one (a tab would take it for "stay").
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, header && header->code == LVN_DELETEALLITEMS ? TRUE : 0);
        return done;
    }
    case WM_HSCROLL: {
        CtrlListItem* control = ControlOfWindow(reinterpret_cast<HWND>(lParam));
        return Notify(*page, control ? control->ForwardCommand(wParam, lParam) : kNoCode);
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
        auto window = reinterpret_cast<HWND>(lParam);
        CtrlListItem* control = ControlOfWindow(window);
        HBRUSH brush = control ? control->ForwardCtlColor(window, message, reinterpret_cast<HDC>(wParam)) : nullptr;
        return reinterpret_cast<INT_PTR>(brush);
    }
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(page->bgBrush.Get());
    case WM_CLOSE:
        if (HWND frame = FrameWindowOf(*page))
            PostMessageA(frame, WM_CLOSE, 0, 0);
        else
            DestroyWindow(hwnd);
        return TRUE;
    case WM_DESTROY:
    case DM_SETDEFID: return TRUE;
    case DLGM_SHOWMESSAGE:
    case DLGM_SHOWQUESTION:
        if (HWND frame = FrameWindowOf(*page)) PostMessageA(frame, message, wParam, lParam);
        return TRUE;
    default: return FALSE;
    }
}

namespace {

// Creates one page window; its hosted pages are left in its queue.
HWND CreateOnePage(DlgFrame& frame, DlgPage& page, HWND host, uint16_t x, uint16_t y, uint16_t cx, uint16_t cy,
                   int inTab) {
    DialogTemplate dialogTemplate = BuildPageTemplate(page, frame.PageIndex(&page), x, y, static_cast<uint16_t>(cx * 4),
                                                      static_cast<uint16_t>(cy * 4));
    page.inTab = inTab;
    HWND window = nullptr;
    if (dialogTemplate)
        window = CreateDialogIndirectParamA(frame.Owner()->Module(), dialogTemplate.Get(), frame.window,
                                            Guarded<&PageProc>, reinterpret_cast<LPARAM>(&page));
    page.window = window;
    // The template's WS_VISIBLE shows the window after its initialisation:
    // a hosted page stays hidden until its host shows it.
    if (window) ShowWindow(window, page.visible ? SW_SHOW : SW_HIDE);
    if (window && host) {
        RECT r;
        GetWindowRect(host, &r);
        POINT corner = {r.left, r.top};
        ScreenToClient(frame.window, &corner);
        TEXTMETRICA tm = {};
        if (WindowDc dc(frame.window); dc) GetTextMetricsA(dc.Get(), &tm);
        SetWindowPos(window, nullptr, corner.x + ((x * tm.tmAveCharWidth) >> 2), corner.y + ((y * tm.tmHeight) >> 3), 0,
                     0, SWP_NOZORDER | SWP_NOSIZE);
    }
    page.templateSize = 0;
    return window;
}

}  // namespace

HWND CreatePageWindow(DlgFrame& frame, const StringBuffer& name, HWND host, uint16_t x, uint16_t y, uint16_t cx,
                      uint16_t cy, int inTab) {
    if (!frame.window) return nullptr;
    DlgPage* page = frame.FindPage(name);
    if (!page) return nullptr;
    HWND window = CreateOnePage(frame, *page, host, x, y, cx, cy, inTab);
    // The pages its controls asked for, and theirs in turn, from a work list:
    // hosting is data, and a chain of pages must not deepen the stack.
    std::deque<ShowPageQueueItem> work;
    auto take = [&work](DlgPage& from, int depth) {
        while (!from.pendingShows.empty()) {
            ShowPageQueueItem item = from.pendingShows.front();
            from.pendingShows.pop_front();
            item.depth = depth + 1;
            work.push_back(item);
        }
    };
    take(*page, 0);
    while (!work.empty()) {
        ShowPageQueueItem item = work.front();
        work.pop_front();
        // A page has one window: a page asked for twice (or by itself) is
        // created once; one hosted too deep is not created.
        if (!item.page || item.page->window || item.depth > kMaxPageDepth) continue;
        if (CreateOnePage(frame, *item.page, item.host, item.x, item.y, item.cx, item.cy, item.inTab))
            take(*item.page, item.depth);
        else
            item.page->pendingShows.clear();
    }
    return window;
}
