#pragma once
// Test helpers of the shared variable store: private areas and registry keys,
// an independent reader of the area's documented layout, worker processes.
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A private area name and registry key, unique to this process and call, so
// tests never touch the store that other programs use.  The key is deleted
// at the end.
class PrivateStore {
public:
    PrivateStore();
    ~PrivateStore();
    PrivateStore(const PrivateStore&) = delete;
    PrivateStore& operator=(const PrivateStore&) = delete;

    const std::string& Area() const { return area_; }
    const std::string& Key() const { return key_; }

private:
    std::string area_;
    std::string key_;
};

// Registry values of a key under HKEY_CURRENT_USER (name -> data as text).
std::map<std::string, std::string> RegistryValues(const std::string& key);
bool RegistryKeyExists(const std::string& key);

// The area read and written by its documented layout, independently of the
// store's own code.
class AreaView {
public:
    explicit AreaView(const std::string& area);  // the area must exist
    ~AreaView();
    AreaView(const AreaView&) = delete;
    AreaView& operator=(const AreaView&) = delete;

    uint64_t Size() const { return size_; }
    uint64_t Word(uint64_t offset) const;
    void SetWord(uint64_t offset, uint64_t value);
    char* Bytes() const { return view_; }
    std::vector<char> Snapshot() const { return std::vector<char>(view_, view_ + size_); }

private:
    HANDLE mapping_ = nullptr;
    char* view_ = nullptr;
    uint64_t size_ = 0;
};

// Holds the mutex of an area ("<area>_mutex") for its lifetime.
class HeldAreaLock {
public:
    explicit HeldAreaLock(const std::string& area);
    ~HeldAreaLock();
    HeldAreaLock(const HeldAreaLock&) = delete;
    HeldAreaLock& operator=(const HeldAreaLock&) = delete;

private:
    HANDLE mutex_ = nullptr;
};

struct VariableRecord {
    uint64_t node;
    uint64_t valueOffset;
    std::string name;
    std::string value;
};

// Result of walking the whole area: every free block and every block of every
// variable, and whether together they cover the area exactly once.
struct AreaWalk {
    std::string problem;  // empty when the structure holds together
    std::vector<VariableRecord> vars;
    uint64_t freeBlocks = 0;
    uint64_t freeUnits = 0;
    uint64_t leakedUnits = 0;  // units in neither a free block nor a variable
};
// allowLeaks: blocks lost by a process that died mid-way are not a fault.
AreaWalk WalkArea(const AreaView& view, bool allowLeaks = false);
// Walks under the area's mutex.
AreaWalk WalkArea(const std::string& area, bool allowLeaks = false);

// A copy of this test program running one worker (see workers.cpp).
class WorkerProcess {
public:
    explicit WorkerProcess(const std::vector<std::string>& args);
    ~WorkerProcess();  // kills a worker still running
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    // The exit code, or -1 when the worker has not ended in time (it is killed).
    long Wait(DWORD milliseconds = 60000);
    void Kill();

private:
    HANDLE process_ = nullptr;
};

// Runs the worker named by args[0]; returns the process exit code.
int RunWorker(const std::vector<std::string>& args);

// Self-checking values: "<writer>.<seq>.<length>:" then one filler byte chosen
// by seq up to the length, so a torn or mixed value is seen.
std::string MakeValue(int writer, long seq, size_t length);
bool IsWholeValue(const std::string& value);

// A named event (manual reset) for lining workers up.
class NamedEvent {
public:
    explicit NamedEvent(const std::string& name);
    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;
    void Set();
    bool Wait(DWORD milliseconds);

private:
    HANDLE event_ = nullptr;
};

std::string UniqueSuffix();
