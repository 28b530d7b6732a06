// Started by the launching tests: writes what it was given — its raw command
// line, its working directory and the show command the shell passed — to the
// file named by its first argument (without one, to probe_report.txt beside
// the program), then ends.
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    char directory[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, directory);
    std::string report = std::string(GetCommandLineA()) + "\n" + directory + "\n" +
                         std::to_string((startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1) + "\n";
    // Written under another name first, so that a reader never sees half a report.
    std::string target;
    if (argc >= 2) {
        target = argv[1];
    } else {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        target = self;
        target = target.substr(0, target.find_last_of('\\') + 1) + "probe_report.txt";
    }
    std::string partial = target + ".part";
    HANDLE h = CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 2;
    DWORD written = 0;
    WriteFile(h, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(h);
    return MoveFileExA(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 3;
}
