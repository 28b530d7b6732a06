#include "dialog/controls/ok_cancel_ctrl.h"
#include "dialog/window_styles.h"

#include "dialog/template_writer.h"

// Name and text are always empty: the pair is addressed as the last control.
OkCancelCtrl::OkCancelCtrl(int type, const StringBuffer&, const StringBuffer&)
    : MultipleCtrl(type, StringBuffer(), StringBuffer()) {
    AddWindow(ClassAtom::Button, Style::kDefButton, 0, StringBuffer("OK"));
    AddWindow(ClassAtom::Button, Style::kButton, 0, StringBuffer("ｷｬﾝｾﾙ"));
    SetNotifyCode(0, 1);
    SetNotifyCode(1, 0);
}

HWND OkCancelCtrl::GetFocusWindow() { return GetWindow(0); }

uint16_t OkCancelCtrl::GetDefaultId() { return Record(0)->ctrlId; }

int OkCancelCtrl::GetHeight() { return RequestedHeight() ? 4 * RequestedHeight() : 4; }

int OkCancelCtrl::WriteTemplate(TemplateWriter& writer) {
    // Each button takes half of the cell.
    ItemRect ok = CellRect(1, 2);
    ok.cx = static_cast<uint16_t>(2 * GetCell().cx - 2);
    // The page's first pair takes the ids the dialog manager knows as OK
    // and Cancel; a further pair takes ordinary ones, since two windows of
    // one id would both be found as the first.
    const bool first = !writer.FixedIdTaken(1) && !writer.FixedIdTaken(2);
    writer.SetRect(ok);
    Record(0)->WriteTemplateItem(writer, first ? writer.TakeFixedId(1) : writer.TakeId());
    writer.SetRect(static_cast<uint16_t>(ok.x + 2 * GetCell().cx), ok.y, ok.cx, ok.cy);
    Record(1)->WriteTemplateItem(writer, first ? writer.TakeFixedId(2) : writer.TakeId());
    if (first) writer.ContinueFrom(3);
    return 1;
}

uint16_t OkCancelCtrl::OnCommand(WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) != BN_CLICKED) return kNoCode;
    return LOWORD(wParam) == Record(0)->ctrlId ? NotifyCode(0) : NotifyCode(1);
}
