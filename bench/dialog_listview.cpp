// Adding rows of four columns to a shown LVIEW through the DLL's exports as
// the editor calls them: one SETCTRLITEM per row.  The baseline does the same
// directly: a thread of its own owns a report list view of the same styles,
// columns and size and runs a message loop; the benchmark's thread sends it
// LVM_INSERTITEM with the first column's text, then LVM_SETITEMTEXT for each
// other column, as a program filling a list view itself does.  1,000 and
// 10,000 rows; each figure is the best of three runs, the two taking turns.
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "dialog/window_styles.h"

#include "bench_dll.h"

namespace {

constexpr int kColumns = 4;

struct BaselineStart {
    HANDLE ready;
    HWND frame;
    HWND view;
};

DWORD WINAPI BaselineThread(void* parameter) {
    auto& start = *static_cast<BaselineStart*>(parameter);
    start.frame = CreateWindowExA(WS_EX_DLGMODALFRAME, "STATIC", "baseline", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100,
                                  100, 420, 340, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    start.view = CreateWindowExA(WS_EX_TRANSPARENT, WC_LISTVIEWA, "", Style::kLView & ~WS_GROUP, 8, 8, 400, 300,
                                 start.frame, reinterpret_cast<HMENU>(intptr_t{100}), GetModuleHandleA(nullptr),
                                 nullptr);
    SendMessageA(start.view, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    SendMessageA(start.view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int c = 0; c < kColumns; ++c) {
        char caption[] = "C";
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = caption;
        column.cx = 60;
        column.iSubItem = c;
        SendMessageA(start.view, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    SetEvent(start.ready);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyWindow(start.frame);
    return 0;
}

// The texts of row i: the number, then three short words.
std::string Cell(int row, int column) { return column ? "c" + std::to_string(column) + "r" + std::to_string(row % 97) : std::to_string(row); }

double Direct(int n) {
    BaselineStart start = {CreateEventA(nullptr, TRUE, FALSE, nullptr), nullptr, nullptr};
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, BaselineThread, &start, 0, &id);
    WaitForSingleObject(start.ready, INFINITE);
    HWND view = start.view;
    Clock::time_point t0 = Clock::now();
    for (int i = 1; i <= n; ++i) {
        std::string first = Cell(i, 0);
        LVITEMA row = {};
        row.mask = LVIF_TEXT | LVIF_PARAM;
        row.iItem = i - 1;
        row.pszText = const_cast<char*>(first.c_str());
        row.lParam = i;
        auto at = static_cast<WPARAM>(SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)));
        for (int c = 1; c < kColumns; ++c) {
            std::string text = Cell(i, c);
            LVITEMA cell = {};
            cell.iSubItem = c;
            cell.pszText = const_cast<char*>(text.c_str());
            SendMessageA(view, LVM_SETITEMTEXTA, at, reinterpret_cast<LPARAM>(&cell));
        }
    }
    double ms = Millis(Clock::now() - t0);
    if (SendMessageA(view, LVM_GETITEMCOUNT, 0, 0) != n) std::printf("(baseline rows missing)\n");
    PostThreadMessageA(id, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(start.ready);
    return ms;
}

double ThroughExports(const Dll& dll, int n) {
    dll.Call("NEWDIALOG", Dll::Text("bench list view"), 60, Dll::Text("100 100 screen \"\" 0 px"));
    dll.Call("NEWCONTROL", Dll::Text("LVIEW"), Dll::Text("v"), Dll::Text("4:C:C:C:C"));
    dll.Call("SETCTRLHEIGHT", Dll::Text("v"), 22);
    dll.Call("RESETCTRLITEM", Dll::Text("v"));
    dll.Call("SHOWDIALOG", 0, 0);
    Clock::time_point t0 = Clock::now();
    for (int i = 1; i <= n; ++i) {
        std::string row = Cell(i, 0);
        for (int c = 1; c < kColumns; ++c) row += " " + Cell(i, c);
        dll.Call("SETCTRLITEM", Dll::Text("v"), Dll::Text(row.c_str()), 0);
    }
    double ms = Millis(Clock::now() - t0);
    std::string last = dll.Str("GETCTRLITEM", Dll::Text("v"), Dll::Text("-1"));
    if (last.rfind(std::to_string(n) + ",", 0) != 0) std::printf("(rows missing: last is '%s')\n", last.c_str());
    dll.Call("ENDDIALOG");
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    InitCommonControls();
    Dll dll;
    if (!dll.module) {
        std::printf("TovelkaDLL.dll could not be loaded\n");
        return 1;
    }
    // `bench_dialog_listview.exe small` runs only 1,000 rows.
    bool small = argc > 1 && std::string(argv[1]) == "small";
    std::printf("| workload | rows | add ms | baseline ms | ratio | ms per 1,000 rows |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (int n : {1000, 10000}) {
        if (small && n > 1000) break;
        double ours = 0, base = 0;
        for (int run = 0; run < 3; ++run) {
            double b = Direct(n);
            double o = ThroughExports(dll, n);
            if (run == 0 || b < base) base = b;
            if (run == 0 || o < ours) ours = o;
        }
        std::printf("| LVIEW, 4 columns | %d | %.0f | %.0f | %.2f | %.0f |\n", n, ours, base, ours / base,
                    ours * 1000.0 / n);
    }
    return 0;
}
