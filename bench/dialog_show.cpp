// Time from SHOWDIALOG to its return for dialogs of 10, 100 and 500 controls
// (edits, texts, buttons and check boxes in columns of 25), and of one whole
// show/end cycle, through the DLL's exports as the editor calls them.  The
// figures are the median of five runs.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>


namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The exports, called as the editor calls them: every argument in a
// pointer-sized slot.
struct Dll {
    HMODULE module = LoadLibraryA("TovelkaDLL.dll");
    intptr_t Call(const char* name, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) const {
        auto f = reinterpret_cast<intptr_t (*)(intptr_t, intptr_t, intptr_t)>(
            reinterpret_cast<void*>(GetProcAddress(module, name)));
        return f ? f(a, b, c) : 0;
    }
    static intptr_t Text(const char* s) { return reinterpret_cast<intptr_t>(s); }
};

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

}  // namespace

int main() {
    Dll dll;
    if (!dll.module) {
        std::printf("TovelkaDLL.dll could not be loaded\n");
        return 1;
    }
    std::printf("%-10s %12s %12s %12s\n", "controls", "show ms", "end ms", "cycle ms");
    for (int controls : {10, 100, 500}) {
        Describe(dll, controls);
        std::vector<double> show, end, cycle;
        for (int run = 0; run < 5; ++run) {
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
        std::printf("%-10d %12.1f %12.1f %12.1f\n", controls, Median(show), Median(end), Median(cycle));
    }
    return 0;
}
