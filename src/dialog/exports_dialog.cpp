// Exports that build the dialog description and query the dialog as a whole.
#include <cstdio>

#include "base/cmd_line_parser.h"
#include "dialog/control_type_table.h"
#include "dialog/dialog_access.h"
#include "dialog/file/dialog_file.h"
#include "frame/export_frame.h"

#include "export_decls.h"

// The exports here call DlgFrame directly on the calling thread, without the OnDialogThread step
// of the per-control exports. What a shown dialog permits is therefore for the DlgFrame methods to
// decide, and a new export that touches control windows needs to keep this in mind.
TOV_EXPORT intptr_t NEWDIALOG(const char* title, intptr_t width, const char* options) {
    return frame::IntExport([&] {
        // The options are parsed before the dialog is asked for, so a throw from the parser leaves
        // the description unchanged.
        RealCmdLineParser parsed(frame::Arg(options));
        return Dialog().NewDialog(frame::Arg(title), frame::IntArg(width), parsed);
    });
}

TOV_EXPORT intptr_t NEWDLGPAGE(const char* name, intptr_t width) {
    return frame::IntExport([&] { return Dialog().NewDlgPage(frame::Arg(name), frame::IntArg(width)); });
}

TOV_EXPORT intptr_t SETCURDLGPAGE(const char* name) {
    return frame::IntExport([&] { return Dialog().SetCurDlgPage(frame::Arg(name)); });
}

TOV_EXPORT const char* GETCURDLGPAGE() {
    return frame::StrExport([&] { return Dialog().GetCurDlgPage(); });
}

// The type comes as text and is resolved by NewControl, unlike the two markers below, whose types
// are fixed constants.
TOV_EXPORT intptr_t NEWCONTROL(const char* type, const char* name, const char* text) {
    return frame::IntExport([&] { return Dialog().NewControl(frame::Arg(type), frame::Arg(name), frame::Arg(text)); });
}

TOV_EXPORT intptr_t NEWCOLUMN(intptr_t width) {
    // Columns and pages share NewMarker and differ only in the type passed, so a change there
    // affects both exports.
    return frame::IntExport([&] { return Dialog().NewMarker(CtrlType::NewColumn, frame::IntArg(width)); });
}

TOV_EXPORT intptr_t NEWPAGE(intptr_t width) {
    return frame::IntExport([&] { return Dialog().NewMarker(CtrlType::NewPage, frame::IntArg(width)); });
}

TOV_EXPORT intptr_t SETDLGTITLE(const char* title) {
    return frame::IntExport([&] { return Dialog().SetDlgTitle(frame::Arg(title)); });
}

TOV_EXPORT const char* GETDLGTITLE() {
    // The lambda returns by value, so StrExport receives a copy of the title and not a reference
    // into the dialog.
    return frame::StrExport([&] { return Dialog().title; });
}

TOV_EXPORT intptr_t SETDLGPOS(intptr_t x, intptr_t y, const char* placement, const char* unit) {
    return frame::IntExport([&] {
        return Dialog().SetDlgPos(frame::IntArg(x), frame::IntArg(y), frame::Arg(placement), frame::Arg(unit));
    });
}

TOV_EXPORT const char* GETDLGPOS() {
    return frame::StrExport([&] { return Dialog().GetDlgPos(); });
}

TOV_EXPORT const char* GETDLGSIZE() {
    return frame::StrExport([&] { return Dialog().GetDlgSize(); });
}

TOV_EXPORT intptr_t SETFOCUSEDCTRL(const char* name) {
    return frame::IntExport([&] { return Dialog().SetFocusedCtrl(frame::Arg(name)); });
}

TOV_EXPORT const char* GETFOCUSEDCTRL() {
    return frame::StrExport([&] { return Dialog().GetFocusedCtrl(); });
}

// Works on the file alone: the current dialog description is neither read nor changed, so a macro
// can check a file before it loads it.
TOV_EXPORT const char* GETDLGSIGNATURE(const char* file) {
    return frame::StrExport([&] { return DialogSignature(frame::Arg(file)); });
}

TOV_EXPORT intptr_t SETDLGIMESTATE(intptr_t mode) {
    return frame::IntExport([&] { return Dialog().SetDlgImeState(frame::IntArg(mode)); });
}

TOV_EXPORT const char* GETDLGIMESTATE() {
    return frame::StrExport([&] {
        StringBuffer text;
        // Reads the field directly and gives it as text: a mode of 2 comes back as "2".
        text.AppendInt(Dialog().imeMode);
        return text;
    });
}

// The page name comes first, then the property and its value; the getter below takes the first two
// in the same order.
TOV_EXPORT intptr_t SETDLGEXPROPERTY(const char* page, const char* name, const char* value) {
    return frame::IntExport(
        [&] { return Dialog().SetDlgExProperty(frame::Arg(page), frame::Arg(name), frame::Arg(value)); });
}

TOV_EXPORT const char* GETDLGEXPROPERTY(const char* page, const char* name) {
    return frame::StrExport([&] { return Dialog().GetDlgExProperty(frame::Arg(page), frame::Arg(name)); });
}
