/*
 * Runs each operation over the control's array of window records, so that several windows answer
 * as one control. The constructors of the kinds fill the array through AddWindow; Attach then
 * binds the records to the dialog's windows. Enabling, showing and text transfer pass over records
 * that have no window.
 */
#include "dialog/multiple_ctrl.h"

#include "base/window_text.h"

MultipleCtrl::MultipleCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : CtrlListItem(type, name, text, 0) {}

WindowRecord& MultipleCtrl::AddWindow(WORD classAtom, DWORD style, DWORD exStyle, const StringBuffer& text) {
    WindowRecord& record = AddRecord(classAtom, style, exStyle, text);
    SetWindowCount(RecordCount());
    return record;
}

WindowRecord& MultipleCtrl::AddWindow(const char* className, DWORD style, DWORD exStyle, const StringBuffer& text) {
    WindowRecord& record = AddRecord(className, style, exStyle, text);
    SetWindowCount(RecordCount());
    return record;
}

HWND MultipleCtrl::GetWindow(int index) {
    WindowRecord* record = Record(index);
    return record ? record->Window() : nullptr;
}

int MultipleCtrl::GetTemplateSize() {
    int size = 0;
    for (int i = 0; i < RecordCount(); ++i) size += Record(i)->TemplateSize();
    return size;
}

int MultipleCtrl::Enable(int enable, int remember) {
    // Worked out once ahead of the loop, so that every window of the control gets the same state.
    int applied = EffectiveEnable(enable, remember);
    for (int i = 0; i < RecordCount(); ++i)
        if (HWND hwnd = Record(i)->Window()) EnableWindow(hwnd, applied);
    return 1;
}

int MultipleCtrl::Show(int show) {
    for (int i = 0; i < RecordCount(); ++i)
        if (HWND hwnd = Record(i)->Window()) ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return 1;
}

int MultipleCtrl::HasCtrlId(uint16_t id) {
    for (int i = 0; i < RecordCount(); ++i)
        if (Record(i)->ctrlId == id) return 1;
    return 0;
}

int MultipleCtrl::Attach(HWND dialog) {
    // A null dialog is refused before any record is touched, so existing bindings stay as they
    // were.
    if (!dialog) return 0;
    for (int i = 0; i < RecordCount(); ++i) {
        if (!Record(i)->Attach(dialog)) {
            Detach();  // a half-bound control must not keep the windows it found
            return 0;
        }
    }
    return 1;
}

int MultipleCtrl::Detach() {
    for (int i = 0; i < RecordCount(); ++i) Record(i)->Detach();
    return 1;
}

int MultipleCtrl::ApplyToWindow() {
    for (int i = 0; i < RecordCount(); ++i) {
        WindowRecord& record = *Record(i);
        if (HWND hwnd = record.Window()) SetWindowTextA(hwnd, record.windowText.c_str());
    }
    return 1;
}

int MultipleCtrl::ReadFromWindow() {
    for (int i = 0; i < RecordCount(); ++i) {
        WindowRecord& record = *Record(i);
        HWND hwnd = record.Window();
        if (!hwnd) continue;
        // A handle that no longer names a window ends the read with 0. Records before it keep the
        // text just read, later ones their old text: with three records and the second window
        // gone, only the first is updated.
        if (!IsWindow(hwnd)) return 0;
        if (!ReadWindowText(hwnd, record.windowText)) return 0;
    }
    return 1;
}
