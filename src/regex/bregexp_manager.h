#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "regex/bregexp_api.h"
#include "regex/position_text.h"
#include "regex/redll_manager.h"

// "tr/a/b/" and "y/a/b/": a translation, which only BTrans can run.
bool IsTranslationPattern(const StringBuffer& pattern);

// The bridge to a bregexp-compatible library: its four commands, the cache of
// compiled patterns, and the positions a macro walks after a match or split.
class BRegExp_Manager : public REDLL_Manager {
public:
    // Throws DllNotFoundError, or DllProcAddressNotFoundError when one of the
    // six entry points is missing (the library is released again).
    BRegExp_Manager(const StringBuffer& file, bool bareName);
    ~BRegExp_Manager() override;

    StringBuffer Match(const StringBuffer& pattern, const StringBuffer& text);
    StringBuffer Subst(const StringBuffer& pattern, const StringBuffer& text);
    StringBuffer Trans(const StringBuffer& pattern, const StringBuffer& text);
    // Number of parts, or -1.
    int Split(const StringBuffer& pattern, const StringBuffer& text, int limit);
    StringBuffer GetNext();
    int HasMoreResults() const;
    StringBuffer PosToStr(const StringBuffer& position) const;
    StringBuffer Version();

private:
    enum class Command { kMatch, kSubst, kTrans, kSplit };
    // Calls the library for one command, through the cache; the record the
    // call left (null when none), and the library's answer.
    int Call(Command command, const StringBuffer& pattern, const StringBuffer& text, int limit, bregexp*& record);
    // A record the bridge obtained, freed by the library (or not ours): out
    // of the index and the list.
    void Forget(bregexp* record);
    // A record the library made: in the list, and in the index under the
    // pattern text (an empty text is compiled anew each time).
    void Adopt(const StringBuffer& pattern, bregexp* record);
    // True, with a message, for a pattern the command cannot run.
    bool Refuse(Command command, const StringBuffer& pattern);
    // The result text of a substitution or translation, bounded by its end
    // pointer and by readable memory; nothing when it cannot be read.
    std::optional<StringBuffer> ResultText(const bregexp* record, const StringBuffer& pattern,
                                           const StringBuffer& text) const;
    void ClearPositions();

    BRegExpEntryPoints api_;
    std::unordered_map<std::string, bregexp*> index_;
    std::unordered_set<bregexp*> owned_;  // every record obtained, freed at the end
    // Left by the last match (its groups) or split (its parts); empty when
    // there is nothing to walk.  Nothing in a slot: a group that took no part.
    std::vector<std::optional<TextSpan>> positions_;
    size_t readIndex_ = 0;
    StringBuffer lastText_;
    bool hasLastText_ = false;
    StringBuffer version_;
    bool hasVersion_ = false;
};
