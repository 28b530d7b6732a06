// Time from SHOWDIALOG to its return for dialogs of 10, 100 and 500 controls
// (edits, texts, buttons and check boxes in columns of 25), and of one whole
// show/end cycle, through the DLL's exports as the editor calls them.  The
// baseline is the work no modeless dialog can avoid, done directly: a thread
// of its own creates a captioned window with the same child windows, shows
// it and signals; ending posts WM_CLOSE, reads each child's text back and
// joins the thread.  The figures are the median of five runs.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_dll.h"

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Describe(const Dll& dll, int controls) {
    dll.Call("NEWDIALOG", Dll::Text("bench"), 20, Dll::Text(""));
    const char* const kinds[] = {"EDIT", "TEXT", "BUTTON", "CHECK"};
    for (int i = 0; i < controls; ++i) {
        if (i > 0 && i % 25 == 0) dll.Call("NEWCOLUMN", 20);
        std::string name = "c" + std::to_string(i);
        dll.Call("NEWCONTROL", Dll::Text(kinds[i % 4]), Dll::Text(name.c_str()), Dll::Text("見出し"));
    }
}

// The baseline's window: closing destroys it and ends the thread's loop.
LRESULT CALLBACK BaselineProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // Read back as ENDDIALOG does, while the windows exist.
        char text[256];
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            GetWindowTextA(child, text, sizeof text);
        DestroyWindow(hwnd);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct BaselineStart {
    int controls;
    HANDLE shown;
    HWND window;
};

DWORD WINAPI BaselineThread(void* parameter) {
    auto& start = *static_cast<BaselineStart*>(parameter);
    HWND frame = CreateWindowExA(WS_EX_DLGMODALFRAME, "TovBenchFrame", "bench", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100,
                                 100, 200 + 140 * (start.controls / 25), 60 + 24 * 25, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const struct {
        const char* cls;
        DWORD style;
    } kinds[] = {{"EDIT", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
                 {"STATIC", SS_LEFT},
                 {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
                 {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP}};
    for (int i = 0; i < start.controls; ++i) {
        const auto& kind = kinds[i % 4];
        HWND child = CreateWindowExA(0, kind.cls, "見出し", WS_CHILD | WS_VISIBLE | kind.style, 8 + 140 * (i / 25),
                                     8 + 24 * (i % 25), 130, 20, frame, reinterpret_cast<HMENU>(intptr_t{100 + i}),
                                     GetModuleHandleA(nullptr), nullptr);
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(frame, SW_SHOW);
    start.window = frame;
    SetEvent(start.shown);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(frame, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

// One direct cycle: show and end times in milliseconds.
void BaselineCycle(int controls, double& show, double& end) {
    BaselineStart start = {controls, CreateEventA(nullptr, TRUE, FALSE, nullptr), nullptr};
    Clock::time_point t0 = Clock::now();
    HANDLE thread = CreateThread(nullptr, 0, BaselineThread, &start, 0, nullptr);
    WaitForSingleObject(start.shown, INFINITE);
    Clock::time_point t1 = Clock::now();
    PostMessageA(start.window, WM_CLOSE, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    Clock::time_point t2 = Clock::now();
    CloseHandle(thread);
    CloseHandle(start.shown);
    show = Millis(t1 - t0);
    end = Millis(t2 - t1);
}

}  // namespace

int main() {
    WNDCLASSA frameClass = {};
    frameClass.lpfnWndProc = BaselineProc;
    frameClass.hInstance = GetModuleHandleA(nullptr);
    frameClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    frameClass.lpszClassName = "TovBenchFrame";
    RegisterClassA(&frameClass);
    Dll dll;
    if (!dll.module) {
        std::printf("TovelkaDLL.dll could not be loaded\n");
        return 1;
    }
    std::printf(
        "| controls | SHOWDIALOG ms | baseline ms | ratio | ENDDIALOG ms | baseline ms | ratio | cycle ms | baseline "
        "ms | ratio |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int controls : {10, 100, 500}) {
        Describe(dll, controls);
        std::vector<double> show, end, cycle, baseShow, baseEnd, baseCycle;
        for (int run = 0; run < 5; ++run) {
            // The two take turns, so both see the same load.
            double s = 0, e = 0;
            BaselineCycle(controls, s, e);
            baseShow.push_back(s);
            baseEnd.push_back(e);
            baseCycle.push_back(s + e);
            Clock::time_point t0 = Clock::now();
            if (dll.Call("SHOWDIALOG", 0, 0) != 1) {
                std::printf("SHOWDIALOG failed\n");
                return 1;
            }
            Clock::time_point t1 = Clock::now();
            dll.Call("ENDDIALOG");
            Clock::time_point t2 = Clock::now();
            show.push_back(Millis(t1 - t0));
            end.push_back(Millis(t2 - t1));
            cycle.push_back(Millis(t2 - t0));
        }
        double figures[] = {Median(show),    Median(baseShow), Median(end),
                            Median(baseEnd), Median(cycle),    Median(baseCycle)};
        std::printf("| %d |", controls);
        for (int i = 0; i < 6; i += 2)
            std::printf(" %.1f | %.1f | %.2f |", figures[i], figures[i + 1], figures[i] / figures[i + 1]);
        std::printf("\n");
    }
    return 0;
}
