#pragma once
// Reading, writing and comparing real files byte for byte, for the tests of
// operations that change files.
#include <windows.h>

#include <map>
#include <string>

void WriteBytes(const std::string& path, const std::string& bytes);
// The whole content, or "<missing>" when the file cannot be opened.
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
void MakeDirectory(const std::string& path);
// A deterministic byte pattern of the given size (all 256 byte values occur).
std::string PatternBytes(size_t size, unsigned seed);
// Everything below path: relative path -> content, "<dir>" for a folder.
// Linked folders are not followed.
std::map<std::string, std::string> TreeContents(const std::string& path);
// The 8.3 short form of an existing path (the path itself when it has none).
std::string ShortPathOf(const std::string& path);
