/*
 * Runs plain and fuzzy regular-expression matches through a DLL and answers them as position text.
 * Match closes the previous fuzzy record, checks the start and hands over to PlainMatch or
 * FuzzyMatch; both take a compiled record from GetPattern, whose cache grows until the manager is
 * destroyed. A successful match leaves its record in current_, together with fuzzyMatch_ and the
 * text length, and TagPosition works from that state. FindRegular and ReplaceRegular use neither
 * the cache nor that state.
 */
#include "regex/hmjre_manager.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "base/exceptions.h"
#include "base/foreign_memory.h"

namespace {

// How long a text that the library made from one of ours may be: a fuzzy
// conversion or a replacement may grow it, but never without bound.
size_t GrownBound(size_t a, size_t b = 0) {
    // For a = 10 and b = 0 this is 11 * 8 + 4096 = 4184 bytes. The cap below keeps the bound
    // within an int, the type that text lengths have here.
    unsigned long long bound =
        (static_cast<unsigned long long>(a) + 1) * (static_cast<unsigned long long>(b) + 8) + 4096;
    return static_cast<size_t>(std::min<unsigned long long>(bound, INT_MAX - 16));
}

bool InsideText(int position, int length, int textLength) {
    // The length is compared with what is left after position, because position + length could
    // overflow an int. An empty span at the very end passes: position 8, length 0 in a text of 8.
    return position >= 0 && length >= 0 && position <= textLength && length <= textLength - position;
}

StringBuffer ToBuffer(const std::string& bytes) { return StringBuffer(bytes.data(), static_cast<int>(bytes.size())); }

}  // namespace

HmJre_Manager::HmJre_Manager(const StringBuffer& file, bool bareName) : REDLL_Manager(file, bareName) {
    // When this throws, the base part is already built, so its destructor still runs and releases
    // the module.
    if (!api_.Resolve(Module())) throw DllProcAddressNotFoundError();
}

HmJre_Manager::~HmJre_Manager() {
    if (!MayCallLibrary()) return;
    // The records must be closed here: this body runs before the base class gives up the library
    // and before the members free the record memory.
    for (auto& record : records_) api_.Jre2Close(record->Get());
    if (fuzzy_) api_.Fuzzy_Close(fuzzy_->Get());
}

JreRecordBytes* HmJre_Manager::GetPattern(const std::string& pattern) {
    JreRecordBytes* record;
    auto found = index_.find(pattern);
    if (found != index_.end()) {
        record = found->second;
    } else {
        // index_ holds plain pointers into records_. They stay valid when the vector grows, since
        // each record is its own heap object.
        auto fresh = std::make_unique<JreRecordBytes>(jre2::kSize);
        if (!api_.Jre2Open(fresh->Get())) return nullptr;
        // A nonzero word means "still to be compiled", so a fresh record goes through the compile
        // step below. It is stored first, so even after a failed compile the destructor closes it
        // and the next call reuses it.
        fresh->Write16(jre2::kCompileWord, 0xFFFF);
        record = fresh.get();
        records_.push_back(std::move(fresh));
        index_.emplace(pattern, record);
    }
    if (record->Read16(jre2::kCompileWord) != 0) {
        record->Write16(jre2::kCompileWord, 0);
        // A failed compile leaves the word 0; compile again next time.
        if (!api_.Jre2Compile(record->Get(), pattern.c_str())) {
            record->Write16(jre2::kCompileWord, 0xFFFF);
            return nullptr;
        }
    }
    return record;
}

void HmJre_Manager::CloseFuzzy() {
    if (!fuzzy_) return;
    api_.Fuzzy_Close(fuzzy_->Get());
    fuzzy_.reset();
    // A fuzzy match's positions are readable only through its conversion
    // record: without it they would come back untranslated.
    if (fuzzyMatch_) {
        current_ = nullptr;
        fuzzyMatch_ = false;
    }
}

StringBuffer HmJre_Manager::Match(const StringBuffer& pattern, const StringBuffer& text, int start, int fuzzyFlags,
                                  int fuzzyMode) {
    // This comes before the start is checked, so even a rejected call ends the previous fuzzy
    // match.
    CloseFuzzy();
    uint32_t flags = static_cast<uint32_t>(fuzzyFlags);
    if (flags & 0x100) {
        int lines = static_cast<int>(std::count(text.c_str(), text.c_str() + text.Length(), '\n'));
        if (lines == 0)
            flags &= ~0x100u;
        else
            flags |= static_cast<uint32_t>(std::min(lines, 256) - 1) << 28;
    }
    // The library reads the text from the start on: a start outside it
    // would send it past the text.
    if (start < 0 || start > text.Length()) return StringBuffer();
    // A negative mode selects the plain match, which ignores fuzzyFlags; 0 and above go to the
    // fuzzy one.
    if (fuzzyMode < 0) return PlainMatch(pattern, text, start);
    return FuzzyMatch(pattern, text, start, static_cast<int>(flags), fuzzyMode);
}

StringBuffer HmJre_Manager::PlainMatch(const StringBuffer& pattern, const StringBuffer& text, int start) {
    JreRecordBytes* record = GetPattern(pattern.str());
    if (!record) return StringBuffer();
    // The start goes in through the record, so it must be written before the call; the same record
    // then carries the position and length back.
    record->Write32(jre2::kStart, static_cast<uint32_t>(start));
    if (!api_.Jre2GetMatchInfo(record->Get(), text.c_str())) return StringBuffer();
    int position = static_cast<int>(record->Read32(jre2::kMatchPosition));
    int length = static_cast<int>(record->Read32(jre2::kMatchLength));
    if (!InsideText(position, length, text.Length())) return StringBuffer();
    current_ = record;
    currentTextLength_ = text.Length();
    fuzzyMatch_ = false;
    return PositionText(TextSpan{position, length});
}

StringBuffer HmJre_Manager::FuzzyMatch(const StringBuffer& pattern, const StringBuffer& text, int start, int flags,
                                       int mode) {
    auto record = std::make_unique<JreRecordBytes>(fuzzy::kSize);
    if (!api_.Fuzzy_Open(record->Get(), 0)) return StringBuffer();
    // Ownership moves to fuzzy_ only after a successful open, so Fuzzy_Close is never called on a
    // record that did not open.
    fuzzy_ = std::move(record);
    void* fz = fuzzy_->Get();
    fuzzy_->Write32(fuzzy::kFlags, static_cast<uint32_t>(flags));
    auto fail = [&] {
        api_.Fuzzy_Close(fz);
        fuzzy_.reset();
        return StringBuffer();
    };
    if (!api_.Fuzzy_ConvertFindString(fz, pattern.c_str(), mode) || !api_.Fuzzy_ConvertTarget(fz, text.c_str()))
        return fail();
    std::string convertedPattern, convertedTarget;
    const void* target = fuzzy_->ReadPointer(fuzzy::kConvertedTarget);
    // The library's converted texts are copied under a bound. The pattern copy becomes the cache
    // key, and the target copy supplies the length for the range checks below.
    if (!CopyForeignText(fuzzy_->ReadPointer(fuzzy::kConvertedPattern), GrownBound(pattern.Length()),
                         convertedPattern) ||
        !CopyForeignText(target, GrownBound(text.Length()), convertedTarget))
        return fail();
    JreRecordBytes* jre = GetPattern(convertedPattern);
    if (!jre) return fail();
    // start counts bytes in the caller's text, but the search runs on the converted one, so it is
    // translated first and checked against the converted length.
    int findStart = api_.Fuzzy_RealPos2FindPos(fz, start);
    if (findStart < 0 || findStart > static_cast<int>(convertedTarget.size())) return fail();
    jre->Write32(jre2::kStart, static_cast<uint32_t>(findStart));
    if (!api_.Jre2GetMatchInfo(jre->Get(), static_cast<const char*>(target))) return fail();
    int length = static_cast<int>(jre->Read32(jre2::kMatchLength));
    int found = static_cast<int>(jre->Read32(jre2::kMatchPosition));
    if (!InsideText(found, length, static_cast<int>(convertedTarget.size()))) return fail();
    // Translates the match back to the caller's text; length goes in as the converted length and
    // comes out as the real one. Hence the second range check, this time against the original
    // text.
    int position = api_.Fuzzy_FindArea2RealArea(fz, found, &length);
    if (!InsideText(position, length, text.Length())) return fail();
    current_ = jre;
    currentTextLength_ = text.Length();
    // fuzzy_ stays open after success, because TagPosition needs it to translate tag positions.
    fuzzyMatch_ = true;
    return PositionText(TextSpan{position, length});
}

StringBuffer HmJre_Manager::TagPosition(int n) {
    if (!current_ || n < 1 || n > 9) return StringBuffer();
    int length = 0;
    // The tag is passed as a digit character, 3 as '3', which is why n is limited to 1 to 9.
    int position = api_.JreGetTagPosition(current_->Get(), static_cast<char>('0' + n), &length);
    if (position < 0) return StringBuffer();
    if (fuzzy_ && fuzzyMatch_) position = api_.Fuzzy_FindArea2RealArea(fuzzy_->Get(), position, &length);
    // The text itself is not kept, so the span is checked against the length stored by the match.
    if (!InsideText(position, length, currentTextLength_)) return StringBuffer();
    return PositionText(TextSpan{position, length});
}

StringBuffer HmJre_Manager::Version() {
    if (!hasVersion_) {
        unsigned value = api_.JreGetVersion();
        char text[16];
        // The second-lowest byte is the major part and the lowest the minor, both in hexadecimal:
        // 0x0205 gives "2.05".
        std::snprintf(text, sizeof text, "%01x.%02x", (value >> 8) & 0xFF, value & 0xFF);
        version_ = StringBuffer(text);
        hasVersion_ = true;
    }
    return version_;
}

int HmJre_Manager::FindRegular(const StringBuffer& pattern, const StringBuffer& text, int start, bool ignoreCase) {
    FindRegularFn find = ignoreCase ? api_.FindRegularNoCaseSense : api_.FindRegular;
    // A missing entry point answers -3, even when the start is out of range too.
    if (!find) return -3;
    if (start < 0 || start > text.Length()) return -1;  // nothing is found outside the text
    return find(pattern.c_str(), text.c_str(), start);
}

int HmJre_Manager::LastMatchLength() { return api_.GetLastMatchLength ? api_.GetLastMatchLength() : -1; }

int HmJre_Manager::LastMatchTagPosition(int n) {
    return api_.GetLastMatchTagPosition ? api_.GetLastMatchTagPosition(n) : -1;
}

int HmJre_Manager::LastMatchTagLength(int n) { return api_.GetLastMatchTagLength ? api_.GetLastMatchTagLength(n) : -1; }

int HmJre_Manager::EnvChanged() { return api_.EnvChanged ? api_.EnvChanged() : -1; }

int HmJre_Manager::OptionDialog(HWND window, int flags) { return api_.Fuzzy_OptionDialog(window, flags); }

StringBuffer HmJre_Manager::ReplaceRegular(const StringBuffer& a, const StringBuffer& b, int n, const StringBuffer& c,
                                           int m, bool ignoreCase) {
    ReplaceRegularFn replace = ignoreCase ? api_.ReplaceRegularNoCaseSense : api_.ReplaceRegular;
    if (!replace) return StringBuffer();
    std::string result;
    // The replacement may be inserted many times, so its length also multiplies: lengths 10, 2 and
    // 3 give 16 * 11 + 4096 = 4272.
    size_t bound = GrownBound(static_cast<size_t>(a.Length()) + b.Length() + c.Length(), c.Length());
    if (!CopyForeignText(replace(a.c_str(), b.c_str(), n, c.c_str(), m), bound, result)) return StringBuffer();
    return ToBuffer(result);
}
