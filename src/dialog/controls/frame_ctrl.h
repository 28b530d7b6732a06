#pragma once
#include <vector>

#include "dialog/has_list_ctrl.h"

class DlgPage;

// FRAME (invisible host) and GROUP (group box): every item names a page of
// the dialog; the control shows the page of its current item in its cell.
// Items change only while the dialog is not shown.
class FrameCtrl : public HasListCtrl {
public:
    FrameCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    HWND GetFocusWindow() override;
    uint16_t GetDefaultId() override;
    // Tall enough for the tallest hosted page plus the border, and at least
    // the requested height.
    int GetHeight() override;
    int Enable(int enable, int remember) override;
    int Show(int show) override;
    int SetState(CmdLineParser& args) override;
    int ChangeItem(CmdLineParser& item, const StringBuffer& index) override;
    int SetItem(CmdLineParser& item, const StringBuffer& position) override;
    int DeleteItem(const StringBuffer& index) override;
    int ResetItem() override;
    int Attach(HWND dialog) override;
    int Detach() override;
    int ApplyToWindow() override;
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc) override;

    // The page named by item number (1-based); an empty name is the dialog's
    // current page; null when the number is out of range or no page has it.
    virtual DlgPage* GetItemPage(int number);
    // The page of the current item (a state outside 1..n counts as 1).
    DlgPage* CurrentItemPage();

    uint16_t offsetX;
    uint16_t offsetY;
    uint16_t insetWidth;
    uint16_t insetHeight;
    int ownWindowVisible;

protected:
    FrameCtrl(int type, const StringBuffer& name, const StringBuffer& text, const char* className, DWORD style,
              DWORD exStyle);
    // The page name an item stands for.
    virtual StringBuffer PageNameOf(const ItemData& item) const;
    bool Shown() const;
    // The page offsets from the dialog font: x from its average width, y from
    // its height over the given numerator and denominator.
    void ComputeOffsets(unsigned yNumerator, unsigned yDenominator);
    // Looks every item's page up, keeps it in the page table and asks for
    // the window of each page that has none yet.
    void RequestPages(int inTab);
    // The current item's page shown and enabled as the host is (when the
    // host's own page is visible); every other item page hidden.
    void SwitchPages();
    bool HostVisible() const;

    std::vector<DlgPage*> pageTable_;
    bool hasTable_ = false;
};

// TAB: a tab control; each item is a tab (page name and caption).  Captions
// may change while shown; the current tab follows the user.
class TabCtrl : public FrameCtrl {
public:
    TabCtrl(int type, const StringBuffer& name, const StringBuffer& text);

    int Enable(int enable, int remember) override;
    int Show(int show) override;
    int SetState(CmdLineParser& args) override;
    int ChangeItem(CmdLineParser& item, const StringBuffer& index) override;
    int SetItem(CmdLineParser& item, const StringBuffer& position) override;
    StringBuffer GetState() override;
    int Attach(HWND dialog) override;
    int ApplyToWindow() override;
    uint16_t OnCommand(WPARAM wParam, LPARAM lParam) override;
    uint16_t OnNotify(WPARAM wParam, NMHDR* header) override;
    // Dialog-file keys (dialog_file_keys.cpp).
    int Save(IniFile& file) override;
    int Load(IniFile& file) override;

    // The page of the selected tab while shown, of the current item otherwise.
    DlgPage* ShownPage();

protected:
    int ReadStateFromWindow(HWND window) override;
    StringBuffer PageNameOf(const ItemData& item) const override;
    // Item 1 of the list is the page name, item 2 the caption.
    std::unique_ptr<ItemData> MakeItem(CmdLineParser& item) override;
    // The caption is the whole argument.
    void ChangeItemText(ItemData& target, CmdLineParser& item) override;

private:
    int SelectedTab() const;  // 0-based, -1 for none
    void ShowTabPage(DlgPage* page, int show);
};
