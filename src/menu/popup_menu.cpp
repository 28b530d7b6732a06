/*
 * Shows one named menu and turns the user's pick into a text. ShowPopupMenu, on the caller's
 * thread, shares a MenuShow with a new UiThread and blocks until that thread ends. MenuThreadBody
 * builds the menu handles, creates the hidden window and posts it the open message; Open then runs
 * TrackPopupMenu, while HiddenWindowProc fills popups as they appear. The answer is translated
 * into a choice before the thread ends, and the caller reads it only after Wait.
 */
#include "menu/popup_menu.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/guarded_proc.h"
#include "base/ui_thread.h"
#include "base/unique_handle.h"
#include "frame/constants.h"
#include "frame/session_instance.h"
#include "menu/menu_list.h"

namespace {

constexpr char kClassName[] = "TovelkaDLLWndClass";
constexpr char kWindowTitle[] = "TovelkaDLL DummyWindow";
constexpr UINT kOpenMessage = WM_USER + 1001;  // 2025
constexpr UINT kStopMessage = WM_USER + 1002;
constexpr DWORD kStartMs = 20000;

// One show of a menu, shared by the caller's thread (which reads the choice
// once the menu thread has ended) and the menu thread (which owns every
// handle in it).
class MenuShow {
public:
    // Keeps references to the menus, not copies: they must neither change nor go away while the
    // show runs.
    MenuShow(const MenuList& menus, const Menu& root, const MenuPoint& point)
        : point(point), menus_(menus), root_(root) {}

    // Makes the HMENUs of the root and of every menu reachable from it, each
    // once, breadth first: a menu that names itself or an earlier menu as
    // its sub-menu gets that menu's handle, and no walk ever repeats.
    bool Build() {
        // order_ grows during the walk, hence the index loop. If A names B and B names A, the
        // order is A, B: the second mention of A is already in index_.
        Add(&root_);
        for (size_t i = 0; i < order_.size(); ++i)
            for (const MenuItem& item : order_[i]->Items())
                if (item.kind == MenuItem::SubMenu)
                    if (const Menu* sub = menus_.FindNamed(item.subMenu); sub && !index_.count(sub)) Add(sub);
        // Only the root's handle decides; a sub-menu whose handle failed is replaced in
        // SubMenuHandle.
        return !handles_.empty() && handles_[0];
    }

    HMENU Root() const { return handles_.empty() ? nullptr : handles_[0].Get(); }

    // The items go into a menu when it first pops up, so that a large tree
    // of menus costs only what the user opens.
    void Fill(HMENU popup) {
        size_t k = 0;
        while (k < handles_.size() && handles_[k].Get() != popup) ++k;
        if (k == handles_.size() || built_[k]) return;
        built_[k] = true;
        const Menu& menu = *order_[k];
        int position = 0;
        for (const MenuItem& item : menu.Items()) {
            // Separators count too, so the reported position is the one Menu::Change and
            // Menu::Delete take.
            ++position;
            UINT flags =
                (item.flags & MenuItem::Checked ? MF_CHECKED : 0u) | (item.flags & MenuItem::Disabled ? MF_GRAYED : 0u);
            if (item.kind == MenuItem::Separator) {
                AppendMenuA(popup, MF_SEPARATOR | flags, 0, nullptr);
                continue;
            }
            if (position == 1) flags |= MF_HILITE;
            if (item.kind == MenuItem::SubMenu) {
                HMENU sub = SubMenuHandle(item);
                // An unchanged count means that the append failed; the item is then added as plain
                // text.
                int before = GetMenuItemCount(popup);
                AppendMenuA(popup, MF_POPUP | MF_STRING | flags, reinterpret_cast<UINT_PTR>(sub), item.text.c_str());
                if (GetMenuItemCount(popup) == before) AppendMenuA(popup, MF_STRING | flags, 0, item.text.c_str());
                // The system may take the item but refuse a sub-menu that would
                // make a loop (a menu inside itself): the item stays, greyed.
                int last = GetMenuItemCount(popup) - 1;
                if (last >= 0 && GetSubMenu(popup, last) != sub)
                    ModifyMenuA(popup, static_cast<UINT>(last), MF_BYPOSITION | MF_STRING | MF_GRAYED | flags, 0,
                                item.text.c_str());
                continue;
            }
            // The identifier is the index in commands_ plus one, because 0 is TrackPopupMenu's
            // answer for no choice. Identifiers follow the order in which popups are filled, not
            // the order of the menus.
            UINT_PTR id = 0;
            if (static_cast<int>(commands_.size()) < kMaxMenuCommands) {
                commands_.push_back({&menu, position});
                id = commands_.size();
            } else {
                flags |= MF_GRAYED;
            }
            AppendMenuA(popup, MF_STRING | flags, id, item.text.c_str());
        }
    }

    // The choice text of TrackPopupMenu's answer.
    std::string ChoiceText() const {
        // Below 0 the menu never ran; 0 means nothing was chosen. With result 1 and commands_[0]
        // holding position 3 of a menu "Main", the text is "Main:3".
        if (result < 0) return "!";
        if (result == 0) return "0";
        size_t k = static_cast<size_t>(result);
        if (k > commands_.size()) return "!";
        const Command& c = commands_[k - 1];
        char number[16];
        std::snprintf(number, sizeof number, "%d", c.position);
        return c.menu->Name().str() + ":" + number;
    }

    // The handles go on the thread that used them.
    void Release() {
        // result, shownAt and choice remain for the caller to read.
        handles_.clear();
        empties_.clear();
    }

    MenuPoint point;
    // The screen point actually used, cursor offset included; the caller repaints the window under
    // it.
    POINT shownAt = {0, 0};
    bool firstPopup = true;
    // Set by the stop message, so that an open message handled later shows no menu.
    bool stopped = false;
    int result = -1;  // TrackPopupMenu's answer; -1 until it returned
    std::string choice = "!";

private:
    struct Command {
        const Menu* menu;
        int position;
    };

    // Keeps order_, handles_ and built_ parallel: index_[menu] is the menu's place in all three.
    void Add(const Menu* menu) {
        index_[menu] = order_.size();
        order_.push_back(menu);
        handles_.emplace_back(CreatePopupMenu());
        built_.push_back(false);
    }

    // A sub-menu name that finds no menu (or one whose handle could not be
    // made) gets an empty popup: the item shows, with nothing behind it.
    HMENU SubMenuHandle(const MenuItem& item) {
        const Menu* sub = menus_.FindNamed(item.subMenu);
        auto it = sub ? index_.find(sub) : index_.end();
        if (it != index_.end() && handles_[it->second]) return handles_[it->second].Get();
        empties_.emplace_back(CreatePopupMenu());
        return empties_.back().Get();
    }

    const MenuList& menus_;
    const Menu& root_;
    std::vector<const Menu*> order_;
    std::unordered_map<const Menu*, size_t> index_;
    std::vector<UniqueMenu> handles_;
    std::vector<bool> built_;
    // One empty popup for each sub-menu item without a usable target, held until Release.
    std::vector<UniqueMenu> empties_;
    // What each identifier stands for: identifier n is at n - 1.
    std::vector<Command> commands_;
};

// Null until WM_CREATE has stored the pointer, hence the null checks in HiddenWindowProc.
MenuShow* ShowOf(HWND hwnd) { return reinterpret_cast<MenuShow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

void Open(HWND hwnd, MenuShow& show) {
    if (show.stopped) {
        DestroyWindow(hwnd);
        return;
    }
    POINT p = {show.point.x, show.point.y};
    // The cursor is read only now: at (500, 300), an offset of (10, -5) opens the menu at (510,
    // 295).
    if (show.point.fromCursor) {
        POINT cursor = {0, 0};
        GetCursorPos(&cursor);
        p.x += cursor.x;
        p.y += cursor.y;
    }
    show.shownAt = p;
    HWND previous = GetForegroundWindow();
    if (previous) UpdateWindow(previous);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
    // TrackPopupMenu needs its owner window in the foreground, or a click outside would not close
    // the menu.
    SetForegroundWindow(hwnd);
    // Blocks in the menu's own message loop, which still delivers WM_INITMENUPOPUP and the stop
    // message to HiddenWindowProc. TPM_RETURNCMD makes the identifier the return value instead of
    // a WM_COMMAND.
    show.result = static_cast<int>(TrackPopupMenu(show.Root(), TPM_RETURNCMD, p.x, p.y, 0, hwnd, nullptr));
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
    // Leads to WM_DESTROY, whose quit message ends the thread's loop.
    DestroyWindow(hwnd);
    if (previous && IsWindow(previous)) SetForegroundWindow(previous);
}

LRESULT HiddenWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MenuShow* show = ShowOf(hwnd);
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // lpCreateParams is the MenuShow that MenuThreadBody passed to CreateWindowExA.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        RECT desktop = {0, 0, 0, 0};
        GetWindowRect(GetDesktopWindow(), &desktop);
        SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, desktop.right, desktop.bottom, SWP_HIDEWINDOW | SWP_NOREDRAW);
        break;
    }
    case kOpenMessage:
        if (show) Open(hwnd, *show);
        return 0;
    case kStopMessage:
        // The flag covers a stop that comes before the menu opens; EndMenu covers an open one, and
        // must run on the menu's own thread.
        if (show) show->stopped = true;
        EndMenu();
        return 0;
    case WM_INITMENUPOPUP:
        if (!show) return 0;
        show->Fill(reinterpret_cast<HMENU>(wParam));
        if (show->firstPopup) {
            // The first item selected, for the keyboard.
            PostMessageA(hwnd, WM_KEYDOWN, VK_DOWN, 1);
            PostMessageA(hwnd, WM_KEYUP, VK_DOWN, 1);
            show->firstPopup = false;
        }
        return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Reports Ready exactly once on each path: false when class, handles or window could not be made,
// true once the open message is posted.
DWORD MenuThreadBody(UiThread& thread, MenuShow& show, HINSTANCE module) {
    WNDCLASSA wc = {};
    wc.style = CS_CLASSDC | CS_DBLCLKS;
    wc.lpfnWndProc = Guarded<&HiddenWindowProc>;
    wc.hInstance = module;
    wc.lpszClassName = kClassName;
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        thread.Ready(false);
        return static_cast<DWORD>(-1);
    }
    // Unregisters the class on every return below. A class with a live window cannot be
    // unregistered, so the window is destroyed first.
    struct ClassRegistration {
        HINSTANCE module;
        ~ClassRegistration() { UnregisterClassA(kClassName, module); }
    } registration{module};

    HWND window = show.Build() ? CreateWindowExA(WS_EX_TRANSPARENT, kClassName, kWindowTitle, WS_POPUP, 0, 0, 100, 100,
                                                 nullptr, nullptr, module, &show)
                               : nullptr;
    if (!window) {
        show.Release();
        thread.Ready(false);
        return static_cast<DWORD>(-1);
    }
    // Posts instead of calling EndMenu directly, so that the stop is carried out on this thread.
    thread.SetStopHook([window] { PostMessageA(window, kStopMessage, 0, 0); });
    // Posted, not sent: the menu opens inside RunLoop, after Ready has reported the start.
    PostMessageA(window, kOpenMessage, 0, 0);
    thread.Ready(true);
    DWORD code = thread.RunLoop();
    // The window is gone or about to go, so the hook must not post to it any more.
    thread.SetStopHook(nullptr);
    if (IsWindow(window)) DestroyWindow(window);
    // Needs commands_ filled and result set, so it comes after the loop.
    show.choice = show.ChoiceText();
    show.Release();
    return code;
}

}  // namespace

MenuPoint MenuPointFor(HWND window, int dx, int dy) {
    MenuPoint point;
    if (!window || !IsWindow(window)) {
        point.x = dx;
        point.y = dy;
        point.fromCursor = true;
        return point;
    }
    POINT caret = {0, 0};
    HWND caretWindow = window;
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    // Asks for the caret of the window's own thread, which may sit in a child window. Otherwise
    // GetCaretPos is tried, and if that fails too the point is the client origin of window.
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui) && gui.hwndCaret) {
        caretWindow = gui.hwndCaret;
        caret.x = gui.rcCaret.left;
        caret.y = gui.rcCaret.top;
    } else {
        GetCaretPos(&caret);
    }
    // Caret coordinates are relative to caretWindow, not to window. A caret at (40, 60) in a
    // client area starting at screen (100, 200), with dx 5 and dy 0, gives (145, 260).
    ClientToScreen(caretWindow, &caret);
    point.x = caret.x + dx;
    point.y = caret.y + dy;
    return point;
}

StringBuffer ShowPopupMenu(SessionInstance& session, const StringBuffer& name, const MenuPoint& point) {
    if (name.IsEmpty() || !session.menus) return Const::Bang;
    // One menu at a time: a call during a running show gets "!", while a finished thread is
    // cleared away.
    if (session.menuThread) {
        if (session.menuThread->IsRunning()) return Const::Bang;
        session.menuThread.Reset();
    }
    const Menu* menu = session.menus->FindNamed(name);
    if (!menu) return Const::Bang;

    HWND previous = GetForegroundWindow();
    if (previous) UpdateWindow(previous);
    // Shared with the thread's function, so the result outlives the Reset of the thread below.
    auto show = std::make_shared<MenuShow>(*session.menus, *menu, point);
    HINSTANCE module = session.Module();
    UiThread* thread = session.menuThread.Set(
        std::make_unique<UiThread>([show, module](UiThread& self) { return MenuThreadBody(self, *show, module); }));
    if (!thread->Start(kStartMs)) {
        session.menuThread.Reset();
        return Const::Bang;
    }
    // No time limit: the menu stays open as long as the user leaves it.
    thread->Wait(INFINITE);
    session.menuThread.Reset();
    StringBuffer choice(show->choice);

    // Only a menu that was really shown can have left something to repaint.
    if (show->result >= 0) {
        if (HWND under = WindowFromPoint(show->shownAt)) {
            InvalidateRect(under, nullptr, TRUE);
            UpdateWindow(under);
        }
    }
    if (previous && IsWindow(previous)) SetForegroundWindow(previous);
    return choice;
}
