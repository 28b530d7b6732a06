/*
 * Sets up a button that passes its creation text and its caption to the base separately, as the
 * caption may be the fallback.
 */
#include "dialog/ref_btn_ctrl.h"
#include "dialog/window_styles.h"

namespace {

StringBuffer CaptionOf(const StringBuffer& text) { return text.IsEmpty() ? StringBuffer("参照") : text; }

}  // namespace

RefBtnCtrl::RefBtnCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : HasListCtrl(type, name, text, ClassAtom::Button, Style::kButton, 0, CaptionOf(text)) {}

HWND RefBtnCtrl::GetFocusWindow() { return MainRecord().Window(); }

uint16_t RefBtnCtrl::GetDefaultId() { return DefaultPushButtonId(); }

// A requested height of 3 gives 12; zero counts as 1.
int RefBtnCtrl::GetHeight() { return RequestedHeight() ? 4 * RequestedHeight() : 4; }
