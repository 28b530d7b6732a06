#pragma once
#include <windows.h>

#include <memory>

#include "base/string_buffer.h"
#include "frame/owned_slot.h"

// Owned objects of the subsystems; each joins the session with its subsystem.
class DlgFrame;
class DirList;
class MenuList;
class ColorTable;
class PictureSpi;
class EnvManager;
class SeqOpResult;
template <class T>
class Enumerator;
class Tokenizer;
class UiThread;
class BRegExp_Manager;
class HmJre_Manager;
template <class T>
class SharedBuffer;

// The one per-process object: everything that lives between export calls.
// Members are destroyed in the reverse of their declaration order, which is
// the order the library must release them in.
class SessionInstance {
public:
    explicit SessionInstance(HINSTANCE module);
    virtual ~SessionInstance();

    // The notification queue between the library's threads and the host's.
    virtual void PostNotify(const StringBuffer& text);
    // 1 and out = the oldest notification, or 0 with out unchanged when none
    // came within milliseconds.
    virtual int WaitNotify(StringBuffer& out, unsigned milliseconds);
    virtual void ClearNotify();

    SessionInstance(const SessionInstance&) = delete;
    SessionInstance& operator=(const SessionInstance&) = delete;

    HINSTANCE Module() const { return module_; }
    const StringBuffer& Version() const { return version_; }

    // Builds the version text from a module's version resource ("3.22(x64)").
    static StringBuffer ReadVersionText(HMODULE module);

private:
    HINSTANCE module_;
    StringBuffer version_;

public:
    OwnedSlot<DlgFrame> dialog;
    OwnedSlot<DirList> dirlist;
    OwnedSlot<MenuList> menus;
    OwnedSlot<ColorTable> colors;

    // The replaceable objects, each created by the export that needs it.
    OwnedSlot<PictureSpi> picture;
    OwnedSlot<EnvManager> vars;
    OwnedSlot<SeqOpResult> fileOpResult;
    OwnedSlot<Enumerator<StringBuffer>> enumerator;
    OwnedSlot<Tokenizer> tokenizer;
    // Threads that own windows; each was stored with how it stops.
    OwnedSlot<UiThread> menuThread;        // the thread of a shown popup menu
    OwnedSlot<UiThread> messageBoxThread;  // a message box with a time-out
    OwnedSlot<UiThread> dialogThread;      // the thread of a shown dialog
    OwnedSlot<BRegExp_Manager> bregexp;
    OwnedSlot<HmJre_Manager> hmjre;

    OwnedSlot<SharedBuffer<StringBuffer>> queue;
};

// The session of this process; throws when the library was not attached.
SessionInstance& Session();
// Creates or destroys the process's session (DllMain, and tests that link the
// library's classes directly).  Create returns false when one already exists.
bool CreateSession(HINSTANCE module);
bool DestroySession();
