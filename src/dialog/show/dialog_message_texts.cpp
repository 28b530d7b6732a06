#include "dialog/show/dialog_message_texts.h"

#include <map>
#include <mutex>

namespace {

// Texts waiting for one window; more are refused, as a dialog that does
// not take its messages must not make the store grow without end.
constexpr size_t kMaxPending = 256;

struct Entry {
    HWND window;
    std::string text;
};

struct Store {
    std::mutex lock;
    std::map<WPARAM, Entry> entries;
    WPARAM next = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

BOOL PostDialogMessageText(HWND window, UINT message, LPARAM lParam, const StringBuffer& text) {
    Store& store = TheStore();
    WPARAM ticket;
    {
        std::lock_guard<std::mutex> guard(store.lock);
        // Texts for another window, or one that is gone, will never be taken.
        for (auto it = store.entries.begin(); it != store.entries.end();)
            it = it->second.window != window || !IsWindow(it->second.window) ? store.entries.erase(it) : std::next(it);
        if (store.entries.size() >= kMaxPending) return FALSE;
        do ticket = ++store.next;
        while (ticket == 0 || store.entries.count(ticket));
        store.entries[ticket] = Entry{window, std::string(text.c_str(), static_cast<size_t>(text.Length()))};
    }
    BOOL posted = PostMessageA(window, message, ticket, lParam);
    if (!posted) {
        std::lock_guard<std::mutex> guard(store.lock);
        store.entries.erase(ticket);
    }
    return posted;
}

bool TakeDialogMessageText(WPARAM ticket, std::string& text) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    auto it = store.entries.find(ticket);
    if (it == store.entries.end()) return false;
    text = std::move(it->second.text);
    store.entries.erase(it);
    return true;
}

size_t PendingDialogMessageTexts() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    return store.entries.size();
}
