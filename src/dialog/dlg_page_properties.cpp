// Extended properties of pages: the background colour ("bgcolor").  The page
// "root" colours the dialog frame as well.
#include "color/color_text.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"

namespace {

// A non-empty value: a brush of its colour replaces the previous one; an
// empty value: back to the default.  False (nothing changed) when no brush
// could be made.
bool SetBackground(COLORREF& color, UniqueBrush& brush, const StringBuffer& value) {
    if (value.IsEmpty()) {
        color = kDefaultBackground;
        brush.Reset();
        return true;
    }
    COLORREF wanted = TextToColor(value);
    UniqueBrush fresh(CreateSolidBrush(wanted));
    if (!fresh) return false;
    color = wanted;
    brush = std::move(fresh);
    return true;
}

void RedrawWithChildren(HWND window) {
    if (window) RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

}  // namespace

int DlgPage::SetExProperty(const StringBuffer& name, const StringBuffer& value) {
    bool root = name_ == "root";
    if (name != "bgcolor") return root ? 0 : 1;
    if (!SetBackground(bgColor, bgBrush, value)) return 0;
    if (root && owner_) {
        if (!SetBackground(owner_->bgColor, owner_->bgBrush, value)) return 0;
        RedrawWithChildren(owner_->window);
        return 1;
    }
    RedrawWithChildren(window);
    return 1;
}

StringBuffer DlgPage::GetExProperty(const StringBuffer& name) const {
    if (name != "bgcolor") return StringBuffer();
    return ColorToText(bgBrush ? bgColor : GetSysColor(COLOR_BTNFACE));
}
