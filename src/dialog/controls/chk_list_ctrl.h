#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/unique_handle.h"
#include "dialog/has_list_ctrl.h"
#include "dialog/controls/mark_set.h"

// CHKLIST: a one-column list view with a check box per item.  The marks are
// the checked items; the state is the first of them (0 for none).
//
// While the dialog is shown the window holds the truth about marks and the
// focus: every question about them reads the window first, and every change
// of the item list is made in the window as in the list, so the marks move
// with their items there without being read back after each change.  Window
// rows carry their item's pointer as item data; a pointer read from the
// window is only followed after it has been found among the control's own
// items.
class ChkListCtrl : public HasListCtrl {
public:
    ChkListCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;
    // Numbers in order: k in 1 .. min(n, 1024) marks item k, k <= 0 clears
    // what was marked so far, anything else is ignored.
    int SetState(CmdLineParser& args) override;
    StringBuffer GetState() override;
    int ChangeItem(CmdLineParser& item, const StringBuffer& index) override;
    int SetItem(CmdLineParser& item, const StringBuffer& position) override;
    int DeleteItem(const StringBuffer& index) override;
    int ResetItem() override;
    StringBuffer GetItem(const StringBuffer& index) override;
    int SetSort(CmdLineParser& args) override;
    StringBuffer GetSort() override;
    // The number is stored either way; 1 only while the dialog is shown.
    int SetFocusedItem(const StringBuffer& text) override;
    StringBuffer GetFocusedItem() override;
    StringBuffer GetExProperty(const StringBuffer& name) override;
    int Attach(HWND dialog) override;
    int Detach() override;
    int ApplyToWindow() override;
    int ReadFromWindow() override;
    uint16_t OnNotify(WPARAM wParam, NMHDR* header) override;
    void ReadItemsFromWindow() override;
    void ReadSelectionFromWindow() override;

    // Marked items by list-order position (item 1 is bit 0), in 32-bit words.
    MarkSet marks;
    // The 1-based number of the item with the focus rectangle, "" for none.
    StringBuffer focusedItem;

    // The sort callback's comparison of two rows' item data (-1, 0, 1);
    // data that is none of this control's rows compares equal.
    int CompareRows(LPARAM a, LPARAM b) const;

protected:
    ChkListCtrl(int type, const StringBuffer& name, const StringBuffer& text, DWORD style, DWORD exStyle,
                const StringBuffer& windowText);
    // The sorted flag adds LVS_SORTASCENDING when the template is written.
    DWORD TemplateStyle() const override;

    // --- what the two kinds do differently in the window ---
    // Columns of an empty window; false when one could not be inserted.
    virtual bool InsertColumns();
    // Puts a row in at a window position (the window may choose another when
    // it sorts); the position it took, -1 on failure.
    virtual int InsertRow(ItemData& item, int position);
    // The texts of a row at its window position.
    virtual void SetRowTexts(ItemData& item, int at);
    // The check list's column fitted to its texts, measuring every one (when
    // the kind fits its column).
    void FitColumn();
    // The extended list-view style of the kind.
    virtual DWORD ExtendedStyle() const;
    // The state bits of a row with and without its mark, and the bits set.
    virtual UINT RowState(bool marked, bool focused) const;
    virtual UINT RowStateMask() const;
    virtual bool MarkedInWindow(UINT state) const;
    // The column the rows are sorted by and the direction; -1 when the window
    // does not sort them.
    virtual int SortColumn() const;
    virtual bool SortAscending() const;
    // The text of a row in a column.
    virtual StringBuffer RowText(const ItemData& item, int column) const;

    // Sorts the window's rows when the control sorts (SortColumn() >= 0).
    void SortWindow();
    // After a row was added or changed while shown: fitted and sorted again.
    void AfterRowsChanged(const ItemData& item);
    // Whether the kind fits its column to its texts (the check list does).
    virtual bool FitsColumn() const;
    // Fitting measures every item: after an item change only the changed
    // text is measured, and the column widened when the text needs it, by
    // what the last full fitting added to the widest text.  (A column is
    // not narrowed before the next full fitting.)
    void FitToText(const ItemData& item);
    // The window's font selected into the measuring DC (kept while attached).
    class Measuring;
    UniqueMemoryDc measureDc_;
    // Changes the texts of row `number` (1-based, valid) in the list and the window.
    void ChangeRow(int number, CmdLineParser& item);
    int WindowPositionOf(int number) override;
    int ItemAtWindowPosition(int position) override;
    // The 1-based number of each row pointer (none of ours: absent).
    const std::unordered_map<LPARAM, int>& RowNumbers() const;
    // The state follows the marks: their first item, 0 for none.
    void StateFromMarks();
    // Reads the window when a question about marks needs it.
    void RefreshMarks();
    bool DialogShown() const;
    // Marks that the window's notifications come from the control's own
    // change, not from the user.
    class SelfChange {
    public:
        explicit SelfChange(ChkListCtrl& control) : control_(control), was_(control.selfChange_) {
            control.selfChange_ = true;
        }
        ~SelfChange() { control_.selfChange_ = was_; }
        SelfChange(const SelfChange&) = delete;
        SelfChange& operator=(const SelfChange&) = delete;

    private:
        ChkListCtrl& control_;
        bool was_;
    };
    bool SelfChanging() const { return selfChange_; }

private:
    // Reads positions (and marks and focus when asked) in one pass.
    void ReadRows(bool withMarks);
    // Gives the first marked item the focus state (NM_SETFOCUS).
    void FocusFirstMark();

    bool selfChange_ = false;
    // What the window adds to a text's width in the column, -1 until the
    // first full fitting with items; the widest text fitted so far.
    int fitPadding_ = -1;
    int widestFitted_ = 0;
    mutable std::unordered_map<LPARAM, int> rowNumbers_;
    mutable bool rowNumbersStale_ = true;
};

// LVIEW: a report list view.  The creation text "count:caption:caption..."
// gives the column count (kept as the window text) and the header captions;
// without captions there is no header row.  The marks are the selected rows.
class LViewCtrl : public ChkListCtrl {
public:
    LViewCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    int GetHeight() override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;
    // Index "-2" names the header captions; an empty index the selected row,
    // else the last one.
    int ChangeItem(CmdLineParser& item, const StringBuffer& index) override;
    StringBuffer GetItem(const StringBuffer& index) override;
    // "yes", the 1-based column, "a" or anything else for descending.
    int SetSort(CmdLineParser& args) override;
    StringBuffer GetSort() override;
    uint16_t OnNotify(WPARAM wParam, NMHDR* header) override;
    int Detach() override;
    int DeleteItem(const StringBuffer& index) override;
    int ResetItem() override;
    // Forgets the known column widths when the header reports a change.
    LRESULT WndProc(WindowRecord& record, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    uint16_t columnCount = 1;
    std::unique_ptr<LViewItemData> header;  // null: no header row
    int sortColumn = -1;
    int ascending = 1;

protected:
    // One row: items 1 .. column count of the list are the column texts.
    std::unique_ptr<ItemData> MakeItem(CmdLineParser& item) override;
    void ChangeItemText(ItemData& target, CmdLineParser& item) override;
    bool InsertColumns() override;
    int InsertRow(ItemData& item, int position) override;
    void SetRowTexts(ItemData& item, int at) override;
    bool FitsColumn() const override;
    DWORD ExtendedStyle() const override;
    UINT RowState(bool marked, bool focused) const override;
    UINT RowStateMask() const override;
    bool MarkedInWindow(UINT state) const override;
    int SortColumn() const override;
    bool SortAscending() const override;
    StringBuffer RowText(const ItemData& item, int column) const override;
    bool BeforeHeldPaint() override;
    void AfterHeldPaint() override;

private:
    // Caption k as the header shows it: with the direction mark on the sort column.
    StringBuffer ShownCaption(int column) const;
    // Rewrites every caption of the window's header.
    void WriteCaptions();
    // Each column as wide as the widest of these rows' texts in it needs
    // (plus the margin), when narrower.
    void WidenColumns(const ItemData* const* rows, size_t count);
    // While the window's painting waits, a row's texts are measured once,
    // just before the paint: measuring them as they come costs more than
    // the rows themselves.  Rows that go are measured before.
    void WidenLater(const ItemData& item);
    void WidenWaiting();
    // While the painting waits, whether a message to the window may change
    // what it shows: rows inserted, changed or deleted below the rows in
    // view change nothing there; anything not known to be harmless does.
    void NoteHeldMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The rows in view (the last one partly) while the painting waits.
    bool RowInView(int row);
    // A header click: the sort column and direction, then the rows.
    void SortByClick(int column);
    // The width of a text in the window's font, as LVM_GETSTRINGWIDTH
    // answers it, measured in a memory DC kept while attached: the window
    // would take a window DC for every text of every row.
    int TextWidth(const StringBuffer& text);

    // The columns' widths as last asked or set while shown; empty: unknown.
    std::vector<int> knownWidths_;
    bool widening_ = false;
    // Rows of this control added or changed since the last paint of a held
    // window, their texts not yet measured.
    std::vector<const ItemData*> unmeasured_;
    // Since the last paint of a held window: whether what it shows changed;
    // the rows in view, asked at the first change after the paint.
    bool shownChanged_ = false;
    bool painting_ = false;
    bool viewKnown_ = false;
    int topRow_ = 0;
    int lastRow_ = 0;
};
