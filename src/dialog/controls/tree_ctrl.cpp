/*
 * Keeps a tree of named nodes and mirrors it into a tree-view window while one is attached. The
 * nodes are owned by Items() and by their parents' child lists; nodeIndex finds them by name and
 * byHandle_ by window handle, both through raw pointers, so a node must leave these maps before it
 * is destroyed. Changes are made to the nodes with or without a window, and Attach rebuilds the
 * window from them. The selection is held as a name and is refreshed from the window before an
 * empty node argument is resolved.
 */
#include "dialog/controls/tree_ctrl.h"

#include <algorithm>
#include <vector>

#include "dialog/arg_list.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/window_styles.h"

namespace {

// The tree view passes the lParam values of two items, which InsertIntoWindow set to node
// pointers.
int CALLBACK CompareNodeTexts(LPARAM a, LPARAM b, LPARAM) {
    // Both are nodes this control inserted.
    return lstrcmpA(reinterpret_cast<TreeItemData*>(a)->GetText().c_str(),
                    reinterpret_cast<TreeItemData*>(b)->GetText().c_str());
}

using NodeList = std::vector<std::unique_ptr<TreeItemData>>;

}  // namespace

TreeCtrl::TreeCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : SimpleCtrl(type, name, text, "SysTreeView32", Style::kTree, WS_EX_CLIENTEDGE, StringBuffer()) {}

HWND TreeCtrl::GetFocusWindow() { return MainRecord().Window(); }

bool TreeCtrl::Shown() const {
    DlgPage* page = Page();
    return IsAttached() || (page && page->Owner() && page->Owner()->IsShown());
}

TreeItemData* TreeCtrl::FindNode(const StringBuffer& name) const {
    if (name.IsEmpty()) return nullptr;
    auto it = nodeIndex.find(name.str());
    return it == nodeIndex.end() ? nullptr : it->second;
}

// With an empty name and no selection the result is null, so callers must check it. They call
// ReadFromWindow first when the name may be empty, to resolve against the current selection.
TreeItemData* TreeCtrl::NodeOrSelected(const StringBuffer& name) const {
    return FindNode(name.IsEmpty() ? selectedName : name);
}

// --- window side ---

bool TreeCtrl::InsertIntoWindow(TreeItemData& top) {
    HWND hwnd = MainRecord().Window();
    // Without a window this is a success: Attach inserts the nodes later.
    if (!hwnd) return true;
    bool ok = true;
    // An explicit stack replaces recursion. A parent is inserted before its children are pushed,
    // because each child needs the parent's handle.
    std::vector<TreeItemData*> pending{&top};
    while (!pending.empty()) {
        TreeItemData* node = pending.back();
        pending.pop_back();
        TVINSERTSTRUCTA insert = {};
        insert.hParent = node->Parent() ? node->Parent()->Handle() : TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        // The structure wants a non-const pointer, but the tree view only copies the text on
        // insertion.
        insert.item.pszText = const_cast<char*>(node->GetText().c_str());
        insert.item.lParam = reinterpret_cast<LPARAM>(node);
        if (!insert.hParent) {  // the parent is not in the window
            ok = false;
            continue;
        }
        auto handle =
            reinterpret_cast<HTREEITEM>(SendMessageA(hwnd, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        node->SetHandle(handle);
        // Children of a failed node are not pushed, so its subtree is left out while the other
        // pending nodes still go in.
        if (!handle) {
            ok = false;
            continue;
        }
        byHandle_[handle] = node;
        // Children go in in list order: pushed last first.
        const NodeList& children = node->Children();
        // For children B and C, C is pushed first and B is popped first, so B ends up above C.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
    }
    return ok;
}

// Sorts the direct children of one node only, or the top level for null; deeper levels need calls
// of their own.
void TreeCtrl::SortChildrenInWindow(TreeItemData* parent) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd || !sorted) return;
    TVSORTCB sort = {};
    sort.hParent = parent ? parent->Handle() : TVI_ROOT;
    if (!sort.hParent) return;
    sort.lpfnCompare = &CompareNodeTexts;
    SendMessageA(hwnd, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

void TreeCtrl::SelectInWindow(TreeItemData& node) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd || !node.Handle()) return;
    // Making it visible expands its parents.
    SendMessageA(hwnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node.Handle()));
    SendMessageA(hwnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node.Handle()));
}

void TreeCtrl::ForgetHandles() {
    // Handles mean something only within the window that issued them, so nodes and map are cleared
    // together.
    for (auto& entry : nodeIndex) entry.second->SetHandle(nullptr);
    byHandle_.clear();
}

int TreeCtrl::Attach(HWND dialog) {
    ForgetHandles();
    if (!SimpleCtrl::Attach(dialog)) return 0;
    HWND hwnd = MainRecord().Window();
    SetWindowTextA(hwnd, "");
    SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
    bool ok = true;
    // The insertion stands on the left of && so that it runs even after an earlier item has
    // failed.
    for (const auto& item : Items()) ok = InsertIntoWindow(static_cast<TreeItemData&>(*item)) && ok;
    if (sorted) {
        SortChildrenInWindow(nullptr);
        // Every node is in nodeIndex, so this pass reaches all levels below the top one.
        for (auto& entry : nodeIndex)
            if (!entry.second->Children().empty()) SortChildrenInWindow(entry.second);
    }
    SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
    return ok ? 1 : 0;
}

int TreeCtrl::Detach() {
    ForgetHandles();
    return SimpleCtrl::Detach();
}

int TreeCtrl::ApplyToWindow() {
    ApplyTextAndFont();
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return 1;
    SendMessageA(hwnd, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(MainRecord().textColor));
    // With no match, for instance an empty name, the window's selection is left alone.
    if (TreeItemData* node = FindNode(selectedName)) SelectInWindow(*node);
    return 1;
}

int TreeCtrl::ReadStateFromWindow(HWND hwnd) {
    // The window knows the selection as a handle; byHandle_ leads back to the node and its name.
    auto caret = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd, TVM_GETNEXTITEM, TVGN_CARET, 0));
    auto it = caret ? byHandle_.find(caret) : byHandle_.end();
    if (it == byHandle_.end()) return 0;  // nothing selected: the name stays
    selectedName = it->second->GetName();
    return 1;
}

uint16_t TreeCtrl::OnNotify(WPARAM, NMHDR* header) {
    // Which of the two forms arrives depends on the notification format agreed with the parent
    // window, so both are accepted.
    if (header && (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW)) return NotifyCode(0);
    return kNoCode;
}

// --- exports ---

int TreeCtrl::SetItem(CmdLineParser& item, const StringBuffer& parentName) {
    TOV_CHECK_CONTROL_THREAD(*this);
    StringBuffer name = ArgAt(item, 0);
    // An empty name could never be addressed: the empty node argument means
    // the selected node.
    if (name.IsEmpty() || FindNode(name)) return 0;
    // Null means the top level. The word "root" gives it, and so does a parent name that is empty
    // or unknown.
    TreeItemData* parent = parentName == "root" ? nullptr : FindNode(parentName);
    auto node = std::make_unique<TreeItemData>(name, ArgAt(item, 1), parent);
    TreeItemData* raw = node.get();
    // Every allocation first, so that a failure leaves the tree as it was.
    auto makeRoom = [](auto& list) {
        // A full list grows to twice its size plus 4, so 0 becomes 4 and 4 becomes 12. The
        // push_back below then has no need to allocate.
        if (list.size() == list.capacity()) list.reserve(list.size() * 2 + 4);
    };
    if (parent) {
        makeRoom(parent->Children());
    } else {
        makeRoom(Items());
    }
    // The raw pointer stays valid when the unique_ptr moves into a list, as the node itself does
    // not move.
    nodeIndex.emplace(name.str(), raw);
    if (parent) {
        parent->Children().push_back(std::move(node));
    } else {
        Items().push_back(std::move(node));
    }
    if (MainRecord().Window()) {
        // Painting waits for the end of the run of insertions.
        HoldRedraw();
        InsertIntoWindow(*raw);
        SortChildrenInWindow(parent);
    }
    return 1;
}

int TreeCtrl::ChangeItem(CmdLineParser& item, const StringBuffer& nodeName) {
    TOV_CHECK_CONTROL_THREAD(*this);
    // Brings selectedName up to date first, since an empty nodeName means the node the user has
    // selected now.
    ReadFromWindow();
    TreeItemData* node = NodeOrSelected(nodeName);
    if (!node) return 0;
    node->SetText(Unquoted(item.Text()));
    HWND hwnd = MainRecord().Window();
    if (!hwnd || !node->Handle()) return 1;
    HoldRedraw();
    TVITEMA change = {};
    change.mask = TVIF_TEXT;
    change.hItem = node->Handle();
    change.pszText = const_cast<char*>(node->GetText().c_str());
    LRESULT answer = SendMessageA(hwnd, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
    // The new text may belong at another place among its siblings.
    SortChildrenInWindow(node->Parent());
    return answer ? 1 : 0;
}

int TreeCtrl::DeleteItem(const StringBuffer& nodeName) {
    TOV_CHECK_CONTROL_THREAD(*this);
    ReadFromWindow();
    TreeItemData* node = NodeOrSelected(nodeName);
    if (!node) return 0;
    HWND hwnd = MainRecord().Window();
    if (hwnd && node->Handle()) {
        HoldRedraw();
        // The window's items go while the nodes that their lParam points to still exist. This one
        // message removes the whole subtree from the window.
        SendMessageA(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node->Handle()));
    }
    // The names and handles of the whole subtree go; a selection inside it
    // would name a node that no longer exists.
    bool selectionGone = false;
    // This walk has to finish before the erase below, which destroys the node and with it all its
    // descendants.
    std::vector<TreeItemData*> pending{node};
    while (!pending.empty()) {
        TreeItemData* n = pending.back();
        pending.pop_back();
        if (n->GetName() == selectedName) selectionGone = true;
        nodeIndex.erase(n->GetName().str());
        if (n->Handle()) byHandle_.erase(n->Handle());
        for (const auto& child : n->Children()) pending.push_back(child.get());
    }
    if (selectionGone) selectedName = StringBuffer();
    // The list that owns the node is its parent's, or Items() at the top level. After the erase,
    // node is dangling.
    if (TreeItemData* parent = node->Parent()) {
        NodeList& siblings = parent->Children();
        siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == node; }));
    } else {
        ItemList& top = Items();
        top.erase(std::find_if(top.begin(), top.end(), [&](const auto& p) { return p.get() == node; }));
    }
    return 1;
}

int TreeCtrl::ResetItem() {
    TOV_CHECK_CONTROL_THREAD(*this);
    if (HWND hwnd = MainRecord().Window()) {
        HoldRedraw();
        SendMessageA(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    }
    // Both maps are emptied before the nodes they point to are freed.
    byHandle_.clear();
    nodeIndex.clear();
    Items().clear();
    selectedName = StringBuffer();
    return 1;
}

int TreeCtrl::SetState(CmdLineParser& args) {
    TOV_CHECK_CONTROL_THREAD(*this);
    TreeItemData* node = FindNode(ArgAt(args, 0));
    if (!node) return 0;
    // Without a window only the name is kept, and ApplyToWindow selects the node later.
    selectedName = node->GetName();
    SelectInWindow(*node);
    return 1;
}

StringBuffer TreeCtrl::GetState() {
    ReadFromWindow();
    return selectedName;
}

StringBuffer TreeCtrl::GetItem(const StringBuffer& nodeName) {
    // Only the selected node needs the window asked.
    if (nodeName.IsEmpty()) ReadFromWindow();
    TreeItemData* node = NodeOrSelected(nodeName);
    return node ? node->GetText() : StringBuffer();
}

int TreeCtrl::SetSort(CmdLineParser& args) {
    // The order is fixed while the dialog is shown, because Attach sorts the existing levels only
    // once. Anything other than "yes" turns sorting off.
    if (Shown()) return 0;
    sorted = ArgAt(args, 0) == "yes" ? 1 : 0;
    return 1;
}

StringBuffer TreeCtrl::GetSort() { return StringBuffer(sorted ? "yes" : "no"); }

int TreeCtrl::SetFocusedItem(const StringBuffer& text) {
    // The text is read as an argument list, so its first argument names the node.
    RealCmdLineParser parsed(text);
    return SetState(parsed);
}

StringBuffer TreeCtrl::GetFocusedItem() { return GetState(); }

void TreeCtrl::ReadWindowBeforeChange() { ReadFromWindow(); }
