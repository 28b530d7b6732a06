// A bregexp-compatible library for the tests, over std::regex (ECMAScript).
// Commands: "m/re/flags" or "/re/flags" (match, and split), "s/re/repl/flags"
// (substitute; $1 in the replacement), "tr/from/to/" (translate byte by byte,
// ranges like a-z allowed).  Flags: g (every occurrence), i (ignore case).
// Besides the entry points of the interface it exports counters for tests.
#include <windows.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "hostile_memory.h"

#define DOUBLE_EXPORT extern "C" __declspec(dllexport)

namespace {

// The record as bregexp-compatible libraries publish it.
struct Published {
    const char* outp;
    const char* outendp;
    int splitctr;
    const char** splitp;
    int rsv1;
    char* parap;
    char* paraendp;
    char* transtblp;
    char** startp;
    char** endp;
    int nparens;
};

enum class Kind { kMatch, kSubst, kTrans };

struct Record {
    Published pub{};  // first: the caller sees only this part
    Kind kind = Kind::kMatch;
    std::string source;
    std::regex re;
    std::string replacement;
    bool global = false;
    unsigned char table[256] = {};
    std::vector<char*> starts, ends;
    std::vector<const char*> splits;
    std::string out;
};

int g_compiles = 0;
int g_badFrees = 0;
std::set<Record*> g_live;
[[maybe_unused]] int g_mode = 0;  // misbehaviour chosen by a hostile test

void Message(char* msg, const char* text) {
    if (!msg) return;
    std::strncpy(msg, text, 79);
    msg[79] = 0;
}

// Splits "x/a/b/flags" at the delimiter after the command letters.
bool Fields(const std::string& text, size_t at, size_t count, std::vector<std::string>& fields, std::string& flags) {
    if (at >= text.size()) return false;
    char delimiter = text[at];
    size_t pos = at + 1;
    for (size_t i = 0; i < count; ++i) {
        std::string field;
        while (pos < text.size() && text[pos] != delimiter) {
            if (text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == delimiter) ++pos;
            field += text[pos++];
        }
        if (pos >= text.size()) return false;
        ++pos;
        fields.push_back(field);
    }
    flags = text.substr(pos);
    return true;
}

std::string Expand(const std::string& set) {
    std::string out;
    for (size_t i = 0; i < set.size(); ++i) {
        if (i + 2 < set.size() && set[i + 1] == '-') {
            for (int c = static_cast<unsigned char>(set[i]); c <= static_cast<unsigned char>(set[i + 2]); ++c)
                out += static_cast<char>(c);
            i += 2;
        } else {
            out += set[i];
        }
    }
    return out;
}

// std::regex compiles by recursion, a level a term: a pattern of tens of
// kilobytes would overflow the stack.  Refused, as a real library refuses a
// pattern beyond its limits.
constexpr size_t kLongestPattern = 4096;

Record* Compile(const char* pattern, char* msg) {
    if (std::strlen(pattern) > kLongestPattern) {
        Message(msg, "double: the pattern is too long");
        return nullptr;
    }
    std::string text = pattern;
    auto* record = new Record;
    record->source = text;
    std::vector<std::string> fields;
    std::string flags;
    bool ok;
    if (text.rfind("tr", 0) == 0 || text.rfind("y", 0) == 0) {
        record->kind = Kind::kTrans;
        ok = Fields(text, text[0] == 't' ? 2 : 1, 2, fields, flags);
        if (ok) {
            std::string from = Expand(fields[0]), to = Expand(fields[1]);
            for (int c = 0; c < 256; ++c) record->table[c] = static_cast<unsigned char>(c);
            for (size_t i = 0; i < from.size(); ++i) {
                char target = to.empty() ? from[i] : to[i < to.size() ? i : to.size() - 1];
                record->table[static_cast<unsigned char>(from[i])] = static_cast<unsigned char>(target);
            }
        }
    } else if (text.rfind("s", 0) == 0) {
        record->kind = Kind::kSubst;
        ok = Fields(text, 1, 2, fields, flags);
    } else if (text.empty()) {  // the empty pattern matches the empty text
        record->kind = Kind::kMatch;
        fields.push_back("");
        ok = true;
    } else {
        record->kind = Kind::kMatch;
        ok = Fields(text, text.rfind("m", 0) == 0 ? 1 : 0, 1, fields, flags);
    }
    if (!ok) {
        Message(msg, "double: the pattern is not closed");
        delete record;
        return nullptr;
    }
    record->global = flags.find('g') != std::string::npos;
    if (record->kind != Kind::kTrans) {
        auto options = std::regex::ECMAScript;
        if (flags.find('i') != std::string::npos) options |= std::regex::icase;
        try {
            record->re = std::regex(fields[0], options);
        } catch (const std::regex_error& e) {
            Message(msg, (std::string("double: ") + e.what()).c_str());
            delete record;
            return nullptr;
        }
        if (record->kind == Kind::kSubst) record->replacement = fields[1];
        record->pub.nparens = static_cast<int>(record->re.mark_count());
    }
    ++g_compiles;
    g_live.insert(record);
    return record;
}

#ifdef TOV_KIND_CHECK
// As the real libraries do with a compiled record handed to a command of
// another kind: the record is freed and the pointer left null, or (the
// recompiling build) replaced by a record compiled anew from its text.
Record* Reclaim(Record* record, Published** rxp, char* msg) {
    std::string source = record->source;
    g_live.erase(record);
    delete record;
    *rxp = nullptr;
#ifdef TOV_RECOMPILE
    if (Record* fresh = Compile(source.c_str(), msg)) {
        *rxp = &fresh->pub;
        return fresh;
    }
#endif
    Message(msg, "double: the compiled pattern is of another kind");
    return nullptr;
}
#endif

// The record to work with: the caller's compiled one, or a new compile.
Record* Prepare(const char* pattern, Published** rxp, char* msg, [[maybe_unused]] Kind wanted) {
    if (msg) msg[0] = 0;
    if (!rxp) return nullptr;
    auto* record = reinterpret_cast<Record*>(*rxp);
    if (pattern) {
        Record* fresh = Compile(pattern, msg);
        if (!fresh) return nullptr;
        if (record && g_live.erase(record)) delete record;
        *rxp = &fresh->pub;
#ifdef TOV_KIND_CHECK
        // A translation run as a match or split reads a compiled pattern
        // that was never made: the real libraries fault.
        if (fresh->kind == Kind::kTrans && wanted == Kind::kMatch) *static_cast<volatile int*>(nullptr) = 0;
#endif
        return fresh;
    }
    if (!record || !g_live.count(record)) {
        Message(msg, "double: no compiled pattern");
        return nullptr;
    }
#ifdef TOV_KIND_CHECK
    if (record->kind != wanted) return Reclaim(record, rxp, msg);
#endif
    return record;
}

void SetOut(Record* record) {
    record->pub.outp = record->out.c_str();
    record->pub.outendp = record->out.c_str() + record->out.size();
}

}  // namespace

DOUBLE_EXPORT int BMatch(char* pattern, char* target, char* targetEnd, Published** rxp, char* msg) {
    Record* record = Prepare(pattern, rxp, msg, Kind::kMatch);
    if (!record) return -1;
    record->pub.nparens = static_cast<int>(record->re.mark_count());
    std::cmatch m;
    if (!std::regex_search(const_cast<const char*>(target), const_cast<const char*>(targetEnd), m, record->re))
        return 0;
    size_t n = m.size();
    record->starts.assign(n, nullptr);
    record->ends.assign(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        if (!m[i].matched) continue;
        record->starts[i] = target + (m[i].first - target);
        record->ends[i] = target + (m[i].second - target);
    }
    record->pub.startp = record->starts.data();
    record->pub.endp = record->ends.data();
#ifdef TOV_HOSTILE
    static char* outside[2];
    switch (g_mode) {
    case 2:  // a match that ends beyond the text
        record->ends[0] = targetEnd + 100;
        break;
    case 3:  // a group count far beyond the arrays
        record->pub.nparens = 1 << 30;
        break;
    case 4: record->pub.nparens = -5; break;
    case 7:  // match reported, arrays missing
        record->pub.startp = nullptr;
        break;
    case 8:  // a group starting before the text
        if (n > 1) record->starts[1] = target - 10;
        break;
    case 9:  // a record nobody can read
        *rxp = reinterpret_cast<Published*>(static_cast<uintptr_t>(0x10));
        break;
    case 10:  // pointers into memory nobody may read
        outside[0] = outside[1] = const_cast<char*>(TextRunningIntoNoAccess(1, 'x')) + 1;
        record->pub.startp = outside;
        break;
    }
    if (g_mode == 5) {
        std::memset(msg, 'M', 300);  // a message longer than the buffer
        msg[300] = 0;
    }
#endif
    return 1;
}

DOUBLE_EXPORT int BSubst(char* pattern, char* target, char* targetEnd, Published** rxp, char* msg) {
    Record* record = Prepare(pattern, rxp, msg, Kind::kSubst);
    if (!record) return -1;
    std::string text(target, targetEnd);
    auto flags = record->global ? std::regex_constants::format_default : std::regex_constants::format_first_only;
    int count = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), record->re); it != std::sregex_iterator(); ++it) {
        ++count;
        if (!record->global) break;
    }
    if (count == 0) return 0;
    record->out = std::regex_replace(text, record->re, record->replacement, flags);
    SetOut(record);
#ifdef TOV_HOSTILE
    if (g_mode == 6) {  // a result without terminator and without end
        record->pub.outp = TextRunningIntoNoAccess(5000, 'r');
        record->pub.outendp = nullptr;
    }
    if (g_mode == 11) record->pub.outendp = record->pub.outp + (1 << 20);  // an end that lies
#endif
    return count;
}

DOUBLE_EXPORT int BTrans(char* pattern, char* target, char* targetEnd, Published** rxp, char* msg) {
    Record* record = Prepare(pattern, rxp, msg, Kind::kTrans);
    if (!record) return -1;
    if (record->kind != Kind::kTrans) {
        Message(msg, "double: not a translation");
        return -1;
    }
    record->out.assign(target, targetEnd);
    int count = 0;
    // Double-byte characters are stepped over whole: their trail bytes are
    // no letters.
    for (size_t i = 0; i < record->out.size(); ++i) {
        char& c = record->out[i];
        if (IsDBCSLeadByteEx(932, static_cast<BYTE>(c))) {
            ++i;
            continue;
        }
        unsigned char to = record->table[static_cast<unsigned char>(c)];
        if (to != static_cast<unsigned char>(c)) ++count;
        c = static_cast<char>(to);
    }
    SetOut(record);
    return count;
}

DOUBLE_EXPORT int BSplit(char* pattern, char* target, char* targetEnd, int limit, Published** rxp, char* msg) {
    Record* record = Prepare(pattern, rxp, msg, Kind::kMatch);
    if (!record) return -1;
    record->splits.clear();
    const char* begin = target;
    const char* end = targetEnd;
    const char* part = begin;
    int parts = 0;
    std::cmatch m;
    const char* at = begin;
    while (at <= end && std::regex_search(at, end, m, record->re)) {
        if (limit > 0 && parts + 1 >= limit) break;
        const char* first = m[0].first;
        const char* last = m[0].second;
        if (last == first) {  // an empty separator splits between characters
            if (first >= end) break;
            last = first + 1;
            record->splits.push_back(part);
            record->splits.push_back(last);
            part = last;
        } else {
            record->splits.push_back(part);
            record->splits.push_back(first);
            part = last;
        }
        ++parts;
        at = last;
    }
    if (part < end || parts > 0) {
        record->splits.push_back(part);
        record->splits.push_back(end);
        ++parts;
    }
    record->splits.push_back(nullptr);
    record->pub.splitp = record->splits.data();
    record->pub.splitctr = parts;
#ifdef TOV_HOSTILE
    if (g_mode == 12) return 1 << 30;
    if (g_mode == 13 && parts > 0) std::swap(record->splits[0], record->splits[1]);  // a part ending before it starts
#endif
    return parts;
}

DOUBLE_EXPORT void BRegfree(Published* rx) {
    auto* record = reinterpret_cast<Record*>(rx);
    if (!g_live.erase(record)) {
        ++g_badFrees;
        return;
    }
    delete record;
}

#ifndef TOV_OMIT_VERSION
DOUBLE_EXPORT const char* BRegexpVersion() {
#ifdef TOV_HOSTILE
    if (g_mode == 1) return TextRunningIntoNoAccess(3000, 'v');
#endif
    return "bregexp double 1.0";
}
#endif

// For the tests: compiles made, records alive, frees of unknown records.
DOUBLE_EXPORT int DoubleCompileCount() { return g_compiles; }
DOUBLE_EXPORT int DoubleLiveRecords() { return static_cast<int>(g_live.size()); }
DOUBLE_EXPORT int DoubleBadFrees() { return g_badFrees; }
#ifdef TOV_HOSTILE
DOUBLE_EXPORT void DoubleMisbehave(int mode) { g_mode = mode; }
#endif
