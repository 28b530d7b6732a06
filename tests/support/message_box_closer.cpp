#include "support/message_box_closer.h"

#include <chrono>

namespace {

// The static control that holds a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;

HWND FindDialog(DWORD threadId, HWND skip) {
    struct Search {
        HWND skip;
        HWND found;
    } search{skip, nullptr};
    EnumThreadWindows(
        threadId,
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            char cls[16] = {};
            GetClassNameA(w, cls, sizeof cls);
            if (w != s->skip && std::string(cls) == "#32770" && IsWindowVisible(w)) {
                s->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

MessageBoxCloser::MessageBoxCloser(DWORD threadId) : threadId_(threadId), watcher_([this] { Watch(); }) {}

MessageBoxCloser::~MessageBoxCloser() {
    stop_ = true;
    watcher_.join();
}

std::vector<MessageBoxCloser::Box> MessageBoxCloser::Boxes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

void MessageBoxCloser::Watch() {
    HWND last = nullptr;  // a box already answered, until it is gone
    while (!stop_) {
        if (last && !IsWindow(last)) last = nullptr;
        if (HWND box = FindDialog(threadId_, last)) {
            char title[256] = {};
            char text[1024] = {};
            GetWindowTextA(box, title, sizeof title);
            GetDlgItemTextA(box, kMessageBoxTextId, text, sizeof text);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                boxes_.push_back(Box{title, text});
            }
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            last = box;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
