#pragma once
#include <windows.h>

#include <string>

#include "base/string_buffer.h"

class SeqOpResult;

// One tree operation on one source item: Run visits a file, or a directory
// with everything below it — EnterDirectory before its contents,
// LeaveDirectory after them, ProcessFile for every file.  The source (and the
// target, for operations that have one) name the item being visited.
class RecursiveOperation {
public:
    // hasTarget: the operation puts items somewhere (copy, move); its lines
    // then name the target too.  The source is walked by the names a macro
    // is shown (exact, or short names), which reach the same entries; the
    // target is grown wide from the entries' own names, so that what is made
    // there is named exactly as what it came from.
    RecursiveOperation(const StringBuffer& source, const std::wstring& target, unsigned flags, SeqOpResult* results,
                       bool hasTarget);
    // An operation without a target.
    RecursiveOperation(const StringBuffer& source, unsigned flags, SeqOpResult* results)
        : RecursiveOperation(source, std::wstring(), flags, results, false) {}
    virtual ~RecursiveOperation() = default;
    RecursiveOperation(const RecursiveOperation&) = delete;
    RecursiveOperation& operator=(const RecursiveOperation&) = delete;

    // The OR of every step's outcome; a Cancel stops the walk at once.
    virtual unsigned Run();

protected:
    virtual unsigned EnterDirectory() { return 0; }
    virtual unsigned LeaveDirectory() { return 0; }
    virtual unsigned ProcessFile() { return 0; }
    // A linked directory (junction, symbolic link) met by an operation that
    // does not follow links: by default dealt with as a directory left.
    virtual unsigned ProcessLink() { return LeaveDirectory(); }
    // Whether linked directories are walked into (only operations that change
    // nothing at the source follow them).
    virtual bool FollowsLinks() const { return false; }
    // A directory whose entries cannot be read: a failure with a line.
    virtual unsigned ListingFailed();

    StringBuffer Source() const { return StringBuffer(source_); }
    const std::wstring& Target() const { return target_; }
    const char* SourcePath() const { return source_.c_str(); }
    const wchar_t* TargetPath() const { return target_.c_str(); }
    // The find record of the item being visited.
    const WIN32_FIND_DATAA& Entry() const { return entry_; }
    // A results line for the item being visited.
    void AddLine(unsigned outcome) const;

    const unsigned flags_;
    SeqOpResult* const results_;

private:
    unsigned Visit();
    unsigned VisitDirectory();

    std::string source_;
    std::wstring target_;
    const bool hasTarget_;
    WIN32_FIND_DATAA entry_{};
};
