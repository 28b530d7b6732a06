#pragma once
#include <windows.h>

// Coalesces the repaints of a run of item changes to one shown window.  A
// visible list repaints itself after every added or removed line, which
// costs far more than the change; so the first change of a run switches the
// window's redraw off, and a timer switches it back on and paints the window
// once the changes have stopped for a moment.  A long run is painted at
// least every kLongestMs, so the list visibly grows.  Only the painting
// waits: the window's contents, selection and input are never held back.
//
// Lives on the dialog thread, in the control that owns the window; the
// control's window procedure hands the hold's WM_TIMER to Tick.
class RedrawHold {
public:
    // The timer id: of no pointer's shape, apart from the controls' own.
    static constexpr UINT_PTR kTimerId = 0x7F18;
    // How often a held window is looked at, how long the changes must have
    // stopped before it is painted, and the longest it goes unpainted.
    // A macro's calls come a fraction of a millisecond apart, but a loaded
    // machine may keep the macro's thread waiting for tens of milliseconds:
    // such a pause is not yet the end of the run.
    static constexpr UINT kTickMs = 25;
    static constexpr ULONGLONG kQuietMs = 50;
    static constexpr ULONGLONG kLongestMs = 220;

    enum class Due { Nothing, Repaint, Release };

    static bool IsOwnTimer(UINT message, WPARAM id) { return message == WM_TIMER && id == kTimerId; }

    // Before a change to the window: redraw goes off at the first change of
    // a run.  Repaint when the run has gone unpainted for kLongestMs.
    Due Change(HWND hwnd);
    // At the hold's timer: Release once the changes have stopped, Repaint
    // when the run has lasted kLongestMs, else Nothing.
    Due Tick() const;
    // Redraw back on and the window painted at once; when keep, held again
    // for the rest of the run (the next paint counted from this one's
    // start), else the timer ends.  When !whole (the run's changes so far
    // left what the window shows as it was), only its frame and scroll bars
    // are brought up to date.
    void Paint(HWND hwnd, bool keep, bool whole = true);
    // The window goes (the control detaches): redraw back on, nothing painted.
    void Drop(HWND hwnd);
    // Whether the window's painting waits now.
    bool Held() const { return held_; }

private:
    bool held_ = false;
    ULONGLONG heldSince_ = 0;
    ULONGLONG lastChange_ = 0;
};
