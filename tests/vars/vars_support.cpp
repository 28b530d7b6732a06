/*
 * Gives tests private store names, reads and changes a shared area at byte level, makes values
 * that can check themselves, and starts worker processes and lines them up. A walk follows the
 * free list, then the variable list, noting the blocks it passes, and last sorts them to see
 * whether they cover the area. Walking by name holds the area's mutex; walking an open view takes
 * no lock, so the caller must keep writers out.
 */
#include "vars_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <set>
#include <stdexcept>

namespace {

// The documented layout, restated here so the walk does not trust the store.
constexpr uint64_t kUnit = 16;
constexpr uint64_t kHead = 8;
constexpr uint64_t kRover = 16;
// Offset of the first block, where the free list starts. A block begins with one unit of header,
// with its length in units, header included, at +8. Nodes and texts are referred to by the offset
// just after their header.
constexpr uint64_t kBase = 32;

}  // namespace

std::string UniqueSuffix() {
    static std::atomic<int> counter{0};
    return std::to_string(GetCurrentProcessId()) + "_" + std::to_string(counter++);
}

PrivateStore::PrivateStore() {
    std::string suffix = UniqueSuffix();
    area_ = "TovelkaTest_Vars_" + suffix;
    key_ = "Software\\TovelkaTest\\Vars_" + suffix;
    // Process ids are reused, so a killed run may have left a key of this very name. A missing key
    // only gives an error, which is ignored.
    RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str());
}

PrivateStore::~PrivateStore() { RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }

std::map<std::string, std::string> RegistryValues(const std::string& key) {
    std::map<std::string, std::string> values;
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return values;
    for (DWORD i = 0;; ++i) {
        char name[1024];
        // RegEnumValueA overwrites both sizes with the lengths it found, so they are set again for
        // every value.
        DWORD nameBytes = sizeof name;
        std::vector<char> data(1 << 16);
        DWORD dataBytes = static_cast<DWORD>(data.size());
        if (RegEnumValueA(k, i, name, &nameBytes, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &dataBytes) !=
            ERROR_SUCCESS)
            break;
        values[std::string(name, nameBytes)] = std::string(data.data());
    }
    RegCloseKey(k);
    return values;
}

bool RegistryKeyExists(const std::string& key) {
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

AreaView::AreaView(const std::string& area) {
    mapping_ = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, area.c_str());
    if (!mapping_) throw std::runtime_error("no area " + area);
    view_ = static_cast<char*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!view_) throw std::runtime_error("cannot map " + area);
    // The size is taken from the mapped region, capped at 16 MiB. If the query fails, the zeroed
    // info leaves size_ at 0 and Word throws.
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(view_, &info, sizeof info);
    size_ = std::min<uint64_t>(info.RegionSize, uint64_t(1) << 24);
}

AreaView::~AreaView() {
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
}

uint64_t AreaView::Word(uint64_t offset) const {
    if (offset + 8 > size_) throw std::out_of_range("word outside the area");
    uint64_t v;
    memcpy(&v, view_ + offset, 8);
    return v;
}

void AreaView::SetWord(uint64_t offset, uint64_t value) {
    if (offset + 8 > size_) throw std::out_of_range("word outside the area");
    memcpy(view_ + offset, &value, 8);
}

HeldAreaLock::HeldAreaLock(const std::string& area) {
    mutex_ = CreateMutexA(nullptr, FALSE, (area + "_mutex").c_str());
    if (!mutex_) throw std::runtime_error("no mutex for " + area);
    // An abandoned mutex counts as taken: Windows hands over ownership when the holder died, as a
    // killed hold-lock worker does.
    DWORD r = WaitForSingleObject(mutex_, 60000);
    if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED) throw std::runtime_error("mutex not taken");
}

HeldAreaLock::~HeldAreaLock() {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
}

namespace {

struct Block {
    uint64_t at;
    uint64_t units;
};

class Walker {
public:
    Walker(const AreaView& view, AreaWalk& out) : v_(view), out_(out) {}

    // The order matters: the first two steps collect the blocks Tiling checks. The first failure
    // ends the walk and keeps what was gathered so far.
    bool Run(bool allowLeaks) { return FreeList() && Variables() && Tiling(allowLeaks); }

private:
    bool Fail(const std::string& what) {
        out_.problem = what;
        return false;
    }
    // Takes the offset of a header, not of the data after it. Dividing the room left avoids the
    // overflow units * kUnit could have: in an area of 4096 bytes a header at 4064 may claim at
    // most 2 units.
    bool BlockAt(uint64_t header, uint64_t& units) {
        if (header < kBase || header % kUnit != 0 || header + kUnit > v_.Size()) return false;
        units = v_.Word(header + 8);
        return units != 0 && units <= (v_.Size() - header) / kUnit;
    }
    bool Text(uint64_t offset, std::string& text) {
        uint64_t units;
        if (!BlockAt(offset - kUnit, units) || units < 2) return false;
        blocks_.push_back({offset - kUnit, units});
        const char* p = v_.Bytes() + offset;
        // The search stays inside the block: 3 units leave 32 bytes for the text and its
        // terminator.
        const void* zero = memchr(p, 0, (units - 1) * kUnit);
        if (!zero) return false;
        text.assign(p, static_cast<const char*>(zero));
        return true;
    }

    bool FreeList() {
        uint64_t rover = v_.Word(kRover);
        bool roverSeen = false;
        uint64_t at = kBase;
        for (uint64_t steps = 0;; ++steps) {
            uint64_t units;
            if (steps > v_.Size() / kUnit) return Fail("free list does not come back to the base block");
            if (!BlockAt(at, units)) return Fail("free block out of bounds at " + std::to_string(at));
            blocks_.push_back({at, units});
            ++out_.freeBlocks;
            out_.freeUnits += units;
            roverSeen = roverSeen || at == rover;
            uint64_t next = v_.Word(at);
            if (next == kBase) break;
            if (next <= at) return Fail("free list not in address order");
            // A free block at 64 with 3 units ends at 112, so a next block at 112 should have been
            // merged into it. The base block is exempt. An overlap passes here and is left to
            // Tiling.
            if (at != kBase && at + units * kUnit == next) return Fail("touching free blocks not merged");
            at = next;
        }
        return roverSeen || Fail("rover not on the free list");
    }

    bool Variables() {
        std::set<std::string> names;
        uint64_t node = v_.Word(kHead);
        for (uint64_t steps = 0; node != 0; ++steps) {
            uint64_t units;
            if (steps > v_.Size() / kUnit) return Fail("variable list loops");
            // A node is three words: next node, name offset, value offset. These 24 bytes need at
            // least 3 units, header included.
            if (!BlockAt(node - kUnit, units) || (units - 1) * kUnit < 24) return Fail("bad node");
            blocks_.push_back({node - kUnit, units});
            VariableRecord r{node, v_.Word(node + 16), "", ""};
            if (!Text(v_.Word(node + 8), r.name)) return Fail("bad name block");
            if (!Text(r.valueOffset, r.value)) return Fail("bad value block of " + r.name);
            if (!names.insert(r.name).second) return Fail("variable listed twice: " + r.name);
            out_.vars.push_back(r);
            node = v_.Word(node);
        }
        return true;
    }

    // expected is the end of the block before. If that is 48 and the next block starts at 80, 2
    // units are leaked; a start below 48 means two blocks share memory. The count stays in the
    // result even when leaks are allowed.
    bool Tiling(bool allowLeaks) {
        std::sort(blocks_.begin(), blocks_.end(), [](const Block& a, const Block& b) { return a.at < b.at; });
        uint64_t expected = kBase;
        for (const Block& b : blocks_) {
            if (b.at < expected) return Fail("blocks overlap at " + std::to_string(b.at));
            out_.leakedUnits += (b.at - expected) / kUnit;
            expected = b.at + b.units * kUnit;
        }
        out_.leakedUnits += (v_.Size() - expected) / kUnit;
        return allowLeaks || out_.leakedUnits == 0 || Fail("lost units: " + std::to_string(out_.leakedUnits));
    }

    const AreaView& v_;
    AreaWalk& out_;
    std::vector<Block> blocks_;
};

}  // namespace

AreaWalk WalkArea(const AreaView& view, bool allowLeaks) {
    AreaWalk walk;
    Walker(view, walk).Run(allowLeaks);
    return walk;
}

AreaWalk WalkArea(const std::string& area, bool allowLeaks) {
    // Declared before the view, so the mutex is released only after the view is unmapped.
    HeldAreaLock lock(area);
    AreaView view(area);
    return WalkArea(view, allowLeaks);
}

// MakeValue(3, 27, 12) gives "3.27.12:bbbb": 8 characters of prefix, then 4 of filler, as 27 % 26
// is 1. A length shorter than the prefix adds no filler.
std::string MakeValue(int writer, long seq, size_t length) {
    std::string v = std::to_string(writer) + "." + std::to_string(seq) + "." + std::to_string(length) + ":";
    if (v.size() < length) v.append(length - v.size(), static_cast<char>('a' + seq % 26));
    return v;
}

bool IsWholeValue(const std::string& value) {
    int writer;
    long seq;
    size_t length;
    int used = 0;
    // sscanf does not count %n and reaches it only after the colon matched, so used stays 0 when
    // the colon is missing.
    if (sscanf(value.c_str(), "%d.%ld.%zu:%n", &writer, &seq, &length, &used) != 3 || used == 0) return false;
    return value == MakeValue(writer, seq, length);
}

WorkerProcess::WorkerProcess(const std::vector<std::string>& args) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string line = "\"" + std::string(exe) + "\" --vars-worker";
    for (const auto& a : args) line += " \"" + a + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(exe, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        throw std::runtime_error("cannot start worker");
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
}

WorkerProcess::~WorkerProcess() {
    if (!process_) return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) Kill();
    CloseHandle(process_);
}

long WorkerProcess::Wait(DWORD milliseconds) {
    if (WaitForSingleObject(process_, milliseconds) != WAIT_OBJECT_0) {
        Kill();
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return static_cast<long>(code);
}

void WorkerProcess::Kill() {
    TerminateProcess(process_, 99);
    // TerminateProcess returns before the process is gone; waiting lets its mutexes be abandoned
    // and its handles closed before the caller goes on.
    WaitForSingleObject(process_, 10000);
}

NamedEvent::NamedEvent(const std::string& name) {
    // Opens the event if the name already exists, so test and worker may come in either order.
    // With manual reset one Set frees all waiters, and later ones too while some handle keeps the
    // event alive.
    event_ = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    if (!event_) throw std::runtime_error("no event " + name);
}

NamedEvent::~NamedEvent() { CloseHandle(event_); }

void NamedEvent::Set() { SetEvent(event_); }

bool NamedEvent::Wait(DWORD milliseconds) { return WaitForSingleObject(event_, milliseconds) == WAIT_OBJECT_0; }
