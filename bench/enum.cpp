// Lists generated trees with ENUMPATH (sorted by name) and with the same walk
// written directly with FindFirstFileA/FindNextFileA and a sort, in the same
// run, and prints both times and their ratio for each tree size.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Must share no factor with the 37 used in MakeTree, or file names would repeat and each directory
// would hold fewer files than main expects.
constexpr int kFilesPerDirectory = 50;
constexpr int kRounds = 3;

double Seconds() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// Top-level directories each holding up to 49 subdirectories; every
// directory holds the same number of files.
void MakeTree(const std::string& root, int directories) {
    // CreateDirectoryA makes one level only, so the root has to exist before anything below it.
    CreateDirectoryA(root.c_str(), nullptr);
    std::vector<std::string> dirs;
    // For 100 directories, top0 and its 49 subdirectories make 50, and top1 with its own 49
    // completes the count. Each parent enters the list before its children, so the creation loop
    // below can go straight through.
    for (int top = 0; static_cast<int>(dirs.size()) < directories; ++top) {
        std::string t = root + "\\top" + std::to_string(top);
        dirs.push_back(t);
        for (int sub = 0; sub < 49 && static_cast<int>(dirs.size()) < directories; ++sub)
            dirs.push_back(t + "\\sub" + std::to_string(sub));
    }
    for (const auto& d : dirs) {
        CreateDirectoryA(d.c_str(), nullptr);
        for (int f = 0; f < kFilesPerDirectory; ++f) {
            // Steps through all 50 numbers out of order (0, 37, 24, 11, ...), so files are not
            // created in name order.
            std::string name = d + "\\file" + std::to_string((f * 37) % kFilesPerDirectory) + ".dat";
            HANDLE h =
                CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        }
    }
}

// Empties the directory depth first, because RemoveDirectoryA fails on one that still has entries.
// The search handle is closed before that call for the same reason: an open one would keep the
// directory in use.
void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &d);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = d.cFileName;
            // In a do-while loop, continue still evaluates the condition, so the search moves on.
            // Following "." would recurse without end, and ".." would climb out of the tree.
            if (name == "." || name == "..") continue;
            std::string path = dir + "\\" + name;
            if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(h, &d));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

// The order has to agree with ENUMPATH's, since main compares the two lists entry by entry.
bool ByName(const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; }

// The direct walk: one search per directory, files before subdirectories,
// each subdirectory before its contents, names sorted.
void DirectWalk(const std::string& dir, const std::string& prefix, std::vector<std::string>& out) {
    std::vector<std::string> files, subdirs;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(d.cFileName);
        else if (std::string(d.cFileName) != "." && std::string(d.cFileName) != "..")
            subdirs.push_back(d.cFileName);
    } while (FindNextFileA(h, &d));
    // Closed before the recursion, so only one search is open at a time however deep the tree is.
    FindClose(h);
    std::sort(files.begin(), files.end(), ByName);
    std::sort(subdirs.begin(), subdirs.end(), ByName);
    for (const auto& f : files) out.push_back(prefix + f);
    for (const auto& s : subdirs) {
        // The prefix carries the path relative to the root with its trailing backslash: "top0\"
        // and "sub3" give "top0\sub3".
        out.push_back(prefix + s);
        DirectWalk(dir + "\\" + s, prefix + s + "\\", out);
    }
}

using EnumPathFn = intptr_t (*)(const char*);
using FindNextFn = const char* (*)();

// Starts the listing with ENUMPATH, then pulls entries from FINDNEXT until it returns an empty
// string. Each entry is copied into the vector before the next call. A zero from ENUMPATH gives an
// empty list, which main reports as a difference.
std::vector<std::string> LibraryWalk(EnumPathFn enumPath, FindNextFn findNext, const std::string& root) {
    std::vector<std::string> out;
    if (!enumPath(("-on " + root + "\\*").c_str())) return out;
    for (const char* v = findNext(); *v; v = findNext()) out.push_back(v);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    HMODULE dll = LoadLibraryA("TovelkaDLL.dll");
    if (!dll) {
        std::printf("TovelkaDLL.dll not found\n");
        return 1;
    }
    auto enumPath = reinterpret_cast<EnumPathFn>(reinterpret_cast<void*>(GetProcAddress(dll, "ENUMPATH")));
    auto findNext = reinterpret_cast<FindNextFn>(reinterpret_cast<void*>(GetProcAddress(dll, "FINDNEXT")));
    if (!enumPath || !findNext) return 1;

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::vector<int> sizes{5000, 10000, 20000, 50000};
    // A size given as argument should be a multiple of 50: 5020 would create 100 directories with
    // 5000 files, and the count check in main would fail.
    if (argc > 1) sizes = {std::atoi(argv[1])};

    int status = 0;
    std::printf("%8s %6s %12s %12s %7s\n", "files", "dirs", "ENUMPATH s", "direct s", "ratio");
    for (int files : sizes) {
        const int dirs = files / kFilesPerDirectory;
        const std::string root = std::string(temp) + "tovbench-enum-" + std::to_string(GetCurrentProcessId());
        MakeTree(root, dirs);
        double best[2] = {1e9, 1e9};
        std::vector<std::string> fromLibrary, direct;
        for (int round = 0; round < kRounds; ++round) {
            double t0 = Seconds();
            fromLibrary = LibraryWalk(enumPath, findNext, root);
            double t1 = Seconds();
            // DirectWalk appends, so entries from the previous round would otherwise be counted
            // again.
            direct.clear();
            DirectWalk(root, "", direct);
            double t2 = Seconds();
            best[0] = std::min(best[0], t1 - t0);
            best[1] = std::min(best[1], t2 - t1);
        }
        // The root itself is not listed, so 5000 files in 100 directories give 5100 entries.
        // Checking the count as well catches entries missing from both lists, such as files that
        // could not be created.
        if (fromLibrary != direct || static_cast<int>(direct.size()) != files + dirs) {
            std::printf("listings differ: %zu entries from ENUMPATH, %zu direct\n", fromLibrary.size(), direct.size());
            status = 1;
        }
        std::printf("%8d %6d %12.3f %12.3f %6.2fx\n", files, dirs, best[0], best[1], best[0] / best[1]);
        std::fflush(stdout);
        // The next size reuses the same root name, so leftovers would add to its count.
        RemoveTree(root);
    }
    FreeLibrary(dll);
    return status;
}
