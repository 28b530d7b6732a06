/*
 * Keeps the one process-wide session in g_session. CreateSession must succeed before Session() can
 * be used, and DestroySession ends it. The constructor fills four slots, among them the queue
 * behind the notify methods; the other slots start empty.
 */
#include "frame/session_instance.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "base/dir_list.h"
#include "base/shared_buffer.h"
#include "base/ui_thread.h"
#include "color/color_table.h"
#include "dialog/dlg_frame.h"

namespace {

std::unique_ptr<SessionInstance> g_session;

}  // namespace

SessionInstance::SessionInstance(HINSTANCE module) : module_(module) {
    dialog.Set(std::make_unique<DlgFrame>(this));
    dirlist.Set(std::make_unique<DirList>(true));
    colors.Set(std::make_unique<ColorTable>());
    queue.Set(std::make_unique<SharedBuffer<StringBuffer>>());
    version_ = ReadVersionText(module_);
}

SessionInstance::~SessionInstance() {
    // The queue goes first (members fall in reverse order): no thread may be
    // left to post into it, nor to run the library's procedures.  Each
    // window-owning thread ends the way it was stored with: a shown menu
    // first, then a message box waiting for its time-out, then the dialog.
    for (OwnedSlot<UiThread>* slot : {&menuThread, &messageBoxThread, &dialogThread}) slot->Stop();
}

void SessionInstance::PostNotify(const StringBuffer& text) { queue->Put(text); }

int SessionInstance::WaitNotify(StringBuffer& out, unsigned milliseconds) { return queue->Get(out, milliseconds); }

void SessionInstance::ClearNotify() { queue->Clear(); }

StringBuffer SessionInstance::ReadVersionText(HMODULE module) {
    unsigned packed = 0;
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));
    HGLOBAL loaded = res ? LoadResource(module, res) : nullptr;
    const auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
    if (bytes) {
        DWORD size = SizeofResource(module, res);
        DWORD limit = size < 256 ? size : 256;
        // Searches byte by byte for the structure's signature, starting within the first 256 bytes
        // and only where a whole structure still fits. The copies by memcpy make alignment
        // irrelevant.
        for (DWORD i = 0; i + sizeof(VS_FIXEDFILEINFO) <= size && i < limit; ++i) {
            DWORD signature;
            std::memcpy(&signature, bytes + i, sizeof signature);
            if (signature != 0xFEEF04BD) continue;
            VS_FIXEDFILEINFO info;
            std::memcpy(&info, bytes + i, sizeof info);
            packed = (HIWORD(info.dwFileVersionMS) & 0xFF) << 24 | (LOWORD(info.dwFileVersionMS) & 0xFF) << 16 |
                     (HIWORD(info.dwFileVersionLS) & 0xFF) << 8 | (LOWORD(info.dwFileVersionLS) & 0xFF);
            break;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d%d%s", static_cast<int>(packed >> 24),
                  static_cast<int>((packed >> 16) & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  (packed & 0xFF) ? "b(x64)" : "(x64)");
    return StringBuffer(text);
}

// Inside the export wrappers the exception becomes the export's failure answer.
SessionInstance& Session() {
    if (!g_session) throw std::logic_error("library not attached");
    return *g_session;
}

bool CreateSession(HINSTANCE module) {
    if (g_session) return false;
    g_session = std::make_unique<SessionInstance>(module);
    return true;
}

// reset() clears g_session before it runs the destructor, so Session() already throws during the
// teardown.
bool DestroySession() {
    if (!g_session) return false;
    g_session.reset();
    return true;
}
