#pragma once
// Names the file system holds, as the library hands them to a macro.  The
// system keeps names in UTF-16; a macro reads code page 932.  A name is shown
// as itself only when the code page writes it exactly; otherwise the entry's
// short (8.3) name stands for it, which reaches the same entry; an entry with
// neither has no name a macro could use and is not shown at all.  The plain
// conversion of the ANSI calls would give "?" (a wildcard) or a look-alike
// (U+00A5 as "\", "e" for "é"), which names other files.
#include <windows.h>

#include <optional>
#include <string>

namespace shown_name {

// The name to show for an entry whose own name is name and whose short name
// is shortName (empty when it has none): name when it converts exactly and
// fits in a find record, else shortName when that converts exactly, else
// nothing.
std::optional<std::string> NameOf(const wchar_t* name, const wchar_t* shortName);

// The ANSI find record of a wide one, cFileName being NameOf; false (with an
// empty cFileName) when the entry has no name to show.
bool RecordOf(const WIN32_FIND_DATAW& in, WIN32_FIND_DATAA& out);

// An absolute wide path as shown: the exact text, or the path with every
// component that has no exact form replaced by its short name; nothing when
// such a component has no short name (or does not exist).
std::optional<std::string> PathOf(const std::wstring& path);

}  // namespace shown_name
