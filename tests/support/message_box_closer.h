#pragma once
// Dismisses the message boxes a thread shows, so that a test can call code
// that reports through a modal box: a watcher thread finds each box of the
// watched thread, records its caption and text, and presses its OK button.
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
    };

    explicit MessageBoxCloser(DWORD threadId = GetCurrentThreadId());
    ~MessageBoxCloser();
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

    std::vector<Box> Boxes() const;

private:
    void Watch();

    DWORD threadId_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Box> boxes_;
    std::thread watcher_;
};
