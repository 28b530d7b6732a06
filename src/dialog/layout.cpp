/*
 * Places a page's controls in bands, columns and rows, and stores the resulting size and counts in
 * the page. LayoutPage walks the controls in order: markers break the band or column in
 * LayoutState, and other controls are placed in the current row. Asking a control for its height
 * can lead back into LayoutPage through a hosted page, so a flag on the page and a depth limit
 * stop the recursion.
 */
#include "dialog/layout.h"

#include <algorithm>
#include <climits>

#include "dialog/control_type_table.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/dlg_page.h"

namespace {

using u16 = uint16_t;

u16 Max16(u16 a, u16 b) { return a > b ? a : b; }

// Marks the page as being laid out and clears the mark on every way out, including the early
// return for an unknown control type.
class LayoutGuard {
public:
    explicit LayoutGuard(DlgPage& page) : page_(page) { page_.inLayout = true; }
    ~LayoutGuard() { page_.inLayout = false; }
    LayoutGuard(const LayoutGuard&) = delete;
    LayoutGuard& operator=(const LayoutGuard&) = delete;

private:
    DlgPage& page_;
};

// rowX counts from columnX and rowY from bandTop; Place adds them up to get page coordinates.
struct LayoutState {
    u16 bandTop = 0;
    u16 bandWidth = 0;
    u16 widestBand = 0;
    u16 columnX = 0;
    u16 columnWidth = 0;
    u16 tallestColumn = 0;
    u16 rowY = 0;
    u16 rowX = 0;
    u16 rowHeight = 0;

    void CloseRowAndColumn() {
        if (rowHeight != 0) rowY = static_cast<u16>(rowY + rowHeight);
        tallestColumn = Max16(tallestColumn, rowY);
    }

    void BreakBand(u16 markerWidth) {
        // The open row must be counted first, since the next band starts below the tallest column.
        // Columns 10 and 14 high in a band at 5 put the next one at 19.
        CloseRowAndColumn();
        widestBand = Max16(widestBand, bandWidth);
        bandTop = static_cast<u16>(bandTop + tallestColumn);
        columnWidth = bandWidth = markerWidth;
        columnX = rowY = tallestColumn = rowX = rowHeight = 0;
    }

    void BreakColumn(u16 markerWidth) {
        CloseRowAndColumn();
        // In a band 40 wide, a marker of width 20 puts the column at 41 and widens the band to 61.
        columnX = static_cast<u16>(bandWidth + 1);
        columnWidth = markerWidth;
        bandWidth = static_cast<u16>(bandWidth + markerWidth + 1);
        rowY = rowX = rowHeight = 0;
    }

    void Place(CtrlListItem& control) {
        int asked = control.GetHeight();
        u16 h = static_cast<u16>(asked);
        if (h == 0) h = 3;
        u16 w = control.GetWidth();
        // rowX never passes columnWidth, so this cannot wrap.
        u16 free = static_cast<u16>(columnWidth - rowX);
        if (w == 0xFFFF) {
            // The row stays open: in an empty column 40 wide, two such controls get 20 and then
            // 10.
            w = static_cast<u16>(free / 2);
        } else if (w == 0 || w > free) {
            // The rest of the row; the next control starts a new row.
            control.SetCell(static_cast<u16>(columnX + rowX), static_cast<u16>(bandTop + rowY), free, h);
            rowY = static_cast<u16>(rowY + Max16(rowHeight, h));
            rowX = 0;
            rowHeight = 0;
            return;
        }
        control.SetCell(static_cast<u16>(columnX + rowX), static_cast<u16>(bandTop + rowY), w, h);
        rowHeight = Max16(rowHeight, h);
        rowX = static_cast<u16>(rowX + w);
        if (rowX > columnWidth) rowX = columnWidth;
    }
};

}  // namespace

uint32_t LayoutPage(DlgPage& page) {
    // Hosted pages are measured from their hosts' heights: a chain of pages
    // is followed only so deep.
    static thread_local int depth = 0;
    // The page's earlier results stay untouched here; FrameCtrl::GetHeight skips a page that
    // answers 0.
    if (page.inLayout || depth >= kMaxPageDepth) return 0;
    LayoutGuard guard(page);
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    } level;

    LayoutState s;
    s.widestBand = s.bandWidth = s.columnWidth = page.width;
    page.itemCount = 0;
    page.templateSize = 0;
    u16 items = 0;
    long long size = 0;

    for (const auto& control : page.Controls()) {
        switch (control->Type()) {
        case CtrlType::NewPage: s.BreakBand(control->GetWidth()); break;
        case CtrlType::NewColumn: s.BreakColumn(control->GetWidth()); break;
        case CtrlType::Unknown: return 0;
        default:
            items = static_cast<u16>(items + control->GetWindowCount());
            size += control->GetTemplateSize();
            s.Place(*control);
            break;
        }
    }
    // A last band break of width 0 closes the final band.
    s.BreakBand(0);

    page.itemCount = items;
    // The sum is kept in 64 bits and capped, so many controls cannot overflow the int.
    page.templateSize = static_cast<int>(std::min<long long>(size, INT_MAX));
    // At least 1, so a finished layout never returns 0.
    page.layoutHeight = s.bandTop ? s.bandTop : 1;
    page.layoutWidth = s.widestBand;
    return static_cast<uint32_t>(page.layoutHeight) << 16 | page.layoutWidth;
}
