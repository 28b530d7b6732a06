/*
 * Implements the check-box list and the multi-column list view built on it. The list view takes
 * its creation text apart at the colons: the first piece sets the column count, the others become
 * header captions. That count then fixes how many cells MakeItem gives each row, so it has to be
 * set before rows are made.
 */
#include "dialog/chk_list_ctrl.h"
#include "dialog/window_styles.h"

#include "base/char_class.h"
#include "dialog/arg_list.h"
#include "text/int_reading.h"

namespace {

constexpr DWORD kChkListStyle = Style::kChkList;
constexpr DWORD kLViewStyle = Style::kLView;

// The pieces of a text between colons; empty pieces count.
std::vector<StringBuffer> SplitAtColons(const StringBuffer& text) {
    std::vector<StringBuffer> pieces;
    const char* s = text.c_str();
    int length = text.Length();
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        // Reaching the end closes the last piece, so there is always at least one: "2:A:B" gives
        // "2", "A" and "B", and "" gives a single empty piece.
        if (i == length || s[i] == ':') {
            pieces.emplace_back(s + start, i - start);
            // A lead byte at the very end skips nothing; stepping over the end here would lose the
            // last piece.
            start = i + 1;
        } else if (CharClass::IsLead(s[i]) && i + 1 < length) {
            ++i;  // a trail byte is never a separator
        }
    }
    return pieces;
}

}  // namespace

ChkListCtrl::ChkListCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : ChkListCtrl(type, name, text, kChkListStyle, WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY, text) {}

ChkListCtrl::ChkListCtrl(int type, const StringBuffer& name, const StringBuffer& text, DWORD style, DWORD exStyle,
                         const StringBuffer& windowText)
    : HasListCtrl(type, name, text, "SysListView32", style, exStyle, windowText) {}

HWND ChkListCtrl::GetFocusWindow() { return MainRecord().Window(); }

// The flag is added to a copy, so the record's own style stays as it was.
DWORD ChkListCtrl::TemplateStyle() const { return MainRecord().style | (sorted ? LVS_SORTASCENDING : 0); }

// --- LViewCtrl ---

LViewCtrl::LViewCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : ChkListCtrl(type, name, text, kLViewStyle, WS_EX_TRANSPARENT, StringBuffer()) {
    std::vector<StringBuffer> pieces = SplitAtColons(text);
    MainRecord().windowText = pieces.front();
    columnCount = static_cast<uint16_t>(ReadDecimalInt(pieces.front().c_str()));
    // The test sees the value after the cast to 16 bits: 256 becomes 1, and so does -1, which the
    // cast turns into 65535.
    if (columnCount >= 256) columnCount = 1;
    if (pieces.size() > 1) {
        header = std::make_unique<LViewItemData>();
        for (size_t i = 1; i < pieces.size(); ++i) header->Cells().push_back(std::make_unique<ItemData>(pieces[i]));
    } else {
        MainRecord().style |= LVS_NOCOLUMNHEADER;
    }
}

// The header row adds 3 to the height of the list.
int LViewCtrl::GetHeight() { return HasListCtrl::GetHeight() + (header ? 3 : 0); }

std::unique_ptr<ItemData> LViewCtrl::MakeItem(CmdLineParser& item) {
    auto row = std::make_unique<LViewItemData>();
    // ArgAt fills in "" for missing texts, so a row has columnCount cells even when the item is
    // short; surplus texts are dropped.
    for (int c = 0; c < columnCount; ++c) row->Cells().push_back(std::make_unique<ItemData>(ArgAt(item, c)));
    return row;
}
