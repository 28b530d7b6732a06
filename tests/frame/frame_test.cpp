// The export frame as the editor sees it: loading, versions, null arguments,
// the return buffer, and a DLL that depends on system libraries only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "support/tovelka_dll.h"

TEST(Frame, VersionsBeforeAnythingElse) {
    TovelkaDll dll;
    EXPECT_EQ(dll.Str("GETVERSION"), "3.22(x64)");
    EXPECT_EQ(dll.Str("GETLIBVERSION"), "3.20");
}

TEST(Frame, StringResultIsValidUntilNextStringCall) {
    TovelkaDll dll;
    // The pointer is copied into a std::string at once, because the next string call may overwrite
    // the text it points to.
    std::string first = dll.Ptr("GETVERSION");
    std::string second = dll.Ptr("GETLIBVERSION");
    EXPECT_EQ(first, "3.22(x64)");
    EXPECT_EQ(second, "3.20");
}

TEST(Frame, LoadingTwiceSharesOneSession) {
    TovelkaDll a;
    TovelkaDll b;
    // Equal module handles show that the second load reused the DLL already in the process.
    EXPECT_EQ(a.Module(), b.Module());
    EXPECT_EQ(b.Str("GETVERSION"), "3.22(x64)");
}

namespace {

// Names of the DLLs a PE image imports, read from its import directory.
std::vector<std::string> ImportedDlls(const std::string& path) {
    // Read in binary mode, since text mode would translate line ends and shift the offsets.
    std::ifstream in(path, std::ios::binary);
    std::vector<char> img((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checks that n bytes at off lie within the image before giving a pointer into it. The
    // pointers stay valid because img is not resized afterwards.
    auto at = [&](size_t off, size_t n) {
        if (off + n > img.size()) throw std::runtime_error("truncated PE image");
        return img.data() + off;
    };
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0, sizeof(IMAGE_DOS_HEADER)));
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(at(dos->e_lfanew, sizeof(IMAGE_NT_HEADERS64)));
    // The section table follows the optional header, whose size is taken from the file header and
    // not assumed.
    auto sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        at(dos->e_lfanew + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader,
           sizeof(IMAGE_SECTION_HEADER) * nt->FileHeader.NumberOfSections));
    // The import directory gives addresses as they are once loaded, while img holds the file
    // layout. The section containing the address supplies the difference: with VirtualAddress
    // 0x2000 and PointerToRawData 0x600, rva 0x2010 becomes offset 0x610.
    auto toFile = [&](DWORD rva) -> size_t {
        for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
            const auto& s = sections[i];
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData))
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        throw std::runtime_error("rva outside sections");
    };
    std::vector<std::string> names;
    DWORD rva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    // The table carries no count; a descriptor with a zero Name ends it. If none comes, at()
    // throws at the end of the image.
    for (size_t off = toFile(rva);; off += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        auto d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(at(off, sizeof(IMAGE_IMPORT_DESCRIPTOR)));
        if (d->Name == 0) break;
        std::string name = at(toFile(d->Name), 1);
        // DLL names are not case-sensitive and the allowed set is in lower case.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        names.push_back(name);
    }
    return names;
}

}  // namespace

TEST(Frame, ImportsSystemLibrariesOnly) {
    const std::set<std::string> system = {
        "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll", "shell32.dll",  "ole32.dll",
        "advapi32.dll", "imm32.dll",  "mpr.dll",   "shlwapi.dll",  "msvcrt.dll",   "oleaut32.dll", "version.dll",
    };
    auto names = ImportedDlls(ProgramDirectory() + "\\TovelkaDLL.dll");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (const auto& n : names) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        bool apiSet = n.rfind("api-ms-win-", 0) == 0;
        EXPECT_TRUE(system.count(n) || apiSet) << "imports " << n;
    }
}
