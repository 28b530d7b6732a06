#include "base/dir_list.h"
#include "color/color_table.h"
#include "color/color_text.h"
#include "frame/export_frame.h"

namespace {

ColorTable& Colors() { return *Session().colors; }

// Colour files are named like every other path a macro passes: against the
// library's current directories, not the profile functions' default folder.
bool ResolveColorFile(const char* file, PathName& path) {
    return Session().dirlist->ResolvePath(frame::Arg(file), path, false) != 0;
}

}  // namespace

TOV_EXPORT intptr_t CLR_SETNAME(const char* name, const char* color) {
    return frame::IntExport([&] {
        StringBuffer n = frame::Arg(name);
        StringBuffer c = frame::Arg(color);
        if (n.IsEmpty() || c.IsEmpty()) return 0;
        Colors().Set(n, TextToColor(c));
        return 1;
    });
}

TOV_EXPORT const char* CLR_GETRGB(const char* name) {
    return frame::StrExport([&] {
        COLORREF color;
        return Colors().Find(frame::Arg(name), color) ? ColorToText(color) : EmptyString;
    });
}

TOV_EXPORT const char* CLR_GETNAME(const char* color) {
    return frame::StrExport([&] { return Colors().NamesOf(TextToColor(frame::Arg(color))); });
}

TOV_EXPORT intptr_t CLR_LOAD(const char* file) {
    return frame::IntExport([&] {
        PathName path;
        if (!ResolveColorFile(file, path)) {
            Colors().Reset();  // a name that cannot be a file acts as a missing file
            return 1;
        }
        return Colors().Load(path.c_str());
    });
}

TOV_EXPORT intptr_t CLR_SAVE(const char* file) {
    return frame::IntExport([&] {
        PathName path;
        if (!ResolveColorFile(file, path)) return 0;
        return Colors().Save(path.c_str());
    });
}
