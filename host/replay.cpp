/*
 * Plays a user's actions on a dialog with real mouse and keyboard input. Act picks the action by
 * its word; the action finds its window through the library's two exports or by a button's text,
 * works out a point or a list of keys, and passes it to Send. Settle follows the input so that the
 * next step sees a dialog that has caught up. Whatever cannot be found, seen or clicked ends in
 * Fail, which throws, so later steps do not run on a wrong state.
 */
#include "replay.h"

#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "text_codec.h"

namespace host {
namespace {

[[noreturn]] void Fail(const std::string& message) { throw ScriptError(0, message); }

// The first call measures and the second converts. The length is passed explicitly, so no
// terminator is counted, and a failed conversion gives an empty string.
std::wstring Wide(const std::string& cp932) {
    if (cp932.empty()) return std::wstring();
    int n = MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), out.data(), n);
    return out;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Holds at most 511 characters; a longer caption comes back cut and so does not equal its full
// text.
std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// Lets the dialog thread take up what was sent: the input first, then a
// message that returns only once the thread has come back to its queue.
void Settle(HWND window) {
    // A sent message can overtake input still on its way to the queue, hence the pause before it.
    // The result is ignored: a thread that stays busy for two seconds delays the replay but does
    // not stop it.
    Sleep(60);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
    Sleep(40);
}

// Input goes to the foreground window's thread, as a user's would after
// clicking the dialog: with no window manager, nothing else makes it so.
void Send(std::vector<INPUT>& inputs, HWND target) {
    // TypeText gets here with no events when its text is empty; that counts as done, not as a
    // failure.
    if (inputs.empty()) return;
    // Only a top-level window can be in the foreground, so a control stands for its root window.
    HWND top = GetAncestor(target, GA_ROOT);
    if (top && GetForegroundWindow() != top) {
        // Activation moves the focus too: let it finish before the input.
        SetForegroundWindow(top);
        Settle(top);
        Sleep(150);
    }
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        Fail("the system did not take the input");
}

// A left click at a point of a window's client area.
void ClickAt(HWND window, POINT client) {
    // PtInRect leaves out the right and bottom edges: in a window 100 wide, x may run from 0 to
    // 99. A window of no size therefore fails here as well, before any input is sent.
    RECT clientRect;
    GetClientRect(window, &clientRect);
    if (!PtInRect(&clientRect, client) || !IsWindowVisible(window))
        Fail("the place to click is not in sight (" + std::to_string(client.x) + "," + std::to_string(client.y) +
             " of a window " + std::to_string(clientRect.right) + "x" + std::to_string(clientRect.bottom) +
             (IsWindowVisible(window) ? ")" : ", hidden)"));
    POINT p = client;
    ClientToScreen(window, &p);
    // Absolute mouse positions run from 0 to 65535 across the primary screen, so the last pixel, w
    // - 1, maps to 65535. On a screen 1920 wide, x = 960 becomes 32785. A width or height of 1
    // would make the divisor zero.
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    if (w < 2 || h < 2) Fail("no screen to click on");
    std::vector<INPUT> in(3);
    for (auto& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = MulDiv(p.x, 65535, w - 1);
        i.mi.dy = MulDiv(p.y, 65535, h - 1);
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;

    // Without the move flag these two act where the pointer already stands, which is why its
    // arrival is checked before they are sent.
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    // The pointer first, and the button only once it is there: a press sent
    // with the move can land where the pointer was.
    std::vector<INPUT> move(in.begin(), in.begin() + 1), press(in.begin() + 1, in.end());
    Send(move, window);
    POINT at{};
    // Waits about a second at most. One pixel of difference is accepted, since scaling to 65535
    // steps and back rounds.
    for (int i = 0; i < 100 && (!GetCursorPos(&at) || std::abs(at.x - p.x) > 1 || std::abs(at.y - p.y) > 1); ++i)
        Sleep(10);
    if (std::abs(at.x - p.x) > 1 || std::abs(at.y - p.y) > 1) Fail("the pointer did not move to the control");
    Send(press, window);
    Settle(window);
}

// The result is in the coordinates of the rectangle given, so ClickAt needs one relative to the
// client area: {0, 0, 75, 23} gives (37, 11).
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void ClickWindow(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    ClickAt(window, Centre(r));
}

// The extended flag tells keys such as the arrows and Delete from those on the numeric pad that
// share their scan codes.
struct KeyName {
    const char* name;
    WORD vk;
    bool extended;
};
// Names are in lower case because LookUpKey lowers the word before comparing.
constexpr KeyName kKeys[] = {
    {"return", VK_RETURN, false}, {"enter", VK_RETURN, false}, {"tab", VK_TAB, false},
    {"escape", VK_ESCAPE, false}, {"space", VK_SPACE, false},  {"backspace", VK_BACK, false},
    {"delete", VK_DELETE, true},  {"home", VK_HOME, true},     {"end", VK_END, true},
    {"up", VK_UP, true},          {"down", VK_DOWN, true},     {"left", VK_LEFT, true},
    {"right", VK_RIGHT, true},    {"pageup", VK_PRIOR, true},  {"pagedown", VK_NEXT, true},
    {"insert", VK_INSERT, true},  {"ctrl", VK_CONTROL, false}, {"shift", VK_SHIFT, false},
    {"alt", VK_MENU, false},      {"f1", VK_F1, false},        {"f2", VK_F2, false},
    {"f3", VK_F3, false},         {"f4", VK_F4, false},        {"f5", VK_F5, false},
};

// The table comes first, then a single letter or digit, whose virtual key code is its upper-case
// ASCII code: "a" gives 0x41. On false, key is left as it was.
bool LookUpKey(std::string word, KeyName& key) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& k : kKeys)
        if (word == k.name) {
            key = k;
            return true;
        }
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0]))) {
        key = {"", static_cast<WORD>(std::toupper(static_cast<unsigned char>(word[0]))), false};
        return true;
    }
    return false;
}

INPUT Key(WORD vk, bool extended, bool up) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return i;
}

// "ctrl+a Delete Return": chords separated by blanks, keys of a chord by '+'.
void PressKeys(const std::string& keys, HWND settle) {
    size_t at = 0;
    while (at < keys.size()) {
        size_t end = keys.find(' ', at);
        if (end == std::string::npos) end = keys.size();
        std::string chord = keys.substr(at, end - at);
        at = end + 1;
        if (chord.empty()) continue;
        std::vector<KeyName> held;
        // The <= lets an empty last part through: "ctrl+" yields "ctrl" and then "", which
        // LookUpKey refuses. Without it the chord would pass as a bare Ctrl.
        for (size_t p = 0; p <= chord.size();) {
            size_t plus = chord.find('+', p);
            if (plus == std::string::npos) plus = chord.size();
            KeyName k{};
            // A chord's names are all checked before any of its keys goes down, so a bad name
            // leaves no key held. Chords before it have already been pressed.
            if (!LookUpKey(chord.substr(p, plus - p), k)) Fail("unknown key \"" + chord.substr(p, plus - p) + "\"");
            held.push_back(k);
            p = plus + 1;
        }
        // Keys go down in order and up in reverse: "ctrl+a" sends Ctrl down, A down, A up, Ctrl
        // up, so the modifier is held for the whole stroke of the letter.
        std::vector<INPUT> in;
        for (const auto& k : held) in.push_back(Key(k.vk, k.extended, false));
        for (auto k = held.rbegin(); k != held.rend(); ++k) in.push_back(Key(k->vk, k->extended, true));
        Send(in, settle);
        Settle(settle);
    }
}

// Characters as the keyboard's Unicode packets; a line break as Return.
void TypeText(const std::wstring& text, HWND settle) {
    std::vector<INPUT> in;
    for (wchar_t c : text) {
        // Dropped so that a CR LF pair gives one Return, not two.
        if (c == L'\r') continue;
        if (c == L'\n') {
            in.push_back(Key(VK_RETURN, false, false));
            in.push_back(Key(VK_RETURN, false, true));
            continue;
        }
        // wVk stays 0, as a Unicode packet requires; the character travels in the scan code field,
        // whatever the keyboard layout.
        for (bool up : {false, true}) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wScan = c;
            i.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            in.push_back(i);
        }
    }
    Send(in, settle);
    Settle(settle);
}

// Passed by pointer through the LPARAM of EnumChildWindows, which returns only when the walk is
// over, so it can live on the caller's stack. A null found means no match.
struct ButtonSearch {
    std::wstring text;
    HWND found;
};

// FALSE ends the walk at the first match. The text must be equal in full, including the ampersand
// of a mnemonic; hidden buttons are passed over.
BOOL CALLBACK FindButton(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ButtonSearch*>(param);
    if (ClassOf(window) == L"Button" && IsWindowVisible(window) && TextOf(window) == search->text) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A tree item by its text: the items walked in order with a bounded count.
HTREEITEM FindTreeItem(HWND tree, const std::wstring& text) {
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    // The bound ends the walk even if the tree keeps supplying items.
    for (int seen = 0; item && seen < 100000; ++seen) {
        wchar_t buf[512] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        // The control writes into this buffer through a bare pointer, so the tree must belong to
        // this process.
        tv.pszText = buf;
        tv.cchTextMax = 512;
        if (SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv)) && text == buf) return item;
        // Depth first: the first child, else the next sibling of this item
        // or of the nearest parent that has one.
        HTREEITEM next = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        // With A holding B and C, and D after A, the walk is A, B, C, D: C has no sibling, so item
        // climbs to A, whose next is D. Past the last root item both become null and the outer
        // loop ends.
        while (!next && item) {
            next = reinterpret_cast<HTREEITEM>(
                SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
            if (!next)
                item = reinterpret_cast<HTREEITEM>(
                    SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
        }
        item = next;
    }
    return nullptr;
}

}  // namespace

// Both exports are looked up once and kept as bare addresses, so the library must stay loaded as
// long as the player is used.
DialogPlayer::DialogPlayer(LoadedLibrary& library)
    : dialogWindow_(reinterpret_cast<DialogWindowFn>(library.Address("TovTool_DialogWindow"))),
      controlWindow_(reinterpret_cast<ControlWindowFn>(library.Address("TovTool_ControlWindow"))) {
    if (!dialogWindow_ || !controlWindow_) Fail("the library has no TovTool_DialogWindow or TovTool_ControlWindow");
}

// Asked anew on each call, since an earlier action may have closed or replaced the dialog.
// IsWindow catches a handle whose window is gone.
HWND DialogPlayer::Frame() const {
    HWND frame = reinterpret_cast<HWND>(dialogWindow_());
    if (!frame || !IsWindow(frame)) Fail("no dialog is shown");
    return frame;
}

// Names known to the library win over button captions, so a caption is tried only when the library
// returns null. The result is never null: a miss throws. The which value is handed on to the
// library as it is.
HWND DialogPlayer::Find(const std::string& name, int which) const {
    HWND frame = Frame();
    if (HWND w = reinterpret_cast<HWND>(controlWindow_(name.c_str(), which))) return w;
    ButtonSearch search{Wide(name), nullptr};
    EnumChildWindows(frame, FindButton, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Fail("no control is named \"" + name + "\" and no button says it");
    return search.found;
}

void DialogPlayer::Act(const std::string& word, const std::vector<std::string>& args) {
    if (word == "click")
        Click(args.at(0));
    else if (word == "type")
        Type(args.at(0), args.at(1));
    else if (word == "pick")
        Pick(args.at(0), args.at(1));
    else if (word == "tick")
        Tick(args.at(0), args.size() < 2 || args[1] != "0");
    else if (word == "press")
        PressKeys(args.at(0), Frame());
    else
        Fail("unknown action " + word);
}

void DialogPlayer::Click(const std::string& name) { ClickWindow(Find(name, 0)); }

void DialogPlayer::Type(const std::string& name, const std::string& text) {
    // Into the control's text field, after what it holds.
    HWND field = Find(name, -1);
    // The click gives the field the focus but may put the caret in mid-text, so Ctrl+End moves it
    // to the end before typing.
    ClickWindow(field);
    PressKeys("ctrl+End", field);
    TypeText(Wide(text), field);
}

void DialogPlayer::Tick(const std::string& name, bool on) {
    HWND box = Find(name, 0);
    // Clicking only when the state differs makes a repeated tick harmless. A real click also
    // notifies the dialog, which setting the check by message would not.
    bool checked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (checked != on) ClickWindow(box);
}

// The window class decides how the item is found and where it lies; the click itself is the same
// for all. As missing() throws, the code after each check can rely on a valid index or handle.
void DialogPlayer::Pick(const std::string& name, const std::string& item) {
    HWND w = Find(name, 0);
    std::wstring cls = ClassOf(w), text = Wide(item);
    auto missing = [&]() { Fail("\"" + name + "\" has no item \"" + item + "\""); };
    if (cls == L"ListBox") {
        // Starting at -1 searches the whole list from the top for the full string, ignoring case.
        LRESULT i =
            SendMessageW(w, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
        if (i == LB_ERR) missing();
        RECT r{};
        // An item scrolled out of view has a rectangle outside the client area, which ClickAt then
        // refuses.
        SendMessageW(w, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        ClickAt(w, Centre(r));
    } else if (cls == L"ComboBox") {
        LRESULT i =
            SendMessageW(w, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
        if (i == CB_ERR) missing();
        COMBOBOXINFO info{};
        // The size must be set before the call, or GetComboBoxInfo fails.
        info.cbSize = sizeof info;
        if (!GetComboBoxInfo(w, &info)) Fail("\"" + name + "\" gives no drop-down list");
        // Open the list with its button, then click the item in it.
        ClickAt(w, Centre(info.rcButton));
        if (!IsWindowVisible(info.hwndList)) Fail("the list of \"" + name + "\" did not drop down");
        RECT r{};
        // The drop-down list is a window of its own, so the rectangle is in its coordinates and
        // the click goes to it, not to the combo box.
        SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        ClickAt(info.hwndList, Centre(r));
    } else if (cls == L"SysTabControl32") {
        int n = static_cast<int>(SendMessageW(w, TCM_GETITEMCOUNT, 0, 0));
        // A tab control has no message to find a tab by text, so each caption is read and
        // compared, here with case. The count is capped at 10000.
        for (int i = 0; i < n && i < 10000; ++i) {
            wchar_t buf[512] = {};
            TCITEMW tc{};
            tc.mask = TCIF_TEXT;
            tc.pszText = buf;
            tc.cchTextMax = 512;
            if (!SendMessageW(w, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tc)) || text != buf)
                continue;
            RECT r{};
            SendMessageW(w, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            ClickAt(w, Centre(r));
            return;
        }
        missing();
    } else if (cls == L"SysTreeView32") {
        HTREEITEM found = FindTreeItem(w, text);
        if (!found) missing();
        RECT r{};
        // TVM_GETITEMRECT reads the item's handle from the start of the rectangle it is about to
        // fill. TRUE asks for the text's bounds alone, so the click lands on the label and not on
        // the expand button.
        std::memcpy(&r, &found, sizeof found);
        if (!SendMessageW(w, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)))
            Fail("item \"" + item + "\" of \"" + name + "\" is not in sight (its parent is closed)");
        ClickAt(w, Centre(r));
    } else if (cls == L"SysListView32") {
        LVFINDINFOW find{};
        find.flags = LVFI_STRING;
        find.psz = text.c_str();
        LRESULT i = SendMessageW(w, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
        if (i < 0) missing();
        RECT r{};
        // The left field says on entry which part is wanted, here the label, and is then
        // overwritten with the result.
        r.left = LVIR_LABEL;
        SendMessageW(w, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        ClickAt(w, Centre(r));
    } else {
        // A radio group: its buttons say the items.
        ButtonSearch search{text, nullptr};
        // Looks through the whole dialog for the first visible button with this text; w served
        // only to tell the kind of control.
        EnumChildWindows(Frame(), FindButton, reinterpret_cast<LPARAM>(&search));
        if (!search.found) missing();
        ClickWindow(search.found);
    }
}

}  // namespace host
