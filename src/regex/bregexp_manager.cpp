#include "regex/bregexp_manager.h"

#include <algorithm>
#include <climits>
#include <cctype>
#include <cstring>
#include <iterator>

#include "base/exceptions.h"
#include "base/foreign_memory.h"

namespace {

// The 80 bytes the library may write, with room behind them so that a
// library writing a longer message overruns nothing of ours.
struct MessageBuffer {
    char bytes[1024] = {};
    StringBuffer Text() const {
        size_t n = strnlen(bytes, kBRegExpMessageBytes - 1);
        return StringBuffer(bytes, static_cast<int>(n));
    }
};

// A pattern has no more groups than opening parentheses (a trail byte of a
// double-byte character is never 0x28).
int GroupBound(const StringBuffer& pattern) {
    return static_cast<int>(std::count(pattern.c_str(), pattern.c_str() + pattern.Length(), '('));
}

// Upper bound of a substitution's result: every byte of the text replaced by
// the whole pattern's worth of text.
size_t ResultBound(const StringBuffer& pattern, const StringBuffer& text) {
    unsigned long long bound =
        (static_cast<unsigned long long>(text.Length()) + 1) * (static_cast<unsigned long long>(pattern.Length()) + 1) +
        4096;
    return static_cast<size_t>(std::min<unsigned long long>(bound, INT_MAX - 16));
}

}  // namespace

bool IsTranslationPattern(const StringBuffer& pattern) {
    const char* p = pattern.c_str();
    const char* end = p + pattern.Length();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p < end && *p == 't' && p + 1 < end && p[1] == 'r')
        p += 2;
    else if (p < end && *p == 'y')
        p += 1;
    else
        return false;
    // The delimiter: any byte that is not a letter, digit or blank.
    if (p >= end) return false;
    unsigned char d = static_cast<unsigned char>(*p);
    bool alnum = (d >= '0' && d <= '9') || ((d | 0x20) >= 'a' && (d | 0x20) <= 'z');
    return !(alnum || d == ' ' || d == '\t');
}

BRegExp_Manager::BRegExp_Manager(const StringBuffer& file, bool bareName) : REDLL_Manager(file, bareName) {
    if (!api_.Resolve(Module())) throw DllProcAddressNotFoundError();
}

BRegExp_Manager::~BRegExp_Manager() {
    // Only records this bridge obtained are handed back, each once.
    if (MayCallLibrary())
        for (bregexp* record : owned_) api_.BRegfree(record);
}

int BRegExp_Manager::Call(Command command, const StringBuffer& pattern, const StringBuffer& text, int limit,
                          bregexp*& record) {
    auto found = index_.find(pattern.str());
    bregexp* cached = found != index_.end() ? found->second : nullptr;
    record = cached;
    MessageBuffer msg;
    const char* source = cached ? nullptr : pattern.c_str();
    const char* begin = text.c_str();
    const char* end = begin + text.Length();
    int result = 0;
    switch (command) {
    case Command::kMatch: result = api_.BMatch(source, begin, end, &record, msg.bytes); break;
    case Command::kSubst: result = api_.BSubst(source, begin, end, &record, msg.bytes); break;
    case Command::kTrans: result = api_.BTrans(source, begin, end, &record, msg.bytes); break;
    case Command::kSplit: result = api_.BSplit(source, begin, end, limit, &record, msg.bytes); break;
    }
    errorMessage_ = msg.Text();
    // A record handed to a command of another kind is compiled anew by the
    // library, which frees the old one itself and leaves a new one or none.
    if (cached && record != cached) Forget(cached);
    if (record && record != cached) Adopt(pattern, record);
    // A record that cannot be read is of no use for results.
    if (record && !IsReadableRange(record, sizeof(bregexp))) record = nullptr;
    return result;
}

void BRegExp_Manager::Forget(bregexp* record) {
    owned_.erase(record);
    for (auto it = index_.begin(); it != index_.end();) it = it->second == record ? index_.erase(it) : std::next(it);
}

void BRegExp_Manager::Adopt(const StringBuffer& pattern, bregexp* record) {
    owned_.insert(record);
    if (!pattern.IsEmpty()) index_[pattern.str()] = record;
}

bool BRegExp_Manager::Refuse(Command command, const StringBuffer& pattern) {
    if (!IsTranslationPattern(pattern)) return false;
    // The library would take the translation for a match and read a
    // compiled pattern it never made.
    errorMessage_ = StringBuffer(command == Command::kMatch ? "a translation pattern cannot be matched"
                                                            : "a translation pattern cannot split a text");
    return true;
}

void BRegExp_Manager::ClearPositions() {
    positions_.clear();
    readIndex_ = 0;
}

StringBuffer BRegExp_Manager::Match(const StringBuffer& pattern, const StringBuffer& text) {
    lastText_ = text;
    hasLastText_ = true;
    ClearPositions();
    if (Refuse(Command::kMatch, pattern)) return StringBuffer();
    bregexp* record = nullptr;
    int result = Call(Command::kMatch, pattern, text, 0, record);
    if (result <= 0 || !record) return StringBuffer();

    const char* begin = text.c_str();
    const char* end = begin + text.Length();
    int groups = record->nparens;
    if (groups < 0 || groups > GroupBound(pattern)) return StringBuffer();
    size_t slots = static_cast<size_t>(groups) + 1;
    if (!IsReadableRange(record->startp, slots * sizeof(char*)) ||
        !IsReadableRange(record->endp, slots * sizeof(char*)))
        return StringBuffer();
    std::optional<TextSpan> whole = SpanInside(record->startp[0], record->endp[0], begin, end);
    if (!whole) return StringBuffer();
    std::vector<std::optional<TextSpan>> parts;
    for (int i = 1; i <= groups; ++i) {
        const char* first = record->startp[i];
        const char* last = record->endp[i];
        if (first == nullptr && last == nullptr) {
            parts.emplace_back();  // the group took no part in the match
            continue;
        }
        std::optional<TextSpan> span = SpanInside(first, last, begin, end);
        if (!span) return StringBuffer();
        parts.push_back(span);
    }
    positions_ = std::move(parts);
    return PositionText(whole);
}

int BRegExp_Manager::Split(const StringBuffer& pattern, const StringBuffer& text, int limit) {
    lastText_ = text;
    hasLastText_ = true;
    ClearPositions();
    if (Refuse(Command::kSplit, pattern)) return -1;
    bregexp* record = nullptr;
    int result = Call(Command::kSplit, pattern, text, limit, record);
    // No text splits into more parts than it has bytes, plus one.
    if (result <= 0 || !record || result > text.Length() + 1) return -1;
    size_t pointers = static_cast<size_t>(result) * 2;
    if (!IsReadableRange(record->splitp, pointers * sizeof(char*))) return -1;
    const char* begin = text.c_str();
    const char* end = begin + text.Length();
    std::vector<std::optional<TextSpan>> parts;
    parts.reserve(static_cast<size_t>(result));
    for (size_t i = 0; i < pointers; i += 2) {
        std::optional<TextSpan> span = SpanInside(record->splitp[i], record->splitp[i + 1], begin, end);
        if (!span) return -1;
        parts.push_back(span);
    }
    positions_ = std::move(parts);
    return result;
}

std::optional<StringBuffer> BRegExp_Manager::ResultText(const bregexp* record, const StringBuffer& pattern,
                                                        const StringBuffer& text) const {
    const char* out = record->outp;
    if (out == nullptr) return std::nullopt;
    size_t bound = ResultBound(pattern, text);
    auto o = reinterpret_cast<uintptr_t>(out), e = reinterpret_cast<uintptr_t>(record->outendp);
    // The end pointer, where it is believable, bounds the text; otherwise
    // the text must end with its terminator.
    std::optional<size_t> length = record->outendp != nullptr && e >= o && e - o < bound
                                       ? ForeignBytesLength(out, e - o)
                                       : ForeignTextLength(out, bound);
    if (!length) return std::nullopt;
    return StringBuffer(out, static_cast<int>(*length));
}

StringBuffer BRegExp_Manager::Subst(const StringBuffer& pattern, const StringBuffer& text) {
    bregexp* record = nullptr;
    int result = Call(Command::kSubst, pattern, text, 0, record);
    if (result == 0) return text;
    if (result < 0 || !record) return StringBuffer();
    return ResultText(record, pattern, text).value_or(StringBuffer());
}

StringBuffer BRegExp_Manager::Trans(const StringBuffer& pattern, const StringBuffer& text) {
    bregexp* record = nullptr;
    int result = Call(Command::kTrans, pattern, text, 0, record);
    if (result < 0 || !record) return StringBuffer();
    if (record->outp == nullptr) return text;  // nothing was translated
    return ResultText(record, pattern, text).value_or(StringBuffer());
}

StringBuffer BRegExp_Manager::GetNext() {
    if (readIndex_ >= positions_.size()) return StringBuffer();
    return PositionText(positions_[readIndex_++]);
}

int BRegExp_Manager::HasMoreResults() const { return readIndex_ < positions_.size() ? 1 : 0; }

StringBuffer BRegExp_Manager::PosToStr(const StringBuffer& position) const {
    std::optional<TextSpan> span = ReadPositionText(position);
    if (!span || span->start < 0 || span->length < 0 || !hasLastText_) return StringBuffer();
    return lastText_.Mid(span->start, span->length);
}

StringBuffer BRegExp_Manager::Version() {
    if (!hasVersion_) {
        std::string text;
        if (!CopyForeignText(api_.BRegexpVersion(), 1024, text)) return StringBuffer();
        version_ = StringBuffer(text.data(), static_cast<int>(text.size()));
        hasVersion_ = true;
    }
    return version_;
}
