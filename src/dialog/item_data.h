#pragma once
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <memory>
#include <vector>

#include "base/string_buffer.h"

class ItemData;
// An owned item list in the order the macro built it (the list order).
using ItemList = std::vector<std::unique_ptr<ItemData>>;

// One entry of a list-bearing control: its text and its position inside the
// window, which differs from the list order when the window sorts.
class ItemData {
public:
    explicit ItemData(const StringBuffer& text) : text_(text) {}
    virtual ~ItemData() = default;
    ItemData(const ItemData&) = delete;
    ItemData& operator=(const ItemData&) = delete;

    virtual const StringBuffer& GetText() const { return text_; }
    virtual int GetIndex() const { return index_; }
    virtual void SetIndex(int index) { index_ = index; }

    void SetText(const StringBuffer& text) { text_ = text; }

private:
    StringBuffer text_;
    int index_ = -1;
};

// An item that also carries a name: a tab (page name and caption) or a tree node.
class NamedItemData : public ItemData {
public:
    NamedItemData(const StringBuffer& name, const StringBuffer& text) : ItemData(text), name_(name) {}
    const StringBuffer& GetName() const { return name_; }

private:
    StringBuffer name_;
};

// A list-view row (or the header captions): one text per column.
class LViewItemData : public ItemData {
public:
    LViewItemData() : ItemData(StringBuffer()) {}
    ItemList& Cells() { return cells_; }
    const ItemList& Cells() const { return cells_; }
    // The text of column c, "" when the row has no such cell.
    StringBuffer CellText(int c) const;
    // Column texts joined by ",".
    StringBuffer Joined() const;

private:
    ItemList cells_;
};

// A tree node: unique name, shown text, children in list order.
class TreeItemData : public NamedItemData {
public:
    TreeItemData(const StringBuffer& name, const StringBuffer& text, TreeItemData* parent)
        : NamedItemData(name, text), parent_(parent) {}
    // Frees the subtree without recursion: a chain of nodes may be deep.
    ~TreeItemData() override;

    TreeItemData* Parent() const { return parent_; }
    std::vector<std::unique_ptr<TreeItemData>>& Children() { return children_; }
    const std::vector<std::unique_ptr<TreeItemData>>& Children() const { return children_; }
    HTREEITEM Handle() const { return handle_; }
    void SetHandle(HTREEITEM handle) { handle_ = handle; }

private:
    TreeItemData* parent_;
    std::vector<std::unique_ptr<TreeItemData>> children_;
    HTREEITEM handle_ = nullptr;
};
