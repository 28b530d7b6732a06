// The registry side of the store: variables whose names begin with "@" are
// values of one key of the current user.  Names only ever reach the registry
// as value names of that key (RegSetValueExA / RegDeleteValueA on its handle),
// so no name can address another key.  Registry failures lose persistent
// values silently, as a full registry cannot be reported to anyone.
#include <windows.h>

#include <cstring>
#include <vector>

#include "vars/env_manager.h"

using namespace area;

namespace {

// The longest value name the registry accepts, in bytes of the code page.
constexpr DWORD kMaxValueName = 16383 * 2 + 1;
// Names the store reads back from the registry (longer ones are not its own).
constexpr DWORD kLoadedNameBytes = 260;

UniqueRegKey OpenKey(const StringBuffer& path, bool create) {
    HKEY key = nullptr;
    LONG r = create ? RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_ALL_ACCESS, nullptr, &key, nullptr)
                    : RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key);
    return UniqueRegKey(r == ERROR_SUCCESS ? key : nullptr);
}

void SetTextValue(HKEY key, const StringBuffer& name, const StringBuffer& value) {
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.Length()) + 1);
}

// The data of one value as text: it ends at its first zero byte.
bool ReadValueText(HKEY key, const char* name, DWORD size, StringBuffer& text) {
    std::vector<char> data(size + 1, 0);
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD got = size;
        LONG r = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &got);
        if (r == ERROR_SUCCESS) {
            data[got < size ? got : size] = 0;
            text = StringBuffer(data.data());
            return true;
        }
        if (r != ERROR_MORE_DATA) return false;
        size = got;  // changed since it was listed
        data.assign(size + 1, 0);
    }
    return false;
}

}  // namespace

// Called under the mutex while the area is new and empty.
void EnvManager::LoadRegistry() {
    try {
        heap_.SetHead(0);
        UniqueRegKey key = OpenKey(registryKey_, false);
        if (!key) return;
        uint64_t last = 0;
        for (DWORD index = 0;; ++index) {
            char name[kLoadedNameBytes];
            DWORD nameBytes = sizeof name;
            DWORD dataBytes = 0;
            LONG r = RegEnumValueA(key.Get(), index, name, &nameBytes, nullptr, nullptr, nullptr, &dataBytes);
            if (r == ERROR_NO_MORE_ITEMS) break;
            if (r == ERROR_MORE_DATA) continue;  // a name longer than the store's names
            if (r != ERROR_SUCCESS) break;
            StringBuffer value;
            if (!ReadValueText(key.Get(), name, dataBytes, value)) continue;
            last = list_.Insert(last, StringBuffer(name, static_cast<int>(nameBytes)), value);
        }
    } catch (...) {
        // No room (or no memory) for more: the list ends with the last whole variable.
    }
}

// Called under the mutex by the last holder.  The variables are read first, so
// a damaged area costs nothing of what the registry already holds.
void EnvManager::SaveRegistry() {
    try {
        auto vars = list_.WithPrefix('@');
        UniqueRegKey key = OpenKey(registryKey_, true);
        if (!key) return;
        std::vector<char> name(kMaxValueName + 1);
        for (;;) {
            DWORD nameBytes = static_cast<DWORD>(name.size());
            if (RegEnumValueA(key.Get(), 0, name.data(), &nameBytes, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            if (RegDeleteValueA(key.Get(), name.data()) != ERROR_SUCCESS) break;
        }
        for (const auto& v : vars) SetTextValue(key.Get(), v.first, v.second);
    } catch (...) {
        // Damaged area or no memory: the registry keeps what it had.
    }
}

// Persistent variables are written through at once, so they survive a process
// that ends without detaching, whose attach count then never goes away.
void EnvManager::StoreInRegistry(const StringBuffer& name, const StringBuffer& value) const {
    UniqueRegKey key = OpenKey(registryKey_, true);
    if (key) SetTextValue(key.Get(), name, value);
}

void EnvManager::RemoveFromRegistry(const StringBuffer& name) const {
    UniqueRegKey key = OpenKey(registryKey_, false);
    if (key) RegDeleteValueA(key.Get(), name.c_str());
}
