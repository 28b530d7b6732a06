/*
 * Answers queries about the caret, the mouse cursor and the Windows version as short texts, and
 * pauses the calling thread. Both positions end in PointText. A version request is read from the
 * system by OsInfoText and then laid out by FormatOsInfo, which itself asks the system nothing.
 * Field letters are the common ground of its options: a field name is first turned into a letter,
 * and a format holds the letters directly.
 */
#include "sysinfo/system_queries.h"

namespace sysinfo {

namespace {

StringBuffer PointText(POINT pt) {
    StringBuffer text;
    text.AppendInt(pt.x).AppendChar(',').AppendInt(pt.y);
    return text;
}

StringBuffer PlatformText(DWORD platformId) {
    switch (platformId) {
    case VER_PLATFORM_WIN32s: return StringBuffer("32s");
    case VER_PLATFORM_WIN32_WINDOWS: return StringBuffer("9X");
    case VER_PLATFORM_WIN32_NT: return StringBuffer("NT");
    default: return StringBuffer();
    }
}

// The value a field letter of a format stands for; false for any other letter.
bool AppendField(StringBuffer& out, const OSVERSIONINFOA& v, char field) {
    switch (field) {
    case 'M': out.AppendInt(static_cast<int>(v.dwMajorVersion)); return true;
    case 'm': out.AppendInt(static_cast<int>(v.dwMinorVersion)); return true;
    case 'b': out.AppendInt(static_cast<int>(v.dwBuildNumber)); return true;
    case 't': out.Append(PlatformText(v.dwPlatformId)); return true;
    case 'e': out.Append(v.szCSDVersion); return true;
    default: return false;
    }
}

// The letter of a field name ("major", "minor", "build", "type", "extra"; any
// letter case), or 0.
char FieldOfName(StringBuffer name) {
    // Lower-cases the by-value copy in place, so the caller's option item is unchanged.
    name.ToLowerAscii();
    if (name == "major") return 'M';
    if (name == "minor") return 'm';
    if (name == "build") return 'b';
    if (name == "type") return 't';
    if (name == "extra") return 'e';
    return 0;
}

// Copies format and replaces each "%" pair: with version 6.1, "v%M.%m" gives "v6.1". A letter that
// names no field stands for itself, so "%%" gives "%" and "%q" gives "q". Going byte by byte is
// enough for CP932 text, where a trail byte is 0x40 or above and so never equals "%" (0x25).
StringBuffer Expand(const OSVERSIONINFOA& v, const StringBuffer& format) {
    StringBuffer out;
    const char* s = format.c_str();
    const int len = format.Length();
    for (int i = 0; i < len; ++i) {
        if (s[i] != '%') {
            out.AppendChar(s[i]);
            continue;
        }
        if (++i == len) break;  // a final "%" ends the result
        if (!AppendField(out, v, s[i])) out.AppendChar(s[i]);
    }
    return out;
}

// Looks at the first two bytes only, so "-format" counts as well as "-f"; an upper-case "-F" does
// not.
bool IsFormatOption(const StringBuffer& word) {
    return word.Length() >= 2 && (word.At(0) == '-' || word.At(0) == '/') && word.At(1) == 'f';
}

}  // namespace

int SleepFor(int milliseconds) {
    // The clamp has to come before the cast: -1 as a DWORD is INFINITE, and Sleep would not
    // return.
    Sleep(milliseconds < 0 ? 0 : static_cast<DWORD>(milliseconds));
    return 1;
}

StringBuffer CaretPosText() {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless cbSize is filled in first.
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(0, &info)) return StringBuffer();
    // The corner after the caret, where a popup at the caret belongs.
    POINT pt{info.rcCaret.right, info.rcCaret.bottom};
    // Without a caret window the point stays as read: 0,0 for no caret.
    ClientToScreen(info.hwndCaret, &pt);
    // A caret rectangle ending at 12,36 in a window whose client area starts at 100,200 on the
    // screen gives "112,236".
    return PointText(pt);
}

StringBuffer CursorPosText() {
    POINT pt{};
    if (!GetCursorPos(&pt)) pt = POINT{};
    return PointText(pt);
}

// The number of items chooses the form. With none, NT 6.1 build 7601 without a service pack gives
// "NT,6.1,7601,", the last comma staying. A single item that is no field name gives "", and that
// includes a lone "-f". From two items on, the first must be the format option, the second is the
// format, and further ones are ignored.
StringBuffer FormatOsInfo(const OSVERSIONINFOA& v, const CmdLineParser& options) {
    StringBuffer out;
    switch (options.Count()) {
    case 0:
        out.Append(PlatformText(v.dwPlatformId)).AppendChar(',');
        out.AppendInt(static_cast<int>(v.dwMajorVersion)).AppendChar('.');
        out.AppendInt(static_cast<int>(v.dwMinorVersion)).AppendChar(',');
        out.AppendInt(static_cast<int>(v.dwBuildNumber)).AppendChar(',');
        out.Append(v.szCSDVersion);
        return out;
    case 1:
        if (char field = FieldOfName(options.ItemText(0))) AppendField(out, v, field);
        return out;
    default:
        if (!IsFormatOption(options.ItemText(0))) return out;
        return Expand(v, options.ItemText(1));
    }
}

StringBuffer OsInfoText(const StringBuffer& options) {
    RealCmdLineParser items(options);
    OSVERSIONINFOA version{};
    // GetVersionExA reads this size to learn which structure it was given, so it must be set
    // before the call.
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version)) return StringBuffer();
    return FormatOsInfo(version, items);
}

}  // namespace sysinfo
