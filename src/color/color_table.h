#pragma once
#include <windows.h>

#include <list>
#include <string>
#include <unordered_map>

#include "base/string_buffer.h"

// The per-process table of colour names, in list order, starting with the
// sixteen HTML 4 basic colour keywords.  Names are compared exactly.
class ColorTable {
public:
    struct Entry {
        std::string name;
        COLORREF color;
    };

    ColorTable();

    // Drops every entry and adds the built-in ones again.
    void Reset();
    // Replaces the colour of an existing name in place, or appends the name.
    void Set(const StringBuffer& name, COLORREF color);
    // Appends the name at the end of the list, dropping an earlier entry of it.
    void MoveToEnd(const std::string& name, COLORREF color);
    // The colour of a name; false when there is no such entry.
    bool Find(const StringBuffer& name, COLORREF& color) const;
    // Names of every entry of that colour in list order, joined by ",".
    StringBuffer NamesOf(COLORREF color) const;
    // "#rrggbb" text, or a name of the table; black when neither.
    COLORREF ColorValue(const StringBuffer& text) const;

    // Section [RGBNames] of an INI file, named as the profile functions take
    // it (a bare name lives in the Windows directory): Save replaces the
    // section and returns 0 when the file could not be written; Load resets
    // the table and adds every valid key (a missing file leaves the built-ins).
    int Save(const char* file) const;
    int Load(const char* file);

    const std::list<Entry>& Entries() const { return entries_; }

private:
    void Remove(const std::string& name);

    std::list<Entry> entries_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};
