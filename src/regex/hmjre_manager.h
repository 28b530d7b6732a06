#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "regex/hmjre_api.h"
#include "regex/position_text.h"
#include "regex/redll_manager.h"

// The bridge to "hmjre.dll": compiled pattern records kept per pattern text,
// plain and fuzzy matches with their tag positions, and the library's simple
// one-call functions passed straight through.
class HmJre_Manager : public REDLL_Manager {
public:
    // Throws DllNotFoundError, or DllProcAddressNotFoundError when one of the
    // fifteen required entry points is missing.
    HmJre_Manager(const StringBuffer& file, bool bareName);
    ~HmJre_Manager() override;

    StringBuffer Match(const StringBuffer& pattern, const StringBuffer& text, int start, int fuzzyFlags, int fuzzyMode);
    StringBuffer TagPosition(int n);
    StringBuffer Version();

    // The simple functions; a missing entry point gives the answer the
    // export documents.
    int FindRegular(const StringBuffer& pattern, const StringBuffer& text, int start, bool ignoreCase);
    int LastMatchLength();
    int LastMatchTagPosition(int n);
    int LastMatchTagLength(int n);
    int EnvChanged();
    int OptionDialog(HWND window, int flags);
    StringBuffer ReplaceRegular(const StringBuffer& a, const StringBuffer& b, int n, const StringBuffer& c, int m,
                                bool ignoreCase);

private:
    // The compiled record for a pattern text, opening and compiling it when
    // needed; null on failure.
    JreRecordBytes* GetPattern(const std::string& pattern);
    StringBuffer PlainMatch(const StringBuffer& pattern, const StringBuffer& text, int start);
    StringBuffer FuzzyMatch(const StringBuffer& pattern, const StringBuffer& text, int start, int flags, int mode);
    void CloseFuzzy();

    HmJreEntryPoints api_;
    std::unordered_map<std::string, JreRecordBytes*> index_;
    std::vector<std::unique_ptr<JreRecordBytes>> records_;
    JreRecordBytes* current_ = nullptr;
    int currentTextLength_ = 0;  // length of the text the current match was found in
    std::unique_ptr<JreRecordBytes> fuzzy_;
    bool fuzzyMatch_ = false;
    StringBuffer version_;
    bool hasVersion_ = false;
};
