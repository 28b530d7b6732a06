#pragma once
// Real files for file tests: a folder of its own (per process) under the
// temporary folder or under a given parent, removed with everything below it
// when the test ends, read-only and hidden bits included.
#include <windows.h>

#include <map>
#include <string>

class TempTree {
public:
    // The folder is <parent>\tov_<tag>_<process id>; parent defaults to the
    // temporary folder.
    explicit TempTree(const std::string& tag, const std::string& parent = "");
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Path() const { return path_; }
    // The absolute path of rel inside the folder.
    std::string operator/(const std::string& rel) const { return path_ + "\\" + rel; }

private:
    std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
// The whole content, or "<missing>" when the file cannot be opened.
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
void MakeDirectory(const std::string& path);
// Removes path and everything below it, clearing attributes that would stop
// it; a linked folder is removed as a link, never followed.
void RemoveTree(const std::string& path);
// A deterministic byte pattern of the given size (all 256 byte values occur).
std::string PatternBytes(size_t size, unsigned seed);
// Everything below path: relative path -> content, "<dir>" for a directory.
std::map<std::string, std::string> TreeContents(const std::string& path);
// The 8.3 short form of an existing path (the path itself when it has none).
std::string ShortPathOf(const std::string& path);
