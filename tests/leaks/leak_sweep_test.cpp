// Repeated use of every family outside the dialogs leaves nothing behind:
// 10,000 calls per family, after a warm-up, keep the process's kernel
// handles, GDI objects and private bytes flat.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/foreign_dlls.h"
#include "support/gui_resources.h"
#include "support/temp_tree.h"
#include "support/tovelka_dll.h"

namespace {

// Leaks are found by comparing the process's resource counts before and after a long run of calls.
// Each family's test hands ExpectFlat a callback that picks an export from the call's number, so
// the family's calls interleave as they would in real use. The fixture's library and folder last
// for one test, so whatever the calls store piles up within it and shows in the second
// measurement. The last test does without ExpectFlat and compares the growth of two series of load
// cycles instead.
constexpr int kCalls = 10000;
// Costs that arise once, such as filled caches and grown heaps, fall before the first measurement.
// Even the rarest branches below, taken once in 100 calls, run five times in 500.
constexpr int kWarmUp = 500;
// Heaps keep some of what was freed, in blocks; one leaked byte per call
// would still show as 10 KB, a leaked text per call as far more.
constexpr SIZE_T kPrivateSlack = 1 << 20;

// gtest builds a new fixture for each test, so creating the library and the folder lies outside
// the measured span, and one family's leftovers do not reach the next.
class LeakSweep : public ::testing::Test {
protected:
    // Runs call(i) kWarmUp times, measures, runs it kCalls times, measures.
    void ExpectFlat(const char* family, const std::function<void(int)>& call) {
        for (int i = 0; i < kWarmUp; ++i) call(i);
        ResourceUsage before = MeasureResources();
        ASSERT_GT(before.handles, 0u) << "the counts must see something to see a change";
        ASSERT_GT(before.privateBytes, 0u);
        // Counting starts again at 0, so the first 500 measured calls repeat the warm-up's names
        // and texts exactly.
        for (int i = 0; i < kCalls; ++i) {
            call(i);
            // A fatal failure inside call returns from the callback alone; without this check the
            // loop would go on and could repeat it thousands of times.
            if (HasFatalFailure()) return;
        }
        ResourceUsage after = MeasureResources();
        // A growth of 2 is far below any steady leak: one handle lost by a single branch of an
        // eight-way switch would add 1,250 over the run.
        EXPECT_LE(after.handles, before.handles + 2) << family;
        EXPECT_LE(after.gdi, before.gdi + 2) << family;
        // Spread over 10,000 calls, the slack of 1 MiB comes to about 105 bytes per call.
        EXPECT_LE(after.privateBytes, before.privateBytes + kPrivateSlack) << family;
        // The checks above are not fatal, so the figures are printed whether they held or not.
        std::printf("%-22s handles %lu -> %lu, GDI %lu -> %lu, private KiB %lu -> %lu\n", family,
                    static_cast<unsigned long>(before.handles), static_cast<unsigned long>(after.handles),
                    static_cast<unsigned long>(before.gdi), static_cast<unsigned long>(after.gdi),
                    static_cast<unsigned long>(before.privateBytes / 1024),
                    static_cast<unsigned long>(after.privateBytes / 1024));
    }

    TovelkaDll dll;
    TempTree tree;
};

TEST_F(LeakSweep, Strings) {
    // Holds what the cases look for, namely ソフト for GSUB, テキスト for STRSTR2 and commas for
    // GETTOKEN, so that the calls have something to find.
    const std::string text = "日本語の表示ソフト abc,def,ghi テキスト";
    ExpectFlat("strings", [&](int i) {
        switch (i % 8) {
        case 0: dll.Str("GSUB", text, "ソフト", "soft", -1); break;
        case 1: dll.Str("TOUPPER2", text); break;
        case 2: dll.Str("REVERSE2", text); break;
        case 3: dll.Str("MIDSTR2", text, 2, 5); break;
        case 4: dll.Int("STRSTR2", text, "テキスト"); break;
        case 5: dll.Str("GETTOKEN", text, ","); break;
        case 6: dll.Str("TOHANKAKU", text); break;
        case 7: dll.Str("ITOA", i); break;
        }
    });
}

TEST_F(LeakSweep, EnumerationAndQueries) {
    for (int i = 0; i < 20; ++i) tree.File("dir\\file" + std::to_string(i) + ".txt", "x");
    const std::string dir = tree / "dir";
    const std::string file = tree / "dir\\file3.txt";
    ExpectFlat("enumeration, queries", [&](int i) {
        switch (i % 8) {
        case 0: dll.Int("ENUMPATH", "-s " + dir + "\\*.txt"); break;
        // Asked once per round although twenty files match, so what an unfinished enumeration
        // holds must not pile up when a later case enumerates again.
        case 1: dll.Str("FINDNEXT"); break;
        case 2: dll.Str("EXISTFILE", file); break;
        case 3: dll.Str("SIZEOF", file); break;
        case 4: dll.Str("TIMESTAMPOF", file); break;
        case 5: dll.Str("GETSHORTNAME", file); break;
        case 6: dll.Str("ATTRIBUTEOF", file); break;
        case 7: dll.Int("ENUMFILE", dir + "\\*"); break;
        }
    });
}

TEST_F(LeakSweep, FileOperations) {
    tree.File("src\\a.txt", "source text");
    const std::string src = tree / "src\\a.txt";
    const std::string copy = tree / "copy.txt";
    ExpectFlat("file operations", [&](int i) {
        // The order matters: the copy is made, extended, touched and then removed, so every round
        // starts without it and the file cannot grow from round to round.
        switch (i % 5) {
        case 0: dll.Int("COPY", src, copy); break;
        case 1: dll.Int("APPENDCOPYTEXT", copy, src); break;
        case 2: dll.Int("TOUCH", copy); break;
        case 3: dll.Str("FILEOPRESULT"); break;
        case 4: dll.Int("REMOVE", copy); break;
        }
    });
}

TEST_F(LeakSweep, SharedVariables) {
    ExpectFlat("shared variables", [&](int i) {
        // At most 50 names occur, so the set of variables stops growing during the warm-up and
        // later SETVAR calls replace values.
        const std::string name = "leak" + std::to_string(i % 50);
        switch (i % 4) {
        case 0: dll.Int("SETVAR", name, "value " + std::to_string(i)); break;
        case 1: dll.Str("GETVAR", name); break;
        case 2: dll.Int("ENUMVAR"); break;
        case 3: dll.Int("DELVAR", name); break;
        }
    });
}

TEST_F(LeakSweep, Colours) {
    const std::string file = tree / "colors.ini";
    ExpectFlat("colours", [&](int i) {
        switch (i % 5) {
        // i is a multiple of 5 here, so i % 30 yields just six names, c0 to c25, and the table is
        // full long before the first measurement.
        case 0: dll.Int("CLR_SETNAME", "c" + std::to_string(i % 30), "#123456"); break;
        case 1: dll.Str("CLR_GETRGB", "c7"); break;
        case 2: dll.Str("CLR_GETNAME", "#123456"); break;
        case 3:
            // File access is limited to once per 100 calls. The save falls on i = 3, 103 and so
            // on, one call ahead of the load, which therefore finds the file.
            if (i % 100 == 3) dll.Int("CLR_SAVE", file);
            break;
        case 4:
            if (i % 100 == 4) dll.Int("CLR_LOAD", file);
            break;
        }
    });
}

TEST_F(LeakSweep, BridgesKeepNothingPerCall) {
    WriteBytes(tree / "photo.bmp", std::string("BM") + std::string(60, '\0'));
    // The libraries are loaded before ExpectFlat, which keeps their own cost out of the figures. A
    // failed load is fatal, as calls without a library would prove nothing about leaks.
    ASSERT_EQ(dll.Int("BRE_LOAD", DoublePath("bregexp_double.dll")), 1);
    ASSERT_EQ(dll.Int("HMJRE_LOAD", DoublePath("hmjre_double.dll")), 1);
    ASSERT_EQ(dll.Int("LOADSPI", DoublePath("spi_double.dll")), 1);
    // Patterns repeat (the cache holds each once); texts and positions do not stay.
    ExpectFlat("bridges", [&](int i) {
        // The text differs in every call, so a bridge that kept texts would grow steadily.
        const std::string text = "a1b2c3 " + std::to_string(i);
        switch (i % 7) {
        case 0: dll.Str("BRE_MATCH", "m/(b)(c)/", text); break;
        case 1: dll.Str("BRE_GETNEXT"); break;
        case 2: dll.Str("BRE_SUBST", "s/b/x/g", text); break;
        // i grows by 7 between visits, so all twenty patterns occur within the first 140 calls,
        // well inside the warm-up. The same holds for case 5.
        case 3: dll.Int("BRE_SPLIT", "m/" + std::to_string(i % 20) + "/", text, 0); break;
        case 4: dll.Str("HMJRE_MATCH", "B (C)", "a b c " + text, 0, 0, 0); break;
        case 5: dll.Str("HMJRE_MATCH", "(c)" + std::to_string(i % 20), text, 0, 0, -1); break;
        case 6:
            dll.Str("GETPICINFO", tree / "photo.bmp");
            dll.Int("ISSUPPORTEDPIC", tree / "photo.bmp");
            break;
        }
    });
}

// Loading and freeing a library again and again costs what the library
// itself costs: the statically linked double's runtime keeps two handles and
// some memory per load once it has run, whoever loads it.  The bridge's
// cycles are measured against the same cycles made directly.
TEST_F(LeakSweep, BridgeLoadCyclesCostNoMoreThanTheLibraryItself) {
    constexpr int kCycles = 100;
    auto direct = [] {
        HMODULE m = LoadLibraryA(DoublePath("bregexp_double.dll").c_str());
        using BMatchFn = int (*)(const char*, const char*, const char*, void**, char*);
        // The step through void (*)() avoids compiler warnings about casting between unrelated
        // function types.
        auto match = reinterpret_cast<BMatchFn>(reinterpret_cast<void (*)()>(GetProcAddress(m, "BMatch")));
        auto release = reinterpret_cast<void (*)(void*)>(reinterpret_cast<void (*)()>(GetProcAddress(m, "BRegfree")));
        void* record = nullptr;
        char msg[100];
        const char* text = "abcd";
        // The text is passed as a start and an end pointer; text + 4 is the end of "abcd".
        match("m/(b)(c)/", text, text + 4, &record, msg);
        // The record has to be released before FreeLibrary, because the function that releases it
        // is unloaded with the library.
        release(record);
        FreeLibrary(m);
    };
    auto bridged = [&] {
        dll.Int("BRE_LOAD", DoublePath("bregexp_double.dll"));
        dll.Str("BRE_MATCH", "m/(b)(c)/", "abcd");
        dll.Int("BRE_FREE");
    };
    // One cycle of each kind runs unmeasured, so that first-time costs count for neither side.
    direct();
    bridged();
    ResourceUsage start = MeasureResources();
    for (int i = 0; i < kCycles; ++i) direct();
    // This one reading ends the direct series and starts the bridged one.
    ResourceUsage middle = MeasureResources();
    for (int i = 0; i < kCycles; ++i) bridged();
    ResourceUsage end = MeasureResources();
    // Signed differences, because a count may also fall between two readings and an unsigned
    // result would then wrap around to a huge value.
    const long directHandles = static_cast<long>(middle.handles) - static_cast<long>(start.handles);
    const long bridgeHandles = static_cast<long>(end.handles) - static_cast<long>(middle.handles);
    const long long directBytes =
        static_cast<long long>(middle.privateBytes) - static_cast<long long>(start.privateBytes);
    const long long bridgeBytes =
        static_cast<long long>(end.privateBytes) - static_cast<long long>(middle.privateBytes);
    // With two handles kept per load, 100 direct cycles add 200, and the bridged ones may then add
    // up to 202.
    EXPECT_LE(bridgeHandles, directHandles + 2);
    EXPECT_LE(bridgeBytes, directBytes + static_cast<long long>(kPrivateSlack));
    std::printf("100 load cycles: handles +%ld direct, +%ld bridged; private KiB +%lld direct, +%lld bridged\n",
                directHandles, bridgeHandles, directBytes / 1024, bridgeBytes / 1024);
}

}  // namespace
