#pragma once
// Dismisses the message boxes a thread shows, so that a test can call code
// that reports through a modal box: a watcher thread finds each box of the
// watched thread, records its caption, text and default button, and presses
// a button — the next of the given answers, or OK when they have run out.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MessageBoxCloser {
public:
    struct Box {
        std::string title;
        std::string text;
        int defaultButton = 0;  // the id of the button drawn as the default
    };

    // except: a dialog of the thread that is no box (a script dialog's frame).
    explicit MessageBoxCloser(DWORD threadId = GetCurrentThreadId(), std::vector<int> answers = {},
                              HWND except = nullptr);
    ~MessageBoxCloser();
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

    std::vector<Box> Boxes() const;

private:
    void Watch();

    DWORD threadId_;
    std::vector<int> answers_;
    HWND except_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Box> boxes_;
    std::thread watcher_;
};
