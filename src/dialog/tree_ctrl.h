#pragma once
#include <string>
#include <unordered_map>

#include "dialog/simple_ctrl.h"

// TREE: a tree view of named nodes.  The top-level nodes live in the item
// list; every node of any depth is indexed by its unique name.
class TreeCtrl : public SimpleCtrl {
public:
    TreeCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;

    std::unordered_map<std::string, TreeItemData*> nodeIndex;
    StringBuffer selectedName;
    int sorted = 0;
};
