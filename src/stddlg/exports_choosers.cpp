// GETFILENAME, GETCOLOR, GETFONT, GETDIRNAME, GETDIRNAMEEX.
#include "base/dir_list.h"
#include "color/color_table.h"
#include "frame/export_frame.h"
#include "stddlg/choosers.h"
#include "stddlg/folder_chooser.h"

#include "export_decls.h"

namespace {

// Macros pass window handles as plain integers; 0 becomes a null owner.
HWND Owner(intptr_t owner) { return reinterpret_cast<HWND>(owner); }

}  // namespace

TOV_EXPORT const char* GETFILENAME(intptr_t owner, const char* title, const char* path, const char* filters) {
    return frame::StrExport([&] {
        SessionInstance& session = Session();
        // The path and the session's directory list go in together, so the start is worked out
        // from the directories this session holds.
        return ChooseFileName(Owner(owner), frame::Arg(title), FileStartFor(*session.dirlist, frame::Arg(path)),
                              ReadChooserItems(frame::Arg(filters)));
    });
}

TOV_EXPORT const char* GETCOLOR(intptr_t owner, const char* title, const char* colours) {
    return frame::StrExport([&] {
        return ChooseColorText(Owner(owner), frame::Arg(title),
                               ColorsOf(ReadChooserItems(frame::Arg(colours)), *Session().colors));
    });
}

TOV_EXPORT const char* GETFONT(intptr_t owner, const char* title, const char* spec) {
    return frame::StrExport([&] {
        // Unlike GETCOLOR, the colour table goes to the dialog function itself, beside the items
        // split from spec.
        return ChooseFontText(Owner(owner), frame::Arg(title), ReadChooserItems(frame::Arg(spec)), *Session().colors);
    });
}

TOV_EXPORT const char* GETDIRNAMEEX(intptr_t owner, const char* title, const char* initial, intptr_t editable) {
    return frame::StrExport([&] {
        SessionInstance& session = Session();
        // The start is settled before the dialog opens: a file gives its parent, an empty or
        // unresolvable text the current directory. A nonzero editable allows adding, renaming and
        // deleting.
        return ChooseFolder(session.Module(), Owner(owner), frame::Arg(title),
                            FolderChooserStart(*session.dirlist, frame::Arg(initial)), frame::IntArg(editable) != 0);
    });
}

TOV_EXPORT const char* GETDIRNAME(intptr_t owner, const char* title, const char* initial) {
    // With 0 those three buttons stay disabled and no context menu opens.
    return GETDIRNAMEEX(owner, title, initial, 0);
}
