/*
 * GETVERSION needs a live session and otherwise answers ""; GETLIBVERSION returns a constant.
 */
#include "frame/export_frame.h"

#include "export_decls.h"

TOV_EXPORT const char* GETVERSION() {
    return frame::StrExport([] { return Session().Version(); });
}

TOV_EXPORT const char* GETLIBVERSION() {
    return frame::StrExport([] { return StringBuffer("3.20"); });
}
