// SHOWDIALOG, ENDDIALOG, WAITCTRLNOTIFY: the shown dialog and its notifications.
#include "dialog/show/dialog_thread.h"
#include "frame/export_frame.h"

#include "export_decls.h"

// The owner window travels as an integer and is turned back into a handle here; an owner of 0
// becomes a null handle.
TOV_EXPORT intptr_t SHOWDIALOG(intptr_t owner, intptr_t topmost) {
    return frame::IntExport(
        [&] { return ShowDialog(Session(), reinterpret_cast<HWND>(owner), frame::IntArg(topmost)); });
}

TOV_EXPORT intptr_t ENDDIALOG() {
    return frame::IntExport([&] { return EndDialog(Session()); });
}

// Works on the same session object as SHOWDIALOG and ENDDIALOG, which is what ties the three calls
// together.
TOV_EXPORT const char* WAITCTRLNOTIFY(intptr_t milliseconds) {
    return frame::StrExport([&] { return WaitCtrlNotify(Session(), frame::IntArg(milliseconds)); });
}
