/*
 * A watcher thread polls one thread's windows, records each dialog it finds and posts an answer to
 * it. Watch gets the dialog from FindDialog and reads its texts and default button before
 * answering, because the box may be gone right afterwards. The records are shared with the caller
 * under mutex_, while stop_ ends the loop at its next pass.
 */
#include "support/message_box_closer.h"

#include <chrono>

namespace {

// The static control that holds a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;

HWND FindDialog(DWORD threadId, HWND skip, HWND except) {
    struct Search {
        HWND skip;
        HWND except;
        HWND found;
    } search{skip, except, nullptr};
    EnumThreadWindows(
        threadId,
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            char cls[16] = {};
            GetClassNameA(w, cls, sizeof cls);
            // "#32770" is the window class of every standard dialog, not just of message boxes,
            // which is why a dialog to be spared has to be passed as except.
            if (w != s->skip && w != s->except && std::string(cls) == "#32770" && IsWindowVisible(w)) {
                s->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The id of the push button with the default style (the box's own answer to
// DM_GETDEFID does not tell it).
int DefaultButtonOf(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) return GetDlgCtrlID(child);
    return 0;
}

// A window's whole text, however long.
std::string WholeText(HWND window) {
    if (!window) return std::string();
    // The extra character is room for the terminator; the resize below cuts it off again.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    int n = GetWindowTextA(window, &text[0], static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

}  // namespace

// The thread starts inside the initializer list, so watcher_ must stay the last member: Watch uses
// the others at once.
MessageBoxCloser::MessageBoxCloser(DWORD threadId, std::vector<int> answers, HWND except)
    : threadId_(threadId), answers_(std::move(answers)), except_(except), watcher_([this] { Watch(); }) {}

MessageBoxCloser::~MessageBoxCloser() {
    stop_ = true;
    // The members Watch uses must outlive it, and destroying a thread that is still joinable would
    // terminate the program.
    watcher_.join();
}

std::vector<MessageBoxCloser::Box> MessageBoxCloser::Boxes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

void MessageBoxCloser::Watch() {
    HWND last = nullptr;  // a box already answered, until it is gone
    size_t answered = 0;
    while (!stop_) {
        if (last && !IsWindow(last)) last = nullptr;
        if (HWND box = FindDialog(threadId_, last, except_)) {
            Box seen{WholeText(box), WholeText(GetDlgItem(box, kMessageBoxTextId)), DefaultButtonOf(box)};
            {
                std::lock_guard<std::mutex> lock(mutex_);
                boxes_.push_back(std::move(seen));
            }
            // With answers {IDYES}, the first box gets IDYES and the second IDOK.
            const int answer = answered < answers_.size() ? answers_[answered] : IDOK;
            ++answered;
            PostMessageA(box, WM_COMMAND, answer, 0);
            // The posted answer may not be handled by the next poll; without this the same box
            // would be recorded twice and use up a second answer.
            last = box;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
