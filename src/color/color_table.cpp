#include "color/color_table.h"

#include <cstring>
#include <vector>

#include "base/profile_names.h"
#include "color/color_text.h"

namespace {

const char kSection[] = "RGBNames";

struct BuiltIn {
    const char* name;
    COLORREF color;
};

const BuiltIn kBuiltIns[] = {
    {"black", RGB(0x00, 0x00, 0x00)},  {"white", RGB(0xff, 0xff, 0xff)}, {"red", RGB(0xff, 0x00, 0x00)},
    {"lime", RGB(0x00, 0xff, 0x00)},   {"blue", RGB(0x00, 0x00, 0xff)},  {"fuchsia", RGB(0xff, 0x00, 0xff)},
    {"yellow", RGB(0xff, 0xff, 0x00)}, {"aqua", RGB(0x00, 0xff, 0xff)},  {"navy", RGB(0x00, 0x00, 0x80)},
    {"teal", RGB(0x00, 0x80, 0x80)},   {"green", RGB(0x00, 0x80, 0x00)}, {"maroon", RGB(0x80, 0x00, 0x00)},
    {"purple", RGB(0x80, 0x00, 0x80)}, {"olive", RGB(0x80, 0x80, 0x00)}, {"gray", RGB(0x80, 0x80, 0x80)},
    {"silver", RGB(0xc0, 0xc0, 0xc0)},
};

// A line break in a key would write lines of its own into the file (other
// keys, other sections): such a name cannot be stored.
bool StorableKey(const std::string& name) { return name.find_first_of("\r\n") == std::string::npos; }

// Key names of the section: NUL-separated, ending with an empty name.  The
// buffer grows until the list fits, so no name is cut off.
std::vector<char> SectionKeys(const char* file) {
    std::vector<char> keys(65536);
    for (;;) {
        DWORD n = GetPrivateProfileStringA(kSection, nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), file);
        if (n + 2 < keys.size()) {
            keys.resize(n + 2);
            keys[n] = keys[n + 1] = 0;
            return keys;
        }
        keys.resize(keys.size() * 2);
    }
}

}  // namespace

ColorTable::ColorTable() { Reset(); }

void ColorTable::Reset() {
    entries_.clear();
    index_.clear();
    for (const auto& b : kBuiltIns) MoveToEnd(b.name, b.color);
}

void ColorTable::Remove(const std::string& name) {
    auto it = index_.find(name);
    if (it == index_.end()) return;
    entries_.erase(it->second);
    index_.erase(it);
}

void ColorTable::MoveToEnd(const std::string& name, COLORREF color) {
    Remove(name);
    entries_.push_back(Entry{name, color});
    index_[name] = std::prev(entries_.end());
}

void ColorTable::Set(const StringBuffer& name, COLORREF color) {
    auto it = index_.find(name.str());
    if (it != index_.end())
        it->second->color = color;
    else
        MoveToEnd(name.str(), color);
}

bool ColorTable::Find(const StringBuffer& name, COLORREF& color) const {
    auto it = index_.find(name.str());
    if (it == index_.end()) return false;
    color = it->second->color;
    return true;
}

StringBuffer ColorTable::NamesOf(COLORREF color) const {
    StringBuffer names;
    for (const auto& e : entries_) {
        if (e.color != color) continue;
        if (!names.IsEmpty()) names.AppendChar(',');
        names.Append(e.name.c_str());
    }
    return names;
}

COLORREF ColorTable::ColorValue(const StringBuffer& text) const {
    if (text.At(0) == '#') return TextToColor(text);
    COLORREF color = RGB(0, 0, 0);
    Find(text, color);
    return color;
}

int ColorTable::Save(const char* file) const {
    if (!ProfileFunctionsTake(file)) return 0;
    // Removing a section that is not there fails too; the writes that follow
    // tell whether the file can be written.
    WritePrivateProfileStringA(kSection, nullptr, nullptr, file);
    int ok = 1;
    for (const auto& e : entries_) {
        if (!StorableKey(e.name)) continue;
        if (!WritePrivateProfileStringA(kSection, e.name.c_str(), ColorToText(e.color).c_str(), file)) ok = 0;
    }
    return ok;
}

int ColorTable::Load(const char* file) {
    Reset();
    if (!ProfileFunctionsTake(file)) return 1;  // as for a file that is not there
    std::vector<char> keys = SectionKeys(file);
    for (const char* key = keys.data(); *key; key += std::strlen(key) + 1) {
        char value[8];
        GetPrivateProfileStringA(kSection, key, "", value, sizeof value, file);
        if (value[0] == '#' && std::strlen(value) == 7) MoveToEnd(key, TextToColor(value));
    }
    return 1;
}
