#pragma once
// Tooling only: the macro author's workbench (tovhost layout) asks for the
// laid-out dialog without showing it.  The editor never calls any of this.
#include <windows.h>

#include <string>
#include <vector>

class DlgFrame;

namespace tooling {

// A rectangle in dialog-template units and the same in pixels for the
// dialog's font, both from the frame's client origin.
struct PlacedRect {
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    RECT px = {0, 0, 0, 0};
};

struct PlacedWindow {
    std::string className;  // "Button", "Edit", ... for the predefined atoms
    DWORD style = 0;
    std::string text;  // code page 932
    PlacedRect rect;
};

struct PlacedControl {
    int page = 0;      // index into LayoutModel::pages
    std::string name;  // code page 932
    std::string kind;  // the type word
    PlacedRect cell;
    std::vector<PlacedWindow> windows;
    std::vector<int> hostedPages;  // pages this FRAME, GROUP or TAB hosts
};

struct PlacedPage {
    std::string name;
    int host = -1;       // index of the hosting control; -1 for root or none
    int hostItem = 0;    // 1-based item of the host that names the page
    bool shown = false;  // reachable from root
    PlacedRect rect;     // where its window goes
};

struct LayoutModel {
    std::string title, face;
    int pointSize = 0;
    PlacedRect client;    // the frame's client area
    SIZE outer = {0, 0};  // the frame window with its border and caption
    RECT workArea = {0, 0, 0, 0};
    std::vector<PlacedPage> pages;
    std::vector<PlacedControl> controls;
    std::vector<std::string> problems;  // one line each, code page 932
};

// Lays the description out as showing it would and checks the result.  The
// frame must not be shown (the host's thread owns it then).  False with a
// reason in problems when there is nothing to lay out.
bool BuildLayoutModel(DlgFrame& frame, LayoutModel& model);

// The model as lines for people, or as one JSON object.
std::string FormatLayoutText(const LayoutModel& model);
std::string FormatLayoutJson(const LayoutModel& model);

// "page\tname\tTYPE\n" for every control (layout markers left out).
std::string ListControls(const DlgFrame& frame);

}  // namespace tooling
