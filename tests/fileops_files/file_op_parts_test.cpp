// The parts the file operations share, tested directly: option letters,
// results lines, attribute texts, the time text of TOUCH, and a tree
// walk whose source changes under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cmd_line_parser.h"
#include "files/file_op_flags.h"
#include "files/file_op_options.h"
#include "files/recursive_copy.h"
#include "files/seq_op_result.h"
#include "files/set_attributes.h"
#include "files/touch.h"
#include "frame/constants.h"
#include "support/file_bytes.h"
#include "support/temp_tree.h"

using namespace files;

namespace {

// Reading uses the list up: MoveNext steps to a line before Current may fetch it, and the position
// is not set back. A second call on the same list would return nothing, so callers keep the
// result.
std::vector<std::string> Lines(SeqOpResult& list) {
    std::vector<std::string> lines;
    while (list.MoveNext()) {
        StringBuffer line;
        list.Current(line);
        lines.push_back(line.str());
    }
    return lines;
}

}  // namespace

// Letters are case-sensitive and belong to their set: "r" exists in CopyOptions but not "R", and
// in SetAttrOptions it is the reverse. A letter can carry several bits and differ between sets, as
// "f" does with 0x204 for copying and 0x200 for RMDIR. The '\0' case makes sure that a search does
// not match the end of the letter string.
TEST(OptionLetters, SetsCarryTheirFlags) {
    const struct {
        const OptionLetters* set;
        char letter;
        bool found;
        unsigned flag;
    } cases[] = {
        {&CopyOptions, 'r', true, 0x80000000u},  {&CopyOptions, 'n', true, 0x40000000u},
        {&CopyOptions, 'N', true, 0x20000000u},  {&CopyOptions, 'f', true, 0x204u},
        {&CopyOptions, 'i', true, 0x101u},       {&CopyOptions, 'u', true, 0x2u},
        {&CopyOptions, 'R', false, 0},           {&CopyOptions, 'g', false, 0},
        {&RemoveOptions, 'g', true, 0x400u},     {&RemoveOptions, 'N', false, 0},
        {&RemoveOptions, 'u', true, 0x2u},       {&MkDirOptions, 'p', true, 0x80000000u},
        {&MkDirOptions, 'n', true, 0x40000000u}, {&RmDirOptions, 'i', true, 0x100u},
        {&RmDirOptions, 'f', true, 0x200u},      {&SetAttrOptions, 'R', true, 0x80000000u},
        {&SetAttrOptions, 'r', false, 0},        {&CopyOptions, '\0', false, 0},
    };
    for (const auto& c : cases) {
        unsigned flag = 0;
        EXPECT_EQ(c.set->Find(c.letter, flag), c.found) << c.set->Letters().str() << " " << c.letter;
        // The flag is compared only after a hit. What Find leaves in it for an unknown letter is
        // not part of the contract tested here.
        if (c.found) {
            EXPECT_EQ(flag, c.flag) << c.set->Letters().str() << " " << c.letter;
        }
    }
}

TEST(OptionTokens, LeadingTokensAndForeignLetters) {
    const struct {
        const char* text;
        ForeignLetter foreign;
        // Index of the first token that is not an option. It equals the token count when there are
        // only options: "-r -n" gives 2.
        int first;
        // The flags of all option tokens joined by OR: "-r /n -N" gives 0x80000000 | 0x40000000 |
        // 0x20000000 = 0xE0000000. In "-rxn -u" the n after the foreign x is lost but u still
        // counts, giving 0x80000002.
        unsigned flags;
    } cases[] = {
        {"-rn a b", ForeignLetter::EndsToken, 1, 0xC0000000u},
        {"-r /n -N a", ForeignLetter::EndsToken, 3, 0xE0000000u},
        // Copy: a foreign letter ends its token, the token is still an option.
        {"-rxn -u a", ForeignLetter::EndsToken, 2, 0x80000002u},
        // Remove: the token with a foreign letter is the first path; the
        // letters before it count.
        {"-rxn a", ForeignLetter::IsPath, 0, 0x80000000u},
        {"- a", ForeignLetter::IsPath, 1, 0},
        {"a -r", ForeignLetter::IsPath, 0, 0},
        {"-r -n", ForeignLetter::IsPath, 2, 0xC0000000u},
        {"", ForeignLetter::IsPath, 0, 0},
    };
    for (const auto& c : cases) {
        RealCmdLineParser tokens(c.text);
        unsigned flags = 0;
        EXPECT_EQ(ReadOptionTokens(tokens, CopyOptions, c.foreign, flags), c.first) << c.text;
        EXPECT_EQ(flags, c.flags) << c.text;
    }
}

TEST(SeqOpResult, LinesCountsAndReadingPastTheEnd) {
    SeqOpResult list;
    EXPECT_FALSE(list.IsValid());
    list.AddLine("C:\\a\\x.txt", "C:\\b\\x.txt", 0);
    // An empty target also drops its separator, so the line ends after the source path.
    list.AddLine("C:\\a\\y.txt", "", OP_FAILED);
    list.AddLine("C:\\a\\z.txt", "C:\\b\\z.txt", OP_SKIPPED);
    // When both bits are set, cancelled wins over failed and the line gets "2", not "1".
    list.AddLine("C:\\a\\w.txt", "C:\\b\\w.txt", OP_CANCELLED | OP_FAILED);
    EXPECT_TRUE(list.IsValid());
    // Only the line with outcome 0 counts. Skipped and cancelled items are no successes either.
    EXPECT_EQ(list.Successes(), 1);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"0|C:\\a\\x.txt|C:\\b\\x.txt", "1|C:\\a\\y.txt",
                                                     "2|C:\\a\\z.txt|C:\\b\\z.txt", "2|C:\\a\\w.txt|C:\\b\\w.txt"}));
    EXPECT_EQ(list.MoveNext(), 0);
    // The buffer starts with text so that the check proves Current empties it past the end and
    // does not just leave it alone.
    StringBuffer after("x");
    list.Current(after);
    EXPECT_EQ(after.str(), "");
    AddResultLine(nullptr, "C:\\x", "", 0);  // no list: nothing happens
}

TEST(AttributeRequest, ModesAndLetters) {
    const DWORD A = FILE_ATTRIBUTE_ARCHIVE, R = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN,
                S = FILE_ATTRIBUTE_SYSTEM, D = FILE_ATTRIBUTE_DIRECTORY;
    const struct {
        const char* spec;
        DWORD current;
        DWORD expected;
    } cases[] = {
        {"+rh", A, A | R | H},    {"rh", A, A | R | H}, {"-r", A | R, A},   {"-a+s", A | H, H | S},
        {"=a", A | R | H | S, A}, {"=a", D | H, D | A}, {"+r=h", A, R | H},  // exact: every letter named anywhere
        {"-h+h", A, A | H},       {"x+y?r", 0, R},
    };
    // Attributes not named survive "+" and "-": "-a+s" on A|H gives H|S. "=" clears the other
    // letters but keeps the directory bit, so "=a" on D|H gives D|A. If a letter is both removed
    // and added, as in "-h+h", it ends up set. Unknown characters are passed over without ending
    // the mode, so the r in "x+y?r" is still added.
    for (const auto& c : cases) {
        AttributeRequest request = AttributeRequest::Parse(c.spec);
        EXPECT_TRUE(request.Any()) << c.spec;
        EXPECT_EQ(request.Apply(c.current), c.expected) << c.spec;
    }
    EXPECT_FALSE(AttributeRequest::Parse("+-=xyz").Any());
    // Each mode has its own byte: "+" the lowest, "-" the next, "=" the third. Within a byte a is
    // 1, r is 2 and h is 4, hence 0x01, 2 << 8 = 0x200 and 4 << 16 = 0x40000.
    EXPECT_EQ(AttributeRequest::Parse("+a-r=h").bits, 0x01u | 0x200u | 0x40000u);
}

// A field out of its range is replaced by its lowest value, not refused: 1970/13/32#24:60:61
// becomes 1980/01/01#00:00:00. Two-digit years count from 1900. Wrong separators, non-digits and
// missing fields make the whole text fail.
TEST(TouchTime, FormsAndReplacedFields) {
    const struct {
        const char* text;
        bool ok;
        WORD year, month, day, hour, minute, second;
    } cases[] = {
        {"2013/02/17#12:30:00", true, 2013, 2, 17, 12, 30, 0},
        {"2013/02/17#12:30:00 and more", true, 2013, 2, 17, 12, 30, 0},
        {"13/02/17#12:30:00", true, 1980, 2, 17, 12, 30, 0},  // 1913 is below 1980
        {"99/12/31#23:59:59", true, 1999, 12, 31, 23, 59, 59},
        {"1970/13/32#24:60:61", true, 1980, 1, 1, 0, 0, 0},
        {"2013-02-17", false, 0, 0, 0, 0, 0, 0},
        {"2013/02/17 12:30:00", false, 0, 0, 0, 0, 0, 0},
        {"2013/0x/17#12:30:00", false, 0, 0, 0, 0, 0, 0},
        {"2013/02/17#12:30", false, 0, 0, 0, 0, 0, 0},
        // A day the month does not have is refused, never written.
        {"2013/02/30#12:00:00", false, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        FILETIME utc;
        // ASSERT stops the test here because utc would hold no usable time for the conversions
        // below if parsing had failed.
        ASSERT_EQ(ParseTouchTime(c.text, utc), c.ok) << c.text;
        if (!c.ok) continue;
        FILETIME local;
        SYSTEMTIME st;
        // This call applies the zone's present offset, not the one valid on the given date, so the
        // fields match only if ParseTouchTime converts with the same offset.
        FileTimeToLocalFileTime(&utc, &local);
        FileTimeToSystemTime(&local, &st);
        EXPECT_EQ(std::vector<WORD>({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond}),
                  std::vector<WORD>({c.year, c.month, c.day, c.hour, c.minute, c.second}))
            << c.text;
    }
}

namespace {

// A copy during which every other file of the source folder vanishes as
// soon as the first file has been visited.
class VanishingCopy : public RecursiveCopyDir {
public:
    VanishingCopy(const std::string& source, const std::string& target, SeqOpResult* results)
        : RecursiveCopyDir(source.c_str(), target.c_str(), OPT_RECURSIVE, results), folder_(source) {}

protected:
    // The removal runs inside the visit, before the base class copies the file, so the walk has
    // already begun on the folder when its other entries disappear. The current file is spared and
    // still gets copied. vanished_ limits this to the first visit.
    unsigned ProcessFile() override {
        if (!vanished_) {
            vanished_ = true;
            // Which file a folder search yields first is not fixed, so the name is kept for the
            // test to compare with.
            first_ = SourcePath();
            for (const char* name : {"a.txt", "b.txt", "c.txt"})
                if (folder_ + "\\" + name != first_) DeleteFileA((folder_ + "\\" + name).c_str());
            TempTree::RemoveAll(folder_ + "\\sub");
        }
        return RecursiveCopyDir::ProcessFile();
    }

public:
    const std::string folder_;
    bool vanished_ = false;
    std::string first_;
};

}  // namespace

TEST(RecursiveWalk, SourcesVanishingMidTreeAreReportedFailed) {
    TempTree tree;
    MakeDirectory(tree / "src");
    MakeDirectory(tree / "src\\sub");
    // Each file contains its own name, so the surviving copy can be checked whichever file came
    // first.
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteBytes(tree / "src\\" + name, name);

    SeqOpResult results;
    VanishingCopy copy(tree / "src", tree / "dst", &results);
    const unsigned outcome = copy.Run();
    EXPECT_TRUE(outcome & OP_FAILED);
    EXPECT_EQ(results.Successes(), 1);
    // The file that was there is copied whole; the others get "1" lines and
    // leave no partial copies behind.
    const std::string firstName = copy.first_.substr(copy.first_.find_last_of('\\') + 1);
    EXPECT_EQ(ReadBytes(tree / "dst\\" + firstName), firstName);
    int failed = 0;
    for (const std::string& line : Lines(results)) failed += line[0] == '1';
    // The two deleted files must both be listed. The removed sub may add a line of its own, so the
    // count is a lower bound.
    EXPECT_GE(failed, 2);
    // Folders may remain in the target, but the only file allowed there is the one that was
    // copied.
    for (const auto& entry : TreeContents(tree / "dst"))
        EXPECT_TRUE(entry.first == firstName || entry.second == "<dir>") << entry.first;
}
