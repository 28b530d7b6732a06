#include "stddlg/choosers.h"

#include <commdlg.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/cmd_line_parser.h"
#include "base/dir_list.h"
#include "base/guarded_proc.h"
#include "base/path_name.h"
#include "base/path_separators.h"
#include "base/shown_name.h"
#include "base/text_system.h"
#include "base/unique_handle.h"
#include "color/color_table.h"
#include "color/color_text.h"
#include "text/int_reading.h"

namespace {

constexpr int kMaxFilters = 64;
constexpr size_t kMaxFilterBytes = 260;
constexpr int kFileBufferBytes = 2600;
constexpr int kColourCount = 17;
const char kAllFiles[] = "全てのファイル (*.*)";

bool IsDirectory(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Splits a path into the directory (its root separator kept) and the last
// component.
void SplitLast(const std::string& path, std::string& dir, std::string& name) {
    int cut = PathSeparators::LastOfEither(path.data(), static_cast<int>(path.size()));
    if (cut < 0) {
        dir.clear();
        name = path;
        return;
    }
    name = path.substr(static_cast<size_t>(cut) + 1);
    dir = path.substr(0, static_cast<size_t>(cut));
    if (dir.empty() || (dir.size() == 2 && dir[1] == ':')) dir += '\\';
}

StringBuffer CurrentDirectory(const DirList& dirs) {
    auto current = dirs.DriveDirectory(0);
    return current ? *current : StringBuffer();
}

// Moves dialog so that its centre lies on the centre of owner.
void CentreOver(HWND dialog, HWND owner) {
    if (!dialog || !owner || !IsWindow(owner)) return;
    RECT o, d;
    if (!GetWindowRect(owner, &o) || !GetWindowRect(dialog, &d)) return;
    int x = (o.left + o.right) / 2 - (d.right - d.left) / 2;
    int y = (o.top + o.bottom) / 2 - (d.bottom - d.top) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT_PTR FileHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        auto* notify = reinterpret_cast<OFNOTIFYW*>(lParam);
        if (notify && notify->hdr.code == CDN_INITDONE && notify->lpOFN)
            CentreOver(GetParent(hook), notify->lpOFN->hwndOwner);
    }
    return 0;
}

// The colour and font dialogs have no title field: the title comes in the
// custom data.
UINT_PTR ColorHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG && lParam) {
        auto* cc = reinterpret_cast<CHOOSECOLORA*>(lParam);
        if (cc->lCustData) SetWindowTextA(dialog, reinterpret_cast<const char*>(cc->lCustData));
        CentreOver(dialog, cc->hwndOwner);
    }
    return 0;
}

UINT_PTR FontHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG && lParam) {
        auto* cf = reinterpret_cast<CHOOSEFONTA*>(lParam);
        if (cf->lCustData) SetWindowTextA(dialog, reinterpret_cast<const char*>(cf->lCustData));
        CentreOver(dialog, cf->hwndOwner);
    }
    return 0;
}

// Wide text of a code page 932 text that may hold NULs (a filter string).
std::wstring WideText(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
    return out;
}

}  // namespace

StringBuffer ChosenFiles(const std::vector<std::wstring>& parts) {
    if (parts.empty() || parts[0].empty()) return StringBuffer();
    // One file: its full path.  Several: the directory, then each name as a
    // macro is shown it; one that has no such form empties the whole answer,
    // as if cancelled, so that no other file is named and none is left out
    // unnoticed.
    const std::optional<std::string> first = shown_name::PathOf(parts[0]);
    if (!first) return StringBuffer();
    std::string result = *first;
    for (size_t i = 1; i < parts.size(); ++i) {
        std::wstring path = parts[0];
        if (path.back() != L'\\') path += L'\\';
        path += parts[i];
        WIN32_FIND_DATAW found;
        UniqueFindHandle find(FindFirstFileW(path.c_str(), &found));
        std::optional<std::string> name;
        if (find)
            name = shown_name::NameOf(found.cFileName, found.cAlternateFileName);
        else if (std::string exact; text_system::ExactFromWide(parts[i].c_str(), -1, exact))
            name = exact;
        if (!name) return StringBuffer();
        result += '|';
        result += *name;
    }
    return StringBuffer(result);
}

namespace {

StringBuffer Item(const ChooserItems& items, size_t index) {
    return index < items.size() ? items[index] : StringBuffer();
}

COLORREF ColourOfText(const StringBuffer& text, const ColorTable& table) {
    if (text.Length() > 0 && text.At(0) == '#') return TextToColor(text);
    COLORREF c = 0;
    return table.Find(text, c) ? c : 0;
}

}  // namespace

ChooserItems ReadChooserItems(const StringBuffer& text) {
    RealCmdLineParser parser(text);
    ChooserItems items;
    for (int i = 0; i < parser.Count(); ++i) items.push_back(parser.ItemText(i));
    return items;
}

FileStart FileStartFor(const DirList& dirs, const StringBuffer& path) {
    FileStart start;
    if (path.IsEmpty()) {
        start.directory = CurrentDirectory(dirs);
        return start;
    }
    PathName resolved;
    if (dirs.ResolvePath(path, resolved, true) && resolved.IsDirectory()) {
        start.directory = resolved;
        return start;
    }
    std::string full, dir, name;
    if (dirs.ResolvePath(path, resolved, false))
        full = resolved.str();
    else
        full = path.str();
    SplitLast(full, dir, name);
    if (dir.empty() || !IsDirectory(dir)) {
        start.directory = CurrentDirectory(dirs);
        return start;
    }
    start.directory = StringBuffer(dir);
    start.name = StringBuffer(name);
    return start;
}

std::string FilterString(const ChooserItems& filters) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < filters.size() && i < static_cast<size_t>(kMaxFilters); ++i)
        texts.push_back(filters[i].str());
    if (texts.size() < static_cast<size_t>(kMaxFilters)) texts.push_back(kAllFiles);
    std::string out;
    for (const std::string& text : texts) {
        size_t open = text.rfind('(');
        size_t close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close <= open + 3) continue;
        std::string pattern = text.substr(open + 1, close - open - 1);
        // The pair and its two NULs, and the final NUL, must fit.
        if (out.size() + text.size() + pattern.size() + 3 > kMaxFilterBytes) break;
        out += text;
        out += '\0';
        out += pattern;
        out += '\0';
    }
    out += '\0';
    return out;
}

std::vector<COLORREF> ColorsOf(const ChooserItems& colours, const ColorTable& table) {
    std::vector<COLORREF> out;
    for (const StringBuffer& item : colours) {
        if (item.IsEmpty() || out.size() >= static_cast<size_t>(kColourCount)) break;
        if (item.At(0) != '#') {
            out.push_back(ColourOfText(item, table));
            continue;
        }
        for (int at = 0; at < item.Length() && out.size() < static_cast<size_t>(kColourCount); at += 7) {
            StringBuffer group = item.Mid(at, 7);
            out.push_back(group.Length() == 7 ? TextToColor(group) : 0);
        }
    }
    // Nothing given opens on black; custom colours not given are white.
    if (out.empty()) out.push_back(0);
    while (out.size() < static_cast<size_t>(kColourCount)) out.push_back(RGB(255, 255, 255));
    return out;
}

StringBuffer ChooseFileName(HWND owner, const StringBuffer& title, const FileStart& start,
                            const ChooserItems& filters) {
    // The wide dialog: the names the user picks reach the macro exactly, as
    // short names, or not at all (ChosenFiles), never as look-alikes.
    const std::wstring filter = WideText(FilterString(filters));
    const std::wstring titleText = title.ToWide();
    const std::wstring directory = start.directory.ToWide();
    std::vector<wchar_t> buffer(kFileBufferBytes, 0);
    const std::wstring name = start.name.ToWide();
    lstrcpynW(buffer.data(), name.c_str(), kFileBufferBytes - 1);
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner && IsWindow(owner) ? owner : nullptr;
    ofn.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = kFileBufferBytes;
    ofn.lpstrTitle = titleText.c_str();
    ofn.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_ALLOWMULTISELECT | OFN_EXPLORER |
                OFN_NODEREFERENCELINKS;
    ofn.lpfnHook = Guarded<&FileHook>;
    if (!GetOpenFileNameW(&ofn)) return StringBuffer();
    // Several files: the directory and the names, each ended by a NUL, the
    // list by a second one.
    buffer.back() = 0;
    std::vector<std::wstring> parts{buffer.data()};
    size_t at = parts[0].size() + 1;
    while (at + 1 < buffer.size() && buffer[at]) {
        parts.emplace_back(&buffer[at]);
        at += parts.back().size() + 1;
    }
    return ChosenFiles(parts);
}

StringBuffer ChooseColorText(HWND owner, const StringBuffer& title, const std::vector<COLORREF>& colours) {
    COLORREF custom[16];
    for (int i = 0; i < 16; ++i)
        custom[i] =
            static_cast<size_t>(i + 1) < colours.size() ? colours[static_cast<size_t>(i) + 1] : RGB(255, 255, 255);
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner && IsWindow(owner) ? owner : nullptr;
    cc.rgbResult = colours.empty() ? 0 : colours[0];
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_ENABLEHOOK | CC_ANYCOLOR;
    cc.lCustData = reinterpret_cast<LPARAM>(title.c_str());
    cc.lpfnHook = Guarded<&ColorHook>;
    if (!ChooseColorA(&cc)) return StringBuffer();
    StringBuffer out = ColorToText(cc.rgbResult);
    for (COLORREF c : custom)
        if (c != RGB(255, 255, 255)) out.Append(ColorToText(c));
    return out;
}

// The face the system's dialogs are drawn with, as the font dialog lists it.
// A stock font names a substitute ("MS Shell Dlg") that the dialog does not
// list, so the face is asked of a device context the font is selected into.
StringBuffer DefaultFace() {
    char face[LF_FACESIZE] = {};
    if (HDC dc = GetDC(nullptr)) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        if (GetTextFaceA(dc, LF_FACESIZE, face) <= 0) face[0] = 0;
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    face[LF_FACESIZE - 1] = 0;
    return StringBuffer(face);
}

StringBuffer ChooseFontText(HWND owner, const StringBuffer& title, const ChooserItems& spec, const ColorTable& table) {
    StringBuffer face = Item(spec, 0);
    // Without a face the dialog starts on the first face it lists, at its
    // smallest size, whatever size was asked for: start on the default face.
    if (face.IsEmpty()) face = DefaultFace();
    StringBuffer size = Item(spec, 1);
    if (size.IsEmpty()) size = StringBuffer("12");
    StringBuffer colourText = Item(spec, 2);
    COLORREF colour = colourText.IsEmpty() ? 0 : ColourOfText(colourText, table);
    StringBuffer style = Item(spec, 3);

    if (owner && !IsWindow(owner)) owner = nullptr;
    LOGFONTA lf = {};
    // Points become pixels at the owner's resolution (the screen's without
    // an owner), so that "12" is a 12-point font either way.
    int dpi = 96;
    if (WindowDc dc(owner); dc) dpi = GetDeviceCaps(dc.Get(), LOGPIXELSY);
    lf.lfHeight = -MulDiv(ReadDecimalInt(size.c_str()), dpi, 72);
    lf.lfWeight = style.FindChar('b') >= 0 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style.FindChar('i') >= 0;
    lf.lfUnderline = style.FindChar('u') >= 0;
    lf.lfStrikeOut = style.FindChar('s') >= 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    // At most 30 bytes, never half of a double-byte character.
    int n = 0;
    while (n < face.Length() && n < 30) {
        int step = IsDBCSLeadByte(static_cast<BYTE>(face.At(n))) ? 2 : 1;
        if (n + step > 30 || n + step > face.Length()) break;
        n += step;
    }
    std::memcpy(lf.lfFaceName, face.c_str(), static_cast<size_t>(n));

    CHOOSEFONTA cf = {};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    cf.rgbColors = colour;
    cf.lCustData = reinterpret_cast<LPARAM>(title.c_str());
    cf.lpfnHook = Guarded<&FontHook>;
    if (!ChooseFontA(&cf)) return StringBuffer();
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    StringBuffer out(lf.lfFaceName);
    out.Append(",").AppendInt(cf.iPointSize / 10).Append(",").Append(ColorToText(cf.rgbColors)).Append(",");
    if (lf.lfWeight != FW_NORMAL) out.Append("b");
    if (lf.lfItalic) out.Append("i");
    if (lf.lfUnderline) out.Append("u");
    if (lf.lfStrikeOut) out.Append("s");
    return out;
}
