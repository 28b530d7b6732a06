// Adding items to a shown LIST and nodes to a shown TREE, and reading every
// one back, through the DLL's exports as the editor calls them: SETCTRLITEM,
// then GETCTRLITEM for each.  The baseline does the same directly: a thread of
// its own owns a list box (or tree view) of the same styles and size and runs
// a message loop; the benchmark's thread sends it LB_ADDSTRING (TVM_INSERTITEM)
// and reads back with LB_GETTEXT (TVM_GETITEM), one message per item as the
// exports make one call per item.  Lists of 1,000 and 10,000 items; trees of
// 10 × 100 and 100 × 100 nodes (parents × children).  Each figure is the
// best of three runs.
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dialog/window_styles.h"

#include "bench_dll.h"

namespace {

// --- baseline: one control window on a thread of its own ---

struct BaselineStart {
    const char* className;
    DWORD style;
    DWORD exStyle;
    HANDLE ready;
    HWND frame;
    HWND control;
};

DWORD WINAPI BaselineThread(void* parameter) {
    auto& start = *static_cast<BaselineStart*>(parameter);
    start.frame = CreateWindowExA(WS_EX_DLGMODALFRAME, "STATIC", "baseline", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100,
                                  100, 320, 340, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    start.control = CreateWindowExA(start.exStyle, start.className, "", start.style & ~WS_GROUP, 8, 8, 300, 300,
                                    start.frame, reinterpret_cast<HMENU>(intptr_t{100}), GetModuleHandleA(nullptr),
                                    nullptr);
    SendMessageA(start.control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    SetEvent(start.ready);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyWindow(start.frame);
    return 0;
}

class Baseline {
public:
    Baseline(const char* className, DWORD style, DWORD exStyle) {
        start_ = {className, style, exStyle, CreateEventA(nullptr, TRUE, FALSE, nullptr), nullptr, nullptr};
        thread_ = CreateThread(nullptr, 0, BaselineThread, &start_, 0, &id_);
        WaitForSingleObject(start_.ready, INFINITE);
    }
    ~Baseline() {
        PostThreadMessageA(id_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(start_.ready);
    }
    HWND Control() const { return start_.control; }

private:
    BaselineStart start_;
    HANDLE thread_;
    DWORD id_ = 0;
};

// --- the two workloads, each timed as (add ms, read ms) ---

struct Figures {
    double add = 0, read = 0;
};

void ShowDialogWith(const Dll& dll, const char* type) {
    dll.Call("NEWDIALOG", Dll::Text("bench items"), 40, Dll::Text("100 100 screen \"\" 0 px"));
    dll.Call("NEWCONTROL", Dll::Text(type), Dll::Text("c"), Dll::Text(""));
    // About as tall as the baseline's 300 pixels: lists are 2h + 2 grid units
    // high, trees 3h.
    dll.Call("SETCTRLHEIGHT", Dll::Text("c"), std::string(type) == "LIST" ? 22 : 15);
    dll.Call("RESETCTRLITEM", Dll::Text("c"));
    dll.Call("SHOWDIALOG", 0, 0);
}

Figures ListThroughExports(const Dll& dll, int n) {
    ShowDialogWith(dll, "LIST");
    Figures f;
    Clock::time_point t0 = Clock::now();
    for (int i = 1; i <= n; ++i) dll.Call("SETCTRLITEM", Dll::Text("c"), Dll::Text(std::to_string(i).c_str()), 0);
    Clock::time_point t1 = Clock::now();
    size_t bytes = 0;
    for (int i = 1; i <= n; ++i) bytes += std::string(dll.Str("GETCTRLITEM", Dll::Text("c"), Dll::Text(std::to_string(i).c_str()))).size();
    Clock::time_point t2 = Clock::now();
    dll.Call("ENDDIALOG");
    if (bytes == 0) std::printf("(no items read back)\n");
    f.add = Millis(t1 - t0);
    f.read = Millis(t2 - t1);
    return f;
}

Figures ListDirect(int n) {
    Baseline base(WC_LISTBOXA, Style::kList, 0);
    HWND box = base.Control();
    Figures f;
    Clock::time_point t0 = Clock::now();
    for (int i = 1; i <= n; ++i)
        SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    Clock::time_point t1 = Clock::now();
    char text[64];
    for (int i = 0; i < n; ++i) SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    Clock::time_point t2 = Clock::now();
    f.add = Millis(t1 - t0);
    f.read = Millis(t2 - t1);
    return f;
}

Figures TreeThroughExports(const Dll& dll, int parents) {
    ShowDialogWith(dll, "TREE");
    Figures f;
    Clock::time_point t0 = Clock::now();
    for (int p = 0; p < parents; ++p) {
        std::string parent = "p" + std::to_string(p);
        dll.Call("SETCTRLITEM", Dll::Text("c"), Dll::Text((parent + " " + parent).c_str()), 0);
        for (int c = 0; c < 99; ++c) {
            std::string child = parent + "c" + std::to_string(c);
            dll.Call("SETCTRLITEM", Dll::Text("c"), Dll::Text((child + " " + child).c_str()), Dll::Text(parent.c_str()));
        }
    }
    Clock::time_point t1 = Clock::now();
    size_t bytes = 0;
    for (int p = 0; p < parents; ++p) {
        std::string parent = "p" + std::to_string(p);
        bytes += std::string(dll.Str("GETCTRLITEM", Dll::Text("c"), Dll::Text(parent.c_str()))).size();
        for (int c = 0; c < 99; ++c) {
            std::string child = parent + "c" + std::to_string(c);
            bytes += std::string(dll.Str("GETCTRLITEM", Dll::Text("c"), Dll::Text(child.c_str()))).size();
        }
    }
    Clock::time_point t2 = Clock::now();
    dll.Call("ENDDIALOG");
    if (bytes == 0) std::printf("(no nodes read back)\n");
    f.add = Millis(t1 - t0);
    f.read = Millis(t2 - t1);
    return f;
}

Figures TreeDirect(int parents) {
    Baseline base(WC_TREEVIEWA, Style::kTree, WS_EX_CLIENTEDGE);
    HWND tree = base.Control();
    std::vector<HTREEITEM> items;
    items.reserve(static_cast<size_t>(parents) * 100);
    auto insert = [&](HTREEITEM parent, const std::string& text) {
        TVINSERTSTRUCTA in = {};
        in.hParent = parent;
        in.hInsertAfter = TVI_LAST;
        in.item.mask = TVIF_TEXT | TVIF_PARAM;
        in.item.pszText = const_cast<char*>(text.c_str());
        HTREEITEM h = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
        items.push_back(h);
        return h;
    };
    Figures f;
    Clock::time_point t0 = Clock::now();
    for (int p = 0; p < parents; ++p) {
        std::string parent = "p" + std::to_string(p);
        HTREEITEM h = insert(TVI_ROOT, parent);
        for (int c = 0; c < 99; ++c) insert(h, parent + "c" + std::to_string(c));
    }
    Clock::time_point t1 = Clock::now();
    char text[64];
    for (HTREEITEM h : items) {
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = h;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    Clock::time_point t2 = Clock::now();
    f.add = Millis(t1 - t0);
    f.read = Millis(t2 - t1);
    return f;
}

// The best of three runs of each, taken in turn so that both see the same load.
template <class Ours, class Base>
void Measure(Ours ours, Base base, Figures& bestOurs, Figures& bestBase) {
    for (int run = 0; run < 3; ++run) {
        Figures b = base();
        Figures o = ours();
        if (run == 0 || b.add < bestBase.add) bestBase.add = b.add;
        if (run == 0 || b.read < bestBase.read) bestBase.read = b.read;
        if (run == 0 || o.add < bestOurs.add) bestOurs.add = o.add;
        if (run == 0 || o.read < bestOurs.read) bestOurs.read = o.read;
    }
}

void Row(const char* what, int n, const Figures& ours, const Figures& base) {
    std::printf("| %s | %d | %.0f | %.0f | %.2f | %.0f | %.0f | %.2f |\n", what, n, ours.add, base.add,
                ours.add / base.add, ours.read, base.read, ours.read / base.read);
}

}  // namespace

int main(int argc, char** argv) {
    InitCommonControls();
    Dll dll;
    if (!dll.module) {
        std::printf("TovelkaDLL.dll could not be loaded\n");
        return 1;
    }
    // `bench_dialog_items.exe small` runs only the smaller sizes.
    bool small = argc > 1 && std::string(argv[1]) == "small";
    std::printf("| workload | items | add ms | baseline ms | ratio | read ms | baseline ms | ratio |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int n : {1000, 10000}) {
        if (small && n > 1000) break;
        Figures ours, base;
        Measure([&] { return ListThroughExports(dll, n); }, [&] { return ListDirect(n); }, ours, base);
        Row("LIST", n, ours, base);
    }
    for (int parents : {10, 100}) {
        if (small && parents > 10) break;
        Figures ours, base;
        Measure([&] { return TreeThroughExports(dll, parents); }, [&] { return TreeDirect(parents); }, ours, base);
        Row("TREE", parents * 100, ours, base);
    }
    return 0;
}
