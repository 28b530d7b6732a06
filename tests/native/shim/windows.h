#pragma once
// The Windows types that the platform-free text core names, for its native
// build; nothing of the system's behaviour is here.
#include <cstdint>

using DWORD = uint32_t;
using BYTE = uint8_t;
using COLORREF = DWORD;
#define RGB(r, g, b)                                                                                \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<DWORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>(c))
#define GetGValue(c) (static_cast<BYTE>((c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))
