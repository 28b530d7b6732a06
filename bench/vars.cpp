// SETVAR and GETVAR rates with 100, 1,000 and 10,000 variables in the shared
// store, from one process and from four at once.  The baseline is a round trip
// of a named mutex (wait and release), the least any operation on the store
// costs, taken just before each figure; the ratio is the rate divided by the
// baseline rate.  On a busy machine the rates follow the wineserver's turn at
// the processor; the processor time one call spends in this process (one
// process only) does not, and shows what the list search itself costs.
//
// The program starts copies of itself as the extra processes:
//   bench_vars.exe --worker <op> <prefix> <variables> <milliseconds> <start event>
// each counts its operations for the given time and returns the count.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Processor time (user and kernel) of this process, in microseconds.
double ProcessCpuMicros() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto micros = [](const FILETIME& t) { return ((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10.0; };
    return micros(kernel) + micros(user);
}

struct Figure {
    double rate = 0;        // operations per second
    double cpuMicros = -1;  // processor time per operation in this process; -1 when not measured
};

using SetVar = intptr_t (*)(const char*, const char*);
using GetVar = const char* (*)(const char*);
using DelVar = intptr_t (*)(const char*);
using IntCall = intptr_t (*)();
using StrCall = const char* (*)();

struct Library {
    HMODULE module = LoadLibraryA("TovelkaDLL.dll");
    SetVar set = reinterpret_cast<SetVar>(reinterpret_cast<void*>(GetProcAddress(module, "SETVAR")));
    GetVar get = reinterpret_cast<GetVar>(reinterpret_cast<void*>(GetProcAddress(module, "GETVAR")));
    DelVar del = reinterpret_cast<DelVar>(reinterpret_cast<void*>(GetProcAddress(module, "DELVAR")));
    IntCall enumvar = reinterpret_cast<IntCall>(reinterpret_cast<void*>(GetProcAddress(module, "ENUMVAR")));
    IntCall hasmore = reinterpret_cast<IntCall>(reinterpret_cast<void*>(GetProcAddress(module, "HASMOREVARS")));
    StrCall nextvar = reinterpret_cast<StrCall>(reinterpret_cast<void*>(GetProcAddress(module, "NEXTVAR")));
    ~Library() {
        if (module) FreeLibrary(module);
    }
    bool ok() const { return module && set && get && del && enumvar && hasmore && nextvar; }
};

const char kValue[] = "0123456789abcdef";
constexpr DWORD kMillis = 500;

std::string Name(const std::string& prefix, int i) { return prefix + std::to_string(i); }

// Counts operations of one kind for `millis` milliseconds.
long CountOps(const Library& lib, const std::string& op, const std::string& prefix, int variables, DWORD millis) {
    std::vector<std::string> names;
    for (int i = 0; i < variables; ++i) names.push_back(Name(prefix, i));
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "TovelkaBench_Vars_baseline");
    std::mt19937 rng(GetCurrentProcessId());
    long count = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < end) {
        for (int k = 0; k < 16; ++k, ++count) {
            const char* name = names[rng() % names.size()].c_str();
            if (op == "set")
                lib.set(name, kValue);
            else if (op == "get")
                lib.get(name);
            else {
                WaitForSingleObject(mutex, INFINITE);
                ReleaseMutex(mutex);
            }
        }
    }
    CloseHandle(mutex);
    return count;
}

int Worker(char** argv) {
    Library lib;
    HANDLE ready = OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, (std::string(argv[6]) + "_ready").c_str());
    HANDLE start = OpenEventA(SYNCHRONIZE, FALSE, argv[6]);
    if (!lib.ok() || !ready || !start) return 0;
    lib.get("");  // opens the store before the clock starts
    ReleaseSemaphore(ready, 1, nullptr);
    WaitForSingleObject(start, INFINITE);
    CloseHandle(start);
    CloseHandle(ready);
    return static_cast<int>(CountOps(lib, argv[2], argv[3], std::atoi(argv[4]), std::strtoul(argv[5], nullptr, 10)));
}

// Operations per second of `processes` copies running at once.
double RateOnce(const std::string& op, const std::string& prefix, int variables, int processes) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string eventName = "TovelkaBench_VarsStart_" + std::to_string(GetCurrentProcessId());
    HANDLE start = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    HANDLE ready = CreateSemaphoreA(nullptr, 0, processes, (eventName + "_ready").c_str());
    std::vector<HANDLE> procs;
    for (int i = 0; i < processes; ++i) {
        std::string line = "\"" + std::string(exe) + "\" --worker " + op + " " + prefix + " " +
                           std::to_string(variables) + " " + std::to_string(kMillis) + " " + eventName;
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessA(exe, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) continue;
        CloseHandle(pi.hThread);
        procs.push_back(pi.hProcess);
    }
    for (size_t i = 0; i < procs.size(); ++i) WaitForSingleObject(ready, 30000);
    SetEvent(start);
    double total = 0;
    for (HANDLE p : procs) {
        WaitForSingleObject(p, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(p, &code);
        total += code;
        CloseHandle(p);
    }
    CloseHandle(ready);
    CloseHandle(start);
    return total * 1000.0 / kMillis;
}

// The best of three runs: the machine is shared, and a slow run measures the
// others.  One process runs in this one.
Figure Measure(const Library& lib, const std::string& op, const std::string& prefix, int variables, int processes) {
    Figure best;
    for (int run = 0; run < 3; ++run) {
        if (processes != 1) {
            best.rate = std::max(best.rate, RateOnce(op, prefix, variables, processes));
            continue;
        }
        double cpu = ProcessCpuMicros();
        long ops = CountOps(lib, op, prefix, variables, kMillis);
        double perOp = (ProcessCpuMicros() - cpu) / ops;
        best.rate = std::max(best.rate, ops * 1000.0 / kMillis);
        best.cpuMicros = best.cpuMicros < 0 ? perOp : std::min(best.cpuMicros, perOp);
    }
    return best;
}

// Names per second of one whole enumeration.
Figure Enumeration(const Library& lib) {
    double cpu = ProcessCpuMicros();
    auto begin = std::chrono::steady_clock::now();
    long names = 0;
    for (lib.enumvar(); lib.hasmore(); ++names) lib.nextvar();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    return Figure{names / took.count(), (ProcessCpuMicros() - cpu) / names};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::strcmp(argv[1], "--worker") == 0) return Worker(argv);
    Library lib;
    if (!lib.ok()) {
        std::printf("TovelkaDLL.dll or its exports not found\n");
        return 1;
    }
    const std::string prefix = "bench_" + std::to_string(GetCurrentProcessId()) + "_";
    // Each figure is paired with a baseline taken just before it, so that the
    // ratio holds while the machine's load changes.
    std::printf("%-32s %10s %14s %7s %12s\n", "figure", "ops/s", "baseline ops/s", "ratio", "CPU us/op");
    auto row = [](const std::string& label, const Figure& f, const Figure& base) {
        std::printf("%-32s %10.0f %14.0f %7.2f", label.c_str(), f.rate, base.rate, f.rate / base.rate);
        if (f.cpuMicros >= 0)
            std::printf(" %12.1f\n", f.cpuMicros);
        else
            std::printf(" %12s\n", "-");
    };
    Figure lock = Measure(lib, "lock", prefix, 1, 1);
    row("mutex round trip, 1 process", lock, lock);
    int stored = 0;
    for (int variables : {100, 1000, 10000}) {
        for (; stored < variables; ++stored) lib.set(Name(prefix, stored).c_str(), kValue);
        for (const char* op : {"set", "get"}) {
            for (int processes : {1, 4}) {
                Figure base = Measure(lib, "lock", prefix, 1, processes);
                Figure f = Measure(lib, op, prefix, variables, processes);
                row(std::string(op[0] == 's' ? "SETVAR, " : "GETVAR, ") + std::to_string(variables) + " vars, " +
                        std::to_string(processes) + (processes == 1 ? " process" : " processes"),
                    f, base);
            }
        }
        Figure base = Measure(lib, "lock", prefix, 1, 1);
        row("NEXTVAR, " + std::to_string(variables) + " vars, 1 process", Enumeration(lib), base);
    }
    for (int i = 0; i < stored; ++i) lib.del(Name(prefix, i).c_str());
    return 0;
}
