#pragma once
#include <stdexcept>

#include "dialog/dlg_frame.h"
#include "frame/session_instance.h"

// The session's dialog description (every export reaches it through here).
inline DlgFrame& Dialog() {
    DlgFrame* frame = Session().dialog.Get();
    if (!frame) throw std::logic_error("no dialog description");
    return *frame;
}
