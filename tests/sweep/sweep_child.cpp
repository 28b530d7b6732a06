#include "sweep_child.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "sweep_battery.h"
#include "support/tovelka_dll.h"

namespace {

HMODULE g_dll = nullptr;

// A crash ends the child at once with the exception code, instead of
// waiting for a debugger.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* info) {
    TerminateProcess(GetCurrentProcess(), info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Closes whatever the process shows (message boxes, choosers, menus, dialogs)
// so that an export that waits for the user returns.
class Watchdog {
public:
    Watchdog() : thread_([this] { Run(); }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }

private:
    static BOOL CALLBACK CloseOne(HWND window, LPARAM) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
        PostMessageA(window, WM_CANCELMODE, 0, 0);
        PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        PostMessageA(window, WM_CLOSE, 0, 0);
        return TRUE;
    }
    void Run() {
        while (!stop_) {
            Sleep(100);
            EnumWindows(CloseOne, 0);
        }
    }
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

FARPROC Export(const char* name) { return GetProcAddress(g_dll, name); }

intptr_t Slot(const SweepValue& v, char kind) {
    if (kind == 'I') return v.number;
    return v.isNull ? 0 : reinterpret_cast<intptr_t>(v.text.c_str());
}

// Calls an export with up to six pointer-sized arguments, as the editor does.
intptr_t Call(FARPROC proc, const std::vector<intptr_t>& a) {
    using F = intptr_t (*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
    intptr_t x[6] = {};
    for (size_t i = 0; i < a.size() && i < 6; ++i) x[i] = a[i];
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc))(x[0], x[1], x[2], x[3], x[4], x[5]);
}

template <class... A>
intptr_t CallByName(const char* name, A... args) {
    FARPROC proc = Export(name);
    return proc ? Call(proc, {static_cast<intptr_t>(args)...}) : 0;
}

intptr_t Text(const char* s) { return reinterpret_cast<intptr_t>(s); }

const char* const kKinds[] = {
    "BUTTON", "DEFBUTTON", "REFFILEBUTTON", "REFDIRBUTTON", "REFCOLORBUTTON", "REFFONTBUTTON", "LIST",    "CHECK",
    "RDBTN",  "RADIO",     "EDIT",          "MLEDIT",       "PWDEDIT",        "COMBO",         "CMBLIST", "TEXT",
    "SPIN",   "TRACK",     "HLINE",         "VLINE",        "TREE",           "LVIEW",         "CHKLIST", "FRAME",
    "GROUP",  "TAB",       "OKCANCEL"};
const size_t kKindCount = sizeof kKinds / sizeof kKinds[0];

std::string ControlName(size_t i) { return "c" + std::to_string(i); }

// Where a set leaves the first argument alone, a dialog export is called
// once for each of these in its place: every control of the described
// dialog, or for NEWCONTROL every kind of control and layout word.
std::vector<std::string> FirstArgumentChoices(const SweepExport& e) {
    std::vector<std::string> choices;
    const std::string name = e.name;
    if (name == "NEWCONTROL") {
        // The kinds that shape the layout or take fixed ids; every kind is
        // already in the described dialog.
        choices = {"OKCANCEL", "NEWCOLUMN", "NEWPAGE", "NULLCTRL", "GROUP", "FRAME", "TAB", "LIST"};
    } else if (e.arguments[0] == 'S' && name.find("CTRL") != std::string::npos) {
        for (size_t i = 0; i < kKindCount; ++i) choices.push_back(ControlName(i));
        choices.push_back("e2");
    }
    return choices;
}

// The controls that take long texts as items or pages: a list, a combo box,
// a tree, a list view, a tab and an edit.
std::vector<std::string> HeavyChoices(const std::vector<std::string>& all) {
    std::vector<std::string> some;
    for (const char* kind : {"LIST", "COMBO", "TREE", "LVIEW", "TAB", "EDIT"})
        for (size_t i = 0; i < kKindCount; ++i)
            if (std::strcmp(kind, kKinds[i]) == 0 && i < all.size()) some.push_back(all[i]);
    return some;
}

// A dialog with one control of every kind on two pages.
void DescribeDialog() {
    CallByName("NEWDIALOG", Text("sweep"), 40, Text(""));
    for (size_t i = 0; i < kKindCount; ++i)
        CallByName("NEWCONTROL", Text(kKinds[i]), Text(ControlName(i).c_str()), Text(kKinds[i]));
    CallByName("NEWDLGPAGE", Text("second"), 30);
    CallByName("NEWCONTROL", Text("EDIT"), Text("e2"), Text("on the second page"));
    CallByName("SETCURDLGPAGE", Text("root"));
}

// The bridges' exports meet a loaded library: for bregexp one that frees or
// replaces a record handed to a command of another kind, as the real ones
// do, with a record of every kind in the bridge's cache.
void PrepareBridge(const std::string& name) {
    const std::string doubles = ProgramDirectory() + "\\doubles\\";
    if (name.rfind("BRE_", 0) == 0 && name != "BRE_LOAD") {
        CallByName("BRE_LOAD", Text((doubles + "bregexp_double_strict.dll").c_str()));
        for (const char* pattern : {"m/a/", "s/a/b/", "tr/a/b/"}) {
            CallByName("BRE_MATCH", Text(pattern), Text("a"));
            CallByName("BRE_SUBST", Text(pattern), Text("a"));
            CallByName("BRE_TRANS", Text(pattern), Text("a"));
        }
    } else if (name.rfind("HMJRE_", 0) == 0 && name != "HMJRE_LOAD") {
        CallByName("HMJRE_LOAD", Text((doubles + "hmjre_double.dll").c_str()));
        CallByName("HMJRE_MATCH", Text("a"), Text("a"), 0, 0, -1);
    }
}

void Line(HANDLE progress, const char* what, size_t n) {
    char line[64];
    int len = std::snprintf(line, sizeof line, "%s %zu\n", what, n);
    DWORD written;
    WriteFile(progress, line, static_cast<DWORD>(len), &written, nullptr);
    // Heap messages on standard error are told apart by set as well.
    std::fprintf(stderr, "sweep: %s", line);
    std::fflush(stderr);
}

}  // namespace

int RunSweepChild(const std::string& exportName, const std::string& folder, const std::string& progressFile, long first,
                  long last, long batch) {
    SetUnhandledExceptionFilter(EndOnCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    HANDLE progress = CreateFileA(progressFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_FLAG_WRITE_THROUGH, nullptr);
    if (progress == INVALID_HANDLE_VALUE) return 90;
    g_dll = LoadLibraryA("TovelkaDLL.dll");
    if (!g_dll) return 91;
    const SweepExport* target = nullptr;
    for (const SweepExport& e : SweepExports())
        if (exportName == e.name) target = &e;
    FARPROC proc = Export(exportName.c_str());
    if (!target || !proc) return 92;

    SetCurrentDirectoryA(folder.c_str());
    CallByName("SETCURDIR", Text(folder.c_str()));
    PrepareBridge(exportName);
    HWND foreign = CreateWindowA("STATIC", "foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SweepContext context{folder, reinterpret_cast<intptr_t>(foreign), reinterpret_cast<intptr_t>(GetDesktopWindow())};
    const bool dialog = IsDialogExport(exportName);
    Watchdog watchdog;
    std::vector<SweepSet> sets = SweepSets(*target, context);
    const std::vector<std::string> choices =
        dialog && target->arguments[0] ? FirstArgumentChoices(*target) : std::vector<std::string>();
    if (last >= static_cast<long>(sets.size())) last = static_cast<long>(sets.size()) - 1;
    if (batch < 1) batch = 1;
    for (long from = first; from <= last; from += batch) {
        long to = from + batch - 1 < last ? from + batch - 1 : last;
        if (dialog) DescribeDialog();
        for (long i = from; i <= to; ++i) {
            Line(progress, "start", static_cast<size_t>(i));
            std::vector<intptr_t> args;
            for (size_t p = 0; p < sets[i].values.size(); ++p)
                args.push_back(Slot(sets[i].values[p], target->arguments[p]));
            auto call = [&] {
                intptr_t result = Call(proc, args);
                if (target->result == 'S' && result) (void)std::strlen(reinterpret_cast<const char*>(result));
            };
            call();
            // Texts of many kilobytes go to a few controls that keep item
            // texts, not to all of them: put into every control at once,
            // the shown dialog spends long seconds only measuring them.
            bool heavy = false;
            for (const SweepValue& v : sets[i].values) heavy = heavy || v.text.size() > 4096;
            if (!choices.empty() && sets[i].values[0].label == kBenignTextLabel)
                for (const std::string& choice : heavy ? HeavyChoices(choices) : choices) {
                    args[0] = Text(choice.c_str());
                    call();
                }
        }
        if (dialog) {
            // What the calls left must still show and end (a call may have
            // shown it already).
            CallByName("ENDDIALOG");
            if (CallByName("SHOWDIALOG", 0, 0) != 1) Line(progress, "unshown", static_cast<size_t>(to));
            CallByName("ENDDIALOG");
        }
        for (long i = from; i <= to; ++i) Line(progress, "done", static_cast<size_t>(i));
    }
    DestroyWindow(foreign);
    CloseHandle(progress);
    return 0;
}
