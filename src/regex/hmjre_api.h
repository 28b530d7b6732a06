#pragma once
// The interface of "hmjre.dll" as far as the bridge uses it: its pattern and
// fuzzy-conversion records by offset, and its entry points.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "base/loaded_library.h"

// A zero-filled record of the library's, with its size at offset 0.  It is
// allocated with room behind it, so that a library writing past the size it
// was given overruns nothing of ours.
class JreRecordBytes {
public:
    explicit JreRecordBytes(uint32_t size) : bytes_(new unsigned char[kAllocated]()) { Write32(0, size); }
    void* Get() const { return bytes_.get(); }
    uint32_t Read32(size_t offset) const {
        uint32_t value;
        std::memcpy(&value, bytes_.get() + offset, sizeof value);
        return value;
    }
    void Write32(size_t offset, uint32_t value) { std::memcpy(bytes_.get() + offset, &value, sizeof value); }
    uint16_t Read16(size_t offset) const {
        uint16_t value;
        std::memcpy(&value, bytes_.get() + offset, sizeof value);
        return value;
    }
    void Write16(size_t offset, uint16_t value) { std::memcpy(bytes_.get() + offset, &value, sizeof value); }
    const void* ReadPointer(size_t offset) const {
        const void* value;
        std::memcpy(&value, bytes_.get() + offset, sizeof value);
        return value;
    }

private:
    static constexpr size_t kAllocated = 512;
    std::unique_ptr<unsigned char[]> bytes_;
};

// Pattern record (tagJRE2).
namespace jre2 {
constexpr uint32_t kSize = 78;
constexpr size_t kStart = 8;         // 32-bit: where the next match starts
constexpr size_t kMatchLength = 20;  // 32-bit
constexpr size_t kMatchPosition = 24;
constexpr size_t kCompileWord = 28;  // 16-bit: non-zero asks for a compile
}  // namespace jre2

// Fuzzy conversion record.
namespace fuzzy {
constexpr uint32_t kSize = 120;
constexpr size_t kFlags = 4;             // 32-bit option flags
constexpr size_t kConvertedPattern = 8;  // pointer to text
constexpr size_t kConvertedTarget = 24;  // pointer to text
}  // namespace fuzzy

using JreGetVersionFn = WORD (*)();
using JreGetTagPositionFn = int (*)(void* jre, char tag, int* length);
using Jre2RecordFn = BOOL (*)(void* jre);
using Jre2TextFn = BOOL (*)(void* jre, const char* text);
using FuzzyOpenFn = BOOL (*)(void* fuzzy, int reserved);
using FuzzyCloseFn = BOOL (*)(void* fuzzy);
using FuzzyConvertTargetFn = BOOL (*)(void* fuzzy, const char* text);
using FuzzyConvertFindStringFn = BOOL (*)(void* fuzzy, const char* pattern, int mode);
using FuzzyPosFn = int (*)(void* fuzzy, int position);
using FuzzyAreaFn = int (*)(void* fuzzy, int position, int* length);
using FuzzyDataFn = void* (*)(void* fuzzy);
using FuzzyOptionDialogFn = int (*)(HWND window, int flags);
using FindRegularFn = int (*)(const char* pattern, const char* text, int start);
using NoArgumentFn = int (*)();
using TagNumberFn = int (*)(int tag);
using ReplaceRegularFn = const char* (*)(const char* a, const char* b, int n, const char* c, int m);

#define TOV_HMJRE_ENTRY_POINTS(X)                              \
    X(JreGetVersion, JreGetVersionFn, true)                    \
    X(JreGetTagPosition, JreGetTagPositionFn, true)            \
    X(Jre2Open, Jre2RecordFn, true)                            \
    X(Jre2Close, Jre2RecordFn, true)                           \
    X(Jre2Compile, Jre2TextFn, true)                           \
    X(Jre2GetMatchInfo, Jre2TextFn, true)                      \
    X(Fuzzy_Open, FuzzyOpenFn, true)                           \
    X(Fuzzy_Close, FuzzyCloseFn, true)                         \
    X(Fuzzy_ConvertTarget, FuzzyConvertTargetFn, true)         \
    X(Fuzzy_ConvertFindString, FuzzyConvertFindStringFn, true) \
    X(Fuzzy_FindPos2RealPos, FuzzyPosFn, true)                 \
    X(Fuzzy_FindArea2RealArea, FuzzyAreaFn, true)              \
    X(Fuzzy_RealPos2FindPos, FuzzyPosFn, true)                 \
    X(Fuzzy_GetFuzzyDataInJre, FuzzyDataFn, true)              \
    X(Fuzzy_OptionDialog, FuzzyOptionDialogFn, true)           \
    X(FindRegular, FindRegularFn, false)                       \
    X(FindRegularNoCaseSense, FindRegularFn, false)            \
    X(GetLastMatchLength, NoArgumentFn, false)                 \
    X(EnvChanged, NoArgumentFn, false)                         \
    X(GetLastMatchTagPosition, TagNumberFn, false)             \
    X(GetLastMatchTagLength, TagNumberFn, false)               \
    X(ReplaceRegular, ReplaceRegularFn, false)                 \
    X(ReplaceRegularNoCaseSense, ReplaceRegularFn, false)

TOV_DECLARE_ENTRY_POINTS(HmJreEntryPoints, TOV_HMJRE_ENTRY_POINTS)
