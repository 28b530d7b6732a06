#pragma once
#include <string>
#include <unordered_map>

#include "dialog/simple_ctrl.h"

// TREE: a tree view of named nodes.  The top-level nodes live in the item
// list; every node of any depth is indexed by its unique name.  Nodes are
// addressed by name, never by position; the state is the selected node's name.
//
// Every walk over the nodes uses an explicit stack: a tree is data, and a deep
// chain must not exhaust the thread's stack.  The window's items carry their
// node as item data, but what the window answers is mapped back through the
// handle table, never followed as a pointer.
class TreeCtrl : public SimpleCtrl {
public:
    TreeCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    int SetState(CmdLineParser& args) override;
    // item: node name, then text; position: the parent's name ("root", empty
    // or unknown: top level).
    int SetItem(CmdLineParser& item, const StringBuffer& parent) override;
    int ChangeItem(CmdLineParser& item, const StringBuffer& node) override;
    int DeleteItem(const StringBuffer& node) override;
    int ResetItem() override;
    StringBuffer GetState() override;
    StringBuffer GetItem(const StringBuffer& node) override;
    int SetSort(CmdLineParser& args) override;
    StringBuffer GetSort() override;
    int SetFocusedItem(const StringBuffer& text) override;
    StringBuffer GetFocusedItem() override;
    int Attach(HWND dialog) override;
    int Detach() override;
    int ApplyToWindow() override;
    uint16_t OnNotify(WPARAM wParam, NMHDR* header) override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    // The node of a name, null for none.
    TreeItemData* FindNode(const StringBuffer& name) const;
    int NodeCount() const { return static_cast<int>(nodeIndex.size()); }

    std::unordered_map<std::string, TreeItemData*> nodeIndex;
    StringBuffer selectedName;
    int sorted = 0;

protected:
    int ReadStateFromWindow(HWND window) override;
    // A text, font or background change re-applies the stored selection: the
    // window is read first, so that a node the user picked stays picked.
    void ReadWindowBeforeChange() override;

private:
    // The named node, or the selected one for an empty name.
    TreeItemData* NodeOrSelected(const StringBuffer& name) const;
    // Inserts a node and its subtree into the window below its parent's
    // item; false when an insertion failed (the rest of that subtree is left out).
    bool InsertIntoWindow(TreeItemData& node);
    void SortChildrenInWindow(TreeItemData* parent);
    void SelectInWindow(TreeItemData& node);
    void ForgetHandles();
    bool Shown() const;

    std::unordered_map<HTREEITEM, TreeItemData*> byHandle_;
};
