#pragma once
#include <memory>

#include "base/string_buffer.h"
#include "dialog/ctrl_list_item.h"

// The control of a type id made from the name and creation text given to
// NEWCONTROL (or read from a dialog file); null for the ids 0 and 30 and up,
// and whenever construction fails.  Nothing escapes it.
std::unique_ptr<CtrlListItem> CreateControl(int type, const StringBuffer& name, const StringBuffer& text);
