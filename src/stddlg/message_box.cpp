#include "stddlg/message_box.h"

#include <cstring>
#include <memory>

#include "base/cmd_line_parser.h"
#include "base/guarded_proc.h"
#include "base/ui_thread.h"
#include "frame/session_instance.h"
#include "text/int_reading.h"

namespace {

struct Word {
    const char* word;
    UINT value;
};

constexpr Word kButtons[] = {
    {"ok", MB_OK},       {"okcancel", MB_OKCANCEL},       {"abortretryignore", MB_ABORTRETRYIGNORE},
    {"yesno", MB_YESNO}, {"yesnocancel", MB_YESNOCANCEL}, {"retrycancel", MB_RETRYCANCEL}};
constexpr Word kIcons[] = {{"none", 0},
                           {"critical", MB_ICONHAND},
                           {"question", MB_ICONQUESTION},
                           {"exclamation", MB_ICONEXCLAMATION},
                           {"information", MB_ICONASTERISK}};

template <size_t N>
bool Lookup(const Word (&table)[N], const StringBuffer& word, UINT& value) {
    for (const Word& w : table)
        if (lstrcmpA(w.word, word.c_str()) == 0) {
            value = w.value;
            return true;
        }
    return false;
}

// The default button a default answer word picks within a button set
// (0 first, 0x100 second, 0x200 third).
UINT DefaultButton(UINT buttons, const StringBuffer& word) {
    auto is = [&](const char* w) { return lstrcmpA(word.c_str(), w) == 0; };
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL: return is("cancel") ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    case MB_ABORTRETRYIGNORE: return is("ignore") ? MB_DEFBUTTON3 : is("retry") ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    case MB_YESNOCANCEL: return is("cancel") ? MB_DEFBUTTON3 : is("no") ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    case MB_YESNO: return is("no") ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    default: return MB_DEFBUTTON1;
    }
}

// What the box's timer needs, on the thread that shows the box.
struct BoxWatch {
    ULONGLONG deadline;
    const UiThread* thread;
    bool timedOut;
};
thread_local BoxWatch* t_watch = nullptr;

BOOL CALLBACK FindBox(HWND hwnd, LPARAM found) {
    char name[16] = "";
    GetClassNameA(hwnd, name, sizeof name);
    if (std::strcmp(name, "#32770") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
}

// Runs in the box's own modal loop: when the time is up, or the library is
// being unloaded, the box is ended on its own thread, as a user's answer
// would end it, so that the thread leaves MessageBoxA normally.
void WatchBox(HWND, UINT, UINT_PTR, DWORD) {
    BoxWatch* watch = t_watch;
    if (!watch) return;
    bool stop = watch->thread && watch->thread->StopRequested();
    if (GetTickCount64() < watch->deadline && !stop) return;
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    watch->timedOut = true;
    EndDialog(box, IDCANCEL);
}

// The box, then the keyboard back where it was.
int ShowBox(const MessageBoxRequest& request, BoxWatch* watch) {
    GUITHREADINFO before = {};
    before.cbSize = sizeof before;
    bool known = GetGUIThreadInfo(0, &before) != FALSE;

    UINT_PTR timer = 0;
    if (watch) {
        t_watch = watch;
        timer = SetTimer(nullptr, 0, 50, Guarded<&WatchBox>);
    }
    int answer = MessageBoxA(nullptr, BoxText(request.text).c_str(), BoxText(request.caption).c_str(), request.type);
    if (timer) KillTimer(nullptr, timer);
    t_watch = nullptr;
    if (watch && watch->timedOut) answer = kMessageBoxTimedOut;

    if (known) {
        if (before.hwndActive) SetForegroundWindow(before.hwndActive);
        if (HWND focus = before.hwndFocus) {
            DWORD self = GetCurrentThreadId();
            DWORD other = GetWindowThreadProcessId(focus, nullptr);
            bool attach = other && other != self && AttachThreadInput(self, other, TRUE);
            SetFocus(focus);
            if (attach) AttachThreadInput(self, other, FALSE);
        }
    }
    return answer;
}

}  // namespace

// 32,766 bytes widen to at most 32,766 characters and their terminator.
constexpr int kLongestBoxText = 32766;

StringBuffer BoxText(const StringBuffer& text) {
    if (text.Length() <= kLongestBoxText) return text;
    // The characters that begin within the bound, less one that would end past it.
    int chars = text.CharIndexOf(kLongestBoxText);
    int bytes = text.ByteOffsetOf(chars);
    if (bytes > kLongestBoxText) bytes = text.ByteOffsetOf(chars - 1);
    return text.Mid(0, bytes);
}

MessageBoxRequest ReadMessageBoxRequest(const StringBuffer& text, const StringBuffer& options,
                                        const StringBuffer& caption) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    RealCmdLineParser items(options);
    int count = items.Count();
    StringBuffer defaultWord;
    for (int i = 0; i < count; ++i) {
        StringBuffer item = items.ItemText(i);
        if (item.Length() < 2 || (item.At(0) != '-' && item.At(0) != '/')) continue;
        char letter = item.At(1);
        if (letter != 'b' && letter != 'i' && letter != 'd' && letter != 't') continue;
        if (i + 1 >= count) break;
        StringBuffer value = items.ItemText(++i);
        UINT v = 0;
        if (letter == 'b') {
            if (Lookup(kButtons, value, v)) request.type = (request.type & ~0x7u) | v;
        } else if (letter == 'i') {
            if (Lookup(kIcons, value, v)) request.type = (request.type & ~0x70u) | v;
        } else if (letter == 'd') {
            defaultWord = value;
        } else {
            long long seconds = ReadDecimalInt(value.c_str());
            // Seconds times 1000 must not wrap into a short or negative time.
            long long ms = seconds > 0 ? seconds * 1000 : 0;
            request.timeoutMs = static_cast<DWORD>(ms < 0x7FFFFFFF ? ms : 0x7FFFFFFF);
        }
    }
    if (!defaultWord.IsEmpty())
        request.type = (request.type & ~0x300u) | DefaultButton(request.type & 0x7u, defaultWord);
    return request;
}

StringBuffer MessageBoxAnswerWord(int answer) {
    switch (answer) {
    case IDOK: return StringBuffer("ok");
    case IDCANCEL: return StringBuffer("cancel");
    case IDABORT: return StringBuffer("abort");
    case IDRETRY: return StringBuffer("retry");
    case IDIGNORE: return StringBuffer("ignore");
    case IDYES: return StringBuffer("yes");
    case IDNO: return StringBuffer("no");
    case kMessageBoxTimedOut: return StringBuffer();
    default: return StringBuffer("!");
    }
}

StringBuffer RunMessageBox(SessionInstance& session, const MessageBoxRequest& request) {
    if (request.timeoutMs == 0) return MessageBoxAnswerWord(ShowBox(request, nullptr));

    // A box thread left from an earlier call (one that did not end in time)
    // goes first: one timed box at a time.
    if (session.messageBoxThread) {
        session.messageBoxThread->Stop(UiThread::kEndMs);
        session.messageBoxThread.Reset();
    }
    // The box thread gets its own copy: texts count their references
    // without atomics.
    struct Shared {
        MessageBoxRequest request;
        int answer = 0;
    };
    auto shared = std::make_shared<Shared>();
    shared->request.text = StringBuffer(request.text.c_str(), request.text.Length());
    shared->request.caption = StringBuffer(request.caption.c_str(), request.caption.Length());
    shared->request.type = request.type;
    shared->request.timeoutMs = request.timeoutMs;
    UiThread* thread = session.messageBoxThread.Set(std::make_unique<UiThread>([shared](UiThread& self) -> DWORD {
        BoxWatch watch = {GetTickCount64() + shared->request.timeoutMs, &self, false};
        self.Ready(true);
        shared->answer = ShowBox(shared->request, &watch);
        return 0;
    }));
    if (!thread->Start(UiThread::kEndMs)) {
        session.messageBoxThread.Reset();
        return StringBuffer("!");
    }
    bool ended = thread->Wait(request.timeoutMs + UiThread::kEndMs);
    if (!ended) {
        // The box did not close by itself: it is ended as at unload.
        thread->Stop(UiThread::kEndMs);
        session.messageBoxThread.Reset();
        return StringBuffer("!");
    }
    session.messageBoxThread.Reset();
    return MessageBoxAnswerWord(shared->answer);
}
