/*
 * Exposes the variable store as flat functions on plain strings and integers. Each call reaches
 * the session's EnvManager through Vars() and does its work in a lambda handed to a frame helper.
 * Enumeration keeps its place inside the EnvManager between calls: ENUMVAR puts the cursor at the
 * start, HASMOREVARS tests it and NEXTVAR moves it on.
 */
#include "frame/export_frame.h"
#include "vars/env_manager.h"

#include "export_decls.h"

namespace {

// The store is made on first use; a failed creation leaves the slot empty so
// the next call tries again.
EnvManager& Vars() {
    SessionInstance& session = Session();
    if (!session.vars) session.vars.Set(std::make_unique<EnvManager>());
    return *session.vars;
}

}  // namespace

TOV_EXPORT intptr_t SETVAR(const char* name, const char* value) {
    return frame::IntExport([&] {
        Vars().Set(frame::Arg(name), frame::Arg(value));
        return 1;
    });
}

TOV_EXPORT const char* GETVAR(const char* name) {
    return frame::StrExport([&] { return Vars().Get(frame::Arg(name)); });
}

TOV_EXPORT intptr_t DELVAR(const char* name) {
    return frame::IntExport([&] {
        Vars().Delete(frame::Arg(name));
        // Delete returns nothing, so the 1 says only that it did not throw, not that the variable
        // existed.
        return 1;
    });
}

TOV_EXPORT intptr_t EXISTVAR(const char* name) {
    return frame::IntExport([&] { return Vars().Exists(frame::Arg(name)) ? 1 : 0; });
}

TOV_EXPORT intptr_t ENUMVAR() {
    return frame::IntExport([] { return Vars().Restart() ? 1 : 0; });
}

TOV_EXPORT intptr_t HASMOREVARS() {
    return frame::IntExport([] { return Vars().HasMore() ? 1 : 0; });
}

TOV_EXPORT const char* NEXTVAR() {
    return frame::StrExport([] { return Vars().Next(); });
}
