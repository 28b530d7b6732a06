// The cost of one call on a shown dialog: GETCTRLSTATE, SETCTRLSTATE,
// GETCTRLSTRING and SETCTRLSTRING on a shown EDIT, through the DLL's exports
// as the editor calls them, against one bare SendMessage of WM_GETTEXT or
// WM_SETTEXT from the benchmark's thread to the same edit window (which the
// dialog's thread owns): the least any call that reaches a shown control can
// cost.  Each figure is the best of seven runs of 2,000 calls, the two sides
// taking turns.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_dll.h"

namespace {

constexpr int kCalls = 2000;

HWND FindEdit(HWND frame) {
    // The edit is a child of the root page, itself a child of the frame.
    for (HWND page = GetWindow(frame, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
        if (HWND edit = FindWindowExA(page, nullptr, "Edit", nullptr)) return edit;
    return nullptr;
}

template <class F>
double MicrosPerCall(F call) {
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < kCalls; ++i) call(i);
    return Millis(Clock::now() - t0) * 1000.0 / kCalls;
}

}  // namespace

int main() {
    Dll dll;
    if (!dll.module) {
        std::printf("TovelkaDLL.dll could not be loaded\n");
        return 1;
    }
    dll.Call("NEWDIALOG", Dll::Text("bench call"), 40, Dll::Text("100 100 screen \"\" 0 px"));
    dll.Call("NEWCONTROL", Dll::Text("EDIT"), Dll::Text("e"), Dll::Text("12345"));
    dll.Call("NEWCONTROL", Dll::Text("OKCANCEL"), Dll::Text(""), Dll::Text(""));
    if (dll.Call("SHOWDIALOG", 0, 0) != 1) {
        std::printf("SHOWDIALOG failed\n");
        return 1;
    }
    HWND frame = FindWindowA(nullptr, "bench call");
    HWND edit = frame ? FindEdit(frame) : nullptr;
    if (!edit) {
        std::printf("the dialog's edit window was not found\n");
        return 1;
    }
    char text[64];
    struct Row {
        const char* what;
        const char* bare;
        double ours = 0, base = 0;
    } rows[] = {{"GETCTRLSTATE", "WM_GETTEXT"},
                {"SETCTRLSTATE", "WM_SETTEXT"},
                // An edit's state is its IME mode: setting it reaches no
                // window, so the bare crossing without a repaint is shown too.
                {"SETCTRLSTATE", "WM_GETTEXT"},
                {"GETCTRLSTRING", "WM_GETTEXT"},
                {"SETCTRLSTRING", "WM_SETTEXT"}};
    const char* const texts[] = {"12345", "67890"};
    for (int run = 0; run < 7; ++run) {
        for (Row& row : rows) {
            bool get = row.bare[3] == 'G';
            double base = MicrosPerCall([&](int i) {
                if (get)
                    SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
                else
                    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(texts[i & 1]));
            });
            std::string name = row.what;
            double ours = MicrosPerCall([&](int i) {
                if (name == "GETCTRLSTATE") dll.Str("GETCTRLSTATE", Dll::Text("e"));
                if (name == "SETCTRLSTATE") dll.Call("SETCTRLSTATE", Dll::Text("e"), Dll::Text(i & 1 ? "1" : "0"));
                if (name == "GETCTRLSTRING") dll.Str("GETCTRLSTRING", Dll::Text("e"));
                if (name == "SETCTRLSTRING") dll.Call("SETCTRLSTRING", Dll::Text("e"), Dll::Text(texts[i & 1]));
            });
            if (run == 0 || base < row.base) row.base = base;
            if (run == 0 || ours < row.ours) row.ours = ours;
        }
    }
    dll.Call("ENDDIALOG");
    std::printf("| call on a shown EDIT | us per call | bare SendMessage | us per call | ratio |\n");
    std::printf("|---|---:|---|---:|---:|\n");
    for (const Row& row : rows)
        std::printf("| %s | %.1f | %s | %.1f | %.2f |\n", row.what, row.ours, row.bare, row.base, row.ours / row.base);
    return 0;
}
