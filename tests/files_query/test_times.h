#pragma once
// Times for the query tests, given as calendar fields.
#include <windows.h>

inline SYSTEMTIME UtcTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME s{};
    s.wYear = year;
    s.wMonth = month;
    s.wDay = day;
    s.wHour = hour;
    s.wMinute = minute;
    s.wSecond = second;
    return s;
}

inline FILETIME FileTime(const SYSTEMTIME& s) {
    FILETIME t{};
    SystemTimeToFileTime(&s, &t);
    return t;
}

// The UTC file time whose local time has the fields given.
inline FILETIME UtcOfLocal(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    FILETIME local = FileTime(UtcTime(year, month, day, hour, minute, second)), utc{};
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}
