/*
 * Sets the access and write times of files, creating missing ones unless told not to. TouchFiles
 * parses the tokens into a TouchRequest and settles on one FILETIME, from a reference file, a time
 * text or the clock, before any file is touched. SeqTouch then applies that time to each path, and
 * for a directory with the recursive flag RecursiveSetTime applies it to the files below. Both
 * open and stamp the file through SetTimes.
 */
#include "files/touch.h"

#include <algorithm>
#include <string>

#include "base/dir_list.h"
#include "base/unique_handle.h"
#include "files/file_op_flags.h"
#include "files/file_op_options.h"
#include "files/file_op_run.h"
#include "files/recursive_operation.h"
#include "files/sequential_op.h"

namespace files {

namespace {

struct TouchRequest {
    // Without options both times are set and missing files are created; the letters parsed below
    // narrow this.
    unsigned flags = TOUCH_ACCESS_TIME | TOUCH_WRITE_TIME | TOUCH_CREATE;
    StringBuffer reference;
    StringBuffer time;
    bool hasReference = false;
    bool hasTime = false;
    int firstPath = -1;
};

// Reads TOUCH's option tokens; false when a value is missing or no path follows.
bool ParseTouchRequest(const CmdLineParser& tokens, TouchRequest& out) {
    // Option tokens are read up to the first token that is not one, which becomes the first path.
    // Letters can share a token until r or t, which takes a value and so ends it.
    for (int i = 0; i < tokens.Count(); ++i) {
        const StringBuffer& token = tokens.At(i)->text;
        if (!IsOptionToken(token)) {
            out.firstPath = i;
            return true;
        }
        for (int k = 1; k < token.Length(); ++k) {
            const char letter = token.At(k);
            if (letter == 'R') out.flags |= OPT_RECURSIVE;
            // Both time bits are cleared before one is set, so the last of a and m wins: "am"
            // leaves only the write time.
            if (letter == 'a') out.flags = (out.flags & ~(TOUCH_ACCESS_TIME | TOUCH_WRITE_TIME)) | TOUCH_ACCESS_TIME;
            if (letter == 'm') out.flags = (out.flags & ~(TOUCH_ACCESS_TIME | TOUCH_WRITE_TIME)) | TOUCH_WRITE_TIME;
            if (letter == 'c') out.flags &= ~TOUCH_CREATE;
            if (letter == 'n') out.flags |= OPT_RESULTS;
            if (letter != 'r' && letter != 't') continue;
            // The value is the rest of the token, or the whole next token.
            StringBuffer value = token.Mid(k + 1);
            if (value.IsEmpty()) {
                // Advances the outer loop's index, so the value token is not read again as an
                // option or as the first path.
                if (++i >= tokens.Count()) return false;
                value = tokens.At(i)->text;
            }
            (letter == 'r' ? out.reference : out.time) = value;
            (letter == 'r' ? out.hasReference : out.hasTime) = true;
            break;
        }
    }
    return false;
}

// The caller must make sure that at + count lies within the text, since nothing is checked here.
bool DigitsOnly(const std::string& s, size_t at, size_t count) {
    for (size_t i = at; i < at + count; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Needs digits that DigitsOnly has accepted, because std::stoi throws when it finds no number.
// Fields have at most four digits, so the value cannot overflow.
int Field(const std::string& s, size_t at, size_t count) { return std::stoi(s.substr(at, count)); }

int InRange(int value, int low, int high, int replacement) { return value < low || value > high ? replacement : value; }

// Sets the times of an opened file as the flags ask; never the creation time.
unsigned SetTimes(const char* path, DWORD disposition, unsigned flags, const FILETIME& time) {
    // A read-only file keeps its times (checked here: not every file system
    // refuses the opening).
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return OP_FAILED;
    // Share mode 0 makes the opening fail while another handle has the file open for reading or
    // writing. The disposition decides whether a missing file is created.
    UniqueFile file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return OP_FAILED;
    // A null pointer tells SetFileTime to leave that time unchanged.
    const FILETIME* access = (flags & TOUCH_ACCESS_TIME) ? &time : nullptr;
    const FILETIME* write = (flags & TOUCH_WRITE_TIME) ? &time : nullptr;
    return SetFileTime(file.Get(), nullptr, access, write) ? 0 : OP_FAILED;
}

// Every file below a directory; directories keep their times, and a file
// that vanished during the walk is not made again.
class RecursiveSetTime : public RecursiveOperation {
public:
    RecursiveSetTime(const StringBuffer& path, unsigned flags, SeqOpResult* results, const FILETIME& time)
        : RecursiveOperation(path, flags, results), time_(time) {}

protected:
    unsigned ProcessFile() override {
        const unsigned outcome = SetTimes(SourcePath(), OPEN_EXISTING, flags_, time_);
        AddLine(outcome);
        return outcome;
    }

private:
    const FILETIME time_;
};

class SeqTouch : public FlaggedSequentialOp {
public:
    SeqTouch(const DirList& dirs, const CmdLineParser& tokens, int first, SeqOpResult* results, unsigned flags,
             const FILETIME& time)
        : FlaggedSequentialOp(dirs, tokens, first, results, flags), time_(time) {}

protected:
    // Lets paths that do not exist through to Apply, which may create them; the default would
    // report them as not found.
    bool Accept(const PathName&) const override { return true; }
    unsigned Apply(const PathName& path) override {
        if (path.IsDirectory() && (flags_ & OPT_RECURSIVE))
            return RecursiveSetTime(path, flags_, results(), time_).Run();
        unsigned outcome = OP_FAILED;
        // OPEN_ALWAYS creates a missing file, so TOUCH_CREATE has to be tested first. A missing
        // file without that flag, or a directory without the recursive one, keeps OP_FAILED.
        if (!path.IsDirectory() && (path.Exists() || (flags_ & TOUCH_CREATE)))
            outcome = SetTimes(path.c_str(), OPEN_ALWAYS, flags_, time_);
        return Report(path, outcome);
    }

private:
    const FILETIME time_;
};

}  // namespace

bool ParseTouchTime(const StringBuffer& text, FILETIME& out) {
    std::string s = text.str();
    // A slash in third place means a two-digit year: "99/12/31#23:59:59" has 17 characters and
    // becomes "1999/12/31#23:59:59" with the 19 that the fixed positions below need.
    if (s.size() >= 3 && s[2] == '/') s = "19" + s;
    if (s.size() < 19 || s[4] != '/' || s[7] != '/' || s[10] != '#' || s[13] != ':' || s[16] != ':') return false;
    // Offset and length of the year, month, day, hour, minute and second.
    const size_t fields[6][2] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};
    for (const auto& f : fields)
        if (!DigitsOnly(s, f[0], f[1])) return false;

    SYSTEMTIME local{};
    // Out-of-range values are replaced, not refused: year 1975 becomes 1980, month 13 becomes 1
    // and hour 24 becomes 0.
    local.wYear = static_cast<WORD>(std::max(Field(s, 0, 4), 1980));
    local.wMonth = static_cast<WORD>(InRange(Field(s, 5, 2), 1, 12, 1));
    local.wDay = static_cast<WORD>(InRange(Field(s, 8, 2), 1, 31, 1));
    local.wHour = static_cast<WORD>(InRange(Field(s, 11, 2), 0, 23, 0));
    local.wMinute = static_cast<WORD>(InRange(Field(s, 14, 2), 0, 59, 0));
    local.wSecond = static_cast<WORD>(InRange(Field(s, 17, 2), 0, 59, 0));
    FILETIME localTime;
    // The ranges do not check the day against its month, so 1999/02/30 gets this far;
    // SystemTimeToFileTime then refuses it and the result is false.
    return SystemTimeToFileTime(&local, &localTime) && LocalFileTimeToFileTime(&localTime, &out);
}

int TouchFiles(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args) {
    RealCmdLineParser tokens(args);
    TouchRequest request;
    if (!ParseTouchRequest(tokens, request)) return 0;

    FILETIME time;
    // A reference file takes precedence over a time text, which is then not even parsed. The clock
    // is read once, so all files of a run get the same time.
    if (request.hasReference) {
        PathName reference;
        if (!dirs.ResolvePath(request.reference, reference, true)) return 0;
        time = reference.FindData().ftLastWriteTime;
    } else if (request.hasTime) {
        if (!ParseTouchTime(request.time, time)) return 0;
    } else {
        GetSystemTimeAsFileTime(&time);
    }
    return WithResults(slot, request.flags, [&](SeqOpResult* results) {
        return SeqTouch(dirs, tokens, request.firstPath, results, request.flags, time).Run();
    });
}

}  // namespace files
