// tovhost preview: the dialog shown, its controls printed when it ends, and
// a picture the host takes itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <set>
#include <string>

#include "host_run.h"

namespace {

// Reads a big-endian number: 00 00 01 2C is 300. The casts to unsigned char keep bytes from 0x80
// up from being sign-extended. The caller makes sure that four bytes are there.
uint32_t Be32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// An RGB PNG of stored deflate blocks read back: its size and the number of
// distinct colours.  Anything else fails the test.
struct PngFacts {
    uint32_t width = 0, height = 0;
    size_t colours = 0;
};

// Unpacks in three passes: the chunks give the size and the joined IDAT data, the stored blocks
// inside that give the raw rows, and the rows give the colours. Checksums are not compared.
PngFacts ReadStoredPng(const std::string& png) {
    PngFacts facts;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string z;
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t n = Be32(png, at);
        // A chunk is 12 bytes plus its data: length, type, and a CRC at the end. The loop
        // condition keeps this subtraction from wrapping; a chunk cut short ends the reading.
        if (n > png.size() - at - 12) break;
        std::string type = png.substr(at + 4, 4);
        if (type == "IHDR") {
            facts.width = Be32(png, at + 8);
            facts.height = Be32(png, at + 12);
            EXPECT_EQ(png[at + 16], 8);  // bit depth
            EXPECT_EQ(png[at + 17], 2);  // RGB
        } else if (type == "IDAT") {
            // All IDAT chunks form one zlib stream, and a deflate block may cross from one to the
            // next, so they are joined before decoding.
            z += png.substr(at + 8, n);
        }
        at += 12 + n;
    }
    std::string raw;
    // Starts after the 2-byte zlib header. Each stored block has a flag byte whose lowest bit
    // marks the last one, a little-endian length and its complement: 01 05 00 FA FF announces 5
    // final bytes. Stopping at the last block leaves out the checksum behind it.
    for (size_t at = 2; at + 5 <= z.size();) {
        bool last = z[at] & 1;
        size_t n = static_cast<unsigned char>(z[at + 1]) | static_cast<size_t>(static_cast<unsigned char>(z[at + 2]))
                                                               << 8;
        raw += z.substr(at + 5, n);
        at += 5 + n;
        if (last) break;
    }
    // Each row starts with a filter byte, so a width of 100 makes 301 bytes. That byte is skipped
    // below, which gives true colours only for rows stored unfiltered.
    size_t row = facts.width * 3 + 1;
    EXPECT_EQ(raw.size(), row * facts.height);
    std::set<uint32_t> colours;
    // EXPECT_EQ does not stop the test, so the loop itself must stay within raw when the size was
    // wrong.
    for (size_t y = 0; y < facts.height && (y + 1) * row <= raw.size(); ++y)
        for (size_t x = 0; x < facts.width; ++x) {
            const char* p = raw.data() + y * row + 1 + x * 3;
            colours.insert(static_cast<uint32_t>(static_cast<unsigned char>(p[0])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
                           static_cast<unsigned char>(p[2]));
        }
    facts.colours = colours.size();
    return facts;
}

// State "2" selects the second item of the list, which is why the report is expected to say
// "banana".
const char kDialog[] =
    "NEWDIALOG(\"preview me\", 40, \"\")\n"
    "NEWCONTROL(\"TEXT\", \"\", \"Name\")\n"
    "NEWCONTROL(\"EDIT\", \"name\", \"Tovelka\")\n"
    "NEWCONTROL(\"LIST\", \"fruit\", \"\")\n"
    "SETCTRLITEM(\"fruit\", \"apple\", \"\")\n"
    "SETCTRLITEM(\"fruit\", \"banana\", \"\")\n"
    "SETCTRLSTATE(\"fruit\", \"2\")\n"
    "NEWCONTROL(\"CHECK\", \"mail\", \"send me mail\")\n"
    "SETCTRLSTATE(\"mail\", \"1\")\n"
    "NEWCONTROL(\"OKCANCEL\", \"\", \"\")\n";

class PreviewTest : public HostTest {};

}  // namespace

TEST_F(PreviewTest, ShowsPhotographsAndReportsTheControls) {
    std::wstring file = File(L"preview.dlg"), shot = File(L"preview.png");
    HostRun made =
        Host({L"run", Script(std::string(kDialog) + "print SAVEDIALOG(\"" + MacroPath(file) + "\", \"\")\n")});
    // Stops here on failure, since the preview below needs the saved dialog file.
    ASSERT_EQ(made.out, "1\n") << made.err;

    // Nobody presses a button, so the timeout of 2 seconds is what ends the dialog.
    HostRun r = Host({L"preview", file, L"--shot", shot, L"--timeout", L"2"});
    EXPECT_EQ(r.code, 0u) << r.out << r.err;
    unsigned w = 0, h = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "shown: window %ux%u px\n", &w, &h), 2) << r.out;
    for (const char* line :
         {"ended: timeout, ENDDIALOG 1\n", "EDIT \"name\" (page root) state \"0\" string \"Tovelka\"\n",
          "LIST \"fruit\" (page root) state \"2\" string \"banana\"\n",
          "CHECK \"mail\" (page root) state \"1\" string \"send me mail\"\n", "OKCANCEL \"\" (page root)\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;

    PngFacts png = ReadStoredPng(ReadAll(shot));
    EXPECT_EQ(png.width, w);
    EXPECT_EQ(png.height, h);
    // A dialog's caption, face, texts and selection: many colours, not one.
    EXPECT_GT(png.colours, 8u);
    // The file stays for people to look at.
    CopyFileW(shot.c_str(), host::Utf8ToWide(ProgramDirectory() + "\\..\\artifacts\\workbench-preview.png").c_str(),
              FALSE);
}

TEST_F(PreviewTest, MisuseAndMissingFiles) {
    EXPECT_EQ(Host({L"preview"}).code, 2u);
    // x.dlg is never created, yet code 2 is expected and not the 1 of a file that cannot be
    // loaded: bad options must be refused before the file is opened.
    EXPECT_EQ(Host({L"preview", L"x.dlg", L"--timeout", L"-1"}).code, 2u);
    EXPECT_EQ(Host({L"preview", L"x.dlg", L"--json"}).code, 2u);
    HostRun r = Host({L"preview", File(L"missing.dlg"), L"--timeout", L"1"});
    EXPECT_EQ(r.code, 1u);
    EXPECT_NE(r.err.find("cannot load the dialog file"), std::string::npos) << r.err;
}
