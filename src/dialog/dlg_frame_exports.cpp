// The operations behind the dialog building and query exports.
#include <cstdio>

#include "base/cmd_line_parser.h"
#include "dialog/arg_list.h"
#include "dialog/controls/control_factory.h"
#include "dialog/control_type_table.h"
#include "dialog/ctrl_list_item.h"
#include "text/int_reading.h"
#include "dialog/dlg_frame.h"

#include "dialog/show/dialog_thread.h"
#include "dialog/dlg_page.h"
#include "dialog/controls/page_format_ctrl.h"
#include "dialog/placement.h"
#include "frame/constants.h"

namespace {

// The bound is checked on the low 16 bits of the width: 1 gives 2, and 65536 wraps to 0 and gives
// 2 as well.
uint16_t PageWidth(int width) {
    uint16_t w = static_cast<uint16_t>(width);
    return w < 2 ? 2 : w;
}

// Two ints of at most 11 characters each, the comma and the terminator need 24 bytes, so the text
// is never cut short.
StringBuffer PairText(int a, int b) {
    char text[32];
    std::snprintf(text, sizeof text, "%d,%d", a, b);
    return StringBuffer(text);
}

// Case does not count, so "PX" matches too; every other word, the empty one included, selects
// dialog units.
bool IsPixelWord(const StringBuffer& word) { return lstrcmpiA(word.c_str(), "px") == 0; }

}  // namespace

int DlgFrame::NewDialog(const StringBuffer& newTitle, int newWidth, CmdLineParser& options) {
    if (IsShown()) return 0;
    // The reset comes first because it blanks the title, font and flags that the lines below fill
    // in. CreatePage then replaces an earlier root page, puts the new one last in the list and
    // makes it current; pages of other names survive.
    ResetDescription();
    CreatePage(Const::Root, PageWidth(newWidth));
    title = newTitle;
    x = static_cast<int16_t>(ReadDecimalInt(ArgAt(options, 0).c_str()));
    y = static_cast<int16_t>(ReadDecimalInt(ArgAt(options, 1).c_str()));
    flags = static_cast<uint16_t>(PlacementMode(ArgAt(options, 2)));
    StringBuffer face = ArgAt(options, 3);
    if (!face.IsEmpty()) fontFace = face;
    int size = ReadDecimalInt(ArgAt(options, 4).c_str());
    // Size 0 keeps the default that ResetFont has just stored.
    if (size != 0) fontSize = size;
    pixelFlag = IsPixelWord(ArgAt(options, 5)) ? 1 : 0;
    return 1;
}

int DlgFrame::NewDlgPage(const StringBuffer& name, int newWidth) { return CreatePage(name, PageWidth(newWidth)); }

int DlgFrame::SetCurDlgPage(const StringBuffer& name) {
    // The empty name is refused here because FindPage would answer it with the current page.
    if (IsShown() || name.IsEmpty()) return 0;
    DlgPage* page = FindPage(name);
    if (!page) return 0;
    currentPage_ = page;
    return 1;
}

StringBuffer DlgFrame::GetCurDlgPage() const { return currentPage_ ? currentPage_->Name() : StringBuffer(); }

int DlgFrame::NewControl(const StringBuffer& typeWord, const StringBuffer& name, const StringBuffer& text) {
    if (IsShown() || !currentPage_) return 0;
    int type = LookupControlType(typeWord);
    if (type == CtrlType::Unknown) return 0;
    std::unique_ptr<CtrlListItem> control = CreateControl(type, name, text);
    if (!control) return 0;
    // AddControl answers the page's new control count, which is reduced to 1 for success.
    return AddControl(currentPage_, std::move(control)) ? 1 : 0;
}

int DlgFrame::NewMarker(int type, int markerWidth) {
    if (IsShown() || !currentPage_) return 0;
    return AddControl(currentPage_, std::make_unique<PageFormatCtrl>(type, static_cast<uint16_t>(markerWidth))) ? 1 : 0;
}

int DlgFrame::SetDlgTitle(const StringBuffer& text) {
    title = text;
    // The handle can outlive its window when the owner is destroyed, hence IsWindow besides the
    // null test. The stored title is updated either way.
    if (window && IsWindow(window)) SetWindowTextA(window, title.c_str());
    return 1;
}

int DlgFrame::SetDlgPos(int newX, int newY, const StringBuffer& placementWord, const StringBuffer& unitWord) {
    x = static_cast<int16_t>(newX);
    y = static_cast<int16_t>(newY);
    pixelFlag = IsPixelWord(unitWord) ? 1 : 0;
    // Only the mode is replaced; the mask keeps the topmost bit. With flags 0x0011 and a word that
    // gives mode 3, the result is 0x0013.
    flags = static_cast<uint16_t>((flags & 0x00F0) | PlacementMode(placementWord));
    if (!window || !IsWindow(window)) return 1;
    // A shown dialog moves at once; the offset counts for every mode here.
    Point16 p = {x, y};
    if (!pixelFlag) p = PositionToPixels(p, MetricsOf(window));
    Point16 o = PlacementOrigin(flags & Placement::kModeMask, window);
    // The sum is taken as int and then wraps to 16 signed bits: 30000 + 10000 gives -25536.
    int16_t left = static_cast<int16_t>(static_cast<uint16_t>(p.x + o.x));
    int16_t top = static_cast<int16_t>(static_cast<uint16_t>(p.y + o.y));
    SetWindowPos(window, (flags & Placement::kTopmost) ? HWND_TOPMOST : HWND_TOP, left, top, 0, 0, SWP_NOSIZE);
    return 1;
}

StringBuffer DlgFrame::GetDlgPos() const {
    if (!window) return PairText(x, y);
    RECT r = {0, 0, 0, 0};
    GetWindowRect(window, &r);
    // The reverse of SetDlgPos: a left edge at 130 with the origin at 100 gives 30 pixels, which
    // is converted to dialog units unless the pixel flag is set.
    Point16 o = PlacementOrigin(flags & Placement::kModeMask, window);
    Point16 p = {static_cast<int16_t>(r.left - o.x), static_cast<int16_t>(r.top - o.y)};
    if (!pixelFlag) p = PixelsToPosition(p, MetricsOf(window));
    return PairText(p.x, p.y);
}

StringBuffer DlgFrame::GetDlgSize() const {
    if (!window) return StringBuffer();
    RECT r = {0, 0, 0, 0};
    if (!GetWindowRect(window, &r)) return StringBuffer();
    return PairText(r.right - r.left, r.bottom - r.top);
}

int DlgFrame::SetFocusedCtrl(const StringBuffer& name) {
    // An empty name is accepted and clears the choice, so that ApplyFocus falls back to the root
    // page's first focusable control.
    if (!name.IsEmpty() && !FindControl(name)) return 0;
    focusName = name;
    // Posted rather than sent, so the caller does not wait for the dialog thread; the name is
    // stored before the message goes out.
    if (window) PostMessageA(window, DLGM_SETFOCUSEDCTRL, 0, 0);
    return 1;
}

StringBuffer DlgFrame::GetFocusedCtrl() const {
    if (!window) return StringBuffer();
    // The dialog thread answers with the name of a control it owns; it is
    // copied at once.  A dialog thread that does not answer within the bound
    // is taken for hung, as for every other call.
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, DLGM_GETFOCUSEDCTRL, 0, 0, SMTO_NORMAL, DialogWait::kEndMs, &answer))
        return StringBuffer();
    auto* name = reinterpret_cast<const char*>(answer);
    return name ? StringBuffer(name) : StringBuffer();
}

int DlgFrame::SetDlgImeState(int mode) {
    imeMode = mode;
    // Cleared on each call, even when the mode is unchanged. The answer is the mode itself, so
    // mode 0 answers 0.
    imeApplied = 0;
    return mode;
}

int DlgFrame::SetDlgExProperty(const StringBuffer& page, const StringBuffer& name, const StringBuffer& value) {
    // An empty page name means the current page; 0 is answered when no page is found.
    DlgPage* target = FindPage(page);
    return target ? target->SetExProperty(name, value) : 0;
}

StringBuffer DlgFrame::GetDlgExProperty(const StringBuffer& page, const StringBuffer& name) const {
    DlgPage* target = FindPage(page);
    return target ? target->GetExProperty(name) : StringBuffer();
}

int DlgFrame::EnableCtrl(int enable, CmdLineParser& names) {
    for (int i = 0; i < names.Count(); ++i) {
        StringBuffer name = names.ItemText(i);
        if (name.IsEmpty()) break;
        // Unknown names are skipped without affecting the answer. The second argument 1 makes the
        // control remember the state, unlike the page walks, which pass 0. For the list "a", "",
        // "b" only "a" is reached, and the answer is still 1.
        if (CtrlListItem* control = FindControl(name)) control->Enable(enable, 1);
    }
    return names.Count() > 0 ? 1 : 0;
}
