#pragma once
// Calls an export the way the editor does: every argument in a pointer-sized
// slot (texts as pointers to code page 932 bytes), the result an integer or a
// pointer to text that is copied at once.
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "export_table.h"
#include "value.h"

namespace host {

// The most arguments an export may take.
constexpr size_t kMaxExportArgs = 16;

// Where export addresses come from.
class ExportSource {
public:
    virtual ~ExportSource() = default;
    // The address of the export, or null when the library lacks it.
    virtual void* Address(const std::string& name) = 0;
};

// A library loaded from a file, freed with its owner.
class LoadedLibrary : public ExportSource {
public:
    // Throws ScriptError (line 0) naming the file and the system error.
    explicit LoadedLibrary(const std::wstring& path);
    ~LoadedLibrary() override;
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    void* Address(const std::string& name) override;

private:
    HMODULE module_;
};

// The raw call: `slots.size()` arguments (at most kMaxExportArgs).
Int CallIntExport(void* proc, const std::vector<Int>& slots);
const char* CallTextExport(void* proc, const std::vector<Int>& slots);

// Checks the arguments against the signature, finds the export and calls it.
// Throws ScriptError (line 0) on a wrong count or kind or a missing export; a
// null text result reads as "".
class ExportInvoker {
public:
    explicit ExportInvoker(ExportSource& source) : source_(source) {}
    Value Invoke(const ExportSignature& sig, const std::vector<Value>& args);

private:
    ExportSource& source_;
    std::map<std::string, void*, std::less<>> addresses_;
};

// The message for a call with the wrong number of arguments.
std::string ArgumentCountMessage(const ExportSignature& sig, size_t given);

}  // namespace host
