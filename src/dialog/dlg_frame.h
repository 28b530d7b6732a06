#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_buffer.h"
#include "base/unique_handle.h"
#include "dialog/dialog_messages.h"

class CmdLineParser;
class CtrlListItem;
class DlgPage;
class SessionInstance;
class ThemeLibrary;

// Placement modes: the low four bits of the frame flags.
namespace Placement {
enum : int { Parent = 0, Center = 1, Window = 2, Screen = 3, Caret = 4, Cursor = 5 };
constexpr uint16_t kModeMask = 0x000F;
constexpr uint16_t kTopmost = 0x0010;
}  // namespace Placement

// A call that must run on the dialog thread (see DlgFrame's thread rule).
class DialogCall {
public:
    virtual void Run() = 0;

protected:
    ~DialogCall() = default;
};

// The script dialog description: frame properties and the ordered list of named
// pages, each holding its controls.  One per session; "shown" means that the
// frame window is set.
//
// Which thread may touch what:
// - Not shown: the host's thread (the exports) owns everything.
// - Shown: the dialog thread owns every control's windows, items, state and
//   texts, and every page window; the window procedures run there.  The host's
//   thread reaches controls only through RunOnDialogThread, which hands the
//   call to the frame and waits while the dialog thread runs it, so the two
//   threads never touch a control at the same time.  The page list and each
//   page's control list are frozen (building exports refuse while shown), so
//   both threads may walk them.  `window` itself is written by the dialog
//   thread at creation while the host's thread waits for the handshake, and
//   cleared by the host's thread once the dialog thread has stopped serving it.
// Checked builds (TOV_THREAD_CHECKS, or without NDEBUG) check the rule at the
// window procedures and at the item operations (CheckDialogThread).
class DlgFrame {
public:
    explicit DlgFrame(SessionInstance* owner);
    ~DlgFrame();
    DlgFrame(const DlgFrame&) = delete;
    DlgFrame& operator=(const DlgFrame&) = delete;

    SessionInstance* Owner() const { return owner_; }
    bool IsShown() const { return window != nullptr; }

    // --- threads ---
    // True when the calling thread may touch controls now: nothing is shown,
    // or the caller is the thread of the frame window.
    bool OnDialogThread() const;
    // Runs the call where the rule above allows it: at once when
    // OnDialogThread, else on the dialog thread while this thread waits.
    // A dialog thread that does not take the call up within the dialog
    // wait bound is taken for hung: the call is withdrawn and false answered,
    // so that the editor never hangs on a dialog.  Once taken up, the call is
    // waited for to its end (it works on the caller's data).
    bool RunOnDialogThread(DialogCall& call);
    // The frame procedure's side of RunOnDialogThread: runs the waiting call.
    // A call that throws counts as not run (its own record says so); the
    // caller is released whichever way the call ends.
    void RunPendingCall();
    // Checked builds: reports an access from a thread the rule forbids.
    void CheckDialogThread(int line) const;

    // --- themes ---
    // Theme support is decided once, when a dialog is first shown: loading a
    // library while the library itself is being loaded is not safe.  Null
    // when the system has no usable theme library.
    void DecideThemeSupport();
    const ThemeLibrary* Theme() const { return theme_.get(); }
    // Themed painting is on: theme support and a theme active now.
    bool ThemePaintingActive() const;
    // Replaces the theme support (a stand-in, or none) while not shown.
    void SetThemeSupport(std::unique_ptr<ThemeLibrary> theme);

    // --- pages ---
    // Creates a page and makes it current; a page of the same name is deleted
    // first (with its controls) and the new one goes last.  Returns the page
    // count; 0 for an empty name or while shown.
    int CreatePage(const StringBuffer& name, uint16_t width);
    // An empty name gives the current page.
    DlgPage* FindPage(const StringBuffer& name) const;
    DlgPage* PageAt(int index) const;
    // The page's 0-based position in the page list, -1 when it is not there.
    int PageIndex(const DlgPage* page) const;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    DlgPage* CurrentPage() const { return currentPage_; }
    void SetCurrentPage(DlgPage* page) { currentPage_ = page; }

    // --- controls ---
    // A non-empty name is looked up page by page in list order; an empty name
    // gives the current page's last control.
    CtrlListItem* FindControl(const StringBuffer& name) const;
    // Appends a control to a page; the page's new control count, 0 for none.
    int AddControl(DlgPage* page, std::unique_ptr<CtrlListItem> control);

    // Starts a new description: no current page, empty title, default font,
    // position, width and flags 0.  Other pages and settings stay.
    void ResetDescription();
    // The default dialog font: the face and point size of DEFAULT_GUI_FONT.
    void ResetFont();

    // --- building and query operations of the dialog exports ---
    // Building calls answer 0 and change nothing while the dialog is shown.
    // options: x, y, placement word, face name, point size, unit word ("px").
    int NewDialog(const StringBuffer& title, int width, CmdLineParser& options);
    // The page count, 0 for an empty name; a width below 2 becomes 2.
    int NewDlgPage(const StringBuffer& name, int width);
    int SetCurDlgPage(const StringBuffer& name);
    StringBuffer GetCurDlgPage() const;
    // A control of a type word on the current page.
    int NewControl(const StringBuffer& typeWord, const StringBuffer& name, const StringBuffer& text);
    // A NEWPAGE or NEWCOLUMN marker on the current page.
    int NewMarker(int type, int width);
    int SetDlgTitle(const StringBuffer& text);
    int SetDlgPos(int newX, int newY, const StringBuffer& placementWord, const StringBuffer& unitWord);
    // "x,y": the stored offsets, or the shown frame's position from its
    // placement origin.
    StringBuffer GetDlgPos() const;
    // "width,height" of the shown frame in pixels, "" when not shown.
    StringBuffer GetDlgSize() const;
    int SetFocusedCtrl(const StringBuffer& name);
    StringBuffer GetFocusedCtrl() const;
    int SetDlgImeState(int mode);
    int SetDlgExProperty(const StringBuffer& page, const StringBuffer& name, const StringBuffer& value);
    StringBuffer GetDlgExProperty(const StringBuffer& page, const StringBuffer& name) const;
    // Enable(enable, remembered) on every control named, up to the first empty
    // name; 1 when the list has an element.
    int EnableCtrl(int enable, CmdLineParser& names);

    // Gives the focus to the focus-control, or to the root page's first
    // focusable control when none is named; 0 when nothing got it.
    int ApplyFocus();

    HWND window = nullptr;
    StringBuffer title{80};
    StringBuffer focusName;
    int fontSize = 9;
    StringBuffer fontFace{32};
    int16_t x = 0;
    int16_t y = 0;
    uint16_t pixelFlag = 0;
    uint16_t width = 0;  // grid units, written when the frame template is built
    uint16_t height = 0;
    uint16_t flags = 0;  // placement mode and the topmost bit
    int imeMode = 0;
    int imeApplied = 0;
    int closed = 0;
    COLORREF bgColor = kDefaultBackground;
    UniqueBrush bgBrush;

private:
    SessionInstance* owner_;
    // The call handed over by RunOnDialogThread; kept here rather than in the
    // message, so a message from elsewhere can never name code to run.
    std::atomic<DialogCall*> pendingCall_{nullptr};
    // The call the dialog thread is running, null between calls.
    std::atomic<DialogCall*> runningCall_{nullptr};
    // Set each time a call has ended, for a caller whose send timed out
    // while the call ran.
    UniqueHandle callEnded_{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    std::atomic<bool> callerWaits_{false};
    std::vector<std::unique_ptr<DlgPage>> pages_;
    DlgPage* currentPage_ = nullptr;
    std::unique_ptr<ThemeLibrary> theme_;
    bool themeDecided_ = false;
};

// The thread check of DlgFrame, active in debug builds and when
// TOV_THREAD_CHECKS is defined (the project's own builds).
#if !defined(NDEBUG) || defined(TOV_THREAD_CHECKS)
#define TOV_CHECK_DIALOG_THREAD(frame) (frame).CheckDialogThread(__LINE__)
#else
#define TOV_CHECK_DIALOG_THREAD(frame) ((void)0)
#endif
