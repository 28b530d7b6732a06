#pragma once
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_buffer.h"
#include "dialog/dialog_messages.h"
#include "dialog/item_data.h"
#include "dialog/template_writer.h"
#include "dialog/window_record.h"

class CmdLineParser;
class DlgPage;
class IniFile;

// The mark every live control carries; a pointer answered by a window is taken
// for a control only when it reads this value.
constexpr uint32_t kCtrlTag = 0x5A5AA5A5;

// One control of a script dialog.  The dialog model keeps it in a page and
// forwards every per-control export to one of its virtual operations; the
// layout asks it for its size and lets it write its template items; the dialog
// procedures hand it window messages.  The base answers are those of a control
// that supports nothing: 0 for setters, "" for getters, -1 for the IME state,
// 0xFFFF for ids and notification codes.
class CtrlListItem {
public:
    static constexpr int kNotifyCount = 32;

    virtual ~CtrlListItem();
    CtrlListItem(const CtrlListItem&) = delete;
    CtrlListItem& operator=(const CtrlListItem&) = delete;

    // --- virtual operations ---
    // Windows the control adds to its page's template; -1 for layout markers.
    virtual int GetWindowCount();
    virtual HWND GetWindow(int index);
    // The window that takes the focus for this control, null when it takes none.
    virtual HWND GetFocusWindow();
    virtual uint16_t GetDefaultId();
    // Upper bound of the template bytes of the control's items.
    virtual int GetTemplateSize();
    // Layout inputs: width in horizontal grid units (0 = the rest of the row,
    // 0xFFFF = half the free width) and height in vertical grid units.
    virtual uint16_t GetWidth();
    virtual int GetHeight();
    // Writes the control's items at its cell; 1 on success.
    virtual int WriteTemplate(TemplateWriter& writer);
    virtual int Enable(int enable, int remember);
    virtual int Show(int show);
    virtual int HasCtrlId(uint16_t id);
    virtual int SetState(CmdLineParser& args);
    virtual int SetString(const StringBuffer& text);
    virtual int SetFont(CmdLineParser& args);
    virtual int SetHeight(uint16_t height);
    virtual int SetWidth(uint16_t width);
    virtual int SetNotify(CmdLineParser& args);
    virtual int ChangeItem(CmdLineParser& item, const StringBuffer& index);
    virtual int SetItem(CmdLineParser& item, const StringBuffer& position);
    virtual int DeleteItem(const StringBuffer& index);
    virtual int ResetItem();
    virtual StringBuffer GetState();
    virtual StringBuffer GetString();
    virtual StringBuffer GetFont();
    virtual StringBuffer GetItem(const StringBuffer& index);
    virtual int SetImeState(int state);
    virtual int GetImeState();
    virtual int SetSort(CmdLineParser& args);
    virtual StringBuffer GetSort();
    virtual int SetFocusedItem(const StringBuffer& text);
    virtual StringBuffer GetFocusedItem();
    virtual int SetExProperty(const StringBuffer& name, const StringBuffer& value);
    virtual StringBuffer GetExProperty(const StringBuffer& name);
    // Writes the control's keys into the current section of a dialog file
    // (a control with windows reads them first), or reads them from it; the
    // base keys are common to all controls, each kind adds its own
    // (dialog_file_keys.cpp).  1 on success.
    virtual int Save(IniFile& file);
    virtual int Load(IniFile& file);
    // Every message of a subclassed window of this control.
    virtual LRESULT WndProc(WindowRecord& record, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    virtual int Attach(HWND dialog);
    virtual int Detach();
    virtual int ApplyToWindow();
    virtual int ReadFromWindow();
    virtual uint16_t OnCommand(WPARAM wParam, LPARAM lParam);
    virtual uint16_t OnNotify(WPARAM wParam, NMHDR* header);
    virtual HBRUSH OnCtlColor(HWND hwnd, UINT message, HDC dc);
    virtual uint16_t OnReservedMessage();

    // --- non-virtual operations used by the page code ---
    // Attach, then ApplyToWindow; attached only when both succeed.
    int AttachWindows(HWND dialog);
    // ReadFromWindow, then Detach; 1 when both succeed.  The control is
    // detached afterwards in every case.
    int DetachWindows();
    // The message handlers, called only while attached.
    uint16_t ForwardCommand(WPARAM wParam, LPARAM lParam);
    uint16_t ForwardNotify(WPARAM wParam, NMHDR* header);
    HBRUSH ForwardCtlColor(HWND hwnd, UINT message, HDC dc);

    // Debug builds: reports a call from a thread that may not touch this
    // control now (DlgFrame's rule).
    void CheckThread(int line) const;

    // --- common data ---
    uint32_t Tag() const { return tag_; }
    int Type() const { return type_; }
    const StringBuffer& Name() const { return name_; }
    const StringBuffer& Text() const { return text_; }
    DlgPage* Page() const { return page_; }
    void SetPage(DlgPage* page) { page_ = page; }
    int IsAttached() const { return attached_; }
    int IsEnabled() const { return enabled_; }
    // Indexes may come from a window (a header or tab number): outside the
    // table they give no code and set nothing.
    uint16_t NotifyCode(int index) const {
        return index >= 0 && index < kNotifyCount ? notifyCodes_[static_cast<size_t>(index)] : kNoCode;
    }
    void SetNotifyCode(int index, uint16_t code) {
        if (index >= 0 && index < kNotifyCount) notifyCodes_[static_cast<size_t>(index)] = code;
    }
    uint16_t RequestedWidth() const { return width_; }
    uint16_t RequestedHeight() const { return height_; }

    // The layout cell in grid units.
    struct Cell {
        uint16_t x = 0, y = 0, cx = 0, cy = 0;
    };
    const Cell& GetCell() const { return cell_; }
    // The cell in dialog-template units (4 per grid unit), one unit in from its
    // left and right edges, `top` units down and `shrink` units shorter.
    ItemRect CellRect(int top, int shrink) const;
    void SetCell(uint16_t x, uint16_t y, uint16_t cx, uint16_t cy) { cell_ = {x, y, cx, cy}; }

    int RecordCount() const { return static_cast<int>(records_.size()); }
    WindowRecord* Record(int index) const;
    ItemList& Items() { return items_; }
    const ItemList& Items() const { return items_; }
    int ItemCount() const { return static_cast<int>(items_.size()); }

protected:
    CtrlListItem(int type, const StringBuffer& name, const StringBuffer& text, int windowCount);

    // Adds a window record (in template order).
    WindowRecord& AddRecord(WORD classAtom, DWORD style, DWORD exStyle, const StringBuffer& text);
    WindowRecord& AddRecord(const char* className, DWORD style, DWORD exStyle, const StringBuffer& text);
    void SetName(const StringBuffer& name) { name_ = name; }
    void SetText(const StringBuffer& text) { text_ = text; }
    void SetWindowCount(int count) { windowCount_ = count; }
    void StoreEnabled(int enabled) { enabled_ = enabled; }
    // The flag a window gets from Enable: the new value when remembered, else
    // the remembered flag and the new value together.
    int EffectiveEnable(int enable, int remember);
    // The control before this one on its page, null when none.
    CtrlListItem* PreviousOnPage() const;

private:
    uint32_t tag_ = kCtrlTag;
    int type_;
    StringBuffer name_;
    StringBuffer text_;
    DlgPage* page_ = nullptr;
    int windowCount_;
    std::vector<std::unique_ptr<WindowRecord>> records_;
    ItemList items_;
    int attached_ = 0;
    int enabled_ = 1;
    std::array<uint16_t, kNotifyCount> notifyCodes_;
    Cell cell_;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
};

// The thread check of the dialog's rule on one control, in debug builds.
#if !defined(NDEBUG) || defined(TOV_THREAD_CHECKS)
#define TOV_CHECK_CONTROL_THREAD(control) (control).CheckThread(__LINE__)
#else
#define TOV_CHECK_CONTROL_THREAD(control) ((void)0)
#endif
