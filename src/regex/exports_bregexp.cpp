/*
 * Gives macros the commands of a bregexp-compatible library through one bridge kept in the
 * session's bregexp slot. BRE_LOAD must come first; without a bridge the text exports answer an
 * empty string. BRE_MATCH and BRE_SPLIT leave positions in the bridge, BRE_GETNEXT walks them, and
 * BRE_POSTOSTR turns a position into text.
 */
#include "regex/bridge_exports.h"
#include "regex/bregexp_manager.h"

#include "export_decls.h"

namespace {

BRegExp_Manager* Bridge() { return Session().bregexp.Get(); }

}  // namespace

TOV_EXPORT intptr_t BRE_LOAD(const char* path) {
    return frame::IntExport(
        [&] { return regex_exports::Load<BRegExp_Manager>(Session().bregexp, path, "bregonig.dll"); });
}

// Unread positions, the last text and the compiled patterns belong to the bridge and are gone
// after this.
TOV_EXPORT intptr_t BRE_FREE() {
    return frame::IntExport([] { return regex_exports::Free(Session().bregexp); });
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

// When nothing was replaced the text comes back unchanged; an empty string can be a failure or a
// real empty result, which BRE_ERRORMSG may help to tell apart.
TOV_EXPORT const char* BRE_SUBST(const char* pattern, const char* text) {
    return frame::StrExport(
        [&] { return Bridge() ? Bridge()->Subst(frame::Arg(pattern), frame::Arg(text)) : EmptyString; });
}

TOV_EXPORT const char* BRE_TRANS(const char* pattern, const char* text) {
    return frame::StrExport(
        [&] { return Bridge() ? Bridge()->Trans(frame::Arg(pattern), frame::Arg(text)) : EmptyString; });
}

TOV_EXPORT intptr_t BRE_SPLIT(const char* pattern, const char* text, intptr_t limit) {
    return frame::IntExport(
        [&] { return Bridge() ? Bridge()->Split(frame::Arg(pattern), frame::Arg(text), frame::IntArg(limit)) : -1; });
}

// After a match with two groups, two calls use up the positions; a group that took no part still
// takes one call.
TOV_EXPORT const char* BRE_GETNEXT() {
    return frame::StrExport([] { return Bridge() ? Bridge()->GetNext() : EmptyString; });
}

TOV_EXPORT intptr_t BRE_HASMORERESULTS() {
    return frame::IntExport([] { return Bridge() ? Bridge()->HasMoreResults() : 0; });
}

// The position is applied to the text of the last BRE_MATCH or BRE_SPLIT, even a failed one;
// BRE_SUBST and BRE_TRANS leave that text alone.
TOV_EXPORT const char* BRE_POSTOSTR(const char* position) {
    return frame::StrExport([&] { return Bridge() ? Bridge()->PosToStr(frame::Arg(position)) : EmptyString; });
}
