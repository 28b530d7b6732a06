// Copies and moves that fail part-way because the target volume is full:
// no half-written file stays, an old target and every source stay whole, and
// the failed items are reported.  The volume is mounted for the test by
// small_volume.sh; run without it, the test skips itself.
#include <cstdlib>
#include <string>

#include "file_op_fixture.h"

class FullVolumeTest : public FileOpTest {
protected:
    void SetUp() override {
        const char* volume = std::getenv("TOV_FULL_VOLUME");
        if (!volume || !*volume || !IsDirectory(volume)) GTEST_SKIP() << "no small volume mounted for the test";
        full = volume;
        big = PatternBytes(2 << 20, 5);  // twice the volume
        File("big.bin", big);
    }
    void TearDown() override {
        if (!full.empty()) TempTree::RemoveAll(full + "\\out");
    }
    std::string Out(const std::string& rel) const { return full + "\\out\\" + rel; }

    std::string full;
    std::string big;
};

TEST_F(FullVolumeTest, AFailedCopyOrMoveLeavesEveryFileWhole) {
    MakeDirectory(full + "\\out");
    // A new target: nothing half-written is left.
    EXPECT_EQ(dll.Int("COPY", "-n " + P("big.bin"), full + "\\out"), 0);
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{"1|" + P("big.bin") + "|" + Out("big.bin")}));
    EXPECT_EQ(TreeContents(full + "\\out").size(), 0u);
    // An existing target: kept as it was, no temporary file beside it.
    WriteBytes(Out("big.bin"), "old target");
    EXPECT_EQ(dll.Int("COPY", P("big.bin"), full + "\\out"), 0);
    EXPECT_EQ(dll.Int("MOVE", P("big.bin"), full + "\\out"), 0);
    EXPECT_EQ(dll.Int("APPENDCOPY", Out("big.bin"), P("big.bin")), 0);
    EXPECT_EQ(TreeContents(full + "\\out"), (std::map<std::string, std::string>{{"big.bin", "old target"}}));
    EXPECT_EQ(Read("big.bin"), big);
    // A tree moved to the full volume: what fits moves, the rest stays whole
    // at the source with its folder, and the failures are listed.
    Dir("tree");
    for (const char* name : {"a.bin", "b.bin", "c.bin"}) File(std::string("tree\\") + name, big.substr(0, 400000));
    EXPECT_EQ(dll.Int("MOVE", "-n " + P("tree"), full + "\\out"), 2);
    int failedFiles = 0;
    for (const std::string& line : ResultLines())
        failedFiles += line.compare(0, 2, "1|") == 0 && line.find(".bin") != std::string::npos;
    EXPECT_EQ(failedFiles, 1);
    int moved = 0, kept = 0;
    for (const char* name : {"a.bin", "b.bin", "c.bin"}) {
        const std::string there = ReadBytes(Out(std::string("tree\\") + name)),
                          here = Read(std::string("tree\\") + name);
        if (there == big.substr(0, 400000) && here == "<missing>") ++moved;
        if (here == big.substr(0, 400000) && there == "<missing>") ++kept;
    }
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(kept, 1);
}
