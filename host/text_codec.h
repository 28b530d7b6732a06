#pragma once
// Conversions between the texts a user types (UTF-8 scripts, UTF-16 command
// lines) and the Shift_JIS bytes (code page 932) the library speaks.
#include <string>
#include <string_view>

namespace host {

constexpr unsigned kLibraryCodePage = 932;

// Each conversion to code page 932 fails (returns false, out unspecified) on
// malformed input or a character that code page 932 cannot hold, instead of
// silently writing '?' into a text the library would then act on.
bool Utf8ToCp932(std::string_view utf8, std::string& out);
bool WideToCp932(std::wstring_view wide, std::string& out);

// Conversions for display never fail: undecodable bytes become a replacement
// character.
std::string Cp932ToUtf8(std::string_view cp932);
std::string WideToUtf8(std::wstring_view wide);
std::wstring Utf8ToWide(std::string_view utf8);

// True for a byte that starts a double-byte character in code page 932.
inline bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace host
