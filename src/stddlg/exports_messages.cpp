// MSGBOX for the macro; SHOWMESSAGE and SHOWQUESTION over the shown dialog.
#include <cstdint>

#include "dialog/dialog_messages.h"
#include "dialog/dlg_frame.h"
#include "frame/export_frame.h"
#include "dialog/show/dialog_message_texts.h"
#include "stddlg/message_box.h"
#include "text/int_reading.h"

#include "export_decls.h"

namespace {

// The shown dialog's frame window, null when none is shown.
HWND ShownDialogWindow() {
    // The dialog record can hold a handle whose window is already gone, so the handle is tested
    // with IsWindow as well as for null.
    SessionInstance& session = Session();
    return session.dialog && session.dialog->window && IsWindow(session.dialog->window) ? session.dialog->window
                                                                                        : nullptr;
}

// Only the low 16 bits are kept: "65537" gives 1.
uint16_t Code(const char* text) { return static_cast<uint16_t>(ReadDecimalInt(frame::Arg(text).c_str())); }

}  // namespace

TOV_EXPORT const char* MSGBOX(const char* text, const char* options, const char* caption) {
    return frame::StrExport([&] {
        return RunMessageBox(Session(),
                             ReadMessageBoxRequest(frame::Arg(text), frame::Arg(options), frame::Arg(caption)));
    });
}

TOV_EXPORT intptr_t SHOWMESSAGE(const char* code, const char* text) {
    return frame::IntExport([&] {
        HWND window = ShownDialogWindow();
        // With no dialog shown nothing is posted and the macro gets 0.
        return window ? PostDialogMessageText(window, DLGM_SHOWMESSAGE, Code(code), BoxText(frame::Arg(text))) : 0;
    });
}

TOV_EXPORT intptr_t SHOWQUESTION(const char* yesCode, const char* noCode, const char* text) {
    return frame::IntExport([&] {
        HWND window = ShownDialogWindow();
        // The yes code fills the high word and the no code the low one: 2 and 3 give 0x00020003.
        // Widening to DWORD before the shift keeps a code of 0x8000 or more out of the sign bit.
        LPARAM codes = static_cast<LPARAM>(static_cast<DWORD>(Code(yesCode)) << 16 | Code(noCode));
        return window ? PostDialogMessageText(window, DLGM_SHOWQUESTION, codes, BoxText(frame::Arg(text))) : 0;
    });
}
