/*
 * Shows a modal tree of the shell namespace in which the user picks a folder and, when allowed,
 * adds, renames or deletes one. ChooseFolder prepares COM and the error mode and runs the dialog,
 * whose procedure finds its FolderChooser through DWLP_USER. Tree items carry FolderNode pointers;
 * the nodes' parent links serve to bind shell folders and build paths on demand. Children are
 * listed once, when an item is first opened or passed on the way to the start folder. A listing
 * refused for want of credentials leads to the password dialog. The result is read after the
 * dialog closes.
 */
#include "stddlg/folder_chooser.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <winnetwk.h>

#include <memory>
#include <string>
#include <vector>

#include "base/dir_list.h"
#include "base/guarded_proc.h"
#include "base/path_name.h"
#include "base/shown_name.h"
#include "base/unique_handle.h"
#include "stddlg/folder_chooser_ids.h"
#include "stddlg/shell_objects.h"

namespace {

// These ids must not be 0, because TrackPopupMenu answers 0 when nothing is chosen.
constexpr UINT kMenuAdd = 9001;
constexpr UINT kMenuRename = 9002;
constexpr UINT kMenuDelete = 9003;
constexpr SHCONTF kEnumFlags = SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN;
// Enumerate takes this failure of EnumObjects as a request for credentials; other failures end the
// listing.
constexpr HRESULT kWantsCredentials = HRESULT_FROM_WIN32(ERROR_CANCELLED);
// Credentials asked for one folder at most this often in one loading.
constexpr int kMaxCredentialRounds = 8;
// Folders deeper than this are not walked to when preselecting.
constexpr int kMaxWalkDepth = 128;
const char kNewFolder[] = "新しいフォルダ";

// kChildrenLoaded means that listing was tried, even if it failed; kHasChildren only decides
// whether the tree shows an expand button.
enum NodeState : unsigned { kChildrenLoaded = 0x1, kHasChildren = 0x2 };

// One tree item: its name, its id list relative to its parent's folder, and
// its own folder once its children are needed.
struct FolderNode {
    // Null only for the desktop root, which several methods use as the test for it.
    FolderNode* parent = nullptr;
    std::string name;
    UniqueIdList relative;
    // Filled by BindFolder on first need and dropped after a rename. The root's stays empty, since
    // desktop_ serves for it.
    ShellPtr<IShellFolder> folder;
    unsigned state = 0;
    bool sorted = false;
};

// The dialog keeps a raw pointer to this object, so it must stay in place until the modal call
// returns.
class FolderChooser {
public:
    FolderChooser(HINSTANCE module, const StringBuffer& title, const StringBuffer& start, bool editable)
        : module_(module), title_(title.str()), start_(start.str()), editable_(editable) {
        SHGetDesktopFolder(desktop_.Put());
        menu_.Reset(CreatePopupMenu());
        if (menu_) {
            AppendMenuA(menu_.Get(), MF_STRING, kMenuAdd, "サブフォルダの追加");
            AppendMenuA(menu_.Get(), MF_STRING, kMenuRename, "名前の変更");
            AppendMenuA(menu_.Get(), MF_STRING, kMenuDelete, "削除");
        }
    }

    // Must be asked before the dialog runs: SelectStart, for one, uses desktop_ without a test.
    bool Usable() const { return static_cast<bool>(desktop_); }
    const std::string& Result() const { return result_; }
    static INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    BOOL OnInit(HWND dialog);
    BOOL OnCommand(WORD id);
    LRESULT OnNotify(NMHDR& header);

    // The result is null when an ancestor cannot be bound.
    IShellFolder* ParentFolder(FolderNode& node) { return node.parent ? BindFolder(*node.parent) : desktop_.Get(); }
    IShellFolder* BindFolder(FolderNode& node);
    HTREEITEM Insert(HTREEITEM parentItem, FolderNode* parent, IShellFolder* folder, UniqueIdList child);
    void LoadChildren(HTREEITEM item);
    bool Enumerate(FolderNode& node, IShellFolder* folder, ShellPtr<IEnumIDList>& list);
    FolderNode* NodeOf(HTREEITEM item) const;
    ULONG Attributes(FolderNode& node, ULONG mask);
    std::string PathOf(FolderNode& node) {
        return DisplayNameOf(ParentFolder(node), node.relative.Get(), SHGDN_FORPARSING);
    }
    // The folder's path as the system holds it, for what the chooser makes,
    // removes or answers.
    std::wstring WidePathOf(FolderNode& node) {
        return WideDisplayNameOf(ParentFolder(node), node.relative.Get(), SHGDN_FORPARSING);
    }
    void SelectStart();
    void UpdateButtons();
    void ContextMenu();
    void AddFolder();
    void Rename();
    void Delete();
    void EndEdit(NMTVDISPINFOA& info);
    void SortChildren(HTREEITEM item);

    HINSTANCE module_;
    std::string title_;
    std::string start_;
    bool editable_;
    HWND dialog_ = nullptr;
    HWND tree_ = nullptr;
    ShellPtr<IShellFolder> desktop_;
    UniqueMenu menu_;
    // Owns the nodes and only grows. A deleted item's node stays until the chooser ends, so the
    // parent pointers of other nodes hold; growth moves the owning pointers, not the nodes.
    std::vector<std::unique_ptr<FolderNode>> nodes_;
    std::string result_;
};

// A null item or a failed query gives null, so callers can pass the result of a selection or hit
// test straight in and check only the node.
FolderNode* FolderChooser::NodeOf(HTREEITEM item) const {
    if (!item) return nullptr;
    TVITEMA tv = {};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    if (!TreeView_GetItem(tree_, &tv)) return nullptr;
    return reinterpret_cast<FolderNode*>(tv.lParam);
}

IShellFolder* FolderChooser::BindFolder(FolderNode& node) {
    if (node.folder) return node.folder.Get();
    if (!node.parent) return desktop_.Get();
    // The chain of parents is walked from the top down without recursion.
    std::vector<FolderNode*> chain;
    // Climbs to the nearest ancestor that is already bound, or to the root. With C: bound and
    // C:\a\b wanted, the chain is b, a; read backwards, a is bound from C: and then b from a.
    for (FolderNode* n = &node; n && n->parent && !n->folder; n = n->parent) chain.push_back(n);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        FolderNode* n = *it;
        IShellFolder* parent = n->parent->parent ? n->parent->folder.Get() : desktop_.Get();
        // After a failure the ancestors bound so far keep their folders, and a later call starts
        // from them.
        if (!parent || FAILED(parent->BindToObject(n->relative.Get(), nullptr, IID_IShellFolder, n->folder.PutVoid())))
            return nullptr;
    }
    return node.folder.Get();
}

ULONG FolderChooser::Attributes(FolderNode& node, ULONG mask) {
    // The root has no parent folder to ask, so it gets a fixed answer whatever the mask.
    if (!node.parent) return SFGAO_HASSUBFOLDER | SFGAO_FOLDER;
    IShellFolder* parent = ParentFolder(node);
    LPCITEMIDLIST items[] = {node.relative.Get()};
    // The value goes in as the question and comes back as the answer, which may hold bits beyond
    // the mask; callers therefore test the bit they want again. A failure gives 0, as if the item
    // had no attribute.
    ULONG attributes = mask;
    if (!parent || FAILED(parent->GetAttributesOf(1, items, &attributes))) return 0;
    return attributes;
}

// Takes over the child id list and makes both the node and its tree item. The node is stored
// first, so the address put in the item belongs to an owned object.
HTREEITEM FolderChooser::Insert(HTREEITEM parentItem, FolderNode* parent, IShellFolder* folder, UniqueIdList child) {
    auto node = std::make_unique<FolderNode>();
    node->parent = parent;
    node->relative = std::move(child);
    FolderNode* raw = node.get();
    nodes_.push_back(std::move(node));
    raw->name = parent ? DisplayNameOf(folder, raw->relative.Get(), SHGDN_INFOLDER)
                       : DisplayNameOf(desktop_.Get(), raw->relative.Get(), SHGDN_NORMAL);
    ULONG attributes = Attributes(*raw, 0xE8000177);
    if (attributes & SFGAO_HASSUBFOLDER) raw->state |= kHasChildren;

    // Icons of the system's small image list, by the item's absolute id list.
    std::vector<FolderNode*> chain;
    for (FolderNode* n = raw; n && n->parent; n = n->parent) chain.push_back(n);
    // A single zero USHORT is the empty id list, which means the desktop. The relative lists are
    // joined to it from the top down, giving the absolute list SHGetFileInfoA needs. If an
    // allocation fails, the loop ends and both images stay 0.
    UniqueIdList absolute(static_cast<LPITEMIDLIST>(CoTaskMemAlloc(sizeof(USHORT))));
    if (absolute) *reinterpret_cast<USHORT*>(absolute.Get()) = 0;
    for (auto it = chain.rbegin(); it != chain.rend() && absolute; ++it)
        absolute.Reset(ILCombine(absolute.Get(), (*it)->relative.Get()));
    int image = 0, selected = 0;
    if (absolute) {
        SHFILEINFOA info = {};
        if (SHGetFileInfoA(reinterpret_cast<LPCSTR>(absolute.Get()), 0, &info, sizeof info,
                           SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
            image = selected = info.iIcon;
        // If the open icon cannot be had, the selected image stays the closed one from the first
        // query.
        if (SHGetFileInfoA(reinterpret_cast<LPCSTR>(absolute.Get()), 0, &info, sizeof info,
                           SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON))
            selected = info.iIcon;
    }

    TVINSERTSTRUCTA insert = {};
    insert.hParent = parentItem ? parentItem : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    insert.item.pszText = const_cast<char*>(raw->name.c_str());
    insert.item.lParam = reinterpret_cast<LPARAM>(raw);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selected;
    // The tree asks for the expand button through TVN_GETDISPINFO, so a later change of
    // kHasChildren takes effect without updating the item.
    insert.item.cChildren = I_CHILDRENCALLBACK;
    HTREEITEM item = TreeView_InsertItem(tree_, &insert);
    // A folder that was empty gets its button once a child is added. The root needs no mark, as
    // Attributes reports subfolders for it from the start.
    if (item && parent && parent->parent) parent->state |= kHasChildren;
    return item;
}

// A folder that refuses to be listed until the user gives credentials (a
// network share) is asked for them; the password is wiped after the
// connection call, whatever its result.
bool FolderChooser::Enumerate(FolderNode& node, IShellFolder* folder, ShellPtr<IEnumIDList>& list) {
    // With no window passed, the shell does not put up a question of its own but fails, and the
    // loop below asks instead.
    HRESULT hr = folder->EnumObjects(nullptr, kEnumFlags, list.Put());
    for (int round = 0; hr == kWantsCredentials && round < kMaxCredentialRounds; ++round) {
        std::string remote = PathOf(node);
        NetworkCredentials credentials;
        if (!AskNetworkCredentials(module_, tree_, StringBuffer(remote), credentials)) return false;
        NETRESOURCEA resource = {};
        resource.lpRemoteName = &remote[0];
        // The connection's result is not examined: the next EnumObjects decides. If it still wants
        // credentials the user is asked again, up to the round limit.
        WNetAddConnection3A(tree_, &resource, credentials.password, credentials.user, 0);
        credentials.Wipe();
        hr = folder->EnumObjects(nullptr, kEnumFlags, list.Put());
    }
    // S_FALSE also counts as success but means there is nothing to list, possibly with a null
    // list, so only S_OK passes.
    return hr == S_OK && list;
}

void FolderChooser::LoadChildren(HTREEITEM item) {
    FolderNode* node = NodeOf(item);
    if (!node || (node->state & kChildrenLoaded)) return;
    // Set before the listing, so a failure or a cancelled password question is not repeated each
    // time the item is opened.
    node->state |= kChildrenLoaded;
    IShellFolder* folder = BindFolder(*node);
    ShellPtr<IEnumIDList> list;
    if (!folder || !Enumerate(*node, folder, list)) return;
    bool any = false;
    for (;;) {
        LPITEMIDLIST child = nullptr;
        ULONG got = 0;
        // Next answers S_FALSE at the end. Each id list it gives belongs to the caller, and
        // UniqueIdList takes it over on the way into Insert.
        if (list->Next(1, &child, &got) != S_OK || got != 1 || !child) break;
        if (Insert(item, node, folder, UniqueIdList(child))) any = true;
    }
    if (any) node->state |= kHasChildren;
}

void FolderChooser::SortChildren(HTREEITEM item) {
    FolderNode* node = NodeOf(item);
    // Only the children of file-system folders are sorted by name; elsewhere, as under the desktop
    // root, the shell's own order stays.
    if (node && (Attributes(*node, SFGAO_FILESYSTEM) & SFGAO_FILESYSTEM)) TreeView_SortChildren(tree_, item, FALSE);
}

void FolderChooser::SelectStart() {
    HTREEITEM current = TreeView_GetRoot(tree_);
    if (!current || start_.empty()) return;
    std::string path = start_;
    DWORD a = GetFileAttributesA(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) {
        PathName p{StringBuffer(path)};
        p.RemoveComponents(1);
        path = p.str();
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    }
    UniqueIdList absolute;
    std::wstring wide = WideOf(path);
    if (FAILED(desktop_->ParseDisplayName(nullptr, nullptr, &wide[0], nullptr, absolute.Put(), nullptr)) || !absolute)
        return;
    // One id-list item at a time from the desktop down.
    LPCITEMIDLIST step = absolute.Get();
    // An item size of 0 ends the id list. For C:\a the items are typically the computer, the drive
    // and a: each round loads the current item's children, finds the one that matches and goes
    // down to it.
    for (int depth = 0; depth < kMaxWalkDepth && step && step->mkid.cb; ++depth) {
        LoadChildren(current);
        FolderNode* node = NodeOf(current);
        IShellFolder* folder = node ? BindFolder(*node) : nullptr;
        // The children's lists hold one item each, so only the first item of the remaining path
        // may be compared with them.
        UniqueIdList first(ILCloneFirst(step));
        HTREEITEM found = nullptr;
        for (HTREEITEM child = TreeView_GetChild(tree_, current); folder && first && child && !found;
             child = TreeView_GetNextSibling(tree_, child)) {
            FolderNode* c = NodeOf(child);
            if (c && HRESULT_CODE(folder->CompareIDs(0, c->relative.Get(), first.Get())) == 0) found = child;
        }
        // Without a match the walk stops, and the deepest folder reached is selected.
        if (!found) break;
        current = found;
        step = ILGetNext(step);
    }
    TreeView_EnsureVisible(tree_, current);
    TreeView_SelectItem(tree_, current);
}

// The button states also act as permissions: AddFolder, Rename and Delete do nothing while their
// button is disabled, even when called from the menu.
void FolderChooser::UpdateButtons() {
    FolderNode* node = NodeOf(TreeView_GetSelection(tree_));
    ULONG mask = SFGAO_FILESYSTEM | SFGAO_READONLY | SFGAO_CANDELETE | SFGAO_CANRENAME;
    // No selection, the root and a failed query all give 0, which disables all four buttons. A
    // read-only file-system folder leaves only OK enabled.
    ULONG a = node && node->parent ? Attributes(*node, mask) : 0;
    bool read = node && node->parent && a != 0;
    bool writable = read && editable_ && !(a & SFGAO_READONLY);
    EnableWindow(GetDlgItem(dialog_, IDC_FOLDER_ADD), writable && (a & SFGAO_FILESYSTEM));
    EnableWindow(GetDlgItem(dialog_, IDC_FOLDER_RENAME), writable && (a & SFGAO_CANRENAME));
    EnableWindow(GetDlgItem(dialog_, IDC_FOLDER_DELETE), writable && (a & SFGAO_CANDELETE));
    EnableWindow(GetDlgItem(dialog_, IDC_FOLDER_OK), (a & SFGAO_FILESYSTEM) != 0);
}

void FolderChooser::ContextMenu() {
    if (!editable_ || !menu_) return;
    TVHITTESTINFO hit = {};
    GetCursorPos(&hit.pt);
    // The menu needs screen coordinates and the hit test needs the tree's own, so the point is
    // kept before it is converted.
    POINT screen = hit.pt;
    ScreenToClient(tree_, &hit.pt);
    HTREEITEM item = TreeView_HitTest(tree_, &hit);
    FolderNode* node = NodeOf(item);
    if (!node || !node->parent) return;
    ULONG a = Attributes(*node, SFGAO_READONLY | SFGAO_CANDELETE | SFGAO_CANRENAME);
    EnableMenuItem(menu_.Get(), kMenuAdd, (a & SFGAO_READONLY) ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(menu_.Get(), kMenuRename, (a & SFGAO_CANRENAME) ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu_.Get(), kMenuDelete, (a & SFGAO_CANDELETE) ? MF_ENABLED : MF_GRAYED);
    UINT command = static_cast<UINT>(
        TrackPopupMenu(menu_.Get(), TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, 0, dialog_, nullptr));
    if (!command) return;
    // The commands work on the selection, not on the clicked item. Selecting it first also runs
    // UpdateButtons, whose states they check.
    TreeView_SelectItem(tree_, item);
    if (command == kMenuAdd)
        AddFolder();
    else if (command == kMenuRename)
        Rename();
    else if (command == kMenuDelete)
        Delete();
}

void FolderChooser::AddFolder() {
    HTREEITEM item = TreeView_GetSelection(tree_);
    FolderNode* node = NodeOf(item);
    if (!node || !node->parent || !IsWindowEnabled(GetDlgItem(dialog_, IDC_FOLDER_ADD))) return;
    std::wstring path = WidePathOf(*node);
    if (path.empty()) return;
    // The existing children must be listed before the folder is made; otherwise a later listing
    // would add the new folder a second time.
    LoadChildren(item);
    if (path.back() == L'\\') path.pop_back();
    std::wstring name = WideOf(kNewFolder);
    // This fails if a folder of that name is already there, and then nothing is added.
    if (!CreateDirectoryW((path + L"\\" + name).c_str(), nullptr)) return;
    IShellFolder* folder = BindFolder(*node);
    UniqueIdList child;
    // The name is parsed relative to this folder, giving the id list in the form a node keeps.
    if (!folder || FAILED(folder->ParseDisplayName(nullptr, nullptr, &name[0], nullptr, child.Put(), nullptr)) ||
        !child)
        return;
    HTREEITEM added = Insert(item, node, folder, std::move(child));
    if (!added) return;
    TreeView_EnsureVisible(tree_, added);
    TreeView_SelectItem(tree_, added);
    SetFocus(tree_);
    // A label edit needs the focus on the tree, so SetFocus comes first. The folder already exists
    // under its default name; cancelling the edit keeps that name.
    TreeView_EditLabel(tree_, added);
}

// Only opens the label edit; the folder is renamed in EndEdit, once the user finishes typing.
void FolderChooser::Rename() {
    HTREEITEM item = TreeView_GetSelection(tree_);
    if (item && IsWindowEnabled(GetDlgItem(dialog_, IDC_FOLDER_RENAME))) {
        SetFocus(tree_);
        TreeView_EditLabel(tree_, item);
    }
}

void FolderChooser::Delete() {
    HTREEITEM item = TreeView_GetSelection(tree_);
    FolderNode* node = NodeOf(item);
    if (!node || !node->parent || !IsWindowEnabled(GetDlgItem(dialog_, IDC_FOLDER_DELETE))) return;
    // Wide: the ANSI form of a name code page 932 cannot write may name
    // another folder.
    std::wstring path = WidePathOf(*node);
    if (path.empty()) return;
    path.append(2, L'\0');  // the list of one path, doubly ended
    SHFILEOPSTRUCTW op = {};
    op.hwnd = tree_;
    op.wFunc = FO_DELETE;
    op.pFrom = path.c_str();
    // FOF_SILENT hides only the progress window; the shell may still ask for confirmation. Without
    // FOF_ALLOWUNDO the folder does not go to the recycle bin.
    op.fFlags = FOF_SILENT;
    // A refusal by the user can come back as 0 with the abort flag set, so both are tested before
    // the item goes.
    if (SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted) TreeView_DeleteItem(tree_, item);
}

void FolderChooser::EndEdit(NMTVDISPINFOA& info) {
    FolderNode* node = reinterpret_cast<FolderNode*>(info.item.lParam);
    // The text is null when the edit was cancelled.
    if (!info.item.pszText || !node || !node->parent) return;
    IShellFolder* parent = ParentFolder(*node);
    std::wstring name = WideOf(info.item.pszText);
    UniqueIdList renamed;
    // SetNameOf renames the folder itself and hands back its new id list. On failure the node and
    // the label keep the old name.
    if (!parent ||
        FAILED(parent->SetNameOf(tree_, node->relative.Get(), name.c_str(), SHGDN_INFOLDER | SHGDN_FORPARSING,
                                 renamed.Put())) ||
        !renamed)
        return;
    node->relative = std::move(renamed);
    // This folder object was bound through the old id list; BindFolder makes a new one when it is
    // next needed.
    node->folder.Reset();
    for (const auto& n : nodes_)
        if (n->parent == node) n->folder.Reset();
    // OnNotify answers FALSE to the end of the edit, so the tree drops the typed text. The label
    // is set here from the name the shell now reports.
    node->name = DisplayNameOf(parent, node->relative.Get(), SHGDN_INFOLDER);
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = info.item.hItem;
    tv.pszText = const_cast<char*>(node->name.c_str());
    TreeView_SetItem(tree_, &tv);
    if (HTREEITEM up = TreeView_GetParent(tree_, info.item.hItem)) SortChildren(up);
}

BOOL FolderChooser::OnInit(HWND dialog) {
    dialog_ = dialog;
    tree_ = GetDlgItem(dialog, IDC_FOLDER_TREE);
    SetDlgItemTextA(dialog, IDC_FOLDER_TITLE, title_.c_str());
    SHFILEINFOA info = {};
    // The path serves only to get the handle of the system's small image list; the icon index in
    // info is not used.
    auto images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (images) {
        // The system's list is shared: the tree uses it and never frees it.
        COLORREF background = TreeView_GetBkColor(tree_);
        // The tree answers -1, the same value as CLR_NONE, when no colour of its own was set;
        // white is used then.
        ImageList_SetBkColor(images, background == CLR_NONE ? RGB(255, 255, 255) : background);
        TreeView_SetImageList(tree_, images, TVSIL_NORMAL);
    }
    // Without this style a click on a selected label cannot start an edit.
    if (!editable_) SetWindowLongPtrA(tree_, GWL_STYLE, GetWindowLongPtrA(tree_, GWL_STYLE) & ~TVS_EDITLABELS);
    UniqueIdList empty(static_cast<LPITEMIDLIST>(CoTaskMemAlloc(sizeof(USHORT))));
    if (empty) *reinterpret_cast<USHORT*>(empty.Get()) = 0;
    // The root must be in the tree before SelectStart, which walks down from it.
    Insert(nullptr, nullptr, desktop_.Get(), std::move(empty));
    SelectStart();
    UpdateButtons();
    SetFocus(tree_);
    // FALSE keeps the focus set above; TRUE would let the dialog manager move it to its default
    // control.
    return FALSE;
}

BOOL FolderChooser::OnCommand(WORD id) {
    // Enter and Esc end a label edit instead of the dialog.
    if ((id == IDOK || id == IDCANCEL) && TreeView_GetEditControl(tree_)) {
        TreeView_EndEditLabelNow(tree_, id == IDCANCEL);
        return TRUE;
    }
    switch (id) {
    case IDOK:
    case IDC_FOLDER_OK: {
        FolderNode* node = NodeOf(TreeView_GetSelection(tree_));
        // A folder with no form a macro could use answers "", as if cancelled.
        if (node && node->parent && (Attributes(*node, SFGAO_FILESYSTEM) & SFGAO_FILESYSTEM))
            result_ = shown_name::PathOf(WidePathOf(*node)).value_or(std::string());
        EndDialog(dialog_, IDOK);
        return TRUE;
    }
    case IDCANCEL:
    case IDC_FOLDER_CANCEL: EndDialog(dialog_, IDCANCEL); return TRUE;
    case IDC_FOLDER_ADD: AddFolder(); return TRUE;
    case IDC_FOLDER_RENAME: Rename(); return TRUE;
    case IDC_FOLDER_DELETE: Delete(); return TRUE;
    default: return FALSE;
    }
}

LRESULT FolderChooser::OnNotify(NMHDR& header) {
    if (header.hwndFrom != tree_) return 0;
    switch (header.code) {
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW: {
        // One cast serves the A and W codes, as the fields read here lie at the same place in both
        // structures.
        auto& view = reinterpret_cast<NMTREEVIEWA&>(header);
        if (view.action != TVE_EXPAND) return 0;
        HTREEITEM item = view.itemNew.hItem;
        // This notification comes before the item opens, so its children are in place in time.
        // Returning 0 lets the opening go on.
        LoadChildren(item);
        FolderNode* node = NodeOf(item);
        if (node && !node->sorted) {
            // Sorted only at the first opening, so folders added later stay at the end until a
            // rename sorts their siblings.
            node->sorted = true;
            SortChildren(item);
        }
        return 0;
    }
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: UpdateButtons(); return 0;
    case TVN_GETDISPINFOA:
    case TVN_GETDISPINFOW: {
        auto& info = reinterpret_cast<NMTVDISPINFOA&>(header);
        if (info.item.mask & TVIF_CHILDREN) {
            auto* node = reinterpret_cast<FolderNode*>(info.item.lParam);
            info.item.cChildren = node && (node->state & kHasChildren) ? 1 : 0;
        }
        return 0;
    }
    case TVN_BEGINLABELEDITA:
    case TVN_BEGINLABELEDITW: {
        auto& info = reinterpret_cast<NMTVDISPINFOA&>(header);
        auto* node = reinterpret_cast<FolderNode*>(info.item.lParam);
        bool allowed = editable_ && node && node->parent && (Attributes(*node, SFGAO_CANRENAME) & SFGAO_CANRENAME);
        // TRUE forbids the edit. The root, folders the shell will not rename and a chooser that is
        // not editable are refused.
        return allowed ? FALSE : TRUE;
    }
    case TVN_ENDLABELEDITA: EndEdit(reinterpret_cast<NMTVDISPINFOA&>(header)); return FALSE;
    case NM_RCLICK: ContextMenu(); return TRUE;
    default: return 0;
    }
}

INT_PTR FolderChooser::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Stored before OnInit, because filling the tree already sends notifications that need the
        // pointer.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        return reinterpret_cast<FolderChooser*>(lParam)->OnInit(dialog);
    }
    auto* self = reinterpret_cast<FolderChooser*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // Some messages arrive before WM_INITDIALOG, while no pointer is stored.
    if (!self) return FALSE;
    switch (message) {
    case WM_COMMAND: return self->OnCommand(LOWORD(wParam));
    case WM_NOTIFY:
        if (!lParam) return FALSE;
        // A dialog procedure cannot return a notification's answer directly: it goes into
        // DWLP_MSGRESULT, and TRUE tells the system to use it.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, self->OnNotify(*reinterpret_cast<NMHDR*>(lParam)));
        return TRUE;
    case WM_DESTROY:
        // The tree's items go before their nodes.
        if (self->tree_) TreeView_DeleteAllItems(self->tree_);
        return FALSE;
    default: return FALSE;
    }
}

INT_PTR ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return FolderChooser::Proc(dialog, message, wParam, lParam);
}

// Both pointers are borrowed; they stay valid because the modal call returns only after the dialog
// has ended.
struct CredentialsRequest {
    const char* resource;
    NetworkCredentials* out;
};

INT_PTR PasswordProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* request = reinterpret_cast<CredentialsRequest*>(lParam);
        SetDlgItemTextA(dialog, IDC_PASSWORD_RESOURCE, request->resource);
        // The limits are one less than the buffers, 79 and 127, which leaves room for the
        // terminator.
        SendDlgItemMessageA(dialog, IDC_PASSWORD_USER, EM_LIMITTEXT, sizeof request->out->user - 1, 0);
        SendDlgItemMessageA(dialog, IDC_PASSWORD_PASSWORD, EM_LIMITTEXT, sizeof request->out->password - 1, 0);
        SetFocus(GetDlgItem(dialog, IDC_PASSWORD_USER));
        return FALSE;
    }
    case WM_COMMAND: {
        WORD id = LOWORD(wParam);
        if (id != IDOK && id != IDCANCEL) return FALSE;
        auto* request = reinterpret_cast<CredentialsRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (id == IDOK && request) {
            GetDlgItemTextA(dialog, IDC_PASSWORD_USER, request->out->user, sizeof request->out->user);
            GetDlgItemTextA(dialog, IDC_PASSWORD_PASSWORD, request->out->password, sizeof request->out->password);
        }
        // The password does not stay in the edit's memory either.
        SetDlgItemTextA(dialog, IDC_PASSWORD_PASSWORD, "");
        // The id becomes the dialog's result, by which AskNetworkCredentials tells OK from cancel.
        EndDialog(dialog, id);
        return TRUE;
    }
    default: return FALSE;
    }
}

// The shell's objects want COM on the calling thread; a thread that has it
// already (in another model) keeps it as it is.
class ComScope {
public:
    // S_FALSE, for a thread already in this model, counts as success and needs its own
    // CoUninitialize. A thread in another model gives a failure, and then none may be made.
    ComScope() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComScope() {
        if (ok_) CoUninitialize();
    }
    // A copy would call CoUninitialize a second time for one initialisation.
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool ok_;
};

}  // namespace

void NetworkCredentials::Wipe() {
    // Unlike memset, SecureZeroMemory is not dropped by the optimiser, which matters for a buffer
    // about to be destroyed.
    SecureZeroMemory(password, sizeof password);
    SecureZeroMemory(user, sizeof user);
}

bool AskNetworkCredentials(HINSTANCE module, HWND owner, const StringBuffer& resource, NetworkCredentials& out) {
    CredentialsRequest request = {resource.c_str(), &out};
    INT_PTR r = DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_NETWORK_PASSWORD), owner, Guarded<&PasswordProc>,
                                reinterpret_cast<LPARAM>(&request));
    // A dialog that could not be created returns -1 or 0 and is treated like a cancel.
    if (r == IDOK) return true;
    out.Wipe();
    return false;
}

StringBuffer FolderChooserStart(const DirList& dirs, const StringBuffer& initial) {
    PathName resolved;
    if (!initial.IsEmpty() && dirs.ResolvePath(initial, resolved, true)) {
        if (!resolved.IsDirectory()) resolved.RemoveComponents(1);
        return resolved;
    }
    auto current = dirs.DriveDirectory(0);
    // With no current directory to be had the start is empty, and SelectStart then selects
    // nothing.
    return current ? *current : StringBuffer();
}

StringBuffer ChooseFolder(HINSTANCE module, HWND owner, const StringBuffer& title, const StringBuffer& start,
                          bool editable) {
    // Declared before the chooser so that it is destroyed after it: the shell objects must be
    // released before CoUninitialize.
    ComScope com;
    FolderChooser chooser(module, title, start, editable);
    if (!chooser.Usable()) return StringBuffer();
    // A stale owner handle would make the dialog fail, so it is shown without an owner instead.
    if (owner && !IsWindow(owner)) owner = nullptr;
    // Empty removable drives must not raise the system's own questions.
    UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    INT_PTR r = DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_FOLDER_CHOOSER), owner, Guarded<&ChooserProc>,
                                reinterpret_cast<LPARAM>(&chooser));
    // The error mode belongs to the whole process, so the previous one is put back as soon as the
    // dialog ends.
    SetErrorMode(previous);
    return r == IDOK ? StringBuffer(chooser.Result()) : StringBuffer();
}
