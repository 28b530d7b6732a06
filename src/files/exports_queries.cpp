/*
 * Exports that answer questions about files, directories and drives from the session's state. Each
 * wraps one function of the files namespace in StrExport or IntExport and passes it the session's
 * directory list, except for the drive query. Exports that take a single path strip its quotes
 * first; those that also pass the session's enumerator leave the argument whole, because the
 * callee splits it into tokens and falls back to the current listing entry when no path is given.
 */
#include "files/file_queries.h"
#include "base/cmd_line_parser.h"
#include "frame/export_frame.h"

#include "export_decls.h"

TOV_EXPORT const char* EXISTFILE(const char* path) {
    return frame::StrExport([&] { return files::ExistingLongName(*Session().dirlist, Unquoted(frame::Arg(path))); });
}

TOV_EXPORT const char* GETLONGNAME(const char* path) {
    return frame::StrExport([&] { return files::LongNameOf(*Session().dirlist, Unquoted(frame::Arg(path))); });
}

TOV_EXPORT const char* GETSHORTNAME(const char* path) {
    return frame::StrExport([&] { return files::ShortNameOf(*Session().dirlist, Unquoted(frame::Arg(path))); });
}

// The answer is "!" for a read-only file and "" otherwise, so a file that was not found looks the
// same as a writable one.
TOV_EXPORT const char* ISREADONLY(const char* args) {
    return frame::StrExport(
        [&] { return files::ReadOnlyText(*Session().dirlist, Session().enumerator, frame::Arg(args)); });
}

TOV_EXPORT const char* SIZEOF(const char* args) {
    return frame::StrExport(
        [&] { return files::SizeText(*Session().dirlist, Session().enumerator, frame::Arg(args)); });
}

TOV_EXPORT const char* TIMESTAMPOF(const char* args) {
    return frame::StrExport(
        [&] { return files::TimeStampOf(*Session().dirlist, Session().enumerator, frame::Arg(args)); });
}

TOV_EXPORT const char* TIMECOUNTOF(const char* args) {
    return frame::StrExport(
        [&] { return files::TimeCountOf(*Session().dirlist, Session().enumerator, frame::Arg(args)); });
}

TOV_EXPORT const char* ATTRIBUTEOF(const char* args) {
    return frame::StrExport(
        [&] { return files::AttributesOf(*Session().dirlist, Session().enumerator, frame::Arg(args)); });
}

TOV_EXPORT const char* GETCURDIR() {
    return frame::StrExport([] { return files::CurrentDirectoryText(*Session().dirlist); });
}

// Of the exports here, this is the one that goes through a non-const DirList function,
// ChangeCurrentDirectory.
TOV_EXPORT intptr_t SETCURDIR(const char* path) {
    return frame::IntExport(
        [&] { return files::ChangeCurrentDirectory(*Session().dirlist, Unquoted(frame::Arg(path))); });
}

TOV_EXPORT const char* GETDRIVES() {
    return frame::StrExport([] { return files::DrivesText(GetLogicalDrives()); });
}
