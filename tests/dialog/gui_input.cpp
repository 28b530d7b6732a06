/*
 * Lets a Windows test program under Wine run Linux shell commands, and uses them to send real
 * pointer and key input to windows. The input functions turn a place in a window into screen
 * coordinates and hand an xdotool command to RunUnix, which blocks until the command has left its
 * exit code in a file. The window searches supply the handles: the one for top windows polls for a
 * while, the one for descendants looks once.
 */
#include "gui_input.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/tovelka_dll.h"

namespace {

// Starts a command line without waiting: Wine hands a Linux program to the
// system and the Windows process handle does not follow it.
bool StartUnix(const std::string& commandLine) {
    // The command is put between double quotes, so it must not contain any itself.
    std::string line = "/bin/sh -c \"" + commandLine + "\"";
    // CreateProcessA takes a non-const pointer, so it gets a writable copy, with the terminating
    // zero added by hand.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back(0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
    return true;
}

}  // namespace

// Returns the command's exit code, or -1 if it could not be started or left no mark in 3000 tries
// 10 ms apart, about 30 seconds.
int RunUnix(const std::string& commandLine) {
    // The command writes its exit code into a file of its own when it is
    // done; that file is what is waited for.
    // Process ids are only unique within one Wine prefix, and the test
    // world runs one prefix for each lane (TOV_LANE).
    static int serial = 0;
    const char* lane = std::getenv("TOV_LANE");
    std::string mark = "run-" + std::string(lane ? lane : "0") + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++serial);
    // The same directory under two names: the Windows one for the file calls here, the Unix one
    // for the shell.
    std::string winDir = ProgramDirectory() + "\\..\\run-marks";
    std::string winMark = winDir + "\\" + mark;
    std::string unixDir = BuildPath("run-marks");
    std::string unixMark = unixDir + "/" + mark;
    CreateDirectoryA(winDir.c_str(), nullptr);
    // The parentheses make $? the result of the whole command. The code is written under another
    // name and then renamed, so the loop below cannot open a file still without its content.
    if (!StartUnix("(" + commandLine + "); echo $? > " + unixMark + ".tmp && mv " + unixMark + ".tmp " + unixMark))
        return -1;
    for (int i = 0; i < 3000; ++i) {
        HANDLE file = CreateFileA(winMark.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            char text[16] = "";
            DWORD got = 0;
            ReadFile(file, text, sizeof text - 1, &got, nullptr);
            CloseHandle(file);
            DeleteFileA(winMark.c_str());
            return std::atoi(text);
        }
        Sleep(10);
    }
    return -1;
}

// Turns Z:\b\tests and "artifacts" into /b/tests/../artifacts. The drive letter is just dropped,
// so the drive's root has to be the Unix root.
std::string BuildPath(const std::string& name) {
    std::string dir = ProgramDirectory();
    if (dir.size() > 2 && dir[1] == ':') dir = dir.substr(2);
    for (char& c : dir)
        if (c == '\\') c = '/';
    return dir + "/../" + name;
}

HWND FindTopWindow(const char* title) {
    for (int i = 0; i < 200; ++i) {
        HWND w = FindWindowA(nullptr, title);
        if (w && IsWindowVisible(w)) return w;
        Sleep(10);
    }
    return nullptr;
}

namespace {

struct Search {
    const char* text;
    const char* className;
    HWND found;
};

// A null text or class name is not compared; if both are given, both must match. Class names are
// compared without regard to case, texts exactly. FALSE stops at the first match.
BOOL CALLBACK Visit(HWND hwnd, LPARAM lParam) {
    auto* s = reinterpret_cast<Search*>(lParam);
    char buffer[256] = "";
    if (s->className) {
        GetClassNameA(hwnd, buffer, sizeof buffer);
        if (lstrcmpiA(buffer, s->className) != 0) return TRUE;
        if (!s->text) {
            s->found = hwnd;
            return FALSE;
        }
    }
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    if (s->text && lstrcmpA(buffer, s->text) == 0) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindDescendant(HWND root, const char* text, const char* className) {
    Search s = {text, className, nullptr};
    EnumChildWindows(root, Visit, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Aims at the centre: edges 100 and 300 give 200. The actions join the same xdotool call, after a
// pause that follows the move.
void PointAndDo(HWND window, const std::string& actions) {
    RECT r = {};
    GetWindowRect(window, &r);
    char move[64];
    std::snprintf(move, sizeof move, "xdotool mousemove %ld %ld sleep 0.15 ", (r.left + r.right) / 2,
                  (r.top + r.bottom) / 2);
    RunUnix(move + actions);
}

void Click(HWND window) { PointAndDo(window, "click 1"); }

// Here x and y are client coordinates, not screen ones.
void PointAtAndDo(HWND window, int x, int y, const std::string& actions) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    char move[64];
    std::snprintf(move, sizeof move, "xdotool mousemove %ld %ld sleep 0.15 ", p.x, p.y);
    RunUnix(move + actions);
}

void KeyAt(HWND window, const std::string& keys) { PointAndDo(window, "key " + keys); }
