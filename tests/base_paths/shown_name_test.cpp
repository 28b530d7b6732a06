// The rule by which names the file system holds are shown to a macro:
// exactly, else as the entry's short name, else not at all.  The last case
// (a volume made without short names) cannot be made under Wine, so it is
// checked here on the rule itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/shown_name.h"
#include "base/text_system.h"
#include "stddlg/choosers.h"
#include "support/temp_tree.h"
#include "support/wide_files.h"

namespace {

TEST(ShownName, ExactNamesShortNamesOrNothing) {
    const std::wstring longest(MAX_PATH - 1, L'\u3042');  // 259 characters, 518 bytes in CP932
    const struct {
        std::wstring name;
        std::wstring shortName;
        std::optional<std::string> shown;
    } cases[] = {
        {L"plain.txt", L"", std::string("plain.txt")},
        {L"Long Name.txt", L"LONGNA~1.TXT", std::string("Long Name.txt")},
        {L"\uFF0F\uFF21.txt", L"", std::string("／Ａ.txt")},              // fullwidth forms CP932 has
        {L"\u30BD\u8868.txt", L"", std::string("ソ表.txt")},              // trail bytes 0x5C stay inside
        {L"a\u00A5b.txt", L"A_B~~FGV.TXT", std::string("A_B~~FGV.TXT")},  // not "a\b.txt"
        {L"caf\u00E9.txt", L"CAF_~1.TXT", std::string("CAF_~1.TXT")},     // not "cafe.txt"
        {L"s\u2603.txt", L"S_~1.TXT", std::string("S_~1.TXT")},           // not "s?.txt"
        {L"\uD55C\uAE00", L"__~1", std::string("__~1")},
        {L"..\u00A5up", L"__UP~1", std::string("__UP~1")},
        // No short name: nothing to show, the entry is left out.
        {L"a\u00A5b.txt", L"", std::nullopt},
        {L"s\u2603.txt", L"", std::nullopt},
        // A short name that is no exact text either is no better.
        {L"\uD55C", L"\u00E9~1", std::nullopt},
        // A name whose exact text would not fit a find record.
        {longest, L"AAAAAA~1", std::string("AAAAAA~1")},
        {longest, L"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown_name::NameOf(c.name.c_str(), c.shortName.c_str()), c.shown) << c.shortName.size();

        WIN32_FIND_DATAW in{};
        in.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
        in.nFileSizeLow = 42;
        std::memcpy(in.cFileName, c.name.c_str(), (c.name.size() + 1) * sizeof(wchar_t));
        std::memcpy(in.cAlternateFileName, c.shortName.c_str(), (c.shortName.size() + 1) * sizeof(wchar_t));
        WIN32_FIND_DATAA out;
        EXPECT_EQ(shown_name::RecordOf(in, out), c.shown.has_value());
        EXPECT_EQ(std::string(out.cFileName), c.shown.value_or(""));
        EXPECT_EQ(out.nFileSizeLow, 42u);
        EXPECT_EQ(out.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    }
}

TEST(ShownName, ExactConversionRefusesWhatWouldComeBackAsAnother) {
    const struct {
        const wchar_t* text;
        bool exact;
        const char* bytes;
    } cases[] = {
        {L"", true, ""},         {L"abc", true, "abc"},    {L"\u3042\u30A2", true, "あア"},
        {L"\uFF5E", true, "～"}, {L"\u00A5", false, ""},   {L"\u00E9", false, ""},
        {L"\u2603", false, ""},  {L"x\uD55Cy", false, ""}, {L"\u00A0", false, ""},
    };
    for (const auto& c : cases) {
        std::string out = "junk";
        EXPECT_EQ(text_system::ExactFromWide(c.text, -1, out), c.exact) << c.bytes;
        if (c.exact) {
            EXPECT_EQ(out, c.bytes);
        }
    }
}

TEST(ShownName, PathsOfExistingEntries) {
    TempTree tree;
    const std::wstring root = Wide(tree.Path());
    const std::wstring yen = root + L"\\d\u00A5e";
    ASSERT_TRUE(CreateDirectoryW(yen.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((yen + L"\\\uFF0F").c_str(), nullptr));
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(yen.c_str(), &found);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FindClose(h);
    std::string shortName;
    ASSERT_TRUE(text_system::ExactFromWide(found.cAlternateFileName, -1, shortName));
    ASSERT_FALSE(shortName.empty()) << "Wine gives such names a short name";

    EXPECT_EQ(shown_name::PathOf(root), tree.Path());
    EXPECT_EQ(shown_name::PathOf(yen), tree.Path() + "\\" + shortName);
    EXPECT_EQ(shown_name::PathOf(yen + L"\\\uFF0F"), tree.Path() + "\\" + shortName + "\\／");
    // A component that does not exist has no short name to stand for it.
    EXPECT_EQ(shown_name::PathOf(root + L"\\gone\u00A5"), std::nullopt);
    EXPECT_EQ(shown_name::PathOf(root + L"\\*\u00A5"), std::nullopt);
    EXPECT_EQ(shown_name::PathOf(L"\u00A5relative"), std::nullopt);

    // The file chooser's answer: one path, or a directory and its names; one
    // that cannot be shown makes it "", as if cancelled.
    HANDLE f = CreateFileW((yen + L"\\\u00E9.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    h = FindFirstFileW((yen + L"\\\u00E9.txt").c_str(), &found);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FindClose(h);
    std::string fileShort;
    ASSERT_TRUE(text_system::ExactFromWide(found.cAlternateFileName, -1, fileShort));
    EXPECT_EQ(ChosenFiles({yen + L"\\\u00E9.txt"}).str(), tree.Path() + "\\" + shortName + "\\" + fileShort);
    EXPECT_EQ(ChosenFiles({yen, L"\u00E9.txt", L"\uFF0F"}).str(),
              tree.Path() + "\\" + shortName + "|" + fileShort + "|／");
    EXPECT_EQ(ChosenFiles({yen, L"\u00E9.txt", L"missing\u00A5.txt"}).str(), "");
    EXPECT_EQ(ChosenFiles({root + L"\\missing\u00A5"}).str(), "");
    EXPECT_EQ(ChosenFiles({}).str(), "");
}

}  // namespace
