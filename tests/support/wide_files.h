#pragma once
// Fixtures under names that code page 932 cannot write: made and read with
// the wide file API, since the ANSI calls would name other entries.
#include <string>

// The UTF-16 form of a CP932 text.
std::wstring Wide(const std::string& text);
// Creates (or replaces) a file holding content; false when it cannot.
bool WriteWideFile(const std::wstring& path, const std::string& content);
// A file's content (its first 4 KiB), "<missing>" when it cannot be opened.
std::string ReadWideFile(const std::wstring& path);
