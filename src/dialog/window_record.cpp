#include "dialog/window_record.h"

#include <cstring>

#include "base/char_class.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/dialog_children.h"
#include "dialog/dialog_messages.h"
#include "dialog/dlg_page.h"
#include "dialog/template_writer.h"

void PrerenderedImage::Set(HDC dc, HBITMAP bitmap, HGDIOBJ previous) {
    Reset();
    dc_.Reset(dc);
    bitmap_.Reset(bitmap);
    previous_ = previous;
}

void PrerenderedImage::Reset() {
    // The bitmap leaves the DC before either is deleted.
    if (dc_ && previous_) SelectObject(dc_.Get(), previous_);
    previous_ = nullptr;
    dc_.Reset();
    bitmap_.Reset();
}

WindowRecord::WindowRecord(CtrlListItem* owner, WORD classAtom, DWORD style, DWORD exStyle, const StringBuffer& text)
    : style(style), exStyle(exStyle), windowText(text), owner_(owner), classAtom_(classAtom) {}

WindowRecord::WindowRecord(CtrlListItem* owner, const char* className, DWORD style, DWORD exStyle,
                           const StringBuffer& text)
    : style(style), exStyle(exStyle), windowText(text), owner_(owner), className_(className) {}

WindowRecord::~WindowRecord() { Unsubclass(); }

uint16_t WindowRecord::ClassLength() const {
    return className_ ? static_cast<uint16_t>(std::strlen(className_) + 1) : 1;
}

int WindowRecord::TemplateSize() const { return 2 * (windowText.Length() + ClassLength()) + 12 + 18; }

void WindowRecord::WriteTemplateItem(TemplateWriter& writer) { WriteTemplateItem(writer, writer.TakeId()); }

void WindowRecord::WriteTemplateItem(TemplateWriter& writer, uint16_t id) { WriteTemplateItem(writer, id, style); }

namespace {

// The longest text an item of a template carries.  The system refuses a
// dialog whose item has a text of 32 KiB, and with it the whole page.
constexpr int kTemplateTextBytes = 16 * 1024;

// Byte length of the longest head of text (longer than limit) within limit
// that ends on a character boundary: one byte less when limit would split a
// double-byte character.
int HeadLength(const StringBuffer& text, int limit) {
    return CharClass::StartsCharAt(text.c_str(), limit) ? limit : limit - 1;
}

}  // namespace

void WindowRecord::WriteTemplateItem(TemplateWriter& writer, uint16_t id, DWORD itemStyle) {
    ctrlId = id;
    templateText_ = windowText;
    textCutInTemplate_ = windowText.Length() > kTemplateTextBytes;
    if (!textCutInTemplate_) {
        writer.AppendItem(itemStyle, exStyle, id, classAtom_, className_, windowText);
        return;
    }
    const StringBuffer head(windowText.c_str(), HeadLength(windowText, kTemplateTextBytes));
    writer.AppendItem(itemStyle, exStyle, id, classAtom_, className_, head);
}

namespace {

constexpr ATOM kDialogClass = 0x8002;

bool IsDialogWindow(HWND hwnd) { return hwnd && static_cast<ATOM>(GetClassLongPtrA(hwnd, GCW_ATOM)) == kDialogClass; }

// The page whose records are bound among a dialog window's children: what
// the dialog keeps in DWLP_USER (a page window's procedure puts its page
// there; Attach puts it into any other dialog it is given).  Every lookup is
// answered within the process.
DlgPage* BindingPage(HWND dialog) {
    if (!IsDialogWindow(dialog)) return nullptr;
    return reinterpret_cast<DlgPage*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// The record bound to a subclassed window: the window's parent is the
// dialog it was attached in, and its id the record's.
WindowRecord* BoundRecordOf(HWND hwnd) {
    DlgPage* page = BindingPage(GetParent(hwnd));
    if (!page) return nullptr;
    WindowRecord* record = page->BoundRecord(static_cast<uint16_t>(GetWindowLongPtrA(hwnd, GWLP_ID)));
    return record && record->Window() == hwnd ? record : nullptr;
}

}  // namespace

bool WindowRecord::Attach(HWND dialog) {
    Unsubclass();
    DlgPage* page = owner_ ? owner_->Page() : nullptr;
    if (!page || !IsDialogWindow(dialog)) return false;
    // A dialog that holds something else than this page is not bound in.
    if (DlgPage* holder = BindingPage(dialog); holder != page) {
        if (holder) return false;
        SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(page));
    }
    HWND hwnd = DialogChild(dialog, ctrlId);
    if (!hwnd) return false;
    hwnd_ = hwnd;
    // Made from the template, the window shows the whole text it carried.
    showsTemplateText_ = !textCutInTemplate_;
    // Before the window is ours, so that the change it reports finds no
    // control to notify.
    if (textCutInTemplate_) {
        SetWindowTextA(hwnd, windowText.c_str());
        textCutInTemplate_ = false;
    }
    // Bound first: the new procedure looks the record up.  The window's id is
    // ctrlId (DialogChild finds it by id among the dialog's children).
    boundPage_ = page;
    boundId_ = ctrlId;
    page->BindRecord(ctrlId, this);
    oldProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowRecord::SharedProc)));
    return true;
}

void WindowRecord::Detach() {
    showsTemplateText_ = false;
    Unsubclass();
}

namespace {

// The window's text is exactly text (read within a bound one byte longer).
bool WindowShows(HWND hwnd, const StringBuffer& text) {
    int length = text.Length();
    if (length >= 4096 || GetWindowTextLengthA(hwnd) != length) return false;
    char shown[4096];
    int got = GetWindowTextA(hwnd, shown, length + 1);
    return got == length && std::memcmp(shown, text.c_str(), static_cast<size_t>(length)) == 0;
}

}  // namespace

void WindowRecord::ShowText(const StringBuffer& text) {
    if (!hwnd_) return;
    bool fromTemplate = showsTemplateText_;
    showsTemplateText_ = false;
    // Not every class keeps the text it was made with (a combo box does
    // not), and attaching may have changed it: the window is asked.
    if (fromTemplate && text == templateText_ && WindowShows(hwnd_, text)) return;
    SetWindowTextA(hwnd_, text.c_str());
}

void WindowRecord::Unsubclass() {
    HWND hwnd = hwnd_;
    WNDPROC old = oldProc_;
    hwnd_ = nullptr;
    oldProc_ = nullptr;
    if (boundPage_) boundPage_->UnbindRecord(boundId_, this);
    boundPage_ = nullptr;
    if (!hwnd || !old || !IsWindow(hwnd)) return;
    if (GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowRecord::SharedProc))
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
}

LRESULT WindowRecord::CallOldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!oldProc_) return DefWindowProcA(hwnd, message, wParam, lParam);
    return CallWindowProcA(oldProc_, hwnd, message, wParam, lParam);
}

WindowRecord* WindowRecord::FromWindow(HWND hwnd) {
    if (!hwnd || GetWindowLongPtrA(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowRecord::SharedProc))
        return nullptr;
    return BoundRecordOf(hwnd);
}

LRESULT CALLBACK WindowRecord::SharedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = BoundRecordOf(hwnd);
    if (!record) return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        WNDPROC old = record->oldProc_;
        record->Unsubclass();
        return CallWindowProcA(old, hwnd, message, wParam, lParam);
    }
    TOV_CHECK_CONTROL_THREAD(*record->owner_);
    // Nothing may leave a window procedure as an exception.
    try {
        return record->owner_->WndProc(*record, hwnd, message, wParam, lParam);
    } catch (...) {
        return record->CallOldProc(hwnd, message, wParam, lParam);
    }
}

// --- forwarding binding of windows that are not records ---

namespace {

struct ForwardingBinding {
    WNDPROC oldProc;
    CtrlListItem* control;
    ForwardFilter filter;
};

LRESULT CALLBACK ForwardingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* binding = reinterpret_cast<ForwardingBinding*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!binding) return DefWindowProcA(hwnd, message, wParam, lParam);
    WNDPROC old = binding->oldProc;
    if (message == DLGM_GETCTRLOBJECT) return reinterpret_cast<LRESULT>(binding->control);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        delete binding;
        return CallWindowProcA(old, hwnd, message, wParam, lParam);
    }
    if (binding->filter) {
        try {
            LRESULT result = 0;
            if (binding->filter(*binding->control, hwnd, message, wParam, lParam, result)) return result;
        } catch (...) {
        }
    }
    return CallWindowProcA(old, hwnd, message, wParam, lParam);
}

bool IsOurProcedure(HWND hwnd) {
    LONG_PTR proc = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    return proc == reinterpret_cast<LONG_PTR>(&ForwardingProc) || WindowRecord::FromWindow(hwnd) != nullptr;
}

}  // namespace

bool SubclassForwarding(HWND hwnd, CtrlListItem* control, ForwardFilter filter) {
    if (!hwnd || !control || !IsWindow(hwnd)) return false;
    if (GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ForwardingProc)) {
        // Bound already (the control attached again): point it at this control.
        auto* binding = reinterpret_cast<ForwardingBinding*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (binding) {
            binding->control = control;
            binding->filter = filter;
            return true;
        }
    }
    auto* binding = new ForwardingBinding{nullptr, control, filter};
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(binding));
    binding->oldProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForwardingProc)));
    if (!binding->oldProc) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        delete binding;
        return false;
    }
    return true;
}

CtrlListItem* ControlOfWindow(HWND hwnd) {
    // Only windows bound by this family are asked: any other window may give
    // the message a meaning of its own and answer something that is no pointer.
    if (!hwnd || !IsOurProcedure(hwnd)) return nullptr;
    auto* control = reinterpret_cast<CtrlListItem*>(SendMessageA(hwnd, DLGM_GETCTRLOBJECT, 0, 0));
    if (!control || control->Tag() != kCtrlTag) return nullptr;
    return control;
}
