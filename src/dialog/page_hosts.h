#pragma once
#include <cstdint>
#include <vector>

class CtrlListItem;
class DlgPage;

// The pages a FRAME, GROUP or TAB shows inside its area, for code that lays
// pages out without knowing the control classes (the workbench).
struct HostedPages {
    uint16_t offsetX = 0;  // the pages' corner within the host's window (template units)
    uint16_t offsetY = 0;
    int width = 0;  // the area inside the host's cell (grid units)
    int height = 0;
    std::vector<DlgPage*> pages;  // by item number - 1; null where no page has the item's name
};

// True, with hosted filled, when control hosts pages.
bool PagesHostedBy(CtrlListItem& control, HostedPages& hosted);
