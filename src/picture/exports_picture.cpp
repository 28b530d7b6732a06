/*
 * Lets a macro load one picture plug-in and question it. The plug-in sits in the session's picture
 * slot, which LOADSPI fills, FREESPI empties and the other exports read through Plugin(). With an
 * empty slot the integer exports answer 0 and the text exports an empty string.
 */
#include "base/dir_list.h"
#include "base/exceptions.h"
#include "frame/export_frame.h"
#include "picture/picture_spi.h"

#include "export_decls.h"

namespace {

PictureSpi* Plugin() { return Session().picture.Get(); }

// A picture or plug-in file the macro names: resolved, and existing.
bool ResolveFile(const char* name, PathName& path) {
    return Session().dirlist->ResolvePath(frame::Arg(name), path, true) && !path.IsDirectory();
}

}  // namespace

TOV_EXPORT intptr_t LOADSPI(const char* file) {
    return frame::IntExport([&] {
        PathName path;
        if (!ResolveFile(file, path)) return 0;
        try {
            // The plug-in loaded before stays until the new one is complete.
            auto plugin = std::make_unique<PictureSpi>(path);
            Session().picture.Set(std::move(plugin));
        } catch (const SPINotFoundException&) {
            // The constructor throws before Set is reached, so 0 here does not mean the slot is
            // empty: later calls still go to the earlier plug-in.
            return 0;
        }
        return 1;
    });
}

TOV_EXPORT intptr_t FREESPI() {
    return frame::IntExport([] {
        if (!Plugin()) return 0;
        Session().picture.Reset();
        return 1;
    });
}

TOV_EXPORT const char* GETSPIINFO(intptr_t n) {
    return frame::StrExport([&] { return Plugin() ? Plugin()->PluginInfo(frame::IntArg(n)) : EmptyString; });
}

TOV_EXPORT intptr_t ISSUPPORTEDPIC(const char* file) {
    return frame::IntExport([&] {
        PathName path;
        if (!Plugin() || !ResolveFile(file, path)) return 0;
        // The plug-in's own number is passed on, not reduced to 0 or 1.
        return Plugin()->IsSupported(path);
    });
}

// A 640 by 480 picture of 24 bits may give "0,0,640,480,96,96,24", with a comma and the plug-in's
// text behind it if there is any.
TOV_EXPORT const char* GETPICINFO(const char* file) {
    return frame::StrExport([&] {
        PathName path;
        if (!Plugin() || !ResolveFile(file, path)) return EmptyString;
        return Plugin()->PictureInfo(path);
    });
}
