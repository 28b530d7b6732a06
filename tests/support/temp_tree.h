#pragma once
// A scratch folder for tests that need real files: made under a parent folder
// (the Wine prefix's temp folder unless told), filled through the ANSI file
// API with CP932 names, removed with everything in it when the test ends
// (read-only entries and paths longer than MAX_PATH included).
#include <windows.h>

#include <cstdint>
#include <string>

class TempTree {
public:
    explicit TempTree(const std::string& parent = std::string());
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The folder's absolute path, without a closing separator.
    const std::string& Path() const { return path_; }
    // Path() joined with a relative path.
    std::string operator/(const std::string& relative) const { return path_ + "\\" + relative; }

    // Creates a file (and its missing parent folders) holding content.
    void File(const std::string& relative, const std::string& content = std::string()) const;
    // Creates a folder and its missing parents.
    void Dir(const std::string& relative) const;
    // Gives a file the size given without writing its bytes (sparse where the file system can).
    void SizedFile(const std::string& relative, uint64_t size) const;
    // Sets an entry's last-write time from a UTC system time.
    void SetWriteTime(const std::string& relative, const SYSTEMTIME& utc) const;
    void SetAttributes(const std::string& relative, DWORD attributes) const;
    // Removes a file or a whole folder below the tree.
    void Remove(const std::string& relative) const;

    // Removes path and everything below it, whatever its length; false when
    // something stayed.
    static bool RemoveAll(const std::string& path);

private:
    std::string path_;
};

// A path as the wide API takes it beyond MAX_PATH ("\\?\C:\...").
std::wstring LongWidePath(const std::string& path);
