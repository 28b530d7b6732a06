// Dialog-file texts on any bytes: parsing a profile never reads past its
// input; a text encoded and decoded again is the same text when it holds no
// CR and no backslash-n of its own; a value set, written and parsed again is
// the value set.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/char_class.h"
#include "dialog/file/profile_text.h"

namespace {

size_t CharLength(const std::string& s, size_t i) { return CharClass::IsLead(s[i]) && i + 1 < s.size() ? 2 : 1; }

bool HasOwnBreakOrEscape(const std::string& s) {
    for (size_t i = 0; i < s.size(); i += CharLength(s, i)) {
        if (CharLength(s, i) == 2) continue;
        if (s[i] == '\r') return true;
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') return true;
    }
    return false;
}

// Valid code page 932 without zero bytes or line breaks.
bool IsCleanValue(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\0' || s[i] == '\r' || s[i] == '\n') return false;
        if (CharClass::IsLead(s[i])) {
            if (i + 1 >= s.size() || !CharClass::IsTrail(s[i + 1])) return false;
            ++i;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read past the end is caught.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    ProfileText parsed;
    parsed.Parse(bytes.data(), bytes.size());
    std::string once = parsed.Serialize();
    ProfileText reparsed;
    reparsed.Parse(once.data(), once.size());
    (void)reparsed.Find("CommonProperty", "Version");

    if (!HasOwnBreakOrEscape(bytes) && DecodeFileText(EncodeFileText(bytes)) != bytes) __builtin_trap();

    std::string value = bytes.substr(0, bytes.find('\0'));
    if (IsCleanValue(value)) {
        ProfileText profile;
        profile.Set("Section", "Key", value);
        std::string file = profile.Serialize();
        ProfileText back;
        back.Parse(file.data(), file.size());
        const std::string* got = back.Find("section", "key");
        if (!got || *got != value) __builtin_trap();
    }
    return 0;
}
