#pragma once
// The system's common dialogs for a file name, a colour and a font.  Each
// takes its arguments as the items of one option text (the exports) or of a
// reference button, and answers one text, "" when cancelled.
#include <windows.h>

#include <string>
#include <vector>

#include "base/string_buffer.h"

class ColorTable;
class DirList;

using ChooserItems = std::vector<StringBuffer>;

// Splits an option text into chooser items.
ChooserItems ReadChooserItems(const StringBuffer& text);

// The initial directory and file name of the file dialog for a path.
struct FileStart {
    StringBuffer directory;
    StringBuffer name;
};
FileStart FileStartFor(const DirList& dirs, const StringBuffer& path);
// The system filter string (description, NUL, pattern, NUL, ..., NUL) of up
// to 64 filter texts "Description (pattern)", with the all-files filter
// added after fewer than 64; at most 260 bytes.
std::string FilterString(const ChooserItems& filters);
// Up to 17 colours of a colour list: the selected colour, then the custom
// ones; white where none is given.
std::vector<COLORREF> ColorsOf(const ChooserItems& colours, const ColorTable& table);

// The answer of the file dialog for what it returned (one full path, or the
// directory and the names): each path as a macro is shown it (shown_name), or
// "" when one of them has no such form.
StringBuffer ChosenFiles(const std::vector<std::wstring>& parts);
StringBuffer ChooseFileName(HWND owner, const StringBuffer& title, const FileStart& start, const ChooserItems& filters);
StringBuffer ChooseColorText(HWND owner, const StringBuffer& title, const std::vector<COLORREF>& colours);
// items: face, point size, colour, style letters ("biu s").
StringBuffer ChooseFontText(HWND owner, const StringBuffer& title, const ChooserItems& spec, const ColorTable& table);
