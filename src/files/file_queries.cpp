/*
 * Answers queries about names, size, times and attributes of a file, mostly as text, with "" when
 * there is no answer. Name queries resolve the path through DirList and then rebuild it component
 * by component in CanonicalName. The other file queries split their argument into tokens and go
 * through QueryFacts, which takes the facts from the named path or, without one, from the current
 * entry of the session's listing. Small formatters then turn those facts into the text.
 */
#include "files/file_queries.h"

#include <cstdio>

#include "base/char_class.h"
#include "base/cmd_line_parser.h"
#include "base/dir_list.h"
#include "base/path_name.h"
#include "base/path_separators.h"
#include "base/shown_name.h"
#include "base/unique_handle.h"
#include "frame/constants.h"
#include "files/file_op_options.h"
#include "files/file_op_paths.h"
#include "files/find_data.h"

namespace files {

namespace {

char UpperLetter(char c) { return CharClass::IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// The name a search for path finds (its short name when asked and it has
// one), or nothing when the path does not exist.
// A name code page 932 cannot write exactly comes out as the short name
// (shown_name); with no short name either, as nothing: the path then has no
// form a macro could use.
std::optional<StringBuffer> FoundName(const StringBuffer& path, bool shortForm, bool& unshown) {
    const std::wstring widePath = path.ToWide();
    // A path that is too long counts as not found and leaves unshown alone.
    if (TooLong(widePath.c_str())) return std::nullopt;
    WIN32_FIND_DATAW wide;
    UniqueFindHandle find(FindFirstFileW(widePath.c_str(), &wide));
    if (!find) return std::nullopt;
    WIN32_FIND_DATAA data;
    if (!shown_name::RecordOf(wide, data)) {
        // This separates "exists, but has no usable name" from "does not exist". CanonicalName
        // keeps a missing last component as written but must give up on an unshown one.
        unshown = true;
        return std::nullopt;
    }
    if (shortForm && data.cAlternateFileName[0]) return StringBuffer(data.cAlternateFileName);
    return StringBuffer(data.cFileName);
}

// Length of the root of an absolute path with something after it ("C:\",
// "\\server\share\"), or 0.
int RootLength(const char* s) {
    int root = 0;
    const unsigned kind = PathName::Classify(s, &root);
    const bool absolute = (kind & PathKind::kRooted) && (kind & (PathKind::kDrive | PathKind::kShare));
    // Both parts are required: a drive without a root, or a root without a drive or share, depends
    // on the current directory and gives 0.
    return absolute ? root : 0;
}

StringBuffer CanonicalName(const StringBuffer& path, bool shortForm) {
    const char* s = path.c_str();
    const int len = path.Length();
    // A wildcard would make the search return the name of whichever entry matches first, so such
    // paths are refused before any lookup.
    if (len <= 2 || path.FindChar('*') >= 0 || path.FindChar('?') >= 0) return StringBuffer();
    const int root = RootLength(s);
    if (root == 0) return StringBuffer();

    StringBuffer result(s, root, len + 16);
    if (s[1] == ':') result.SetAt(0, UpperLetter(s[0]));
    // Each lookup takes the path from its start up to the current component, because a search
    // returns only the last name. For "c:\docs\a.txt" the root is 3 long and the result starts as
    // "C:\"; the first pass finds "c:\docs" and appends its name and a separator, the second looks
    // up the whole path and appends the found name, or "a.txt" as written.
    for (int i = root; i < len;) {
        const int end = PathSeparators::Next(s, len, i);
        bool unshown = false;
        if (end < len) {
            // A directory on the way must exist.
            std::optional<StringBuffer> found = FoundName(StringBuffer(s, end), shortForm, unshown);
            if (!found) return StringBuffer();
            result.Append(*found).AppendChar('\\');
        } else {
            // A missing last component is kept as written.
            std::optional<StringBuffer> found = FoundName(path, shortForm, unshown);
            if (unshown) return StringBuffer();
            result.Append(found ? *found : StringBuffer(s + i, end - i));
        }
        i = end + 1;
    }
    return result;
}

EntryFacts FactsOf(const PathName& path) {
    EntryFacts facts;
    const WIN32_FIND_DATAA& data = path.FindData();
    facts.attributes = path.Attributes();
    facts.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    facts.written = data.ftLastWriteTime;
    return facts;
}

// Token index of a query's argument, or nothing when there are fewer.
std::optional<StringBuffer> Token(const CmdLineParser& parser, int index) {
    // A missing token has to differ from an empty one: nothing sends QueryFacts to the current
    // entry, while an empty text would be resolved as a path.
    if (index >= parser.Count()) return std::nullopt;
    return parser.ItemText(index);
}

// The facts of the file named by the first token of args, or of the current entry.
std::optional<EntryFacts> FirstTokenFacts(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args) {
    // Tokens after the first are ignored.
    return QueryFacts(dirs, listing, Token(RealCmdLineParser(args), 0));
}

const StringBuffer kReadOnly("!");

// The DOS form of a time, which holds the years 1980 to 2107 only.  The range
// is checked here too: not every platform refuses the years after 2107.
bool ToDosDateTime(const FILETIME& t, WORD& date, WORD& time) {
    SYSTEMTIME s;
    if (!FileTimeToSystemTime(&t, &s) || s.wYear < 1980 || s.wYear > 2107) return false;
    return FileTimeToDosDateTime(&t, &date, &time) != 0;
}

}  // namespace

StringBuffer LongName(const StringBuffer& path) { return CanonicalName(path, false); }

StringBuffer ShortName(const StringBuffer& path) { return CanonicalName(path, true); }

StringBuffer TimeStampText(const FILETIME& written, bool longYear) {
    FILETIME local;
    WORD date, time;
    if (!FileTimeToLocalFileTime(&written, &local) || !ToDosDateTime(local, date, time)) return StringBuffer();
    char text[32];
    // The date packs years since 1980, month and day in 7, 4 and 5 bits; the time packs hours,
    // minutes and two-second units in 5, 6 and 5. Date 22629 and time 28911 give "2024/03/05
    // 14:07:30".
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", (date >> 9) + 1980, (date >> 5) & 0x0F,
                  date & 0x1F, time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2);
    // Skipping two characters drops the century, so "2024/03/05" becomes "24/03/05".
    return StringBuffer(longYear ? text : text + 2);
}

StringBuffer TimeCountText(const FILETIME& written) {
    WORD date, time;
    if (!ToDosDateTime(written, date, time)) return StringBuffer();
    // The date is made unsigned before the shift, because from 2044 on its top bit is set and
    // would not fit a signed int. Date 22629 and time 28911 give 1483043055.
    return StringBuffer().AppendUInt(static_cast<unsigned>(date) << 16 | time);
}

StringBuffer AttributeLetters(DWORD attributes) {
    static const struct {
        DWORD bit;
        char letter;
    } kLetters[] = {{FILE_ATTRIBUTE_DIRECTORY, 'd'},
                    {FILE_ATTRIBUTE_ARCHIVE, 'a'},
                    {FILE_ATTRIBUTE_READONLY, 'r'},
                    {FILE_ATTRIBUTE_HIDDEN, 'h'},
                    {FILE_ATTRIBUTE_SYSTEM, 's'}};
    StringBuffer letters;
    // The invalid value has all bits set and would otherwise come out as "darhs".
    if (attributes == INVALID_FILE_ATTRIBUTES) return letters;
    for (const auto& a : kLetters)
        if (attributes & a.bit) letters.AppendChar(a.letter);
    return letters;
}

StringBuffer DrivesText(DWORD mask) {
    StringBuffer text(32);
    // Bit 0 is drive A, so a mask of 12 (C and D) gives "0011" followed by 28 zeros.
    for (int i = 0; i < 32; ++i) text.AppendChar((mask >> i) & 1 ? '1' : '0');
    return text;
}

std::optional<EntryFacts> QueryFacts(const DirList& dirs, const ListingSlot& listing,
                                     const std::optional<StringBuffer>& pathToken) {
    if (pathToken) {
        PathName resolved;
        // A token that fails to resolve ends the query; it does not fall back to the current
        // entry, which would describe a different file.
        if (!dirs.ResolvePath(*pathToken, resolved, true)) return std::nullopt;
        return FactsOf(resolved);
    }
    // The cast gives null both for an empty slot and for a listing that is not a FindData, so
    // either leaves the query without an answer.
    auto* current = dynamic_cast<FindData*>(listing.Get());
    if (!current || !current->IsValid()) return std::nullopt;
    EntryFacts facts;
    facts.attributes = current->EntryAttributes();
    facts.size = current->EntrySize();
    facts.written = current->EntryWriteTime();
    return facts;
}

StringBuffer ExistingLongName(const DirList& dirs, const StringBuffer& path) {
    PathName resolved;
    return dirs.ResolvePath(path, resolved, true) ? LongName(resolved) : StringBuffer();
}

StringBuffer LongNameOf(const DirList& dirs, const StringBuffer& path) {
    PathName resolved;
    return dirs.ResolvePath(path, resolved, false) ? LongName(resolved) : StringBuffer();
}

StringBuffer ShortNameOf(const DirList& dirs, const StringBuffer& path) {
    PathName resolved;
    return dirs.ResolvePath(path, resolved, false) ? ShortName(resolved) : StringBuffer();
}

StringBuffer ReadOnlyText(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args) {
    std::optional<EntryFacts> facts = FirstTokenFacts(dirs, listing, args);
    // The invalid value is all ones and so includes the read-only bit; without this test a file
    // that cannot be found would be reported as read-only.
    const bool readOnly =
        facts && facts->attributes != INVALID_FILE_ATTRIBUTES && (facts->attributes & FILE_ATTRIBUTE_READONLY);
    return readOnly ? kReadOnly : EmptyString;
}

StringBuffer SizeText(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args) {
    std::optional<EntryFacts> facts = FirstTokenFacts(dirs, listing, args);
    if (!facts) return EmptyString;
    // The largest 64-bit value has 20 digits, so the text and its terminator fit. An empty file
    // gives "0", a missing one "".
    char text[24];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(facts->size));
    return StringBuffer(text);
}

StringBuffer TimeStampOf(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args) {
    RealCmdLineParser parser(args);
    const StringBuffer first = parser.ItemText(0);
    // Any first token starting with "-" or "/" is taken as the option and moves the path to token
    // 1, but only "l" right after the sign selects the long year. "-l" alone therefore describes
    // the current entry with a four-digit year.
    const bool hasOption = parser.Count() > 0 && IsOptionToken(first);
    const bool longYear = hasOption && first.At(1) == 'l';
    std::optional<EntryFacts> facts = QueryFacts(dirs, listing, Token(parser, hasOption ? 1 : 0));
    return facts && facts->written ? TimeStampText(*facts->written, longYear) : EmptyString;
}

StringBuffer TimeCountOf(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args) {
    std::optional<EntryFacts> facts = FirstTokenFacts(dirs, listing, args);
    return facts && facts->written ? TimeCountText(*facts->written) : EmptyString;
}

StringBuffer AttributesOf(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args) {
    std::optional<EntryFacts> facts = FirstTokenFacts(dirs, listing, args);
    return facts ? AttributeLetters(facts->attributes) : EmptyString;
}

StringBuffer CurrentDirectoryText(const DirList& dirs) {
    std::optional<StringBuffer> dir = dirs.DriveDirectory(0);
    return dir ? *dir : EmptyString;
}

// Gives 1 when ChangeDirectory returns a value and 0 when it does not.
int ChangeCurrentDirectory(DirList& dirs, const StringBuffer& path) { return dirs.ChangeDirectory(path).has_value(); }

}  // namespace files
