/*
 * Wraps a track bar whose range, tick step and position are kept as 16-bit numbers. The
 * constructor settles them from the creation text, Attach sends them to the window, and then value
 * is pushed by ApplyToWindow and fetched by ReadFromWindow. OnCommand condenses the stream of
 * scroll codes into one report per move, using lastScrollCode as its memory between calls.
 */
#include "dialog/controls/track_ctrl.h"
#include "dialog/window_styles.h"

#include <cstring>
#include <utility>

#include "dialog/arg_list.h"
#include "text/int_reading.h"

namespace {

// The decimal number after the n-th colon of a text; missing when there are
// fewer colons.
bool FieldAfterColons(const StringBuffer& text, int colons, int& value) {
    // Zero colons means the start of the text: for "0:100:5", 0 reads 0, 1 reads 100 and 2 reads
    // 5. When a colon is missing, value is not touched.
    const char* p = text.c_str();
    for (int i = 0; i < colons; ++i) {
        p = std::strchr(p, ':');
        if (!p) return false;
        ++p;
    }
    value = ReadDecimalInt(p);
    return true;
}

StringBuffer DecimalText(int value) {
    StringBuffer text;
    text.AppendInt(value);
    return text;
}

}  // namespace

TrackCtrl::TrackCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : SimpleCtrl(type, name, text, "msctls_trackbar32", Style::kTrack, 0, StringBuffer()) {
    int a = 0, b = 0, t = 0;
    FieldAfterColons(text, 0, a);
    // Without a maximum the range is the one value (widened below); without a
    // tick step every position gets a tick.
    if (!FieldAfterColons(text, 1, b)) b = a;
    if (!FieldAfterColons(text, 2, t)) t = 0;
    uint16_t lo = static_cast<uint16_t>(a);
    uint16_t hi = static_cast<uint16_t>(b);
    // Taken before the swap, so "10:0" gives the range 0..10 with the position at 10.
    value = lo;
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) hi = static_cast<uint16_t>(lo + 1);
    min = lo;
    max = hi;
    tick = static_cast<uint16_t>(t);
    // A step as wide as the range or wider falls back to 1: "0:10:10" gets 1, while "0:100:25"
    // keeps 25.
    if (tick == 0 || tick >= max - min) tick = 1;
    MainRecord().windowText = DecimalText(value);
}

HWND TrackCtrl::GetFocusWindow() { return MainRecord().Window(); }

int TrackCtrl::GetHeight() { return 4; }

HBRUSH TrackCtrl::OnCtlColor(HWND, UINT, HDC) { return nullptr; }

ItemRect TrackCtrl::TemplateRect() const {
    ItemRect r = CellRect(0, 0);
    r.cy = 12;
    return r;
}

int TrackCtrl::SetState(CmdLineParser& args) {
    int position = ReadDecimalInt(ArgAt(args, 0).c_str());
    // Compared as an int before narrowing, so 70000 is refused instead of wrapping into the range.
    if (position < min || position > max) return 0;
    value = static_cast<uint16_t>(position);
    ApplyToWindow();
    return 1;
}

StringBuffer TrackCtrl::GetState() {
    if (IsAttached()) ReadFromWindow();
    MainRecord().windowText = DecimalText(value);
    return MainRecord().windowText;
}

int TrackCtrl::Attach(HWND dialog) {
    if (!SimpleCtrl::Attach(dialog)) return 0;
    HWND hwnd = MainRecord().Window();
    // Each bound on its own: the packed form reads its halves as signed, which
    // would turn a bound above 32767 negative and move the position.
    SendMessageA(hwnd, TBM_SETRANGEMAX, FALSE, max);
    SendMessageA(hwnd, TBM_SETRANGEMIN, FALSE, min);
    SendMessageA(hwnd, TBM_SETTICFREQ, tick, 0);
    // The position goes last because the track bar limits it to the range it has at that moment;
    // this is also the message that asks for the redraw.
    SendMessageA(hwnd, TBM_SETPOS, TRUE, value);
    return 1;
}

int TrackCtrl::ApplyToWindow() {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return 1;
    SendMessageA(hwnd, TBM_SETPOS, TRUE, value);
    ApplyFontIfDirty();
    return 1;
}

int TrackCtrl::ReadFromWindow() {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return 1;
    if (!IsWindow(hwnd)) return 0;
    value = static_cast<uint16_t>(SendMessageA(hwnd, TBM_GETPOS, 0, 0));
    return 1;
}

uint16_t TrackCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd || reinterpret_cast<HWND>(lParam) != hwnd) return kNoCode;
    uint16_t code = LOWORD(wParam);
    if (code != TB_ENDTRACK) {
        lastScrollCode = code;
        return kNoCode;
    }
    // A drag ends with TB_THUMBPOSITION and then TB_ENDTRACK, an arrow key sends a line code and
    // then TB_ENDTRACK; the code before the end tells them apart. It is cleared here, so a second
    // end without a move reports nothing.
    uint16_t last = lastScrollCode;
    lastScrollCode = kNoCode;
    if (last == kNoCode) return kNoCode;
    if (last == TB_THUMBPOSITION && NotifyCode(1) != kNoCode) return NotifyCode(1);
    return NotifyCode(0);
}
