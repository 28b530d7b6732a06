/*
 * These exports hand a command line to files::Launch with the session's directory list, inside
 * frame::IntExport, and differ in the show state alone: shown normally, minimized without taking
 * the focus, maximized or hidden.
 */
#include "files/launch.h"
#include "frame/export_frame.h"

#include "export_decls.h"

TOV_EXPORT intptr_t RUN(const char* cmdline) {
    return frame::IntExport([&] { return files::Launch(*Session().dirlist, frame::Arg(cmdline), SW_SHOW); });
}

TOV_EXPORT intptr_t ICONRUN(const char* cmdline) {
    return frame::IntExport([&] { return files::Launch(*Session().dirlist, frame::Arg(cmdline), SW_SHOWMINNOACTIVE); });
}

TOV_EXPORT intptr_t MAXRUN(const char* cmdline) {
    return frame::IntExport([&] { return files::Launch(*Session().dirlist, frame::Arg(cmdline), SW_SHOWMAXIMIZED); });
}

TOV_EXPORT intptr_t HIDERUN(const char* cmdline) {
    return frame::IntExport([&] { return files::Launch(*Session().dirlist, frame::Arg(cmdline), SW_HIDE); });
}
