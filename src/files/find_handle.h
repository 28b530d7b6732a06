#pragma once
#include <windows.h>

// Owner of one FindFirstFileA search; closed when the owner goes.
class FindHandle {
public:
    // Starts a search; Valid() tells whether it found a first entry in data.
    FindHandle(const char* pattern, WIN32_FIND_DATAA& data) : handle_(FindFirstFileA(pattern, &data)) {}
    ~FindHandle() {
        if (Valid()) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAA& data) { return Valid() && FindNextFileA(handle_, &data); }

private:
    HANDLE handle_;
};
