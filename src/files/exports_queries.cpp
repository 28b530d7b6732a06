#include "files/file_queries.h"
#include "files/path_text.h"
#include "frame/export_frame.h"

TOV_EXPORT const char* EXISTFILE(const char* path) {
    return frame::StrExport([&] { return files::ExistingLongName(files::WholePathArgument(frame::Arg(path))); });
}

TOV_EXPORT const char* GETLONGNAME(const char* path) {
    return frame::StrExport([&] { return files::LongNameOf(files::WholePathArgument(frame::Arg(path))); });
}

TOV_EXPORT const char* GETSHORTNAME(const char* path) {
    return frame::StrExport([&] { return files::ShortNameOf(files::WholePathArgument(frame::Arg(path))); });
}

TOV_EXPORT const char* ISREADONLY(const char* args) {
    return frame::StrExport([&] { return files::ReadOnlyText(frame::Arg(args)); });
}

TOV_EXPORT const char* SIZEOF(const char* args) {
    return frame::StrExport([&] { return files::SizeText(frame::Arg(args)); });
}

TOV_EXPORT const char* TIMESTAMPOF(const char* args) {
    return frame::StrExport([&] { return files::TimeStampOf(frame::Arg(args)); });
}

TOV_EXPORT const char* TIMECOUNTOF(const char* args) {
    return frame::StrExport([&] { return files::TimeCountOf(frame::Arg(args)); });
}

TOV_EXPORT const char* ATTRIBUTEOF(const char* args) {
    return frame::StrExport([&] { return files::AttributesOf(frame::Arg(args)); });
}

TOV_EXPORT const char* GETCURDIR() {
    return frame::StrExport([] { return files::CurrentDirectoryText(); });
}

TOV_EXPORT intptr_t SETCURDIR(const char* path) {
    return frame::IntExport([&] { return files::ChangeCurrentDirectory(files::WholePathArgument(frame::Arg(path))); });
}

TOV_EXPORT const char* GETDRIVES() {
    return frame::StrExport([] { return files::DrivesText(GetLogicalDrives()); });
}
