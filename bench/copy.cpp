// COPY against CopyFileA: one 256 MiB file, and a tree of 10,000 small files
// (100 folders of 100 files of 1 to 4 KiB).  The baseline copies the same
// items with CopyFileA in a plain loop (and CreateDirectoryA for the folders
// of the tree, walked with FindFirstFileA); the ratio is COPY's time divided
// by the baseline's.  Each figure is the best of three runs, the two copies
// taking turns, every copy into a fresh target.  Wall-clock times; the
// processor time spent in this process is printed beside them.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using CopyExport = intptr_t (*)(const char*, const char*);

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr DWORD kBigFile = 256u << 20;

double ProcessCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    // A FILETIME counts units of 100 ns in two 32-bit halves; joined and divided by 1e7 they give
    // seconds, so 15,000,000 units are 1.5 s. Kernel and user time cover all threads of the
    // process, so the sum can exceed the wall time.
    auto seconds = [](const FILETIME& t) { return ((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7; };
    return seconds(kernel) + seconds(user);
}

// Repeats the buffer until size bytes are written: the big file takes 256 writes of 1 MiB, a small
// one a single short write. The buffer must not be empty when size is above 0, or the chunk would
// be 0 and the loop would not advance.
bool WriteFileBytes(const std::string& path, const std::vector<char>& bytes, DWORD size) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    bool ok = true;
    while (ok && done < size) {
        DWORD chunk = std::min<DWORD>(size - done, static_cast<DWORD>(bytes.size())), written = 0;
        ok = WriteFile(h, bytes.data(), chunk, &written, nullptr) && written == chunk;
        done += written;
    }
    CloseHandle(h);
    return ok;
}

// Empties each folder before removing it, because RemoveDirectoryA takes only an empty one.
// Results are ignored, so a path that does not exist is passed over; main's first call relies on
// that.
void RemoveAll(const std::string& path) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            std::string full = path + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveAll(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(h, &fd));
        // An open search handle keeps the folder in use, so it is closed before the folder is
        // removed.
        FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
}

// The baseline for the tree: folders made as they are met, files copied.
bool CopyTreePlain(const std::string& source, const std::string& target) {
    // CreateDirectoryA fails on an existing folder, so the target must be new and its parent must
    // already exist.
    if (!CreateDirectoryA(target.c_str(), nullptr)) return false;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((source + "\\*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        // The copy stands before "&& ok", so a failure is remembered without skipping the entries
        // that follow.
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTreePlain(source + "\\" + name, target + "\\" + name) && ok;
        else
            ok = CopyFileA((source + "\\" + name).c_str(), (target + "\\" + name).c_str(), FALSE) && ok;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return ok;
}

struct Timing {
    double wall = 1e300;
    double cpu = 0;
};

// Keeps the run with the least wall time, and with it that run's processor time, which need not be
// the lowest seen. The processor readings lie outside the wall-clock interval, so their own cost
// does not enter it.
template <class F>
void Measure(Timing& best, F run) {
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = ProcessCpuSeconds() - cpu0;
    if (!ok) std::printf("  (a copy failed)\n");
    if (wall < best.wall) best = {wall, cpu};
}

// The target is only printed for comparison and does not affect the exit code. With 0.30 s against
// 0.25 s the ratio reads 1.20.
void Report(const char* what, const Timing& library, const Timing& baseline, double target) {
    std::printf("%-26s COPY %7.3f s (cpu %6.3f)  CopyFileA %7.3f s (cpu %6.3f)  ratio %.2f  (target %.1f)\n", what,
                library.wall, library.cpu, baseline.wall, baseline.cpu, library.wall / baseline.wall, target);
}

}  // namespace

int main() {
    HMODULE dll = LoadLibraryA("TovelkaDLL.dll");
    auto copy = reinterpret_cast<CopyExport>(reinterpret_cast<void*>(GetProcAddress(dll, "COPY")));
    if (!copy) {
        std::printf("TovelkaDLL.dll or its COPY export is missing\n");
        return 1;
    }
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps benchmarks running at the same time apart; a folder left under the same
    // id is cleared first.
    const std::string root = std::string(temp) + "tov_bench_copy_" + std::to_string(GetCurrentProcessId());
    RemoveAll(root);
    CreateDirectoryA(root.c_str(), nullptr);

    // The sources.
    std::vector<char> bytes(1 << 20);
    // The shifted term moves the pattern on by one every KiB: byte 0 is 0, byte 1024 is 1 (7168 +
    // 1, cut to eight bits).
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + (i >> 10));
    const std::string big = root + "\\big.bin";
    const std::string tree = root + "\\tree";
    bool ok = WriteFileBytes(big, bytes, kBigFile);
    CreateDirectoryA(tree.c_str(), nullptr);
    for (int d = 0; d < kFolders && ok; ++d) {
        const std::string folder = tree + "\\d" + std::to_string(d);
        CreateDirectoryA(folder.c_str(), nullptr);
        // Sizes stay between 1024 and 4095 bytes: d = 99, f = 99 gives 4752 % 3072 = 1680, hence
        // 2704 bytes.
        for (int f = 0; f < kFilesPerFolder && ok; ++f)
            ok = WriteFileBytes(folder + "\\f" + std::to_string(f) + ".txt", bytes, 1024 + (d * 31 + f * 17) % 3072);
    }
    if (!ok) {
        std::printf("could not write the sources under %s\n", root.c_str());
        RemoveAll(root);
        return 1;
    }

    Timing bigLibrary, bigPlain, treeLibrary, treePlain;
    for (int round = 0; round < 3; ++round) {
        const std::string n = std::to_string(round);
        Measure(bigLibrary, [&] { return copy(big.c_str(), (root + "\\big_lib" + n + ".bin").c_str()) == 1; });
        Measure(bigPlain,
                [&] { return CopyFileA(big.c_str(), (root + "\\big_plain" + n + ".bin").c_str(), FALSE) != 0; });
        // Deleted only after both copies are timed, so the clean-up enters neither figure and the
        // disk holds at most two targets beside the sources.
        DeleteFileA((root + "\\big_lib" + n + ".bin").c_str());
        DeleteFileA((root + "\\big_plain" + n + ".bin").c_str());
    }
    for (int round = 0; round < 3; ++round) {
        const std::string n = std::to_string(round);
        // The option and the source path travel in one string, as COPY's first argument.
        Measure(treeLibrary, [&] { return copy(("-r " + tree).c_str(), (root + "\\tree_lib" + n).c_str()) == 1; });
        Measure(treePlain, [&] { return CopyTreePlain(tree, root + "\\tree_plain" + n); });
        RemoveAll(root + "\\tree_lib" + n);
        RemoveAll(root + "\\tree_plain" + n);
    }
    Report("256 MiB file", bigLibrary, bigPlain, 1.2);
    Report("10,000 files in 100 dirs", treeLibrary, treePlain, 1.5);
    RemoveAll(root);
    FreeLibrary(dll);
    return 0;
}
