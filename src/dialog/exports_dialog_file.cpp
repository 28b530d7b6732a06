// Exports that save a dialog description into a file and load it back.
#include "dialog/dialog_access.h"
#include "dialog/file/dialog_file.h"
#include "frame/export_frame.h"

#include "export_decls.h"

TOV_EXPORT intptr_t SAVEDIALOG(const char* file, const char* signature) {
    return frame::IntExport([&] { return SaveDialogFile(Dialog(), frame::Arg(file), frame::Arg(signature)); });
}

TOV_EXPORT intptr_t LOADDIALOG(const char* file, const char* signature) {
    return frame::IntExport([&] { return LoadDialogFile(Dialog(), frame::Arg(file), frame::Arg(signature)); });
}
