#pragma once
#include <windows.h>

#include "base/string_buffer.h"
#include "base/unique_handle.h"

// What both regular-expression bridges share: the loaded library, owned for
// the bridge's life, and the last message the library reported.
class REDLL_Manager {
public:
    virtual ~REDLL_Manager();
    REDLL_Manager(const REDLL_Manager&) = delete;
    REDLL_Manager& operator=(const REDLL_Manager&) = delete;

    const StringBuffer& ErrorMessage() const { return errorMessage_; }

protected:
    // Loads file (an absolute path, or a bare default name); throws
    // DllNotFoundError when it cannot be loaded.
    REDLL_Manager(const StringBuffer& file, bool bareName);

    HMODULE Module() const { return module_.Get(); }
    // False while the process exits: the library may already be detached, so
    // nothing of it may be called and the system reclaims what it holds.
    static bool MayCallLibrary();

    StringBuffer errorMessage_;

private:
    UniqueModule module_;
};

// The file a load export names: the default name (empty path or the default
// name in any case) is loaded bare; any other path must resolve to an
// existing file.  False when it does not.
bool ChooseLibraryFile(const StringBuffer& path, const char* defaultName, StringBuffer& file, bool& bareName);
