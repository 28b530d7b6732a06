/*
 * Exported entry points that pass pause, caret, cursor and version requests to the sysinfo
 * queries; each one runs its query, argument conversion included, inside an IntExport or StrExport
 * frame.
 */
#include "frame/export_frame.h"
#include "sysinfo/system_queries.h"

#include "export_decls.h"

TOV_EXPORT intptr_t SLEEP(intptr_t milliseconds) {
    return frame::IntExport([&] { return sysinfo::SleepFor(frame::IntArg(milliseconds)); });
}

TOV_EXPORT const char* GETCARETPOS() {
    return frame::StrExport([] { return sysinfo::CaretPosText(); });
}

TOV_EXPORT const char* GETCURSORPOS() {
    return frame::StrExport([] { return sysinfo::CursorPosText(); });
}

TOV_EXPORT const char* GETOSINFO(const char* options) {
    return frame::StrExport([&] { return sysinfo::OsInfoText(frame::Arg(options)); });
}
