#include "base/exceptions.h"
#include "frame/export_frame.h"
#include "regex/bregexp_manager.h"

namespace {

BRegExp_Manager* Bridge() { return Session().bregexp.Get(); }

}  // namespace

TOV_EXPORT intptr_t BRE_LOAD(const char* path) {
    return frame::IntExport([&] {
        if (Bridge()) return 1;  // the library loaded first stays
        StringBuffer file;
        bool bare = false;
        if (!ChooseLibraryFile(frame::Arg(path), "bregonig.dll", file, bare)) return 0;
        try {
            Session().bregexp.Set(std::make_unique<BRegExp_Manager>(file, bare));
        } catch (const DllLoadError&) {
            return 0;
        }
        return 1;
    });
}

TOV_EXPORT intptr_t BRE_FREE() {
    return frame::IntExport([] {
        if (!Bridge()) return 0;
        Session().bregexp.Reset();
        return 1;
    });
}

TOV_EXPORT const char* BRE_VERSION() {
    return frame::StrExport([] { return Bridge() ? Bridge()->Version() : EmptyString; });
}

TOV_EXPORT const char* BRE_ERRORMSG() {
    return frame::StrExport([] { return Bridge() ? Bridge()->ErrorMessage() : EmptyString; });
}

TOV_EXPORT const char* BRE_MATCH(const char* pattern, const char* text) {
    return frame::StrExport(
        [&] { return Bridge() ? Bridge()->Match(frame::Arg(pattern), frame::Arg(text)) : EmptyString; });
}

TOV_EXPORT const char* BRE_SUBST(const char* pattern, const char* text) {
    return frame::StrExport(
        [&] { return Bridge() ? Bridge()->Subst(frame::Arg(pattern), frame::Arg(text)) : EmptyString; });
}

TOV_EXPORT const char* BRE_TRANS(const char* pattern, const char* text) {
    return frame::StrExport(
        [&] { return Bridge() ? Bridge()->Trans(frame::Arg(pattern), frame::Arg(text)) : EmptyString; });
}

TOV_EXPORT intptr_t BRE_SPLIT(const char* pattern, const char* text, intptr_t limit) {
    return frame::IntExport([&] {
        return Bridge() ? Bridge()->Split(frame::Arg(pattern), frame::Arg(text), frame::IntArg(limit)) : -1;
    });
}

TOV_EXPORT const char* BRE_GETNEXT() {
    return frame::StrExport([] { return Bridge() ? Bridge()->GetNext() : EmptyString; });
}

TOV_EXPORT intptr_t BRE_HASMORERESULTS() {
    return frame::IntExport([] { return Bridge() ? Bridge()->HasMoreResults() : 0; });
}

TOV_EXPORT const char* BRE_POSTOSTR(const char* position) {
    return frame::StrExport([&] { return Bridge() ? Bridge()->PosToStr(frame::Arg(position)) : EmptyString; });
}
