/*
 * Gives macros the functions of the hmjre library through one bridge kept in the session's hmjre
 * slot. HMJRE_LOAD and HMJRE_FREE work on the slot itself, while the other exports pass a small
 * operation to HmJreInt or HmJreStr, which run it only when a bridge is loaded. Arguments are
 * converted by frame::Arg and frame::IntArg inside the operation, so they are not touched without
 * a bridge.
 */
#include "regex/bridge_exports.h"
#include "regex/hmjre_manager.h"

#include "export_decls.h"

namespace {

HmJre_Manager* Bridge() { return Session().hmjre.Get(); }

// The integer exports answer -1 without a library and when anything fails.
template <class F>
intptr_t HmJreInt(F&& operation) {
    // The first -1 is the frame's answer when the operation fails, the second the answer for an
    // empty slot; both are needed to keep 0 free as a real result.
    return frame::IntExportOr(-1, [&] { return Bridge() ? operation(*Bridge()) : -1; });
}

template <class F>
const char* HmJreStr(F&& operation) {
    // An operation has to return a type that fits EmptyString in the conditional, hence the
    // StringBuffer results below.
    return frame::StrExport([&] { return Bridge() ? operation(*Bridge()) : EmptyString; });
}

}  // namespace

TOV_EXPORT intptr_t HMJRE_LOAD(const char* path) {
    // Loading cannot go through HmJreInt, which would answer -1 on the empty slot and never reach
    // Load.
    return frame::IntExport([&] { return regex_exports::Load<HmJre_Manager>(Session().hmjre, path, "hmjre.dll"); });
}

TOV_EXPORT intptr_t HMJRE_FREE() {
    // With nothing loaded this answers 0, not the -1 of the exports built on HmJreInt.
    return frame::IntExport([] { return regex_exports::Free(Session().hmjre); });
}

TOV_EXPORT const char* HMJRE_GET_VERSION() {
    return HmJreStr([](HmJre_Manager& m) { return m.Version(); });
}

TOV_EXPORT const char* HMJRE_MATCH(const char* pattern, const char* text, intptr_t start, intptr_t fuzzyFlags,
                                   intptr_t fuzzyMode) {
    return HmJreStr([&](HmJre_Manager& m) {
        return m.Match(frame::Arg(pattern), frame::Arg(text), frame::IntArg(start), frame::IntArg(fuzzyFlags),
                       frame::IntArg(fuzzyMode));
    });
}

TOV_EXPORT const char* HMJRE_GET_TAG_POSITION(intptr_t n) {
    return HmJreStr([&](HmJre_Manager& m) { return m.TagPosition(frame::IntArg(n)); });
}

// The bridge keeps no text for this call: the caller passes the text again, and it must be the one
// the position was made for. The manager argument goes unused, but HmJreStr still makes the answer
// empty when no library is loaded.
TOV_EXPORT const char* HMJRE_GET_MATCH_STRING(const char* text, const char* position) {
    return HmJreStr([&](HmJre_Manager&) {
        std::optional<TextSpan> span = ReadPositionText(frame::Arg(position));
        // Unreadable position text, a start of -1 and a zero length all end here, before the text
        // is cut.
        if (!span || span->start == -1 || span->length == 0) return StringBuffer();
        return frame::Arg(text).Mid(span->start, span->length);
    });
}

TOV_EXPORT intptr_t HMJRE_FIND_REGULAR(const char* pattern, const char* text, intptr_t start) {
    return HmJreInt([&](HmJre_Manager& m) {
        return m.FindRegular(frame::Arg(pattern), frame::Arg(text), frame::IntArg(start), false);
    });
}

// Differs from HMJRE_FIND_REGULAR only in the last argument, so a change to one belongs in the
// other too.
TOV_EXPORT intptr_t HMJRE_FIND_REGULAR_NO_CASE_SENSE(const char* pattern, const char* text, intptr_t start) {
    return HmJreInt([&](HmJre_Manager& m) {
        return m.FindRegular(frame::Arg(pattern), frame::Arg(text), frame::IntArg(start), true);
    });
}

TOV_EXPORT intptr_t HMJRE_GET_LAST_MATCH_LENGTH() {
    return HmJreInt([](HmJre_Manager& m) { return m.LastMatchLength(); });
}

TOV_EXPORT intptr_t HMJRE_GET_LAST_MATCH_TAG_POSITION(intptr_t n) {
    return HmJreInt([&](HmJre_Manager& m) { return m.LastMatchTagPosition(frame::IntArg(n)); });
}

TOV_EXPORT intptr_t HMJRE_GET_LAST_MATCH_TAG_LENGTH(intptr_t n) {
    return HmJreInt([&](HmJre_Manager& m) { return m.LastMatchTagLength(frame::IntArg(n)); });
}

TOV_EXPORT intptr_t HMJRE_ENV_CHANGED() {
    return HmJreInt([](HmJre_Manager& m) { return m.EnvChanged(); });
}

TOV_EXPORT intptr_t HMJRE_OPTION_DIALOG(intptr_t window, intptr_t flags) {
    return HmJreInt([&](HmJre_Manager& m) {
        // The window travels as an int: widened with its sign to a handle.
        HWND handle = reinterpret_cast<HWND>(static_cast<intptr_t>(frame::IntArg(window)));
        // A window of 0 becomes a null handle; in a 64-bit build -2 becomes 0xFFFFFFFFFFFFFFFE.
        return m.OptionDialog(handle, frame::IntArg(flags));
    });
}

TOV_EXPORT const char* HMJRE_REPLACE_REGULAR(const char* a, const char* b, intptr_t n, const char* c, intptr_t m) {
    // The manager is called bridge here because m is already the export's last integer, which a
    // parameter of that name would hide.
    return HmJreStr([&](HmJre_Manager& bridge) {
        return bridge.ReplaceRegular(frame::Arg(a), frame::Arg(b), frame::IntArg(n), frame::Arg(c), frame::IntArg(m),
                                     false);
    });
}

TOV_EXPORT const char* HMJRE_REPLACE_REGULAR_NO_CASE_SENSE(const char* a, const char* b, intptr_t n, const char* c,
                                                           intptr_t m) {
    return HmJreStr([&](HmJre_Manager& bridge) {
        return bridge.ReplaceRegular(frame::Arg(a), frame::Arg(b), frame::IntArg(n), frame::Arg(c), frame::IntArg(m),
                                     true);
    });
}
