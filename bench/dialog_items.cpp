// Runs of item changes on a shown dialog, through the DLL's exports as the
// editor calls them: SETCTRLITEM for every item, then CHANGECTRLITEM for every
// item, then DELETECTRLITEM until the control is empty, on a shown LIST,
// CHKLIST, CMBLIST, LVIEW of four columns and TREE; and, for LIST and TREE,
// GETCTRLITEM of every item.  1,000 and 10,000 items (trees: 10 and 100
// parents of 99 children each).
//
// The baseline is the best direct way: a thread of its own owns a control of
// the same class, styles and about the same size in a shown window and runs
// a message loop; the benchmark's thread switches the control's redraw off
// for the run, sends one message per item to that window, whose procedure
// makes the change there (as an export runs its call on the dialog thread),
// and ends the run with redraw back on and one repaint.  Reads are one
// message each (LB_GETTEXT, TVM_GETITEM).  Each figure is the best of three
// runs, the two sides taking turns.
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dialog/window_styles.h"

#include "bench_dll.h"

namespace {

enum class Kind { List, ChkList, CmbList, LView, Tree };

struct KindInfo {
    Kind kind;
    const char* typeWord;
    const char* creationText;
    const char* className;
    DWORD style;
    DWORD exStyle;
    int height;  // SETCTRLHEIGHT: about the baseline's 300 pixels
};

const KindInfo kKinds[] = {
    {Kind::List, "LIST", "", WC_LISTBOXA, Style::kList, 0, 22},
    {Kind::ChkList, "CHKLIST", "", WC_LISTVIEWA, Style::kChkList, WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY, 22},
    {Kind::CmbList, "CMBLIST", "", WC_COMBOBOXA, Style::kCmbList, 0, 22},
    {Kind::LView, "LVIEW", "4:A:B:C:D", WC_LISTVIEWA, Style::kLView, WS_EX_TRANSPARENT, 20},
    {Kind::Tree, "TREE", "", WC_TREEVIEWA, Style::kTree, WS_EX_CLIENTEDGE, 15},
};

constexpr int kColumns = 4;

// The texts of item i (1-based) in column c; a changed item's texts differ.
std::string Cell(int i, int c, bool changed) {
    std::string text = c ? "c" + std::to_string(c) + "r" + std::to_string(i % 97) : std::to_string(i);
    return changed ? "x" + text : text;
}

// Tree nodes: parent p is "p<p>", its children "p<p>c<k>"; creation order is
// each parent, then its 99 children.
struct Node {
    std::string name;
    int parent;  // index of the parent node, -1 for top level
};

std::vector<Node> TreeNodes(int parents) {
    std::vector<Node> nodes;
    for (int p = 0; p < parents; ++p) {
        int at = static_cast<int>(nodes.size());
        nodes.push_back({"p" + std::to_string(p), -1});
        for (int c = 0; c < 99; ++c) nodes.push_back({"p" + std::to_string(p) + "c" + std::to_string(c), at});
    }
    return nodes;
}

struct Figures {
    double add = 0, change = 0, remove = 0, read = 0;
};

// --- baseline: the control on a thread of its own, changed by its window ---

// One change, carried by one message to the baseline's window.
enum : UINT { kBegin = WM_APP + 1, kAdd, kChange, kRemove, kEnd };
struct Request {
    int index;  // 0-based position (list kinds) or node index (tree)
    std::string texts[kColumns];
};

struct BaselineWindow {
    const KindInfo* info;
    HWND frame = nullptr;
    HWND control = nullptr;
    std::vector<HTREEITEM> nodes;  // tree: the handle of every node index
    std::vector<int> parentOf;
};

LRESULT SendTo(HWND hwnd, UINT message, WPARAM wParam, const void* data) {
    return SendMessageA(hwnd, message, wParam, reinterpret_cast<LPARAM>(data));
}

void SetCell(HWND view, int row, int column, const std::string& text) {
    LVITEMA cell = {};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    SendTo(view, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), &cell);
}

// What the baseline's window does for each request, on its own thread.
void Serve(BaselineWindow& w, UINT message, const Request& r) {
    HWND h = w.control;
    const char* text = r.texts[0].c_str();
    auto at = static_cast<WPARAM>(r.index);
    switch (w.info->kind) {
    case Kind::List:
    case Kind::CmbList: {
        bool list = w.info->kind == Kind::List;
        UINT insert = list ? LB_INSERTSTRING : CB_INSERTSTRING, remove = list ? LB_DELETESTRING : CB_DELETESTRING;
        if (message == kAdd) SendTo(h, insert, static_cast<WPARAM>(-1), text);
        if (message == kChange) {
            SendMessageA(h, remove, at, 0);
            SendTo(h, insert, at, text);
        }
        if (message == kRemove) SendMessageA(h, remove, at, 0);
        break;
    }
    case Kind::ChkList:
    case Kind::LView: {
        int columns = w.info->kind == Kind::LView ? kColumns : 1;
        if (message == kAdd) {
            LVITEMA row = {};
            row.mask = LVIF_TEXT;
            row.iItem = r.index;
            row.pszText = const_cast<char*>(text);
            int got = static_cast<int>(SendTo(h, LVM_INSERTITEMA, 0, &row));
            for (int c = 1; c < columns; ++c) SetCell(h, got, c, r.texts[c]);
        }
        if (message == kChange)
            for (int c = 0; c < columns; ++c) SetCell(h, r.index, c, r.texts[c]);
        if (message == kRemove) SendMessageA(h, LVM_DELETEITEM, at, 0);
        break;
    }
    case Kind::Tree: {
        if (message == kAdd) {
            int parent = w.parentOf[at];
            TVINSERTSTRUCTA in = {};
            in.hParent = parent < 0 ? TVI_ROOT : w.nodes[static_cast<size_t>(parent)];
            in.hInsertAfter = TVI_LAST;
            in.item.mask = TVIF_TEXT;
            in.item.pszText = const_cast<char*>(text);
            w.nodes[at] = reinterpret_cast<HTREEITEM>(SendTo(h, TVM_INSERTITEMA, 0, &in));
        }
        if (message == kChange) {
            TVITEMA item = {};
            item.mask = TVIF_TEXT;
            item.hItem = w.nodes[at];
            item.pszText = const_cast<char*>(text);
            SendTo(h, TVM_SETITEMA, 0, &item);
        }
        if (message == kRemove) SendTo(h, TVM_DELETEITEM, 0, w.nodes[at]);
        break;
    }
    }
}

LRESULT CALLBACK BaselineProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* w = reinterpret_cast<BaselineWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!w || message < kBegin || message > kEnd) return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == kBegin) {
        SendMessageA(w->control, WM_SETREDRAW, FALSE, 0);
    } else if (message == kEnd) {
        // A check list fits its column once, at the end of the run.
        if (w->info->kind == Kind::ChkList) SendMessageA(w->control, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE);
        SendMessageA(w->control, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(w->control, nullptr, nullptr,
                     RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    } else {
        Serve(*w, message, *reinterpret_cast<const Request*>(lParam));
    }
    return 0;
}

struct BaselineStart {
    BaselineWindow* window;
    HANDLE ready;
};

DWORD WINAPI BaselineThread(void* parameter) {
    auto& start = *static_cast<BaselineStart*>(parameter);
    BaselineWindow& w = *start.window;
    HINSTANCE module = GetModuleHandleA(nullptr);
    w.frame = CreateWindowExA(WS_EX_DLGMODALFRAME, "TovBenchItems", "baseline", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100,
                              100, 420, 340, nullptr, nullptr, module, nullptr);
    w.control = CreateWindowExA(w.info->exStyle, w.info->className, "", w.info->style & ~WS_GROUP, 8, 8, 400, 300,
                                w.frame, reinterpret_cast<HMENU>(intptr_t{100}), module, nullptr);
    SendMessageA(w.control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    if (w.info->kind == Kind::ChkList || w.info->kind == Kind::LView) {
        DWORD ex = w.info->kind == Kind::ChkList ? LVS_EX_CHECKBOXES : LVS_EX_FULLROWSELECT;
        SendMessageA(w.control, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
        int columns = w.info->kind == Kind::LView ? kColumns : 1;
        for (int c = 0; c < columns; ++c) {
            char caption[] = "A";
            caption[0] = static_cast<char>('A' + c);
            LVCOLUMNA column = {};
            column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
            column.pszText = caption;
            column.cx = 60;
            column.iSubItem = c;
            SendTo(w.control, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), &column);
        }
    }
    SetWindowLongPtrA(w.frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&w));
    SetEvent(start.ready);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyWindow(w.frame);
    return 0;
}

// Ends the run of changes the way the direct way does, then lets both sides'
// windows settle before the next phase.
void Settle() { Sleep(150); }

Figures Direct(const KindInfo& info, int n) {
    BaselineWindow w;
    w.info = &info;
    std::vector<Node> tree;
    if (info.kind == Kind::Tree) {
        tree = TreeNodes(n / 100);
        for (const Node& node : tree) w.parentOf.push_back(node.parent);
        w.nodes.assign(tree.size(), nullptr);
    }
    BaselineStart start = {&w, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, BaselineThread, &start, 0, &id);
    WaitForSingleObject(start.ready, INFINITE);
    HWND frame = w.frame;
    Figures f;
    Request r;
    auto run = [&](UINT message, bool changed, bool backwards) {
        Clock::time_point t0 = Clock::now();
        SendMessageA(frame, kBegin, 0, 0);
        for (int k = 0; k < n; ++k) {
            int i = backwards ? n - 1 - k : k;
            r.index = i;
            for (int c = 0; c < kColumns; ++c)
                r.texts[c] = info.kind == Kind::Tree ? tree[static_cast<size_t>(i)].name : Cell(i + 1, c, changed);
            if (changed && info.kind == Kind::Tree) r.texts[0] = "x" + r.texts[0];
            SendTo(frame, message, 0, &r);
        }
        SendMessageA(frame, kEnd, 0, 0);
        double ms = Millis(Clock::now() - t0);
        Settle();
        return ms;
    };
    f.add = run(kAdd, false, false);
    f.change = run(kChange, true, false);
    // Reads: one message an item.
    if (info.kind == Kind::List || info.kind == Kind::Tree) {
        char text[64];
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < n; ++i) {
            if (info.kind == Kind::List) {
                SendTo(w.control, LB_GETTEXT, static_cast<WPARAM>(i), text);
            } else {
                TVITEMA item = {};
                item.mask = TVIF_TEXT;
                item.hItem = w.nodes[static_cast<size_t>(i)];
                item.pszText = text;
                item.cchTextMax = sizeof text;
                SendTo(w.control, TVM_GETITEMA, 0, &item);
            }
        }
        f.read = Millis(Clock::now() - t0);
    }
    // Removed from the last: a list's last line, a tree's newest node.
    f.remove = run(kRemove, false, true);
    PostThreadMessageA(id, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(start.ready);
    return f;
}

// --- the same through the exports ---

Figures ThroughExports(const Dll& dll, const KindInfo& info, int n) {
    dll.Call("NEWDIALOG", Dll::Text("bench items"), 60, Dll::Text("100 100 screen \"\" 0 px"));
    dll.Call("NEWCONTROL", Dll::Text(info.typeWord), Dll::Text("c"), Dll::Text(info.creationText));
    dll.Call("SETCTRLHEIGHT", Dll::Text("c"), info.height);
    dll.Call("RESETCTRLITEM", Dll::Text("c"));
    dll.Call("SHOWDIALOG", 0, 0);
    std::vector<Node> tree;
    if (info.kind == Kind::Tree) tree = TreeNodes(n / 100);
    // The argument of item i: its texts, or a tree node's name, text (and parent).
    auto item = [&](int i, bool changed) {
        if (info.kind == Kind::Tree) {
            const Node& node = tree[static_cast<size_t>(i)];
            return changed ? "x" + node.name : node.name + " " + node.name;
        }
        std::string text = Cell(i + 1, 0, changed);
        if (info.kind == Kind::LView)
            for (int c = 1; c < kColumns; ++c) text += " " + Cell(i + 1, c, changed);
        return text;
    };
    Figures f;
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < n; ++i) {
        std::string arg = item(i, false);
        const char* parent = "";
        if (info.kind == Kind::Tree && tree[static_cast<size_t>(i)].parent >= 0)
            parent = tree[static_cast<size_t>(tree[static_cast<size_t>(i)].parent)].name.c_str();
        dll.Call("SETCTRLITEM", Dll::Text("c"), Dll::Text(arg.c_str()), Dll::Text(parent));
    }
    f.add = Millis(Clock::now() - t0);
    Settle();
    t0 = Clock::now();
    for (int i = 0; i < n; ++i) {
        std::string arg = item(i, true);
        std::string index = info.kind == Kind::Tree ? tree[static_cast<size_t>(i)].name : std::to_string(i + 1);
        dll.Call("CHANGECTRLITEM", Dll::Text("c"), Dll::Text(arg.c_str()), Dll::Text(index.c_str()));
    }
    f.change = Millis(Clock::now() - t0);
    Settle();
    size_t bytes = 0;
    if (info.kind == Kind::List || info.kind == Kind::Tree) {
        t0 = Clock::now();
        for (int i = 0; i < n; ++i) {
            std::string index = info.kind == Kind::Tree ? tree[static_cast<size_t>(i)].name : std::to_string(i + 1);
            bytes += std::string(dll.Str("GETCTRLITEM", Dll::Text("c"), Dll::Text(index.c_str()))).size();
        }
        f.read = Millis(Clock::now() - t0);
        if (bytes == 0) std::printf("(no items read back)\n");
    }
    std::string last =
        dll.Str("GETCTRLITEM", Dll::Text("c"), Dll::Text(info.kind == Kind::Tree ? tree.back().name.c_str() : "-1"));
    if (last.rfind("x", 0) != 0) std::printf("(%s: the last item reads '%s')\n", info.typeWord, last.c_str());
    t0 = Clock::now();
    for (int i = n - 1; i >= 0; --i) {
        std::string index = info.kind == Kind::Tree ? tree[static_cast<size_t>(i)].name : "-1";
        dll.Call("DELETECTRLITEM", Dll::Text("c"), Dll::Text(index.c_str()));
    }
    f.remove = Millis(Clock::now() - t0);
    if (!std::string(
             dll.Str("GETCTRLITEM", Dll::Text("c"), Dll::Text(info.kind == Kind::Tree ? tree[0].name.c_str() : "-1")))
             .empty())
        std::printf("(%s: items left after deleting)\n", info.typeWord);
    Settle();
    dll.Call("ENDDIALOG");
    return f;
}

void KeepBest(Figures& best, const Figures& f, bool first) {
    auto keep = [first](double& b, double v) {
        if (first || v < b) b = v;
    };
    keep(best.add, f.add);
    keep(best.change, f.change);
    keep(best.remove, f.remove);
    keep(best.read, f.read);
}

}  // namespace

int main(int argc, char** argv) {
    InitCommonControls();
    WNDCLASSA frameClass = {};
    frameClass.lpfnWndProc = BaselineProc;
    frameClass.hInstance = GetModuleHandleA(nullptr);
    frameClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    frameClass.lpszClassName = "TovBenchItems";
    RegisterClassA(&frameClass);
    Dll dll;
    if (!dll.module) {
        std::printf("TovelkaDLL.dll could not be loaded\n");
        return 1;
    }
    // `bench_dialog_items.exe small` runs 1,000 items only; a type word
    // (LIST, CHKLIST, CMBLIST, LVIEW, TREE) runs that kind only.
    bool small = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "small")
            small = true;
        else
            only = a;
    }
    std::printf(
        "| kind | items | add ms | baseline | ratio | change ms | baseline | ratio | delete ms | baseline | ratio | "
        "read ms | baseline | ratio |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    struct Growth {
        const char* kind;
        Figures ours[2], base[2];
    };
    std::vector<Growth> growth;
    for (const KindInfo& info : kKinds) {
        if (!only.empty() && only != info.typeWord) continue;
        Growth g = {info.typeWord, {}, {}};
        int size = 0;
        for (int n : {1000, 10000}) {
            if (small && n > 1000) break;
            Figures ours, base;
            for (int run = 0; run < 3; ++run) {
                KeepBest(base, Direct(info, n), run == 0);
                KeepBest(ours, ThroughExports(dll, info, n), run == 0);
            }
            std::printf("| %s | %d | %.0f | %.0f | %.2f | %.0f | %.0f | %.2f | %.0f | %.0f | %.2f |", info.typeWord, n,
                        ours.add, base.add, ours.add / base.add, ours.change, base.change, ours.change / base.change,
                        ours.remove, base.remove, ours.remove / base.remove);
            if (base.read > 0)
                std::printf(" %.0f | %.0f | %.2f |\n", ours.read, base.read, ours.read / base.read);
            else
                std::printf(" - | - | - |\n");
            std::fflush(stdout);
            g.ours[size] = ours;
            g.base[size] = base;
            ++size;
        }
        if (size == 2) growth.push_back(g);
    }
    if (!growth.empty()) {
        std::printf("\n10,000 items over 1,000 (10 for linear growth):\n\n");
        std::printf(
            "| kind | add | baseline | change | baseline | delete | baseline |\n|---|---:|---:|---:|---:|---:|---:|\n");
        for (const Growth& g : growth)
            std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f |\n", g.kind, g.ours[1].add / g.ours[0].add,
                        g.base[1].add / g.base[0].add, g.ours[1].change / g.ours[0].change,
                        g.base[1].change / g.base[0].change, g.ours[1].remove / g.ours[0].remove,
                        g.base[1].remove / g.base[0].remove);
    }
    return 0;
}
