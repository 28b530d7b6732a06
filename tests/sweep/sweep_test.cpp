// Every export of the generated table, called with hostile arguments in a
// child process of its own: a crash is named by export, argument set and
// exit code, and a call that does not return within the bound is a hang.
// (Under `make test-heap` the children inherit Wine's heap checking, and its
// messages reach the test program's own error output, which fails on them.)
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_tree.h"
#include "support/tovelka_dll.h"
#include "sweep_battery.h"

namespace {

// No progress for this long is a hang.  It is longer than the library's own
// longest bound (a dialog thread's start is given 20 s), so that a call that
// gives up within its bound is told apart from one that never returns.
constexpr DWORD kHangMs = 30000;

std::string ProgramPath() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, n);
}

struct Progress {
    long lastStarted = -1;
    long lastDone = -1;
    long lastUnshown = -1;  // a batch after which the described dialog could not be shown
};

Progress ReadProgress(const std::string& file) {
    Progress p;
    std::ifstream in(file);
    std::string what;
    long n;
    while (in >> what >> n) (what == "start" ? p.lastStarted : what == "done" ? p.lastDone : p.lastUnshown) = n;
    return p;
}

struct Outcome {
    bool hung = false;
    DWORD code = 0;
    Progress progress;
    bool Failed(long last) const { return hung || code != 0 || progress.lastDone != last || progress.lastUnshown >= 0; }
};

constexpr long kDialogBatch = 8;  // sets per shown dialog

// Runs the child on sets first..last, batch sets to a shown dialog.
Outcome RunChild(const SweepExport& e, long first, long last, long batch) {
    TempTree scratch;
    scratch.Dir("work");
    const std::string folder = scratch / "work";
    const std::string progressFile = scratch / "progress.txt";
    const std::string errFile = scratch / "stderr.txt";

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE err = CreateFileA(errFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nul;
    si.hStdOutput = nul;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    std::string command = "\"" + ProgramPath() + "\" --sweep-child " + e.name + " \"" + folder + "\" \"" +
                          progressFile + "\" " + std::to_string(first) + " " + std::to_string(last) + " " +
                          std::to_string(batch);
    Outcome outcome;
    BOOL started =
        CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, ProgramDirectory().c_str(), &si, &pi);
    CloseHandle(err);
    CloseHandle(nul);
    if (!started) {
        outcome.code = 0xFFFFFFFF;
        return outcome;
    }
    DWORD lastChange = GetTickCount();
    long lastSeen = -2;
    while (WaitForSingleObject(pi.hProcess, 100) == WAIT_TIMEOUT) {
        Progress p = ReadProgress(progressFile);
        long seen = p.lastStarted * 2 + (p.lastDone == p.lastStarted ? 1 : 0);
        if (seen != lastSeen) {
            lastSeen = seen;
            lastChange = GetTickCount();
        } else if (GetTickCount() - lastChange > kHangMs) {
            outcome.hung = true;
            TerminateProcess(pi.hProcess, 0xDEAD);
            WaitForSingleObject(pi.hProcess, 5000);
            break;
        }
    }
    GetExitCodeProcess(pi.hProcess, &outcome.code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    outcome.progress = ReadProgress(progressFile);
    return outcome;
}

class ExportSweep : public ::testing::TestWithParam<SweepExport> {};

TEST_P(ExportSweep, NoCrashNoHang) {
    const SweepExport& e = GetParam();
    SweepContext context{"", 0, 0};
    const std::vector<SweepSet> sets = SweepSets(e, context);
    const long last = static_cast<long>(sets.size()) - 1;
    const long batch = IsDialogExport(e.name) ? kDialogBatch : last + 1;
    Outcome outcome = RunChild(e, 0, last, batch);
    long expectedLast = last;
    long firstBad = outcome.progress.lastDone + 1;
    long lastBad = outcome.progress.lastStarted;
    if (!outcome.hung && outcome.code == 0 && outcome.progress.lastUnshown >= 0) {
        lastBad = outcome.progress.lastUnshown;
        firstBad = std::max(0L, lastBad - batch + 1);
    }
    if (outcome.Failed(last) && batch > 1 && lastBad >= firstBad) {
        // The failing batch again, one set at a time, to name the set.
        for (long i = firstBad; i <= lastBad; ++i) {
            Outcome single = RunChild(e, i, i, 1);
            if (single.Failed(i)) {
                outcome = single;
                expectedLast = i;
                firstBad = lastBad = i;
                break;
            }
        }
    }
    auto describe = [&](long a, long b) {
        std::string text;
        for (long n = a; n <= b && n >= 0 && n <= last; ++n)
            text += "\n  set " + std::to_string(n) + " (" + sets[n].label + ")";
        return text.empty() ? std::string(" no set") : text;
    };
    EXPECT_FALSE(outcome.hung) << e.name << " did not return after" << describe(firstBad, lastBad);
    if (!outcome.hung) {
        std::ostringstream hex;
        hex << std::hex << outcome.code;
        EXPECT_EQ(outcome.code, 0u) << e.name << " ended with 0x" << hex.str() << " after"
                                    << describe(firstBad, lastBad);
        EXPECT_EQ(outcome.progress.lastDone, expectedLast)
            << e.name << ": not every set ran; stopped after" << describe(firstBad, lastBad);
    }
    EXPECT_EQ(outcome.progress.lastUnshown, -1)
        << e.name << ": the described dialog could not be shown after" << describe(firstBad, lastBad);
}

std::string NameOf(const ::testing::TestParamInfo<SweepExport>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Exports, ExportSweep, ::testing::ValuesIn(SweepExports()), NameOf);

}  // namespace
