// SAVEDIALOG and LOADDIALOG of dialogs with 100 and 1,000 controls, half of
// them LISTs of 100 items, half LVIEWs of 100 rows × 4 columns, through the
// DLL's exports as the editor calls them.  The baseline moves the same bytes
// directly: one WriteFile of the saved file's content into a new file (save),
// one ReadFile of it (load).  Besides, the cost of one WritePrivateProfileStringA
// and one GetPrivateProfileStringA into the saved file shows what a key-by-key
// save or load would pay per key.  Each figure is the best of three runs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_dll.h"

namespace {

// The folder name is the same for every run, so CreateDirectoryA may find it already there; its
// result is ignored for that reason.
std::string TempFolder() {
    char base[MAX_PATH] = "";
    GetTempPathA(sizeof base, base);
    std::string folder = std::string(base) + "tov_bench_dialog_file";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Fills the dialog outside the timed parts. Even numbers make a LIST, odd ones an LVIEW, so 100
// controls give 50 of each and 10,000 SETCTRLITEM calls. The page name "root" appears again in the
// section name that main reads.
void Build(const Dll& dll, int controls) {
    dll.Call("NEWDIALOG", Dll::Text("bench file"), 40, Dll::Text(""));
    dll.Call("NEWDLGPAGE", Dll::Text("root"), 40);
    for (int c = 0; c < controls; ++c) {
        std::string name = "c" + std::to_string(c);
        bool list = c % 2 == 0;
        dll.Call("NEWCONTROL", Dll::Text(list ? "LIST" : "LVIEW"), Dll::Text(name.c_str()),
                 Dll::Text(list ? "" : "4:name:size:kind:date"));
        for (int i = 0; i < 100; ++i) {
            std::string item =
                list ? "item " + std::to_string(i) : "row" + std::to_string(i) + " 12345 text 2026-12-15";
            dll.Call("SETCTRLITEM", Dll::Text(name.c_str()), Dll::Text(item.c_str()), 0);
        }
    }
}

double BestOf3(const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        Clock::time_point t0 = Clock::now();
        run();
        best = std::min(best, Millis(Clock::now() - t0));
    }
    return best;
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size = {};
    GetFileSizeEx(file, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    if (!bytes.empty()) ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    // Cut to what was really read, so a short or failed read leaves no padding zeros behind.
    bytes.resize(got);
    CloseHandle(file);
    return bytes;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The flush makes the baseline wait until the data has left the system's cache, and that wait
    // counts in the save baseline.
    FlushFileBuffers(file);
    CloseHandle(file);
}

}  // namespace

int main(int argc, char** argv) {
    Dll dll;
    if (!dll.module) {
        std::printf("TovelkaDLL.dll not found\n");
        return 1;
    }
    std::vector<int> sizes = {100, 1000};
    if (argc > 1 && std::string(argv[1]) == "small") sizes = {100};
    std::string folder = TempFolder();
    std::printf(
        "| controls | file KB | keys | save ms | baseline ms | ratio | load ms | baseline ms | ratio |"
        " one profile write ms | one profile read ms |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int controls : sizes) {
        Build(dll, controls);
        std::string file = folder + "\\bench_" + std::to_string(controls) + ".dlg";
        std::string copy = file + ".copy";
        // A leftover file is removed so that the first save does not meet it.
        DeleteFileA(file.c_str());
        double save = BestOf3([&] { dll.Call("SAVEDIALOG", Dll::Text(file.c_str()), Dll::Text("")); });
        // Read after the last save, since these bytes are the baseline's content and also give the
        // size and key count printed below.
        std::string bytes = ReadAll(file);
        double saveBase = BestOf3([&] { WriteAll(copy, bytes); });
        // Each run begins with a new dialog, so the time of NEWDIALOG counts in the load figure.
        double load = BestOf3([&] {
            dll.Call("NEWDIALOG", Dll::Text("bench file"), 40, Dll::Text(""));
            dll.Call("LOADDIALOG", Dll::Text(file.c_str()), Dll::Text(""));
        });
        // Has to run before the profile calls: the write below adds to the copy, which until then
        // holds just the saved bytes.
        double loadBase = BestOf3([&] { ReadAll(copy); });
        size_t keys = 0;
        // Counts equals signs, which matches the number of keys as long as no name or value
        // contains one; the item texts from Build do not.
        for (char c : bytes) keys += c == '=';
        // The first run adds the key, the other two set it again. Multiplied by the key count, the
        // figure estimates a key-by-key save: 0.5 ms over 10,000 keys would be 5 s.
        double oneWrite = BestOf3([&] { WritePrivateProfileStringA("Bench", "key", "value", copy.c_str()); });
        char value[64];
        double oneRead = BestOf3([&] {
            GetPrivateProfileStringA("ControlProperty_root:0", "Item_99", "", value, sizeof value, copy.c_str());
        });
        // The size is rounded down to whole KB: 1,535 bytes print as 1.
        std::printf("| %d | %zu | %zu | %.0f | %.1f | %.1f | %.0f | %.1f | %.1f | %.2f | %.3f |\n", controls,
                    bytes.size() / 1024, keys, save, saveBase, save / saveBase, load, loadBase, load / loadBase,
                    oneWrite, oneRead);
        DeleteFileA(file.c_str());
        DeleteFileA(copy.c_str());
    }
    // Works only on an empty folder, so it comes after both files of each size are deleted.
    RemoveDirectoryA(folder.c_str());
    return 0;
}
