/*
 * Exposes the file operations as exports, each passing the session's directory list and the
 * caller's text to a function in the files namespace. Apart from the two append exports, the
 * operations also pass the session's one fileOpResult slot, and FILEOPRESULT reads its lines from
 * there whichever of them ran.
 */
#include "base/cmd_line_parser.h"
#include "files/append_copy.h"
#include "files/copy_move.h"
#include "files/make_dir.h"
#include "files/remove_ops.h"
#include "files/seq_op_result.h"
#include "files/set_attributes.h"
#include "files/touch.h"
#include "frame/export_frame.h"

#include "export_decls.h"

// Options and sources travel together in args; the target comes separately and may still be
// quoted, as CopyFiles unquotes it before adding it as the last token.
TOV_EXPORT intptr_t COPY(const char* args, const char* target) {
    return frame::IntExport([&] {
        SessionInstance& s = Session();
        return files::CopyFiles(*s.dirlist, s.fileOpResult, frame::Arg(args), frame::Arg(target));
    });
}

TOV_EXPORT intptr_t MOVE(const char* args, const char* target) {
    return frame::IntExport([&] {
        SessionInstance& s = Session();
        return files::MoveFiles(*s.dirlist, s.fileOpResult, frame::Arg(args), frame::Arg(target));
    });
}

// Each argument is one path, not a token list, so quotes come off here: AppendCopy resolves its
// text as given. No result slot is passed, so lines from an earlier operation stay as they are.
TOV_EXPORT intptr_t APPENDCOPY(const char* target, const char* source) {
    return frame::IntExport([&] {
        return files::AppendCopy(*Session().dirlist, Unquoted(frame::Arg(target)), Unquoted(frame::Arg(source)), false);
    });
}

// The final true lets an end-of-file mark at the target's end be overwritten.
TOV_EXPORT intptr_t APPENDCOPYTEXT(const char* target, const char* source) {
    return frame::IntExport([&] {
        return files::AppendCopy(*Session().dirlist, Unquoted(frame::Arg(target)), Unquoted(frame::Arg(source)), true);
    });
}

TOV_EXPORT const char* FILEOPRESULT() {
    return frame::StrExport([] { return NextValueOr<StringBuffer>(Session().fileOpResult.Get(), EmptyString); });
}

// From here down, one args string carries the whole request and is passed on without Unquoted.
TOV_EXPORT intptr_t REMOVE(const char* args) {
    return frame::IntExport([&] {
        SessionInstance& s = Session();
        return files::RemoveFiles(*s.dirlist, s.fileOpResult, frame::Arg(args));
    });
}

TOV_EXPORT intptr_t MKDIR(const char* args) {
    return frame::IntExport([&] {
        SessionInstance& s = Session();
        return files::MakeDirectories(*s.dirlist, s.fileOpResult, frame::Arg(args));
    });
}

TOV_EXPORT intptr_t RMDIR(const char* args) {
    return frame::IntExport([&] {
        SessionInstance& s = Session();
        return files::RemoveDirectories(*s.dirlist, s.fileOpResult, frame::Arg(args));
    });
}

TOV_EXPORT intptr_t SETATTRIBUTE(const char* args) {
    return frame::IntExport([&] {
        SessionInstance& s = Session();
        return files::SetAttributes(*s.dirlist, s.fileOpResult, frame::Arg(args));
    });
}

TOV_EXPORT intptr_t TOUCH(const char* args) {
    return frame::IntExport([&] {
        SessionInstance& s = Session();
        return files::TouchFiles(*s.dirlist, s.fileOpResult, frame::Arg(args));
    });
}
