// tovhost test: replayed actions give what the same actions by a user
// (xdotool) give, and expect fails a macro naming its line.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "gui_input.h"
#include "host_run.h"

namespace {

// The dialog both runs show, with a notification code for every event.
const char kDialog[] =
    "NEWDIALOG(\"replay me\", 40, \"\")\n"
    "NEWCONTROL(\"TEXT\", \"\", \"Name\")\n"
    "NEWCONTROL(\"EDIT\", \"name\", \"\")\n"
    "SETCTRLNOTIFY(\"name\", \"10\")\n"
    "NEWCONTROL(\"LIST\", \"fruit\", \"\")\n"
    "SETCTRLNOTIFY(\"fruit\", \"20 21\")\n"
    "SETCTRLITEM(\"fruit\", \"apple\", \"\")\n"
    "SETCTRLITEM(\"fruit\", \"banana\", \"\")\n"
    "SETCTRLITEM(\"fruit\", \"cherry\", \"\")\n"
    "NEWCONTROL(\"OKCANCEL\", \"\", \"\")\n"
    "if SHOWDIALOG(0, 0) != 1 exit 3\n";

// Every notification up to OK (or 10 quiet seconds), then the values.
const char kCollect[] =
    "seen = \"\"\n"
    "quiet = 0\n"
    "loop\n"
    "  n = WAITCTRLNOTIFY(500)\n"
    "  if n == \"\"\n"
    "    quiet = quiet + 1\n"
    "    if quiet == 20 break\n"
    "  else\n"
    "    seen = seen + n + \" \"\n"
    "    if n == \"1\" break\n"
    "  end\n"
    "end\n"
    "print \"notifications \", seen\n"
    "ENDDIALOG()\n"
    "print \"name \", GETCTRLSTRING(\"name\"), \", fruit \", GETCTRLSTATE(\"fruit\")\n";

const char kReplay[] =
    "type \"name\", \"abc\"\n"
    "pick \"fruit\", \"banana\"\n"
    "click \"OK\"\n";

class ReplayTest : public HostTest {};

}  // namespace

TEST_F(ReplayTest, ReplayGivesTheNotificationsOfTheSameActionsByAUser) {
    std::wstring replay = Script(std::string(kDialog) + kReplay + kCollect, L"replayed.tov");
    HostRun replayed = Host({L"test", replay});
    EXPECT_EQ(replayed.code, 0u) << replayed.out << replayed.err;

    // The same dialog driven by xdotool: click the edit and type, click the
    // second item, click OK.
    HostRun byHand = Host({L"run", Script(std::string(kDialog) + kCollect, L"by_hand.tov")}, [] {
        HWND dialog = FindTopWindow("replay me");
        for (int i = 0; !dialog && i < 50; ++i) dialog = FindTopWindow("replay me");
        ASSERT_NE(dialog, nullptr);
        Sleep(300);
        HWND edit = FindDescendant(dialog, nullptr, "Edit");
        HWND list = FindDescendant(dialog, nullptr, "ListBox");
        HWND ok = FindDescendant(dialog, "OK", "Button");
        ASSERT_TRUE(edit && list && ok);
        PointAndDo(edit, "click 1 sleep 0.1 type --delay 30 abc");
        int itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        PointAtAndDo(list, 10, itemHeight + itemHeight / 2, "click 1");
        Click(ok);
    });
    EXPECT_EQ(byHand.code, 0u) << byHand.out << byHand.err;

    const std::string expected = "notifications 10 10 10 21 1 \nname abc, fruit 2\n";
    EXPECT_EQ(byHand.out, expected);
    // tovhost test adds its verdict after the macro's own lines.
    EXPECT_EQ(replayed.out, expected + "PASS " + host::WideToUtf8(replay) + "\n1 passed, 0 failed\n");
}

TEST_F(ReplayTest, ExpectFailsTheMacroWithItsLineAndTheCountsShowIt) {
    std::wstring good = Script("expect 1 + 1, 2\nexpect \"a\" == \"a\"\n", L"good.tov");
    std::wstring bad = Script("x = 1\nexpect x, 2\nprint \"never\"\n", L"bad.tov");
    std::wstring noDialog = Script("click \"OK\"\n", L"nodialog.tov");
    std::wstring noItem = Script(std::string(kDialog) + "pick \"fruit\", \"durian\"\n", L"noitem.tov");
    HostRun r = Host({L"test", good, bad, noDialog, noItem});
    EXPECT_EQ(r.code, 1u) << r.err;
    EXPECT_EQ(r.out, "PASS " + host::WideToUtf8(good) + "\nFAIL " + host::WideToUtf8(bad) +
                         ":2: expect failed: \"1\", wanted \"2\"\nFAIL " + host::WideToUtf8(noDialog) +
                         ":1: no dialog is shown\nFAIL " + host::WideToUtf8(noItem) +
                         ":12: \"fruit\" has no item \"durian\"\n1 passed, 3 failed\n");
    // Outside tovhost test the actions are refused, naming the line.
    HostRun run = Host({L"run", noDialog});
    EXPECT_EQ(run.code, 1u);
    EXPECT_NE(run.err.find(":1: 'click' acts on a shown dialog: run the macro with tovhost test"), std::string::npos)
        << run.err;
}
