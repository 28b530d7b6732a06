/*
 * Formats the report into 512 bytes, so an overlong source name costs the line number.
 */
#include "base/internal_error.h"

#include <windows.h>

#include <cstdio>

void InternalError(const char* source, int line) {
    char text[512];
    std::snprintf(text, sizeof text, "TovelkaLib: 内部エラー\nFILE: %s\nLINE: %d", source ? source : "", line);
    MessageBoxA(nullptr, text, "TovelkaLib Message", MB_OK);
}
