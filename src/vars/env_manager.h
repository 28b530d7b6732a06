#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_buffer.h"
#include "vars/shared_heap.h"
#include "vars/variable_list.h"

// Named text variables shared by every process that loads the library.  The
// values live in one named shared area guarded by a named mutex; variables
// whose names begin with "@" are also kept as values of one registry key of
// the current user, so they outlive the processes.
class EnvManager {
public:
    static const char* const kDefaultName;  // "TovelkaSeries_EnvManager"
    static const char* const kRegistryKey;  // under HKEY_CURRENT_USER

    // Attaches to the area (creating it and loading the registry when this
    // process is its first holder).  Throws InvalidObjectNameException,
    // NoMemoryError or SharedAreaError; nothing is held afterwards.
    explicit EnvManager(const StringBuffer& areaName = StringBuffer(kDefaultName, -1, 8),
                        const StringBuffer& registryKey = StringBuffer(kRegistryKey));
    // Saves the registry when this process is the last holder, then detaches.
    ~EnvManager();
    EnvManager(const EnvManager&) = delete;
    EnvManager& operator=(const EnvManager&) = delete;

    // An empty name changes nothing.  Throws NoMemoryError when the area has no
    // room; the store is then unchanged.
    void Set(const StringBuffer& name, const StringBuffer& value);
    // "" when the variable does not exist.
    StringBuffer Get(const StringBuffer& name);
    bool Exists(const StringBuffer& name);
    void Delete(const StringBuffer& name);

    // Enumeration of this process: Restart puts the cursor on the first
    // variable and tells whether there is one; Next returns the name at the
    // cursor and advances, or "" at the end.
    bool Restart();
    bool HasMore() const { return cursor_ != 0; }
    StringBuffer Next();

    static bool IsPersistent(const StringBuffer& name) { return name.At(0) == '@'; }

private:
    // Registry side (env_registry.cpp).
    void LoadRegistry();
    void SaveRegistry();
    void StoreInRegistry(const StringBuffer& name, const StringBuffer& value) const;
    void RemoveFromRegistry(const StringBuffer& name) const;

    StringBuffer name_;
    StringBuffer registryKey_;
    SharedHeap heap_;
    VariableList list_{heap_};
    uint64_t cursor_ = 0;
};
