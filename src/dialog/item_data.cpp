/*
 * Reads and joins the cell texts of list-view rows, and frees tree nodes with an explicit stack.
 */
#include "dialog/item_data.h"

StringBuffer LViewItemData::CellText(int c) const {
    if (c < 0 || c >= static_cast<int>(cells_.size())) return StringBuffer();
    return cells_[static_cast<size_t>(c)]->GetText();
}

StringBuffer LViewItemData::Joined() const {
    StringBuffer out;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (i) out.Append(",");
        out.Append(cells_[i]->GetText());
    }
    return out;
}

TreeItemData::~TreeItemData() {
    std::vector<std::unique_ptr<TreeItemData>> pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<TreeItemData> node = std::move(pending.back());
        pending.pop_back();
        // Children move to the stack before their node dies at the end of the pass, so its own
        // destructor finds none.
        for (auto& child : node->children_) pending.push_back(std::move(child));
        node->children_.clear();
    }
}
