#pragma once
#include <windows.h>

#include <unordered_map>

// The child windows of one dialog by control id, read once while the
// dialog's controls attach to their windows.  GetDlgItem lists every child of
// the dialog through the system for every lookup, so a page of n controls
// that looked up each of its windows paid n times for n windows.
//
// While an index lives it is its thread's current one (indexes nest, the
// newest current); DialogChild answers from it for its dialog, and asks
// GetDlgItem for any other dialog or for an id it does not hold (a window
// made after it was read).
class DialogChildIndex {
public:
    explicit DialogChildIndex(HWND dialog);
    ~DialogChildIndex();
    DialogChildIndex(const DialogChildIndex&) = delete;
    DialogChildIndex& operator=(const DialogChildIndex&) = delete;

private:
    friend HWND DialogChild(HWND dialog, int id);

    HWND dialog_;
    std::unordered_map<int, HWND> byId_;
    DialogChildIndex* previous_;
};

// GetDlgItem(dialog, id), from the current index when it is the dialog's.
HWND DialogChild(HWND dialog, int id);
