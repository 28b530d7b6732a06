#pragma once
#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/string_buffer.h"
#include "dialog/dialog_messages.h"
#include "base/unique_handle.h"

class CtrlListItem;
class DlgFrame;
class DlgPage;
class WindowRecord;

// A request to create an embedded page once its host page's window exists.
struct ShowPageQueueItem {
    DlgPage* page = nullptr;
    int depth = 0;            // hosting levels above the page (the root's pages: 1)
    HWND host = nullptr;      // its top-left corner is the origin of x, y
    uint16_t x = 0, y = 0;    // dialog-template units
    uint16_t cx = 0, cy = 0;  // grid units
    int inTab = 0;
};

// Pages hosted inside hosted pages go at most this deep; deeper ones are
// neither laid out nor created (the system's nesting of windows is limited too).
constexpr int kMaxPageDepth = 16;

// Sets a page's walk flag for a scope; Entered() is false when the flag was
// set already (the page is on the walk's path: it hosts itself).
class PageWalk {
public:
    explicit PageWalk(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
    ~PageWalk() {
        if (entered_) flag_ = false;
    }
    PageWalk(const PageWalk&) = delete;
    PageWalk& operator=(const PageWalk&) = delete;
    bool Entered() const { return entered_; }

private:
    bool& flag_;
    bool entered_;
};

// One named page of the dialog: an ordered list of controls with a name index.
// The page "root" fills the frame; every other page is shown inside a FRAME,
// GROUP or TAB control that names it.
class DlgPage {
public:
    DlgPage(DlgFrame* owner, const StringBuffer& name, uint16_t width);
    ~DlgPage();
    DlgPage(const DlgPage&) = delete;
    DlgPage& operator=(const DlgPage&) = delete;

    DlgFrame* Owner() const { return owner_; }
    const StringBuffer& Name() const { return name_; }

    // Adopts a control: it joins the name index (a newer control of the same
    // name hides an older one), becomes the last control and is appended.
    // Returns the new control count; 0 for no control.
    int AddControl(std::unique_ptr<CtrlListItem> control);
    // The newest control of that name on this page; null for "" or none.
    CtrlListItem* FindControl(const StringBuffer& name) const;
    CtrlListItem* LastControl() const { return lastControl_; }
    CtrlListItem* ControlBefore(const CtrlListItem* control) const;
    // Position of a control in the page's list, -1 when it is not on the page.
    int IndexOf(const CtrlListItem* control) const;
    CtrlListItem* ControlAt(int index) const;
    const std::vector<std::unique_ptr<CtrlListItem>>& Controls() const { return controls_; }
    int ControlCount() const { return static_cast<int>(controls_.size()); }

    // The default button id of the first control that has one; 0xFFFF if none.
    uint16_t GetPageDefaultId() const;
    // The first control window that takes the focus; null when none or when
    // the page has no window.
    HWND GetPageFocusWindow() const;
    // Stores the page's enabled flag; with a window, every control gets it
    // without remembering it (a control the macro disabled stays disabled).
    void EnablePage(int enable);
    // Shows or hides the page window and its controls; 0 without a window.
    int ShowPage(int show);

    // The records bound to this page's child windows, by control id.  A
    // subclassed control window finds its record through its parent page and
    // its id, both of which the system answers without a trip to the server,
    // where a pointer stored in each window would cost one per control while
    // a dialog is shown.  Used on the thread that shows the dialog, and after
    // it is gone.
    void BindRecord(uint16_t id, WindowRecord* record);
    void UnbindRecord(uint16_t id, const WindowRecord* record);
    WindowRecord* BoundRecord(uint16_t id) const;

    // Extended properties of the page ("bgcolor").
    int SetExProperty(const StringBuffer& name, const StringBuffer& value);
    StringBuffer GetExProperty(const StringBuffer& name) const;

    // Asks for the page of that name to be created inside host once this
    // page's window exists; 1 when queued, 0 when the dialog is not shown or
    // no page has that name.
    int QueueShow(const StringBuffer& name, HWND host, uint16_t x, uint16_t y, uint16_t cx, uint16_t cy, int inTab);

    HWND window = nullptr;
    int templateSize = 0;  // 0: not laid out since the last window creation
    std::deque<ShowPageQueueItem> pendingShows;
    int visible = 0;
    int enabled = 1;
    uint16_t itemCount = 0;
    uint16_t width;
    uint16_t layoutWidth = 0;
    uint16_t layoutHeight = 0;
    int inTab = 0;
    COLORREF bgColor = kDefaultBackground;
    UniqueBrush bgBrush;
    // Set while the page is being laid out, so that a page that hosts itself
    // (directly or through other pages) is not measured without end.
    bool inLayout = false;
    // The same for walks through hosted pages: showing, enabling, asking for
    // the focus window and the default button.
    bool inShow = false;
    bool inEnable = false;
    mutable bool inFocus = false;
    mutable bool inDefault = false;

private:
    DlgFrame* owner_;
    StringBuffer name_;
    // Before the controls: their records unbind themselves as they go.
    std::unordered_map<uint16_t, WindowRecord*> bound_;
    std::vector<std::unique_ptr<CtrlListItem>> controls_;
    std::unordered_map<std::string, CtrlListItem*> index_;
    std::unordered_map<const CtrlListItem*, int> positions_;
    CtrlListItem* lastControl_ = nullptr;
};
