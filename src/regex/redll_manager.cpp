/*
 * Loads the DLL behind a bridge and holds it until the bridge is destroyed. ChooseLibraryFile
 * turns a user's path into the file and bareName pair that the constructor takes.
 */
#include "regex/redll_manager.h"

#include "base/dir_list.h"
#include "base/exceptions.h"
#include "base/loaded_library.h"
#include "base/process_state.h"
#include "frame/session_instance.h"

REDLL_Manager::REDLL_Manager(const StringBuffer& file, bool bareName)
    : module_(LoadForeignLibrary(file.c_str(), bareName)) {
    if (!module_) throw DllNotFoundError();
}

REDLL_Manager::~REDLL_Manager() = default;

bool REDLL_Manager::MayCallLibrary() { return !ProcessEnding(); }

namespace {

bool EqualsIgnoringAsciiCase(const StringBuffer& text, const char* word) {
    const char* s = text.c_str();
    for (;; ++s, ++word) {
        char a = *s, b = *word;
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        // Tested before the end check, so the loop stops at the end of the shorter text and never
        // runs past it.
        if (a != b) return false;
        if (a == 0) return true;
    }
}

}  // namespace

bool ChooseLibraryFile(const StringBuffer& path, const char* defaultName, StringBuffer& file, bool& bareName) {
    if (path.IsEmpty() || EqualsIgnoringAsciiCase(path, defaultName)) {
        file = StringBuffer(defaultName);
        bareName = true;
        return true;
    }
    PathName resolved;
    // A directory is refused as well; file and bareName stay untouched when the answer is false.
    if (!Session().dirlist->ResolvePath(path, resolved, true) || resolved.IsDirectory()) return false;
    file = resolved;
    bareName = false;
    return true;
}
