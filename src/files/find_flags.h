#pragma once
// Entry filter and listing flags, shared by the listings and their levels.
constexpr unsigned FIND_FILES = 0x0001;           // entries that are not directories
constexpr unsigned FIND_DIRS = 0x0002;            // directories
constexpr unsigned FIND_NO_DOTS = 0x0010;         // refuse "." and ".."
constexpr unsigned FIND_DESCENDING = 0x0100;      // sort in descending order
constexpr unsigned FIND_CHILDREN_FIRST = 0x1000;  // a tree listed with contents before their directory
constexpr unsigned FIND_LIST_DIRS = 0x4000;       // a tree listing reports directories too
