/*
 * Drives the list view window behind two controls: a one-column list whose rows carry check boxes
 * and a multi-column list whose rows are marked by selection. The item list is the source of the
 * rows: a window row stores its item's address, and a map turns that address back into the item's
 * 1-based number, so sorted windows still match the list. The shared code reads and writes rows
 * through virtual methods for texts, states and sorting, which the second control overrides.
 * Setters read the window first, change marks and focus, and then write them back. Changes of the
 * item list must also flag the map as stale.
 */
#include "dialog/controls/chk_list_ctrl.h"

#include <algorithm>

#include "base/char_class.h"
#include "dialog/arg_list.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "dialog/window_styles.h"
#include "text/int_reading.h"

namespace {

constexpr DWORD kChkListStyle = Style::kChkList;
constexpr DWORD kLViewStyle = Style::kLView;
// A list view's state bits: the check image of a check list (1 unchecked,
// 2 checked) and all the others.
constexpr UINT kCheckedImage = INDEXTOSTATEIMAGEMASK(2);
// The state image index sits in bits 12 to 15 of the item state, so index 1 is 0x1000 and index 2
// is 0x2000.
constexpr UINT kUncheckedImage = INDEXTOSTATEIMAGEMASK(1);
// Used as the state mask of a check list, it also covers the selection bit, so writing a row's
// state clears its selection.
constexpr UINT kEveryStateBit = 0xFFFF;
// Room around a list-view column's text, and in the first column for the
// item's own indent.
constexpr int kColumnMargin = 12;
constexpr int kFirstColumnExtra = 10;
// A header click on column k reports code k + 2; the table ends there.
constexpr int kLastReportedColumn = CtrlListItem::kNotifyCount - 3;

// The pieces of a text between colons; empty pieces count.
std::vector<StringBuffer> SplitAtColons(const StringBuffer& text) {
    // There is at least one piece, so a caller may take front(): an empty text gives one empty
    // piece, and "3:Name::Size" gives "3", "Name", "" and "Size".
    std::vector<StringBuffer> pieces;
    const char* s = text.c_str();
    int length = text.Length();
    int start = 0;
    // The extra pass at i == length closes the last piece, which has no colon after it.
    for (int i = 0; i <= length; ++i) {
        if (i == length || s[i] == ':') {
            pieces.emplace_back(s + start, i - start);
            start = i + 1;
        } else if (CharClass::IsLead(s[i]) && i + 1 < length) {
            // The bound in the condition matters: skipping past a lead byte at the very end would
            // jump over i == length and lose the last piece.
            ++i;  // a trail byte is never a separator
        }
    }
    return pieces;
}

// The window passes the lParam values of two rows, which are item addresses and not row positions.
// The third argument is the control that SortWindow gave with the message.
int CALLBACK CompareRowsOf(LPARAM a, LPARAM b, LPARAM control) {
    return reinterpret_cast<const ChkListCtrl*>(control)->CompareRows(a, b);
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, const void* data) {
    return SendMessageA(hwnd, message, wParam, reinterpret_cast<LPARAM>(data));
}

// The row goes in wParam, the column and text in the structure. The cast is needed because the
// structure serves reading and writing alike, while this message just reads the text.
void SetCellText(HWND hwnd, int at, int column, const StringBuffer& text) {
    LVITEMA cell = {};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    Send(hwnd, LVM_SETITEMTEXTA, static_cast<WPARAM>(at), &cell);
}

}  // namespace

// The window's font in the measuring DC while texts are measured: selected
// only while measuring, as the window's font may be replaced and deleted at
// any change of the font spec.  Without a DC the window measures.
class ChkListCtrl::Measuring {
public:
    // The measuring DC is made at the first use and stays with the control until Detach, while the
    // font selection lasts as long as this object.
    explicit Measuring(ChkListCtrl& control)
        : window_(control.MainRecord().Window()), dc_(MeasureDc(control)), font_(dc_, WindowFont(window_)) {}
    Measuring(const Measuring&) = delete;
    Measuring& operator=(const Measuring&) = delete;

    // A text that cannot be measured counts as 0 wide, so it leaves the column as it is.
    int Width(const StringBuffer& text) const {
        if (!dc_) return static_cast<int>(Send(window_, LVM_GETSTRINGWIDTHA, 0, text.c_str()));
        SIZE size = {};
        return GetTextExtentPoint32A(dc_, text.c_str(), text.Length(), &size) ? size.cx : 0;
    }

private:
    static HDC MeasureDc(ChkListCtrl& control) {
        if (!control.measureDc_) control.measureDc_.Reset(CreateCompatibleDC(nullptr));
        return control.measureDc_.Get();
    }
    // A window that answers WM_GETFONT with null draws in the system font, so that font is
    // measured instead.
    static HGDIOBJ WindowFont(HWND window) {
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0));
        return font ? font : GetStockObject(SYSTEM_FONT);
    }

    // Members are initialised in this order, not in the order of the constructor's list: font_
    // needs window_ and dc_ to be set already.
    HWND window_;
    HDC dc_;
    SelectedObject font_;
};

ChkListCtrl::ChkListCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : ChkListCtrl(type, name, text, kChkListStyle, WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY, text) {}

ChkListCtrl::ChkListCtrl(int type, const StringBuffer& name, const StringBuffer& text, DWORD style, DWORD exStyle,
                         const StringBuffer& windowText)
    : HasListCtrl(type, name, text, "SysListView32", style, exStyle, windowText) {}

HWND ChkListCtrl::GetFocusWindow() { return MainRecord().Window(); }

// The sort bit is derived from the sorted field at each call and not stored in the record, so
// SetSort has no style to correct.
DWORD ChkListCtrl::TemplateStyle() const { return MainRecord().style | (sorted ? LVS_SORTASCENDING : 0); }

// True also for a control that has no window of its own yet while the owner of its page is already
// shown. SetSort refuses changes from then on.
bool ChkListCtrl::DialogShown() const {
    DlgPage* page = Page();
    return IsAttached() || (page && page->Owner() && page->Owner()->IsShown());
}

// --- the check list's own window side ---

bool ChkListCtrl::InsertColumns() {
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    column.fmt = LVCFMT_LEFT;
    // A starting width; FitColumn sets the real one after the rows are in.
    column.cx = kColumnMargin;
    // The answer is the new column's index, so 0 is a success and -1 the failure.
    return Send(MainRecord().Window(), LVM_INSERTCOLUMNA, 0, &column) >= 0;
}

// The row keeps the item's address, so the item must stay in place until the row is deleted. The
// result is the row's real position, which a sorting window may choose differently from the one
// asked for, or -1 on failure.
int ChkListCtrl::InsertRow(ItemData& item, int position) {
    LVITEMA row = {};
    row.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    row.iItem = position;
    row.pszText = const_cast<char*>(item.GetText().c_str());
    row.lParam = reinterpret_cast<LPARAM>(&item);
    row.state = kUncheckedImage;
    row.stateMask = LVIS_STATEIMAGEMASK;
    return static_cast<int>(Send(MainRecord().Window(), LVM_INSERTITEMA, 0, &row));
}

void ChkListCtrl::SetRowTexts(ItemData& item, int at) { SetCellText(MainRecord().Window(), at, 0, item.GetText()); }

// Lets the window size the column to its widest row, then measures the texts itself to learn how
// much of that width is not text.
void ChkListCtrl::FitColumn() {
    if (!FitsColumn()) return;
    HWND hwnd = MainRecord().Window();
    SendMessageA(hwnd, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE);
    // What the window adds to the widest text (the check box, margins) is
    // known from here on: a later text is fitted alone (FitToText).
    int widest = 0;
    {
        Measuring measuring(*this);
        for (const auto& item : Items()) widest = std::max(widest, measuring.Width(RowText(*item, 0)));
    }
    widestFitted_ = widest;
    // If the column came out 130 wide and the widest text is 100, the padding is 30, and a later
    // text of 120 gets a width of 150. An empty list teaches nothing, and -1 makes FitToText do a
    // full fit next time.
    fitPadding_ = Items().empty() ? -1 : static_cast<int>(SendMessageA(hwnd, LVM_GETCOLUMNWIDTH, 0, 0)) - widest;
}

// Handles one new or changed text without measuring the others. The column grows for a wider text,
// but a narrower one does not shrink it.
void ChkListCtrl::FitToText(const ItemData& item) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd || !FitsColumn()) return;
    if (fitPadding_ < 0) {
        FitColumn();
        return;
    }
    int width = Measuring(*this).Width(RowText(item, 0));
    if (width <= widestFitted_) return;
    widestFitted_ = width;
    SendMessageA(hwnd, LVM_SETCOLUMNWIDTH, 0, width + fitPadding_);
}

DWORD ChkListCtrl::ExtendedStyle() const { return LVS_EX_CHECKBOXES; }

UINT ChkListCtrl::RowState(bool marked, bool focused) const {
    return (marked ? kCheckedImage : kUncheckedImage) | (focused ? LVIS_FOCUSED : 0);
}

UINT ChkListCtrl::RowStateMask() const { return kEveryStateBit; }

// The whole image field is compared, not one bit of it, because the images are index values and
// not flags.
bool ChkListCtrl::MarkedInWindow(UINT state) const { return (state & LVIS_STATEIMAGEMASK) == kCheckedImage; }

// A sorted check list is sorted by its texts, ascending.
int ChkListCtrl::SortColumn() const { return sorted ? 0 : -1; }

bool ChkListCtrl::SortAscending() const { return true; }

StringBuffer ChkListCtrl::RowText(const ItemData& item, int) const { return item.GetText(); }

// --- shared window side ---

const std::unordered_map<LPARAM, int>& ChkListCtrl::RowNumbers() const {
    // The size test catches an item list that grew or shrank. Replacing an item by another keeps
    // the size, so whoever alters the list must still set the flag.
    if (rowNumbersStale_ || rowNumbers_.size() != Items().size()) {
        rowNumbers_.clear();
        rowNumbers_.reserve(Items().size());
        for (size_t i = 0; i < Items().size(); ++i)
            rowNumbers_[reinterpret_cast<LPARAM>(Items()[i].get())] = static_cast<int>(i) + 1;
        rowNumbersStale_ = false;
    }
    return rowNumbers_;
}

int ChkListCtrl::CompareRows(LPARAM a, LPARAM b) const {
    // Called while SortWindow sorts: the numbers were made fresh before.
    auto ia = rowNumbers_.find(a);
    auto ib = rowNumbers_.find(b);
    // Rows that are not in the map count as equal, which leaves their order to the window.
    if (ia == rowNumbers_.end() || ib == rowNumbers_.end()) return 0;
    int column = SortColumn();
    // Texts are compared by the locale's string rules and not as numbers, so "10" comes before
    // "9".
    int order = lstrcmpA(RowText(*ItemAt(ia->second), column).c_str(), RowText(*ItemAt(ib->second), column).c_str());
    return SortAscending() ? order : -order;
}

void ChkListCtrl::SortWindow() {
    HWND hwnd = MainRecord().Window();
    if (!hwnd || SortColumn() < 0) return;
    // Called for its side effect: CompareRows looks straight into rowNumbers_ and does not refresh
    // it, so a stale map would compare freed or wrong items.
    RowNumbers();
    // Notifications sent during the sort then count as the control's own and not as the user's.
    SelfChange self(*this);
    SendMessageA(hwnd, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareRowsOf));
}

void ChkListCtrl::AfterRowsChanged(const ItemData& item) {
    FitToText(item);
    SortWindow();
}

bool ChkListCtrl::FitsColumn() const { return true; }

// Turns a 1-based item number into a 0-based window row, or -1 when there is no window, item or
// row. Number 3 is first looked for at row 2.
int ChkListCtrl::WindowPositionOf(int number) {
    HWND hwnd = MainRecord().Window();
    const ItemData* item = ItemAt(number);
    if (!hwnd || !item) return -1;
    // A window that does not sort shows the list order: one question
    // confirms the row's place, where a search would read every row before it.
    LVITEMA row = {};
    row.mask = LVIF_PARAM;
    row.iItem = number - 1;
    if (Send(hwnd, LVM_GETITEMA, 0, &row) && row.lParam == reinterpret_cast<LPARAM>(item)) return number - 1;
    // In a sorted window the row may be anywhere, so it is searched by the item address it
    // carries; a start of -1 searches from the first row.
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(item);
    return static_cast<int>(Send(hwnd, LVM_FINDITEMA, static_cast<WPARAM>(-1), &find));
}

// Without marks, it refreshes just the items' window positions and leaves marks and focusedItem
// alone. ApplyToWindow relies on this, as they then hold what is still to be written to the
// window.
void ChkListCtrl::ReadRows(bool withMarks) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return;
    const auto& numbers = RowNumbers();
    // An item for which no row is found below keeps -1, which ApplyToWindow takes as nothing to
    // write.
    for (const auto& item : Items()) item->SetIndex(-1);
    if (withMarks) {
        marks.Clear();
        focusedItem = StringBuffer();
    }
    int count = static_cast<int>(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LVITEMA row = {};
        row.mask = LVIF_PARAM | (withMarks ? LVIF_STATE : 0);
        row.iItem = i;
        row.stateMask = LVIS_STATEIMAGEMASK | LVIS_SELECTED | LVIS_FOCUSED;
        if (!Send(hwnd, LVM_GETITEMA, 0, &row)) continue;
        auto found = numbers.find(row.lParam);
        if (found == numbers.end()) continue;
        // Marks and focus are kept by item number, not by row. If item 3 is sorted to the top, its
        // index becomes 0, its mark is bit 2 and its focus text is "3".
        int number = found->second;
        ItemAt(number)->SetIndex(i);
        if (!withMarks) continue;
        if (MarkedInWindow(row.state)) marks.Set(number - 1);
        if (row.state & LVIS_FOCUSED) focusedItem = NumberText(number);
    }
    NotePositionsRead();
    if (withMarks) StateFromMarks();
}

void ChkListCtrl::ReadItemsFromWindow() { ReadRows(false); }

void ChkListCtrl::ReadSelectionFromWindow() { ReadRows(true); }

// The state is the 1-based number of the first marked item: with bits 1 and 4 set it is 2. It
// becomes 0 when nothing is marked or the first mark lies beyond the items.
void ChkListCtrl::StateFromMarks() {
    int first = marks.First();
    SetStateValue(first >= 0 && first < ItemCount() ? first + 1 : 0);
}

void ChkListCtrl::RefreshMarks() {
    if (IsAttached())
        ReadFromWindow();
    else
        StateFromMarks();  // marks may have been read from a dialog file
}

// Builds the window's content from the item list: styles and columns first, then rows, then
// fitting and sorting with drawing switched off. Positions are read last, because sorting moves
// the rows. Marks are not written here; ApplyToWindow does that.
int ChkListCtrl::Attach(HWND dialog) {
    rowNumbersStale_ = true;
    if (!SimpleCtrl::Attach(dialog)) return 0;
    HWND hwnd = MainRecord().Window();
    SelfChange self(*this);
    SendMessageA(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, ExtendedStyle(), ExtendedStyle());
    if (!InsertColumns()) {
        // Without columns the rows would have no place, so the base's Attach is undone and the
        // failure reported.
        SimpleCtrl::Detach();
        return 0;
    }
    // A hint that lets the window reserve memory for the rows at once; it adds none.
    SendMessageA(hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(ItemCount()), 0);
    SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
    // Advances just for rows that were really inserted, so one failure leaves no gap before the
    // next row.
    int position = 0;
    for (const auto& item : Items())
        if (InsertRow(*item, position) >= 0) ++position;
    FitColumn();
    SortWindow();
    SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
    ReadRows(false);
    SendMessageA(hwnd, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(MainRecord().textColor));
    return 1;
}

// Drops what was learned from this window: the padding goes back to unknown and the measuring DC
// is released, so the next window is measured afresh.
int ChkListCtrl::Detach() {
    rowNumbersStale_ = true;
    fitPadding_ = -1;
    measureDc_.Reset();
    return SimpleCtrl::Detach();
}

// Writes colour, marks and focus to the window, going by item number and looking up the row of
// each. Without a window there is nothing to write, which counts as success.
int ChkListCtrl::ApplyToWindow() {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return 1;
    SelfChange self(*this);
    // The window text is the stored one alone: a list view shows none.
    ApplyFontIfDirty();
    SendMessageA(hwnd, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(MainRecord().textColor));
    // A state that was set without touching the marks is carried into them here, so that the item
    // it names is shown marked too.
    if (ItemAt(State())) marks.Set(State() - 1);
    // Positions must be fresh before states are written by index, and marks must not be read here,
    // or the window's old ones would replace those to be written.
    ReadRows(false);
    int focused = ReadDecimalInt(focusedItem.c_str());
    int n = ItemCount();
    for (int number = 1; number <= n; ++number) {
        int at = ItemAt(number)->GetIndex();
        if (at < 0) continue;
        LVITEMA row = {};
        row.stateMask = RowStateMask();
        row.state = RowState(marks.Test(number - 1), number == focused);
        Send(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(at), &row);
    }
    FitColumn();
    if (n) SendMessageA(hwnd, LVM_REDRAWITEMS, 0, n - 1);
    UpdateWindow(hwnd);
    return 1;
}

// Having no window is a success, since the stored values stand; a handle whose window is already
// destroyed is a failure.
int ChkListCtrl::ReadFromWindow() {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return 1;
    if (!IsWindow(hwnd)) return 0;
    ReadRows(true);
    return 1;
}

// Puts the item focus on the first marked row when the list gets the keyboard focus. The mask
// names the focus bit alone, so marks stay as they are; with nothing marked, the focus does not
// move.
void ChkListCtrl::FocusFirstMark() {
    RefreshMarks();
    ItemData* first = ItemAt(State());
    int at = first ? WindowPositionOf(State()) : -1;
    if (at < 0) return;
    SelfChange self(*this);
    LVITEMA row = {};
    row.state = LVIS_FOCUSED;
    row.stateMask = LVIS_FOCUSED;
    Send(MainRecord().Window(), LVM_SETITEMSTATE, static_cast<WPARAM>(at), &row);
}

uint16_t ChkListCtrl::OnNotify(WPARAM, NMHDR* header) {
    if (!header) return kNoCode;
    switch (header->code) {
    case NM_DBLCLK: return NotifyCode(0);
    case NM_CLICK: return NotifyCode(1);
    case LVN_ENDLABELEDITA:
    case LVN_ENDLABELEDITW: return NotifyCode(2);
    case NM_SETFOCUS: FocusFirstMark(); return kNoCode;
    default: return kNoCode;
    }
}

// --- exports ---

int ChkListCtrl::SetState(CmdLineParser& args) {
    TOV_CHECK_CONTROL_THREAD(*this);
    // The window is read first so that the user's focus stays.
    RefreshMarks();
    marks.Clear();
    // Numbers beyond the items or beyond the capacity of the mark set are ignored.
    int limit = std::min(ItemCount(), MarkSet::kLimit);
    for (int i = 0; i < args.Count(); ++i) {
        int k = ReadDecimalInt(ArgAt(args, i).c_str());
        // A number of 0 or less clears what the arguments before it have set: 2, 0, 5 leaves just
        // item 5 marked.
        if (k <= 0)
            marks.Clear();
        else if (k <= limit)
            marks.Set(k - 1);
    }
    StateFromMarks();
    ApplyToWindow();
    return 1;
}

StringBuffer ChkListCtrl::GetState() {
    RefreshMarks();
    return marks.Numbers(ItemCount());
}

namespace {

// A focused-item text that names a number moves with its item.
StringBuffer MovedFocus(const StringBuffer& focus, int number, int by) {
    // With focus "4", an insertion at 2 gives "5", a deletion of 2 gives "3", and a deletion of 4
    // gives an empty text. A text without a positive number is returned unchanged.
    int focused = ReadDecimalInt(focus.c_str());
    if (focused <= 0 || focused < number) return focus;
    if (by < 0 && focused == number) return StringBuffer();
    StringBuffer text;
    text.AppendInt(focused + by);
    return text;
}

}  // namespace

int ChkListCtrl::SetItem(CmdLineParser& item, const StringBuffer& position) {
    TOV_CHECK_CONTROL_THREAD(*this);
    std::unique_ptr<ItemData> made = MakeItem(item);
    // Taken before the pointer is moved into the list; the reference stays good because the item
    // itself does not move, just its ownership.
    ItemData& added = *made;
    int number = InsertItem(std::move(made), ResolvePosition(position));
    rowNumbersStale_ = true;
    // Marks after the insertion point move with their items; in a shown
    // window the window moves them itself.
    marks.Insert(number - 1);
    // The state follows the shifted marks: if item 2 was the first marked and a new item goes in
    // at 1, the state becomes 3.
    StateFromMarks();
    if (MainRecord().Window()) {
        SelfChange self(*this);
        HoldRedraw();
        // An unsorted window shows the list order; a sorting one places it.
        InsertRow(added, number - 1);
        AfterRowsChanged(added);
    } else {
        // Just needed without a window: an attached control reads the focus from the window again
        // in RefreshMarks.
        focusedItem = MovedFocus(focusedItem, number, 1);
        ForgetPositions();
    }
    return 1;
}

// The number must name an existing item, as it is used unchecked; callers resolve it first.
void ChkListCtrl::ChangeRow(int number, CmdLineParser& item) {
    ItemData& target = *ItemAt(number);
    ChangeItemText(target, item);
    if (!MainRecord().Window()) {
        ForgetPositions();
        return;
    }
    SelfChange self(*this);
    HoldRedraw();
    // The row is found by the item's address, which a text change leaves alone. Its position holds
    // just until AfterRowsChanged, which may sort the rows.
    int at = WindowPositionOf(number);
    if (at >= 0) SetRowTexts(target, at);
    AfterRowsChanged(target);
}

int ChkListCtrl::ChangeItem(CmdLineParser& item, const StringBuffer& index) {
    TOV_CHECK_CONTROL_THREAD(*this);
    // Only an index that means the marked item needs the window asked.
    if (ReadDecimalInt(index.c_str()) == 0) RefreshMarks();
    int number = ResolveIndex(index);
    if (!number) return 0;
    ChangeRow(number, item);
    return 1;
}

int ChkListCtrl::DeleteItem(const StringBuffer& index) {
    TOV_CHECK_CONTROL_THREAD(*this);
    if (ReadDecimalInt(index.c_str()) == 0) RefreshMarks();
    int number = ResolveIndex(index);
    if (!number) return 0;
    HWND hwnd = MainRecord().Window();
    if (hwnd) {
        // The row is found and deleted while its item still exists: the lookup needs the item, and
        // the row points to it until it is gone.
        int at = WindowPositionOf(number);
        SelfChange self(*this);
        HoldRedraw();
        if (at >= 0) SendMessageA(hwnd, LVM_DELETEITEM, static_cast<WPARAM>(at), 0);
    } else {
        focusedItem = MovedFocus(focusedItem, number, -1);
        ForgetPositions();
    }
    // Number, marks and map change together: the items after this one move down by one, and so
    // must their marks, while the map is rebuilt at its next use.
    RemoveItem(number);
    rowNumbersStale_ = true;
    marks.Remove(number - 1);
    StateFromMarks();
    return 1;
}

int ChkListCtrl::ResetItem() {
    TOV_CHECK_CONTROL_THREAD(*this);
    if (HWND hwnd = MainRecord().Window()) {
        SelfChange self(*this);
        HoldRedraw();
        // The page answers the window's question with TRUE: no notice per row.
        SendMessageA(hwnd, LVM_DELETEALLITEMS, 0, 0);
    }
    // The items go after the rows that point to them.
    HasListCtrl::ResetItem();
    rowNumbersStale_ = true;
    marks.Clear();
    focusedItem = StringBuffer();
    return 1;
}

StringBuffer ChkListCtrl::GetItem(const StringBuffer& index) {
    if (ReadDecimalInt(index.c_str()) == 0) RefreshMarks();
    ItemData* item = ItemAt(ResolveIndex(index));
    return item ? item->GetText() : StringBuffer();
}

// Refused once the dialog is shown. Any first argument other than "yes" turns sorting off.
int ChkListCtrl::SetSort(CmdLineParser& args) {
    if (DialogShown()) return 0;
    sorted = ArgAt(args, 0) == "yes" ? 1 : 0;
    ForgetPositions();
    return 1;
}

StringBuffer ChkListCtrl::GetSort() { return StringBuffer(sorted ? "yes" : "no"); }

int ChkListCtrl::SetFocusedItem(const StringBuffer& text) {
    TOV_CHECK_CONTROL_THREAD(*this);
    // This must come before the assignment, because reading the window overwrites focusedItem. It
    // also brings in the user's current marks, which ApplyToWindow would otherwise replace with
    // old ones.
    RefreshMarks();
    focusedItem = text;
    ApplyToWindow();
    // The text is stored in either case; the result just tells whether the dialog is shown.
    return DialogShown() ? 1 : 0;
}

StringBuffer ChkListCtrl::GetFocusedItem() {
    RefreshMarks();
    return focusedItem;
}

StringBuffer ChkListCtrl::GetExProperty(const StringBuffer& name) { return ExPropertyWithOrder(name); }

// The reverse of WindowPositionOf: a 0-based row gives the 1-based item number, or 0 when there is
// no window, row or known item.
int ChkListCtrl::ItemAtWindowPosition(int position) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return 0;
    LVITEMA row = {};
    row.mask = LVIF_PARAM;
    row.iItem = position;
    if (!Send(hwnd, LVM_GETITEMA, 0, &row)) return 0;
    auto found = RowNumbers().find(row.lParam);
    return found != RowNumbers().end() ? found->second : 0;
}

// --- LViewCtrl ---

LViewCtrl::LViewCtrl(int type, const StringBuffer& name, const StringBuffer& text)
    : ChkListCtrl(type, name, text, kLViewStyle, WS_EX_TRANSPARENT, StringBuffer()) {
    // The text is the column count, then optional captions: "3:Name:Size:Date" makes three columns
    // with a header, while "3" makes three without one.
    std::vector<StringBuffer> pieces = SplitAtColons(text);
    MainRecord().windowText = pieces.front();
    columnCount = static_cast<uint16_t>(ReadDecimalInt(pieces.front().c_str()));
    // A negative number also ends here, since the cast to 16 bits turns -1 into 65535.
    if (columnCount >= 256) columnCount = 1;
    if (pieces.size() > 1) {
        header = std::make_unique<LViewItemData>();
        for (size_t i = 1; i < pieces.size(); ++i) header->Cells().push_back(std::make_unique<ItemData>(pieces[i]));
    } else {
        MainRecord().style |= LVS_NOCOLUMNHEADER;
    }
}

int LViewCtrl::GetHeight() { return HasListCtrl::GetHeight() + (header ? 3 : 0); }

std::unique_ptr<ItemData> LViewCtrl::MakeItem(CmdLineParser& item) {
    auto row = std::make_unique<LViewItemData>();
    // A row gets exactly one cell for each column; surplus arguments are dropped.
    for (int c = 0; c < columnCount; ++c) row->Cells().push_back(std::make_unique<ItemData>(ArgAt(item, c)));
    return row;
}

void LViewCtrl::ChangeItemText(ItemData& target, CmdLineParser& item) {
    auto* row = dynamic_cast<LViewItemData*>(&target);
    if (!row) return;
    ItemList& cells = row->Cells();
    // The cells are replaced but the row object stays, so the address kept in the window and in
    // the number map remains valid.
    cells.clear();
    for (int c = 0; c < columnCount; ++c) cells.push_back(std::make_unique<ItemData>(ArgAt(item, c)));
}

StringBuffer LViewCtrl::RowText(const ItemData& item, int column) const {
    auto* row = dynamic_cast<const LViewItemData*>(&item);
    return row ? row->CellText(column) : StringBuffer();
}

StringBuffer LViewCtrl::ShownCaption(int column) const {
    StringBuffer caption = header ? header->CellText(column) : StringBuffer();
    // The arrow is added to a copy for display: "Name" sorted upwards is shown as "▲Name", while
    // the stored caption stays plain.
    if (!sorted || column != sortColumn) return caption;
    StringBuffer marked(ascending ? "▲" : "▼");
    marked.Append(caption);
    return marked;
}

bool LViewCtrl::InsertColumns() {
    HWND hwnd = MainRecord().Window();
    for (int c = 0; c < columnCount; ++c) {
        StringBuffer caption = ShownCaption(c);
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.pszText = const_cast<char*>(caption.c_str());
        // The column starts just wide enough for its caption; the rows widen it later.
        column.cx = kColumnMargin + TextWidth(caption);
        column.iSubItem = c;
        if (Send(hwnd, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), &column) < 0) return false;
    }
    return true;
}

int LViewCtrl::TextWidth(const StringBuffer& text) { return Measuring(*this).Width(text); }

int LViewCtrl::Detach() {
    knownWidths_.clear();
    // These are pointers to rows that waited to be measured for a window that is now going away.
    unmeasured_.clear();
    // A hold dropped unpainted: the next window starts afresh.
    shownChanged_ = false;
    viewKnown_ = false;
    return ChkListCtrl::Detach();
}

LRESULT LViewCtrl::WndProc(WindowRecord& record, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Noted before the window handles the message, so that the visible range is judged as it was
    // before the change.
    if (&record == &MainRecord()) NoteHeldMessage(message, wParam, lParam);
    // The header reports every change of a column's width (a drag, a double
    // click on a divider, the window's own fitting) to the list view.
    if (message == WM_NOTIFY && !widening_) {
        // Header codes are negative and run downwards from HDN_FIRST to HDN_LAST, while the field
        // is unsigned; both sides are cast to signed for the range test to work.
        auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && static_cast<int>(header->code) <= static_cast<int>(HDN_FIRST) &&
            static_cast<int>(header->code) >= static_cast<int>(HDN_LAST))
            knownWidths_.clear();
    }
    return HasListCtrl::WndProc(record, hwnd, message, wParam, lParam);
}

// Widens each column to the widest text in the given rows and does not narrow any. All texts are
// measured first, so the font is selected once for the whole batch.
void LViewCtrl::WidenColumns(const ItemData* const* rows, size_t count) {
    HWND hwnd = MainRecord().Window();
    if (!hwnd || !count) return;
    auto width = [hwnd](int c) {
        return static_cast<int>(SendMessageA(hwnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    };
    // The widths are asked once and then kept, until the header reports a
    // change: asking for four columns on every row costs more than the row.
    if (knownWidths_.size() != columnCount) {
        knownWidths_.clear();
        for (int c = 0; c < columnCount; ++c) knownWidths_.push_back(width(c));
    }
    // What each column needs for these rows, with one selection of the font.
    std::vector<int> need(columnCount, 0);
    {
        Measuring measuring(*this);
        for (size_t r = 0; r < count; ++r)
            for (int c = 0; c < columnCount; ++c) {
                StringBuffer text = RowText(*rows[r], c);
                if (text.IsEmpty()) continue;
                // A text 50 wide needs 62 in a later column and 72 in the first.
                int w = measuring.Width(text) + kColumnMargin + (c == 0 ? kFirstColumnExtra : 0);
                need[static_cast<size_t>(c)] = std::max(need[static_cast<size_t>(c)], w);
            }
    }
    for (int c = 0; c < columnCount; ++c) {
        if (knownWidths_[static_cast<size_t>(c)] >= need[static_cast<size_t>(c)]) continue;
        // Setting a width makes the header report a change to WndProc. Without this flag that
        // would clear knownWidths_ in the middle of the loop that indexes it.
        widening_ = true;
        SendMessageA(hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), need[static_cast<size_t>(c)]);
        widening_ = false;
        // Asked again rather than assumed, so the kept width is the one the window really took.
        knownWidths_[static_cast<size_t>(c)] = width(c);
    }
}

// While redrawing is held, rows are collected and measured in one batch. The list keeps bare
// pointers, so WidenWaiting must run before a collected row is destroyed.
void LViewCtrl::WidenLater(const ItemData& item) {
    const ItemData* row = &item;
    if (RedrawHeld())
        unmeasured_.push_back(&item);
    else
        WidenColumns(&row, 1);
}

void LViewCtrl::WidenWaiting() {
    if (unmeasured_.empty()) return;
    // A row changed twice in a run is measured twice: no worse than before.
    WidenColumns(unmeasured_.data(), unmeasured_.size());
    unmeasured_.clear();
}

// The waiting rows are measured first, since widening a column may itself be a visible change that
// the result has to include. From then on messages belong to the painting and are not noted.
bool LViewCtrl::BeforeHeldPaint() {
    WidenWaiting();
    painting_ = true;
    return shownChanged_;
}

// Forgets the noted change and the visible range, so the next hold judges from the new position.
void LViewCtrl::AfterHeldPaint() {
    painting_ = false;
    shownChanged_ = false;
    viewKnown_ = false;
}

// Tests the lower edge alone, because a change above the view shifts the rows in it. With top row
// 10 and 20 rows a page, rows up to 30 count as in view, including a partly visible last one, and
// 31 does not.
bool LViewCtrl::RowInView(int row) {
    if (!viewKnown_) {
        HWND hwnd = MainRecord().Window();
        topRow_ = static_cast<int>(SendMessageA(hwnd, LVM_GETTOPINDEX, 0, 0));
        lastRow_ = topRow_ + static_cast<int>(SendMessageA(hwnd, LVM_GETCOUNTPERPAGE, 0, 0));
        viewKnown_ = true;
    }
    return row <= lastRow_;
}

// Decides whether a message sent during a hold can change what is visible. What is not recognised
// counts as a change, and once one is noted nothing more is examined.
void LViewCtrl::NoteHeldMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (shownChanged_ || painting_ || !RedrawHeld()) return;
    switch (message) {
    // Questions, and the hold's own switching.
    case LVM_GETITEMA:
    // RowInView's own questions pass through here as well; if they were not listed, asking for the
    // view would itself count as a change.
    case LVM_GETITEMW:
    case LVM_GETITEMCOUNT:
    case LVM_GETTOPINDEX:
    case LVM_GETCOUNTPERPAGE:
    case LVM_GETCOLUMNWIDTH:
    case LVM_GETITEMSTATE:
    case LVM_GETITEMTEXTA:
    case LVM_GETITEMTEXTW:
    case LVM_GETNEXTITEM:
    case LVM_GETSELECTEDCOUNT:
    case LVM_GETSTRINGWIDTHA:
    case LVM_GETSTRINGWIDTHW:
    case LVM_GETHEADER:
    case WM_GETFONT:
    case WM_SETREDRAW:
    case DLGM_GETCTRLOBJECT: return;
    case WM_TIMER:
        if (RedrawHold::IsOwnTimer(message, wParam)) return;
        break;
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW: {
        // A sorting window chooses the place itself.
        auto* row = reinterpret_cast<const LVITEMA*>(lParam);
        // The style is read from the window itself, as that is what decides the placing of a new
        // row.
        DWORD style = static_cast<DWORD>(GetWindowLongPtrA(MainRecord().Window(), GWL_STYLE));
        if (row && !(style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && row->iItem >= 0 && !RowInView(row->iItem))
            return;
        break;
    }
    case LVM_SETITEMTEXTA:
    case LVM_SETITEMTEXTW: {
        int row = static_cast<int>(wParam);
        if (row >= 0 && !RowInView(row)) return;
        break;
    }
    case LVM_DELETEITEM: {
        // Rows below the view go without moving it, as long as enough stay
        // to fill it.
        int row = static_cast<int>(wParam);
        // Both the row before the deleted one and the last row left, count - 2, must lie below the
        // view. If the view ends at row 20, deleting row 25 of 40 is not noted, but deleting row
        // 21 is, and so is deleting row 21 of 22.
        if (row > 0 && !RowInView(row - 1)) {
            int count = static_cast<int>(SendMessageA(MainRecord().Window(), LVM_GETITEMCOUNT, 0, 0));
            if (!RowInView(count - 2)) return;
        }
        break;
    }
    default: break;
    }
    shownChanged_ = true;
}

int LViewCtrl::DeleteItem(const StringBuffer& index) {
    // Waiting rows are measured now, as the one to be deleted may be among them and its pointer
    // would dangle afterwards.
    WidenWaiting();
    return ChkListCtrl::DeleteItem(index);
}

int LViewCtrl::ResetItem() {
    // As in DeleteItem: after the reset, the collected pointers would lead to destroyed rows.
    WidenWaiting();
    return ChkListCtrl::ResetItem();
}

int LViewCtrl::InsertRow(ItemData& item, int position) {
    HWND hwnd = MainRecord().Window();
    StringBuffer first = RowText(item, 0);
    LVITEMA row = {};
    row.mask = LVIF_TEXT | LVIF_PARAM;
    row.iItem = position;
    row.pszText = const_cast<char*>(first.c_str());
    row.lParam = reinterpret_cast<LPARAM>(&item);
    int at = static_cast<int>(Send(hwnd, LVM_INSERTITEMA, 0, &row));
    if (at < 0) return at;
    // Inserting sets the first column alone, so the others follow one by one. They go to the
    // returned row, not the requested one, since a sorting window may have placed it elsewhere.
    for (int c = 1; c < columnCount; ++c) {
        StringBuffer text = RowText(item, c);
        // A new row's cells are empty already.
        if (text.IsEmpty()) continue;
        SetCellText(hwnd, at, c, text);
    }
    WidenLater(item);
    return at;
}

void LViewCtrl::SetRowTexts(ItemData& item, int at) {
    HWND hwnd = MainRecord().Window();
    // Empty texts are written too, unlike in InsertRow, because they must replace what the cell
    // showed before.
    for (int c = 0; c < columnCount; ++c) SetCellText(hwnd, at, c, RowText(item, c));
    WidenLater(item);
}

// Each text widens its column as it comes.
bool LViewCtrl::FitsColumn() const { return false; }

DWORD LViewCtrl::ExtendedStyle() const { return LVS_EX_FULLROWSELECT; }

// A mark is the row's selection here, not a check image, so the user's selecting a row is what
// marks it.
UINT LViewCtrl::RowState(bool marked, bool focused) const {
    return (marked ? LVIS_SELECTED : 0) | (focused ? LVIS_FOCUSED : 0);
}

UINT LViewCtrl::RowStateMask() const { return LVIS_SELECTED | LVIS_FOCUSED; }

bool LViewCtrl::MarkedInWindow(UINT state) const { return (state & LVIS_SELECTED) != 0; }

// SetSort stores a column number without checking it; one outside the columns gives -1 here, and
// SortWindow then leaves the rows alone.
int LViewCtrl::SortColumn() const { return sorted && sortColumn >= 0 && sortColumn < columnCount ? sortColumn : -1; }

bool LViewCtrl::SortAscending() const { return ascending != 0; }

void LViewCtrl::WriteCaptions() {
    HWND hwnd = MainRecord().Window();
    if (!hwnd) return;
    for (int c = 0; c < columnCount; ++c) {
        StringBuffer caption = ShownCaption(c);
        LVCOLUMNA column = {};
        // Just the text is replaced, so the column widths stay.
        column.mask = LVCF_TEXT;
        column.pszText = const_cast<char*>(caption.c_str());
        Send(hwnd, LVM_SETCOLUMNA, static_cast<WPARAM>(c), &column);
    }
    if (HWND bar = reinterpret_cast<HWND>(SendMessageA(hwnd, LVM_GETHEADER, 0, 0))) InvalidateRect(bar, nullptr, TRUE);
}

void LViewCtrl::SortByClick(int column) {
    // A click on the sorted column turns the direction round, while a click on another column
    // keeps it: from column 0 ascending, clicking 0 gives descending, and clicking 1 then sorts
    // that column descending too.
    if (column == sortColumn) ascending = !ascending;
    sortColumn = column;
    SortWindow();
    WriteCaptions();
}

uint16_t LViewCtrl::OnNotify(WPARAM wParam, NMHDR* header) {
    if (!header) return kNoCode;
    switch (header->code) {
    // A click by itself is not reported, since the state change it causes is what gives code 1
    // below.
    case NM_CLICK: return kNoCode;
    case LVN_ITEMCHANGED: {
        // Changes the control makes itself are not the user's; a text
        // change is no change of state.
        auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        if (SelfChanging() || !(change->uChanged & LVIF_STATE) || change->uOldState == change->uNewState)
            return kNoCode;
        // Losing a state counts as much as gaining one, so moving the selection from one row to
        // another can report more than once.
        return NotifyCode(1);
    }
    case LVN_COLUMNCLICK: {
        int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
        if (sorted && column >= 0 && column < columnCount) SortByClick(column);
        // The click is reported whether or not the list sorts; column 0 gives code 2.
        return column >= 0 && column <= kLastReportedColumn ? NotifyCode(column + 2) : kNoCode;
    }
    default: return ChkListCtrl::OnNotify(wParam, header);
    }
}

int LViewCtrl::ChangeItem(CmdLineParser& item, const StringBuffer& index) {
    TOV_CHECK_CONTROL_THREAD(*this);
    // Index -2 stands for the header's captions, here and in GetItem.
    if (ReadDecimalInt(index.c_str()) == -2) {
        if (!header) return 0;
        // Captions of the columns there are, as far as the argument goes.
        ItemList& captions = header->Cells();
        // With three columns, two stored captions and five arguments, three captions are written.
        // With one argument just the first changes.
        int count = std::min(item.Count(), std::max(static_cast<int>(captions.size()), static_cast<int>(columnCount)));
        while (static_cast<int>(captions.size()) < count)
            captions.push_back(std::make_unique<ItemData>(StringBuffer()));
        for (int c = 0; c < count; ++c) captions[static_cast<size_t>(c)]->SetText(ArgAt(item, c));
        WriteCaptions();
        return 1;
    }
    if (!index.IsEmpty()) return ChkListCtrl::ChangeItem(item, index);
    // No index: the selected row, else the last one.
    RefreshMarks();
    int number = State() ? State() : ItemCount();
    // Reached with 0 when nothing is selected and the list is empty.
    if (!number) return 0;
    ChangeRow(number, item);
    return 1;
}

StringBuffer LViewCtrl::GetItem(const StringBuffer& index) {
    // The stored captions are joined, so the sort arrow is not part of the answer.
    if (ReadDecimalInt(index.c_str()) == -2) return header ? header->Joined() : StringBuffer();
    if (ReadDecimalInt(index.c_str()) == 0) RefreshMarks();
    auto* row = dynamic_cast<LViewItemData*>(ItemAt(ResolveIndex(index)));
    return row ? row->Joined() : StringBuffer();
}

int LViewCtrl::SetSort(CmdLineParser& args) {
    if (DialogShown()) return 0;
    if (ArgAt(args, 0) != "yes") {
        sorted = 0;
        sortColumn = -1;
    } else {
        sorted = 1;
        // The column argument counts from 1: "yes", "2", "d" gives column 1, descending. "yes"
        // alone sorts the first column ascending, and a third argument other than "a" means
        // descending.
        sortColumn = args.Count() > 1 ? ReadDecimalInt(ArgAt(args, 1).c_str()) - 1 : 0;
        ascending = args.Count() > 2 && ArgAt(args, 2) != "a" ? 0 : 1;
    }
    ForgetPositions();
    return 1;
}

StringBuffer LViewCtrl::GetSort() {
    if (!sorted) return StringBuffer("no");
    StringBuffer text("yes,");
    // Counts from 1 again, so the setting from "yes", "2", "d" reads back as "yes,2,d".
    text.AppendInt(sortColumn + 1);
    text.Append(ascending ? ",a" : ",d");
    return text;
}
