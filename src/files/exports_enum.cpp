/*
 * Starts file, directory and tree listings and steps through them. The three starters share the
 * session's one enumerator slot, so a well-formed request replaces the running listing whatever
 * its kind.
 */
#include "files/enum_request.h"
#include "frame/export_frame.h"

#include "export_decls.h"

TOV_EXPORT intptr_t ENUMFILE(const char* args) {
    return frame::IntExport([&] {
        return files::StartListing(*Session().dirlist, Session().enumerator, files::ListingKind::Files,
                                   frame::Arg(args));
    });
}

TOV_EXPORT intptr_t ENUMDIR(const char* args) {
    return frame::IntExport([&] {
        return files::StartListing(*Session().dirlist, Session().enumerator, files::ListingKind::Dirs,
                                   frame::Arg(args));
    });
}

TOV_EXPORT intptr_t ENUMPATH(const char* args) {
    return frame::IntExport([&] {
        return files::StartListing(*Session().dirlist, Session().enumerator, files::ListingKind::Tree,
                                   frame::Arg(args));
    });
}

// Needs no argument, since it reads from whichever listing was started last.
TOV_EXPORT const char* FINDNEXT() {
    return frame::StrExport([] { return files::NextListed(Session().enumerator); });
}
