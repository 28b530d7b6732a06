#pragma once
// Real input and screen capture for shown dialogs: X programs (xdotool,
// ImageMagick) run from the test process, windows found by their texts.
#include <windows.h>

#include <string>

// Runs a Linux command line through /bin/sh and waits for it (up to 30 s);
// its exit code, -1 when it could not be started or did not end in time.
int RunUnix(const std::string& commandLine);

// The Linux path of a file next to the test programs (build/bin/../name).
std::string BuildPath(const std::string& name);

// The top-level window of this process with that title (waits up to 2 s).
HWND FindTopWindow(const char* title);
// The first descendant window whose text (or, with a class name, whose class)
// matches; null when none.
HWND FindDescendant(HWND root, const char* text, const char* className = nullptr);

// Pointer to the window's centre (root coordinates equal screen ones), then
// the xdotool actions, in one call so that the keyboard focus follows.
void PointAndDo(HWND window, const std::string& actions);
void Click(HWND window);
// The same at a point of a window's client area.
void PointAtAndDo(HWND window, int x, int y, const std::string& actions);
void KeyAt(HWND window, const std::string& keys);
