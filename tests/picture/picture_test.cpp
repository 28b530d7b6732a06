// The picture plug-in bridge against a plug-in double that reads real BMP and
// PNG headers from files written here.
#include <gtest/gtest.h>

#include <string>

#include "picture_files.h"
#include "support/file_bytes.h"
#include "support/foreign_dlls.h"
#include "support/temp_tree.h"
#include "support/tovelka_dll.h"

namespace {

// Gives each test a fresh set of files and no loaded plug-in of its own, so a test must call
// LOADSPI before it expects picture answers.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 2835 pixels per metre times 0.0254 is about 72 per inch, and 3780 is about 96; those
        // rounded values appear in the expected texts. A density of 0 comes back as 0.
        WriteBytes(temp / "photo.bmp", BmpFile(640, 480, 24, 2835));
        WriteBytes(temp / "icon.png", PngFile(100, 50, 6, 3780, "Comment", "テスト画像"));
        WriteBytes(temp / "plain.png", PngFile(7, 3, 0, 0, "", ""));
        // A picture behind a 128-byte header that the plug-in does not know.
        WriteBytes(temp / "mac.bmp", std::string(128, 'H') + BmpFile(32, 16, 8, 0));
        temp.File("notes.txt", "not a picture");
        temp.File("empty.bmp", "");
    }
    // The result is ignored because FREESPI answers 0 when a test has already unloaded the plug-in
    // or never loaded one.
    void TearDown() override { dll.Int("FREESPI"); }

    TovelkaDll dll;
    TempTree temp;
};

// FREESPI answers 1 only when it had something to unload, so the second call in a row gives 0 and
// the queries are empty again.
TEST_F(PictureTest, WithoutAPlugInNothingIsAnswered) {
    EXPECT_EQ(dll.Str("GETSPIINFO", 0), "");
    EXPECT_EQ(dll.Int("ISSUPPORTEDPIC", temp / "photo.bmp"), 0);
    EXPECT_EQ(dll.Str("GETPICINFO", temp / "photo.bmp"), "");
    EXPECT_EQ(dll.Int("FREESPI"), 0);
    ASSERT_EQ(dll.Int("LOADSPI", DoublePath("spi_double.dll")), 1);
    EXPECT_EQ(dll.Int("FREESPI"), 1);
    EXPECT_EQ(dll.Int("FREESPI"), 0);
    EXPECT_EQ(dll.Str("GETSPIINFO", 0), "");
}

TEST_F(PictureTest, APlugInThatCannotBeUsedLeavesTheLoadedOneInPlace) {
    temp.File("fake.spi", "MZ not really");
    WriteBytes(temp / "x86.spi", Pe32DllImage());
    ASSERT_EQ(dll.Int("LOADSPI", DoublePath("spi_double.dll")), 1);
    const std::string refused[] = {DoublePath("spi_double_partial.dll"),
                                   temp / "fake.spi",
                                   temp / "x86.spi",
                                   temp / "missing.spi",
                                   temp.Path(),
                                   ""};
    // The old plug-in must still answer after each refusal, not just after the last, so a load
    // that drops it too early is tied to the file that caused it.
    for (const std::string& file : refused) {
        EXPECT_EQ(dll.Int("LOADSPI", file), 0) << file;
        EXPECT_EQ(dll.Str("GETSPIINFO", 0), "00IN") << file;
        EXPECT_EQ(dll.Str("GETPICINFO", temp / "photo.bmp"), "0,0,640,480,72,72,24") << file;
    }
    // A refused library must not stay mapped in the process.
    EXPECT_EQ(GetModuleHandleA(DoublePath("spi_double_partial.dll").c_str()), nullptr);
    // A complete plug-in replaces the loaded one.
    ASSERT_EQ(dll.Int("LOADSPI", DoublePath("spi_double_bad.dll")), 1);
    // Replacing also has to release the previous library, or its module handle would still be
    // found.
    EXPECT_EQ(GetModuleHandleA(DoublePath("spi_double.dll").c_str()), nullptr);
}

TEST_F(PictureTest, ThePlugInDescribesItselfAndThePictures) {
    ASSERT_EQ(dll.Int("SETCURDIR", ProgramDirectory() + "\\doubles"), 1);
    ASSERT_EQ(dll.Int("LOADSPI", "spi_double.dll"), 1);  // resolved against the current folder
    EXPECT_EQ(dll.Str("GETSPIINFO", 0), "00IN");
    EXPECT_EQ(dll.Str("GETSPIINFO", 1), "テスト用 BMP/PNG プラグイン");
    EXPECT_EQ(dll.Str("GETSPIINFO", 2), "*.bmp");
    EXPECT_EQ(dll.Str("GETSPIINFO", 99), "");

    // Moving the current folder after loading lets the bare picture names below resolve in the
    // temporary tree, while the plug-in stays loaded.
    ASSERT_EQ(dll.Int("SETCURDIR", temp.Path()), 1);
    struct Case {
        const char* file;
        int supported;
        const char* info;
    };
    // The last number is bits per pixel: icon.png has four 8-bit samples, hence 32. For mac.bmp
    // the two calls differ, as GETPICINFO still describes a picture that ISSUPPORTEDPIC refuses.
    const Case cases[] = {
        {"photo.bmp", 1, "0,0,640,480,72,72,24"},
        {"icon.png", 1, "0,0,100,50,96,96,32,Comment=テスト画像"},
        {"plain.png", 1, "0,0,7,3,0,0,8"},
        {"mac.bmp", 0, "0,0,32,16,0,0,8"},  // read only at offset 128
        {"notes.txt", 0, ""},
        {"missing.bmp", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dll.Int("ISSUPPORTEDPIC", c.file), c.supported) << c.file;
        EXPECT_EQ(dll.Str("GETPICINFO", c.file), c.info) << c.file;
        EXPECT_EQ(dll.Str("GETPICINFO", temp / c.file), c.info) << c.file;
    }
}

TEST_F(PictureTest, FilesThatCannotBeReadAreNotGivenToThePlugIn) {
    DoubleModule held("spi_double.dll");
    auto calls = held.Proc<int (*)()>("DoubleIsSupportedCalls");
    ASSERT_EQ(dll.Int("LOADSPI", DoublePath("spi_double.dll")), 1);
    // The counter is compared with its value after loading, so calls made before this point do not
    // matter.
    int before = calls();
    EXPECT_EQ(dll.Int("ISSUPPORTEDPIC", temp / "empty.bmp"), 0);
    EXPECT_EQ(dll.Int("ISSUPPORTEDPIC", temp.Path()), 0);
    EXPECT_EQ(dll.Int("ISSUPPORTEDPIC", temp / "missing.bmp"), 0);
    EXPECT_EQ(dll.Int("ISSUPPORTEDPIC", ""), 0);
    // An unchanged count shows that the zeros above came from the bridge itself and not from the
    // plug-in turning the files down.
    EXPECT_EQ(calls(), before);
    // A file held open by someone else for writing is still read.
    HANDLE open = CreateFileA((temp / "photo.bmp").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    // On Windows this open succeeds only if the reader also shares write access, since a writer
    // already holds the file.
    EXPECT_EQ(dll.Int("ISSUPPORTEDPIC", temp / "photo.bmp"), 1);
    CloseHandle(open);
}

TEST_F(PictureTest, WhatAMisbehavingPlugInHandsBackIsReadWithinBounds) {
    DoubleModule held("spi_double_bad.dll");
    auto misbehave = held.Proc<void (*)(int)>("DoubleMisbehave");
    ASSERT_EQ(dll.Int("LOADSPI", DoublePath("spi_double_bad.dll")), 1);
    misbehave(1);  // 400 bytes into a 260-byte buffer, no terminator
    // 259 characters are what a 260-byte buffer holds once one byte is kept for the terminator.
    EXPECT_EQ(dll.Str("GETSPIINFO", 0), std::string(259, 'i'));
    misbehave(2);  // a text handle that is no handle
    // The picture's numbers survive a bad text handle; only the text part is dropped.
    EXPECT_EQ(dll.Str("GETPICINFO", temp / "photo.bmp"), "0,0,640,480,72,72,24");
    misbehave(3);  // a text without terminator inside its block
    // With no terminator to stop at, the text ends after 16 characters, where its block ends.
    EXPECT_EQ(dll.Str("GETPICINFO", temp / "photo.bmp"), "0,0,640,480,72,72,24," + std::string(16, 'x'));
    misbehave(4);  // sizes that lie are written as the unsigned numbers they are
    // Negative values show as their unsigned bit patterns: -5 in 32 bits is 4294967291, -1 is
    // 4294967295, and 65535 is the largest 16-bit value.
    EXPECT_EQ(dll.Str("GETPICINFO", temp / "photo.bmp"), "4294967291,0,4294967295,2147483647,72,72,65535");
}

}  // namespace
