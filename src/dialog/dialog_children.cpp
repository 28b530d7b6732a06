#include "dialog/dialog_children.h"

namespace {

thread_local DialogChildIndex* current = nullptr;

}  // namespace

DialogChildIndex::DialogChildIndex(HWND dialog) : dialog_(dialog), previous_(current) {
    // Top of the z-order first, as GetDlgItem looks: the first window of an
    // id is the one it finds.
    for (HWND child = dialog ? GetWindow(dialog, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
        byId_.emplace(static_cast<int>(GetWindowLongPtrA(child, GWLP_ID)), child);
    current = this;
}

DialogChildIndex::~DialogChildIndex() { current = previous_; }

HWND DialogChild(HWND dialog, int id) {
    if (DialogChildIndex* index = current; index && index->dialog_ == dialog && dialog) {
        auto found = index->byId_.find(id);
        if (found != index->byId_.end() && IsWindow(found->second) && GetParent(found->second) == dialog)
            return found->second;
    }
    return GetDlgItem(dialog, id);
}
