// tovhost layout against the real library.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host_run.h"

namespace {

class WorkbenchTest : public HostTest {
protected:
    // Saves the dialog a macro describes into a dialog file of the test's folder.
    std::wstring DialogFile(const std::string& description, const std::wstring& name) {
        std::wstring file = File(name);
        HostRun made = Host(
            {L"run", Script(description + "print SAVEDIALOG(\"" + MacroPath(file) + "\", \"\")\n", name + L".tov")});
        EXPECT_EQ(made.out, "1\n") << made.err;
        return file;
    }
};

// A label cut off at its width; a frame narrower than the page it hosts,
// whose edit spills over the button beside it.
const char kFaulty[] =
    "NEWDIALOG(\"faulty\", 40, \"\")\n"
    "NEWCONTROL(\"TEXT\", \"label\", \"This label is far too long for its narrow window\")\n"
    "SETCTRLWIDTH(\"label\", 8)\n"
    "NEWCONTROL(\"FRAME\", \"host\", \"\")\n"
    "SETCTRLWIDTH(\"host\", 10)\n"
    "SETCTRLITEM(\"host\", \"wide\", \"\")\n"
    "NEWCONTROL(\"BUTTON\", \"beside\", \"Beside\")\n"
    "NEWCONTROL(\"OKCANCEL\", \"\", \"\")\n"
    "NEWDLGPAGE(\"wide\", 30)\n"
    "NEWCONTROL(\"EDIT\", \"spill\", \"spills over\")\n";

const char kClean[] =
    "NEWDIALOG(\"clean\", 40, \"\")\n"
    "NEWCONTROL(\"TEXT\", \"\", \"Name\")\n"
    "NEWCONTROL(\"EDIT\", \"name\", \"\")\n"
    "NEWCONTROL(\"LIST\", \"fruit\", \"\")\n"
    "SETCTRLITEM(\"fruit\", \"apple\", \"\")\n"
    "NEWCONTROL(\"OKCANCEL\", \"\", \"\")\n";

// Names twice, a list without a name, a page nothing hosts, a dialog far
// taller than any screen.
const char kMisnamed[] =
    "NEWDIALOG(\"misnamed\", 40, \"\")\n"
    "NEWCONTROL(\"EDIT\", \"twice\", \"\")\n"
    "NEWCONTROL(\"CHECK\", \"twice\", \"again\")\n"
    "NEWCONTROL(\"LIST\", \"\", \"\")\n"
    "SETCTRLHEIGHT(\"\", 600)\n"
    "NEWDLGPAGE(\"orphan\", 20)\n"
    "NEWCONTROL(\"EDIT\", \"lost\", \"\")\n";

// A drop-down list and a combo box with controls below them: a closed box
// covers nothing, although its window reaches down over its dropped list.
const char kCombos[] =
    "NEWDIALOG(\"combos\", 30, \"\")\n"
    "NEWCONTROL(\"CMBLIST\", \"size\", \"\")\n"
    "SETCTRLITEM(\"size\", \"small\", \"\")\n"
    "NEWCONTROL(\"RADIO\", \"pay\", \"Payment\")\n"
    "SETCTRLITEM(\"pay\", \"cash\", \"\")\n"
    "NEWCONTROL(\"COMBO\", \"town\", \"\")\n"
    "NEWCONTROL(\"OKCANCEL\", \"\", \"\")\n";

// Pages that host each other in a ring, root included: laid out once each.
const char kRing[] =
    "NEWDIALOG(\"ring\", 30, \"\")\n"
    "NEWCONTROL(\"FRAME\", \"outer\", \"\")\n"
    "SETCTRLITEM(\"outer\", \"inner\", \"\")\n"
    "NEWDLGPAGE(\"inner\", 20)\n"
    "NEWCONTROL(\"GROUP\", \"back\", \"Back\")\n"
    "SETCTRLITEM(\"back\", \"root\", \"\")\n"
    "SETCTRLITEM(\"back\", \"inner\", \"\")\n";

}  // namespace

TEST_F(WorkbenchTest, LayoutNamesEveryProblemAndExitsOneOnlyWhenThereIsOne) {
    const struct {
        const char* description;
        const wchar_t* file;
        DWORD code;
        std::vector<std::string> lines;  // each must be in the output
    } cases[] = {
        {kFaulty,
         L"faulty.dlg",
         1u,
         {"check: 2 problems",
          "cut off: \"label\" (TEXT, page \"root\") text \"This label is far too long for its narrow window\"",
          "overlap: \"beside\" (BUTTON, page \"root\") and \"spill\" (EDIT, page \"wide\")",
          "page \"wide\" in \"host\" item 1 at 37,3 40x16 du"}},
        {kClean,
         L"clean.dlg",
         0u,
         {"check: clean", "  EDIT \"name\" cell 4,14 160x16 du", "    ListBox 5,32 158x10 du"}},
        {kMisnamed,
         L"misnamed.dlg",
         1u,
         {"duplicate name: \"twice\" names more than one control", "empty name: a LIST on page \"root\"",
          "page \"orphan\" is hosted by nothing", "larger than the screen's work area"}},
        {kCombos,
         L"combos.dlg",
         0u,
         {"  CMBLIST \"size\" cell 4,2 120x16 du", "  COMBO \"town\" cell", "check: clean"}},
        {kRing, L"ring.dlg", 0u, {"page \"inner\" in \"outer\" item 1 at", "  GROUP \"back\" cell", "check: clean"}},
    };
    for (const auto& c : cases) {
        HostRun r = Host({L"layout", DialogFile(c.description, c.file)});
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        for (const auto& line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
}

TEST_F(WorkbenchTest, LayoutJsonHoldsTheSameRectanglesAndProblems) {
    HostRun r = Host({L"layout", DialogFile(kFaulty, L"faulty.dlg"), L"--json"});
    EXPECT_EQ(r.code, 1u) << r.err;
    for (const char* part : {"{\"name\":\"spill\",\"kind\":\"EDIT\",\"cell\":{\"du\":[37,3,120,16],", "\"problems\":[",
                             "\"overlap: \\\"beside\\\" (BUTTON, page \\\"root\\\")"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    EXPECT_EQ(r.out.back(), '\n');
}

TEST_F(WorkbenchTest, LayoutOfAFileThatIsNotThereFailsWithAMessage) {
    HostRun r = Host({L"layout", File(L"missing.dlg")});
    EXPECT_EQ(r.code, 1u);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cannot load the dialog file"), std::string::npos) << r.err;
    EXPECT_EQ(Host({L"layout"}).code, 2u);
}

TEST_F(WorkbenchTest, ToolingEntryPointsAreExportedButNotInTheEditorsTable) {
    TovelkaDll dll;
    for (const char* name :
         {"TovTool_LayoutReport", "TovTool_DialogWindow", "TovTool_ControlList", "TovTool_ControlWindow"})
        EXPECT_NE(GetProcAddress(dll.Module(), name), nullptr) << name;
    HostRun list = Host({L"--list"});
    EXPECT_EQ(list.out.find("TovTool"), std::string::npos);
}
