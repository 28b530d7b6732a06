#include "color/color_table.h"
#include "color/color_text.h"
#include "frame/export_frame.h"

#include "export_decls.h"

namespace {

ColorTable& Colors() { return *Session().colors; }

// Colour file names go to the profile functions as given: a bare name means
// the file in the Windows directory, where existing colour files live.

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
    return frame::IntExport([&] { return Colors().Load(frame::Arg(file).c_str()); });
}

TOV_EXPORT intptr_t CLR_SAVE(const char* file) {
    return frame::IntExport([&] {
        StringBuffer name = frame::Arg(file);
        if (name.IsEmpty()) return 0;
        return Colors().Save(name.c_str());
    });
}
