#pragma once
// GETDIRNAME and GETDIRNAMEEX: the library's own folder chooser (dialog
// resource 120), a tree of the shell namespace filled as it is opened, with
// adding, renaming and deleting folders when allowed, and the network
// password question (resource 121) for shares that want credentials.
#include <windows.h>

#include "base/string_buffer.h"

class DirList;

// The folder the chooser starts at: initial resolved with existence
// required (a file's parent), else the current directory of the current
// drive.
StringBuffer FolderChooserStart(const DirList& dirs, const StringBuffer& initial);

// Shows the chooser; the chosen file-system folder, "" when cancelled.
// The dialogs come from module.
StringBuffer ChooseFolder(HINSTANCE module, HWND owner, const StringBuffer& title, const StringBuffer& start,
                          bool editable);

// The user name and password the password question gives.  The password
// is a secret: it lives only here, and Wipe overwrites it (the destructor
// too).
struct NetworkCredentials {
    char user[80] = {};
    char password[128] = {};
    void Wipe();
    ~NetworkCredentials() { Wipe(); }
};

// Asks for credentials for resource (dialog 121 of module, owned by owner);
// false when cancelled.
bool AskNetworkCredentials(HINSTANCE module, HWND owner, const StringBuffer& resource, NetworkCredentials& out);
