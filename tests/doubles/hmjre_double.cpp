// An "hmjre.dll" for the tests, over std::regex (ECMAScript).  Pattern
// records keep their compiled expression behind a pointer at offset 32 (the
// bridge never touches it).  The fuzzy conversion folds ASCII letters to
// lower case and drops blanks, so that positions in the converted text differ
// from positions in the real one and must be translated back.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "hostile_memory.h"

// Stands in for the library with two groups of exports. In the first, the caller owns a pattern or
// fuzzy record and this code keeps a heap object behind a pointer inside it: a record is opened,
// then compiled or converted, then queried, and closed last. In the second, the simple Find and
// Replace calls take plain strings and leave their last result in globals for the GetLastMatch
// calls. Counters and last-seen arguments collect in further globals, which the Double exports
// hand to the tests.
#define DOUBLE_EXPORT extern "C" __declspec(dllexport)

namespace {

// Created by Jre2Open and deleted by Jre2Close. Jre2GetMatchInfo refuses to run until compiled is
// true.
struct Pattern {
    std::regex re;
    bool compiled = false;
    // Filled by a successful Jre2GetMatchInfo and read by JreGetTagPosition. Index 0 is the whole
    // match, the groups follow.
    std::vector<int> tagPositions, tagLengths;
};

// Owns the converted strings. The fuzzy record only holds pointers into them, so those pointers
// last until the next conversion of the same kind or until Fuzzy_Close.
struct Fuzzy {
    std::string pattern, target;
    // For the target "A bC" the converted text is "abc" and this holds 0, 2, 3, 4.
    std::vector<int> realOf;  // real position of each converted byte, plus the end
};

// std::regex compiles by recursion, a level a term: a pattern of tens of
// kilobytes would overflow the stack.  Refused, as a real library refuses a
// pattern beyond its limits.
constexpr size_t kLongestPattern = 4096;

constexpr size_t kStateOffset = 32;       // pattern record: our state
constexpr size_t kFuzzyStateOffset = 40;  // fuzzy record: our state

// g_fuzzyOpen goes up and down with open records, so it shows a leak as a value above zero; the
// other counters only rise.
int g_opens = 0, g_compiles = 0, g_closes = 0, g_fuzzyOpen = 0, g_badCloses = 0;
uint32_t g_lastFlags = 0;
int g_lastMode = 0;
intptr_t g_lastWindow = 0;
WORD g_version = 0x0125;
[[maybe_unused]] int g_mode = 0;
// Addresses of the open fuzzy records. Fuzzy_Close looks here before it reads the record, so a
// repeated close is counted and deletes nothing.
std::set<void*> g_liveFuzzy;

// Simple functions' memory of the last search.
[[maybe_unused]] int g_lastLength = -1;
std::vector<int> g_lastTagPos, g_lastTagLen;
std::string g_replaced;

// Copies bytes instead of casting the pointer, so a field may sit at an unaligned offset of the
// caller's record.
template <class T>
T Read(const void* record, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

template <class T>
void Write(void* record, size_t offset, T value) {
    std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
}

// Takes the stored bytes as they are, so the record must be zeroed or opened before any call that
// uses it. Null means there is no open state.
Pattern* StateOf(void* jre) { return Read<Pattern*>(jre, kStateOffset); }
Fuzzy* FuzzyOf(void* fz) { return Read<Fuzzy*>(fz, kFuzzyStateOffset); }

// Works byte by byte. When realOf is given, one entry is appended for each byte kept, so the
// caller must clear the vector first.
std::string Fold(const char* text, std::vector<int>* realOf) {
    std::string out;
    int i = 0;
    for (; text[i]; ++i) {
        char c = text[i];
        if (c == ' ') continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out += c;
        if (realOf) realOf->push_back(i);
    }
    // The extra end entry lets the position just after the last converted byte be translated too.
    if (realOf) realOf->push_back(i);
    return out;
}

// The match points into text itself, so callers subtract text, not text + start, to get a
// position. A start equal to the length is allowed, since an empty match can still be found there.
bool Search(const std::regex& re, const char* text, int start, std::cmatch& m) {
    int length = static_cast<int>(std::strlen(text));
    if (start < 0 || start > length) return false;
    return std::regex_search(text + start, text + length, m, re);
}

}  // namespace

DOUBLE_EXPORT WORD JreGetVersion() { return g_version; }

DOUBLE_EXPORT BOOL Jre2Open(void* jre) {
    // The first field must hold the record size this double expects; otherwise nothing is
    // allocated or counted.
    if (Read<uint32_t>(jre, 0) != 78) return FALSE;
    ++g_opens;
    Write(jre, kStateOffset, new Pattern);
    return TRUE;
}

DOUBLE_EXPORT BOOL Jre2Close(void* jre) {
    Pattern* state = StateOf(jre);
    if (!state) return FALSE;
    ++g_closes;
    delete state;
    // With the pointer cleared, a second close, a compile or a search on this record returns
    // failure instead of reaching the deleted object.
    Write<Pattern*>(jre, kStateOffset, nullptr);
    return TRUE;
}

DOUBLE_EXPORT BOOL Jre2Compile(void* jre, const char* pattern) {
    Pattern* state = StateOf(jre);
    if (!state) return FALSE;
    if (std::strlen(pattern) > kLongestPattern) {
        // A refused pattern also disables the one compiled before it, so a later search cannot
        // quietly use the old expression.
        state->compiled = false;
        return FALSE;
    }
    try {
        state->re = std::regex(pattern, std::regex::ECMAScript);
    } catch (const std::regex_error&) {
        state->compiled = false;
        return FALSE;
    }
    state->compiled = true;
    ++g_compiles;
    return TRUE;
}

DOUBLE_EXPORT BOOL Jre2GetMatchInfo(void* jre, const char* text) {
    Pattern* state = StateOf(jre);
    if (!state || !state->compiled) return FALSE;
    // The caller puts the start of the search into the record at offset 8. When the search fails,
    // the result fields and the tags of an earlier match stay unchanged.
    int start = Read<int32_t>(jre, 8);
    std::cmatch m;
    if (!Search(state->re, text, start, m)) return FALSE;
    // Counted from the beginning of text: "ab" searched in "xxab" from start 1 gives 2, not 1.
    int position = static_cast<int>(m[0].first - text);
    int length = static_cast<int>(m.length(0));
#ifdef TOV_HOSTILE
    // These modes spoil only the numbers written to the record; the tag vectors below still get
    // the true ones.
    if (g_mode == 1) position = static_cast<int>(std::strlen(text)) + 100;
    if (g_mode == 2) length = -7;
#endif
    Write<int32_t>(jre, 24, position);
    Write<int32_t>(jre, 20, length);
    // Groups that took no part keep -1 and 0. The pattern (a)|(b) on "b" gives positions 0, -1, 0
    // and lengths 1, 0, 1.
    state->tagPositions.assign(m.size(), -1);
    state->tagLengths.assign(m.size(), 0);
    for (size_t i = 0; i < m.size(); ++i) {
        if (!m[i].matched) continue;
        state->tagPositions[i] = static_cast<int>(m[i].first - text);
        state->tagLengths[i] = static_cast<int>(m.length(i));
    }
    return TRUE;
}

DOUBLE_EXPORT int JreGetTagPosition(void* jre, char tag, int* length) {
    Pattern* state = StateOf(jre);
    // The tag is a digit character, so '2' means group 2. A character below '0' becomes a huge
    // unsigned number and fails the range check that follows, and then *length is not written.
    size_t n = static_cast<unsigned char>(tag) - '0';
    if (!state || n >= state->tagPositions.size()) return -1;
    if (length) *length = state->tagLengths[n];
#ifdef TOV_HOSTILE
    if (g_mode == 5) return 1 << 30;
#endif
    return state->tagPositions[n];
}

DOUBLE_EXPORT BOOL Fuzzy_Open(void* fz, int) {
    if (Read<uint32_t>(fz, 0) != 120) return FALSE;
    Write(fz, kFuzzyStateOffset, new Fuzzy);
    g_liveFuzzy.insert(fz);
    ++g_fuzzyOpen;
    return TRUE;
}

DOUBLE_EXPORT BOOL Fuzzy_Close(void* fz) {
    // erase returns 0 for an address that was never opened or is already closed.
    if (!g_liveFuzzy.erase(fz)) {
        ++g_badCloses;
        return FALSE;
    }
    delete FuzzyOf(fz);
    --g_fuzzyOpen;
    return TRUE;
}

DOUBLE_EXPORT BOOL Fuzzy_ConvertFindString(void* fz, const char* pattern, int mode) {
    Fuzzy* state = FuzzyOf(fz);
    // Stored before the refusal below, so a test can read the mode even of a failed call.
    g_lastMode = mode;
    if (mode == 99) return FALSE;  // a mode the double refuses, for failure paths
    state->pattern = Fold(pattern, nullptr);
    Write<const char*>(fz, 8, state->pattern.c_str());
#ifdef TOV_HOSTILE
    if (g_mode == 3) Write<const char*>(fz, 8, TextRunningIntoNoAccess(4000, 'p'));
#endif
    return TRUE;
}

DOUBLE_EXPORT BOOL Fuzzy_ConvertTarget(void* fz, const char* text) {
    Fuzzy* state = FuzzyOf(fz);
    // The flags are taken at conversion time, so they must be in the record before this call.
    g_lastFlags = Read<uint32_t>(fz, 4);
    state->realOf.clear();
    state->target = Fold(text, &state->realOf);
    Write<const char*>(fz, 24, state->target.c_str());
    return TRUE;
}

// Valid input runs from 0 to the converted length inclusive. With "A bC", 1 gives 2, 3 gives 4
// (the end) and 4 gives -1.
DOUBLE_EXPORT int Fuzzy_FindPos2RealPos(void* fz, int position) {
    Fuzzy* state = FuzzyOf(fz);
    if (position < 0 || static_cast<size_t>(position) >= state->realOf.size()) return -1;
    return state->realOf[position];
}

// Finds the first converted byte at or after the real position, stopping at the end entry. With "A
// bC", real position 1 is the dropped blank and gives 1, the "b"; real position 9 gives 3.
DOUBLE_EXPORT int Fuzzy_RealPos2FindPos(void* fz, int position) {
    Fuzzy* state = FuzzyOf(fz);
    int found = 0;
    while (static_cast<size_t>(found) + 1 < state->realOf.size() && state->realOf[found] < position) ++found;
    return found;
}

// Turns a converted position and length into real ones; *length is both input and output and stays
// untouched when -1 is returned. With "A bC", position 0 and length 2 become 0 and 3, which covers
// "A b".
DOUBLE_EXPORT int Fuzzy_FindArea2RealArea(void* fz, int position, int* length) {
    Fuzzy* state = FuzzyOf(fz);
    int count = static_cast<int>(state->realOf.size());
    if (position < 0 || position >= count) return -1;
    int last = position + *length;
    if (last >= count) last = count - 1;
    int realStart = state->realOf[position];
    // Ends just after the last byte of the area instead of at the start of the next one, which
    // would take in blanks behind it: in "a b" the area 0, 1 keeps length 1, not 2.
    int realEnd = *length > 0 ? state->realOf[last - 1] + 1 : realStart;
    *length = realEnd - realStart;
#ifdef TOV_HOSTILE
    if (g_mode == 6) return realStart + 1000000;
#endif
    return realStart;
}

DOUBLE_EXPORT void* Fuzzy_GetFuzzyDataInJre(void*) { return nullptr; }

#ifndef TOV_OMIT_REQUIRED
DOUBLE_EXPORT int Fuzzy_OptionDialog(HWND window, int flags) {
    g_lastWindow = reinterpret_cast<intptr_t>(window);
    // The result differs from the flags passed in, so a test can tell a returned value from an
    // echoed argument.
    return flags + 1;
}
#endif

#ifndef TOV_OMIT_OPTIONAL
namespace {
// Returns the position, -1 for no match and -2 for a pattern that is too long or invalid. A
// pattern refused with -2 before the search leaves the memory of the previous search in place.
int Find(const char* pattern, const char* text, int start, bool icase) {
    std::cmatch m;
    if (std::strlen(pattern) > kLongestPattern) return -2;
    try {
        std::regex re(pattern, icase ? std::regex::ECMAScript | std::regex::icase : std::regex::ECMAScript);
        g_lastTagPos.clear();
        g_lastTagLen.clear();
        if (!Search(re, text, start, m)) {
            g_lastLength = -1;
            return -1;
        }
    } catch (const std::regex_error&) {
        return -2;
    }
    g_lastLength = static_cast<int>(m.length(0));
    for (size_t i = 0; i < m.size(); ++i) {
        g_lastTagPos.push_back(m[i].matched ? static_cast<int>(m[i].first - text) : -1);
        g_lastTagLen.push_back(m[i].matched ? static_cast<int>(m.length(i)) : 0);
    }
    return static_cast<int>(m[0].first - text);
}

// ReplaceRegular(pattern, text, start, replacement, all).
const char* Replace(const char* pattern, const char* text, int start, const char* replacement, int all, bool icase) {
#ifdef TOV_HOSTILE
    if (g_mode == 4) return TextRunningIntoNoAccess(6000, 'z');
#endif
    if (std::strlen(pattern) > kLongestPattern) return nullptr;
    try {
        std::regex re(pattern, icase ? std::regex::ECMAScript | std::regex::icase : std::regex::ECMAScript);
        std::string whole = text;
        // A start outside the text means the whole text here, whereas Search treats it as no
        // match.
        if (start < 0 || static_cast<size_t>(start) > whole.size()) start = 0;
        auto flags = all ? std::regex_constants::format_default : std::regex_constants::format_first_only;
        // The part before start is copied unchanged. Replacing "a" by "b" in "aaa" from 1 gives
        // "aba", or "abb" when all is set. g_replaced owns the result, so the returned pointer
        // holds only until the next replacement.
        g_replaced = whole.substr(0, start) + std::regex_replace(whole.substr(start), re, replacement, flags);
    } catch (const std::regex_error&) {
        return nullptr;
    }
    return g_replaced.c_str();
}
}  // namespace

DOUBLE_EXPORT int FindRegular(const char* pattern, const char* text, int start) {
    return Find(pattern, text, start, false);
}
DOUBLE_EXPORT int FindRegularNoCaseSense(const char* pattern, const char* text, int start) {
    return Find(pattern, text, start, true);
}
DOUBLE_EXPORT int GetLastMatchLength() { return g_lastLength; }
DOUBLE_EXPORT int EnvChanged() { return 7; }
DOUBLE_EXPORT int GetLastMatchTagPosition(int n) {
    return n >= 0 && static_cast<size_t>(n) < g_lastTagPos.size() ? g_lastTagPos[n] : -1;
}
// -1 means there is no such group; a group that exists but did not match has length 0.
DOUBLE_EXPORT int GetLastMatchTagLength(int n) {
    return n >= 0 && static_cast<size_t>(n) < g_lastTagLen.size() ? g_lastTagLen[n] : -1;
}
DOUBLE_EXPORT const char* ReplaceRegular(const char* a, const char* b, int n, const char* c, int m) {
    return Replace(a, b, n, c, m, false);
}
DOUBLE_EXPORT const char* ReplaceRegularNoCaseSense(const char* a, const char* b, int n, const char* c, int m) {
    return Replace(a, b, n, c, m, true);
}
#endif

// For the tests.
DOUBLE_EXPORT int DoubleCount(const char* what) {
    std::string w = what;
    if (w == "opens") return g_opens;
    if (w == "compiles") return g_compiles;
    if (w == "closes") return g_closes;
    if (w == "fuzzy") return g_fuzzyOpen;
    if (w == "badCloses") return g_badCloses;
    if (w == "mode") return g_lastMode;
    return -1;
}
DOUBLE_EXPORT uint32_t DoubleLastFlags() { return g_lastFlags; }
DOUBLE_EXPORT intptr_t DoubleLastWindow() { return g_lastWindow; }
DOUBLE_EXPORT void DoubleSetVersion(WORD version) { g_version = version; }
#ifdef TOV_HOSTILE
DOUBLE_EXPORT void DoubleMisbehave(int mode) { g_mode = mode; }
#endif
