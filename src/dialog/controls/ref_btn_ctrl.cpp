/*
 * Turns a click on a push button into a chooser dialog and keeps the answer. OnCommand hands the
 * page's window to RunChooser, which reads the item texts as positional arguments, picks the
 * chooser by control type and returns the chosen text. A non-empty answer replaces chosenValue,
 * the same field that SetString and GetString use, and the first notify code is reported.
 */
#include "dialog/controls/ref_btn_ctrl.h"
#include "dialog/window_styles.h"

#include "base/dir_list.h"
#include "color/color_table.h"
#include "dialog/control_type_table.h"
#include "dialog/dialog_messages.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/item_data.h"
#include "frame/session_instance.h"
#include "stddlg/choosers.h"
#include "stddlg/folder_chooser.h"
#include "text/int_reading.h"

namespace {

StringBuffer CaptionOf(const StringBuffer& text) { return text.IsEmpty() ? StringBuffer("参照") : text; }

}  // namespace

RefBtnCtrl::RefBtnCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : HasListCtrl(type, name, text, ClassAtom::Button, Style::kButton, 0, CaptionOf(text)) {}

HWND RefBtnCtrl::GetFocusWindow() { return MainRecord().Window(); }

uint16_t RefBtnCtrl::GetDefaultId() { return DefaultPushButtonId(); }

// A requested height of 0 counts as one row: 0 gives 4, 3 gives 12.
int RefBtnCtrl::GetHeight() { return RequestedHeight() ? 4 * RequestedHeight() : 4; }

// The value is kept, not shown: the caption stays.
int RefBtnCtrl::SetString(const StringBuffer& text) {
    chosenValue = text;
    return 1;
}

StringBuffer RefBtnCtrl::GetString() { return chosenValue; }

StringBuffer RefBtnCtrl::RunChooser(HWND owner) {
    DlgPage* page = Page();
    SessionInstance* session = page && page->Owner() ? page->Owner()->Owner() : nullptr;
    if (!session) return StringBuffer();
    // The items as they stand: a missing one counts as empty.
    ChooserItems items;
    for (const auto& item : Items()) items.push_back(item->GetText());
    auto at = [&](size_t i) { return i < items.size() ? items[i] : StringBuffer(); };
    // An empty list has nothing to step over, so the range then starts at end() and stays empty.
    ChooserItems rest(items.size() > 1 ? items.begin() + 1 : items.end(), items.end());
    switch (Type()) {
    case CtrlType::RefFileButton: {
        // Filters begin at the third item: of four items a, b, c, d the chooser gets c and d.
        ChooserItems filters(items.size() > 2 ? items.begin() + 2 : items.end(), items.end());
        return ChooseFileName(owner, at(0), FileStartFor(*session->dirlist, at(1)), filters);
    }
    case CtrlType::RefDirButton:
        return ChooseFolder(session->Module(), owner, at(0), FolderChooserStart(*session->dirlist, at(1)),
                            ReadDecimalInt(at(2).c_str()) != 0);
    case CtrlType::RefColorButton: return ChooseColorText(owner, at(0), ColorsOf(rest, *session->colors));
    case CtrlType::RefFontButton: return ChooseFontText(owner, at(0), rest, *session->colors);
    default: return StringBuffer();
    }
}

uint16_t RefBtnCtrl::OnCommand(WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) != BN_CLICKED) return kNoCode;
    DlgPage* page = Page();
    StringBuffer chosen = RunChooser(page ? page->window : nullptr);
    // An empty answer keeps the earlier value and reports nothing.
    if (chosen.IsEmpty()) return kNoCode;
    chosenValue = chosen;
    return NotifyCode(0);
}
