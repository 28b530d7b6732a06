// The texts the queries answer with, from values made in memory.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "files/file_queries.h"
#include "files_query/test_times.h"

namespace {

// Turns calendar fields into the FILETIME that the text functions take, with no time zone applied.
FILETIME Utc(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    return FileTime(UtcTime(year, month, day, hour, minute, second));
}

}  // namespace

// The letters come out in the order d, a, r, h, s whatever the bit order, and attributes without a
// letter are left out.
TEST(QueryText, AttributeLettersInTheirOrder) {
    struct Case {
        DWORD attributes;
        const char* letters;
    } cases[] = {
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, "rh"},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE, "da"},
        {0x37, "darhs"},
        {FILE_ATTRIBUTE_NORMAL, ""},
        {FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_COMPRESSED, "s"},
        {INVALID_FILE_ATTRIBUTES, ""},  // a file that cannot be found
    };
    // INVALID_FILE_ATTRIBUTES has all bits set, so it must be told apart before the bits are
    // tested, or it would give all five letters.
    for (const auto& c : cases) EXPECT_EQ(files::AttributeLetters(c.attributes).str(), c.letters) << c.attributes;
}

TEST(QueryText, DrivesOneCharacterPerBit) {
    EXPECT_EQ(files::DrivesText(0).str(), std::string(32, '0'));
    // 0xC sets bits 2 and 3, and bit 0 is written first, so the ones stand at the third and fourth
    // places.
    EXPECT_EQ(files::DrivesText(0xC).str(), "0011" + std::string(28, '0'));  // C: and D:
    EXPECT_EQ(files::DrivesText(0x80000001u).str(), "1" + std::string(30, '0') + "1");
}

TEST(QueryText, TimeCountIsDosDateAndTimeOfTheRecordedTime) {
    // The date is (2013 - 1980) * 512 + 2 * 32 + 17 = 16977 and the time 3 * 2048 + 4 * 32 + 7 / 2
    // = 6275. The count is 16977 * 65536 + 6275.
    EXPECT_EQ(files::TimeCountText(Utc(2013, 2, 17, 3, 4, 7)).str(), "1112610947");
    EXPECT_EQ(files::TimeCountText(Utc(1980, 1, 1, 0, 0, 0)).str(), "2162688");
    // The year field has seven bits, so 1980 + 127 = 2107 is the last year that fits. The number
    // must be printed as unsigned.
    EXPECT_EQ(files::TimeCountText(Utc(2107, 12, 31, 23, 59, 59)).str(), "4288659325");  // above 2^31
    EXPECT_EQ(files::TimeCountText(Utc(1979, 12, 31, 12, 0, 0)).str(), "");
    EXPECT_EQ(files::TimeCountText(Utc(2110, 1, 1, 0, 0, 0)).str(), "");
    // Later is larger.
    EXPECT_LT(std::stoul(files::TimeCountText(Utc(2020, 5, 1, 10, 0, 0)).str()),
              std::stoul(files::TimeCountText(Utc(2020, 5, 1, 10, 0, 2)).str()));
}

TEST(QueryText, TimeStampInLocalTimeWithEvenSeconds) {
    const FILETIME t = UtcOfLocal(2013, 2, 17, 12, 34, 57);
    EXPECT_EQ(files::TimeStampText(t, false).str(), "13/02/17 12:34:56");
    EXPECT_EQ(files::TimeStampText(t, true).str(), "2013/02/17 12:34:56");
    EXPECT_EQ(files::TimeStampText(UtcOfLocal(2001, 12, 3, 4, 5, 6), false).str(), "01/12/03 04:05:06");
    EXPECT_EQ(files::TimeStampText(UtcOfLocal(1975, 6, 1, 0, 0, 0), true).str(), "");
    // A zero FILETIME means the year 1601, before the DOS range.
    EXPECT_EQ(files::TimeStampText(FILETIME{}, true).str(), "");
}

TEST(QueryText, LongNameOfRootsAndMalformedPaths) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"C:", ""},
        {"c:\\", "C:\\"},
        {"z:\\", "Z:\\"},
        {"1:\\", ""},
        {"C:x", ""},
        {"*.txt", ""},
        {"C:\\*.txt", ""},
        {"C:\\a?", ""},
        {"\\\\server", ""},
        {"\\\\server\\share", ""},
        {"abc\\def", ""},
        {"C:\\no-such-dir-here\\x", ""},
    };
    // Both functions share one expected text because no row gets as far as a component with a
    // short name of its own.
    for (const auto& c : cases) {
        EXPECT_EQ(files::LongName(c.path).str(), c.expected) << c.path;
        EXPECT_EQ(files::ShortName(c.path).str(), c.expected) << c.path;
    }
}
