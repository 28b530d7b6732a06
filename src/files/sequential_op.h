#pragma once
#include <windows.h>

#include <string>

#include "base/cmd_line_parser.h"
#include "base/path_name.h"

class DirList;
class SeqOpResult;

// The driver of the operations that take any number of paths: each path
// token, expanded when its last component holds wildcards, is handed to
// Apply.  Paths resolve against dirs.  A path that cannot be resolved or
// found gets a "1" line.
class SequentialOp {
public:
    SequentialOp(const DirList& dirs, const CmdLineParser& tokens, int firstPath, SeqOpResult* results)
        : dirs_(dirs), first_(firstPath), tokens_(tokens), results_(results) {}
    virtual ~SequentialOp() = default;
    SequentialOp(const SequentialOp&) = delete;
    SequentialOp& operator=(const SequentialOp&) = delete;

    // 1 when every item succeeded; 0 after any failure, skip or Cancel (which
    // ends the run at once).
    int Run();

protected:
    // Whether a wildcard match is processed (default: all but "." and "..").
    virtual bool Filter(const WIN32_FIND_DATAA& match) const;
    // Whether a path named without wildcards is processed (default: it exists).
    virtual bool Accept(const PathName& path) const { return path.Exists(); }
    // The step for one item; adds its lines and returns its outcome.
    virtual unsigned Apply(const PathName& path) = 0;

    SeqOpResult* results() const { return results_; }
    // While a wildcard match is applied: the entry's own (wide) name, which
    // its path may give as a short name; null for a path named by the caller.
    const std::wstring* MatchedName() const { return matchedName_; }
    // Adds the line of an item and passes its outcome on.
    unsigned Report(const StringBuffer& path, unsigned outcome) const;
    // The line of a token that could not be resolved or found.
    virtual void ReportUnfound(const StringBuffer& token) const;

private:
    // The outcome of the items of one wildcard token.
    unsigned ApplyMatches(const StringBuffer& token, int& ok);

    const DirList& dirs_;
    const int first_;
    const CmdLineParser& tokens_;
    SeqOpResult* const results_;
    const std::wstring* matchedName_ = nullptr;
};

// A driver whose steps depend on the operation's option flags.
class FlaggedSequentialOp : public SequentialOp {
public:
    FlaggedSequentialOp(const DirList& dirs, const CmdLineParser& tokens, int firstPath, SeqOpResult* results,
                        unsigned flags)
        : SequentialOp(dirs, tokens, firstPath, results), flags_(flags) {}

protected:
    const unsigned flags_;
};
