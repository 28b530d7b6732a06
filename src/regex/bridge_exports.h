#pragma once
// Loading and freeing a bridge, the same for both libraries.
#include <memory>

#include "base/exceptions.h"
#include "frame/export_frame.h"
#include "frame/owned_slot.h"
#include "regex/redll_manager.h"

namespace regex_exports {

// 1 when the slot holds a bridge afterwards: one already loaded stays, and
// the path is then not looked at.
template <class Manager, class Slot>
int Load(Slot& slot, const char* path, const char* defaultName) {
    if (slot) return 1;
    StringBuffer file;
    bool bare = false;
    if (!ChooseLibraryFile(frame::Arg(path), defaultName, file, bare)) return 0;
    try {
        slot.Set(std::make_unique<Manager>(file, bare));
    } catch (const DllLoadError&) {
        return 0;
    }
    return 1;
}

template <class Slot>
int Free(Slot& slot) {
    if (!slot) return 0;
    slot.Reset();
    return 1;
}

}  // namespace regex_exports
