#include "base/cmd_line_parser.h"
#include "files/append_copy.h"
#include "files/copy_move.h"
#include "files/make_dir.h"
#include "files/remove_ops.h"
#include "files/seq_op_result.h"
#include "files/set_attributes.h"
#include "files/touch.h"
#include "frame/export_frame.h"

TOV_EXPORT intptr_t COPY(const char* args, const char* target) {
    return frame::IntExport([&] { return files::CopyFiles(frame::Arg(args), frame::Arg(target)); });
}

TOV_EXPORT intptr_t MOVE(const char* args, const char* target) {
    return frame::IntExport([&] { return files::MoveFiles(frame::Arg(args), frame::Arg(target)); });
}

TOV_EXPORT intptr_t APPENDCOPY(const char* target, const char* source) {
    return frame::IntExport([&] {
        return files::AppendCopy(Unquoted(frame::Arg(target)), Unquoted(frame::Arg(source)), false);
    });
}

TOV_EXPORT intptr_t APPENDCOPYTEXT(const char* target, const char* source) {
    return frame::IntExport([&] {
        return files::AppendCopy(Unquoted(frame::Arg(target)), Unquoted(frame::Arg(source)), true);
    });
}

TOV_EXPORT const char* FILEOPRESULT() {
    return frame::StrExport([] { return NextValueOr<StringBuffer>(Session().fileOpResult.Get(), EmptyString); });
}

TOV_EXPORT intptr_t REMOVE(const char* args) {
    return frame::IntExport([&] { return files::RemoveFiles(frame::Arg(args)); });
}

TOV_EXPORT intptr_t MKDIR(const char* args) {
    return frame::IntExport([&] { return files::MakeDirectories(frame::Arg(args)); });
}

TOV_EXPORT intptr_t RMDIR(const char* args) {
    return frame::IntExport([&] { return files::RemoveDirectories(frame::Arg(args)); });
}

TOV_EXPORT intptr_t SETATTRIBUTE(const char* args) {
    return frame::IntExport([&] { return files::SetAttributes(frame::Arg(args)); });
}

TOV_EXPORT intptr_t TOUCH(const char* args) {
    return frame::IntExport([&] { return files::TouchFiles(frame::Arg(args)); });
}
