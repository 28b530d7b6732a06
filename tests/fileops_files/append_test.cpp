// APPENDCOPY and APPENDCOPYTEXT on real files.
#include <string>

#include "file_op_fixture.h"

using AppendTest = FileOpTest;

TEST_F(AppendTest, AppendsWholeSourcesOfEverySize) {
    // Sizes around the block length of the copy.
    for (size_t size : {size_t(0), size_t(1), size_t(1023), size_t(1024), size_t(1025), size_t(4096), size_t(100000)}) {
        // The 777 bytes already in the target put the append position off a 1024 boundary, so
        // source blocks and target blocks never line up. For size 1025 the expected target is 777
        // + 1025 = 1802 bytes.
        const std::string head = PatternBytes(777, 9), tail = PatternBytes(size, static_cast<unsigned>(size));
        File("t.bin", head);
        File("s.bin", tail);
        EXPECT_EQ(dll.Int("APPENDCOPY", P("t.bin"), P("s.bin")), 1) << size;
        // Size 0 must also answer 1 and leave the target equal to head alone.
        EXPECT_EQ(Read("t.bin"), head + tail) << size;
        EXPECT_EQ(Read("s.bin"), tail) << size;
    }
}

TEST_F(AppendTest, TheTextFormReplacesAnEndOfFileMark) {
    File("t.txt", "abc\x1A");
    File("s.txt", "def\x1A");
    // The target's closing mark is overwritten by the source data and the source's own mark closes
    // the file: 4 + 4 bytes become 7, not 8.
    EXPECT_EQ(dll.Int("APPENDCOPYTEXT", P("t.txt"), P("s.txt")), 1);
    EXPECT_EQ(Read("t.txt"), "abcdef\x1A");
    File("t.txt", "abc\x1A");
    EXPECT_EQ(dll.Int("APPENDCOPY", P("t.txt"), P("s.txt")), 1);
    // The literal is split because a hex escape swallows every hex digit that follows: in one
    // piece, \x1Adef would be read as a single character code.
    EXPECT_EQ(Read("t.txt"),
              "abc\x1A"
              "def\x1A");
    File("t.txt", "abc");
    // Either kind of quote may surround a path. This target has no mark, so no byte of it is
    // dropped.
    EXPECT_EQ(dll.Int("APPENDCOPYTEXT", "\"" + P("t.txt") + "\"", "'" + P("s.txt") + "'"), 1);
    EXPECT_EQ(Read("t.txt"), "abcdef\x1A");
}

TEST_F(AppendTest, EmptyMissingAndRefusedTargets) {
    File("s.txt", "source");
    File("empty.txt", "");
    EXPECT_EQ(dll.Int("APPENDCOPY", P("empty.txt"), P("s.txt")), 1);
    EXPECT_EQ(Read("empty.txt"), "source");
    EXPECT_EQ(dll.Int("APPENDCOPY", P("missing.txt"), P("s.txt")), 0);
    EXPECT_FALSE(Exists(P("missing.txt")));
    EXPECT_EQ(dll.Int("APPENDCOPY", P("s.txt"), P("missing.txt")), 0);
    Dir("d");
    EXPECT_EQ(dll.Int("APPENDCOPY", P("d"), P("s.txt")), 0);
    // Onto itself, in any spelling: refused, the file unchanged.
    EXPECT_EQ(dll.Int("APPENDCOPY", P("s.txt"), P("S.TXT")), 0);
    EXPECT_EQ(dll.Int("APPENDCOPY", P("s.txt"), P("d\\..\\s.txt")), 0);
    EXPECT_EQ(Read("s.txt"), "source");
    // A read-only target is not written to.
    File("ro.txt", "protected");
    SetFileAttributesA(P("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(dll.Int("APPENDCOPY", P("ro.txt"), P("s.txt")), 0);
    EXPECT_EQ(Read("ro.txt"), "protected");
    // A locked source: nothing appended.
    File("t.txt", "target");
    // Share mode 0 denies every other open until the handle is closed.
    HANDLE lock = CreateFileA(P("s.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(dll.Int("APPENDCOPY", P("t.txt"), P("s.txt")), 0);
    CloseHandle(lock);
    EXPECT_EQ(Read("t.txt"), "target");
}
