#pragma once
// The published interface of bregexp-compatible libraries, as far as the
// bridge uses it.
#include <windows.h>

#include "base/loaded_library.h"

// A compiled pattern record, laid out as the libraries publish it.  The
// bridge reads the result text, the split pairs, the match pointer arrays
// and the group count, and never writes it.
struct bregexp {
    const char* outp;     // result of a substitution or translation
    const char* outendp;  // its end
    int splitctr;
    const char** splitp;  // start/end pointer pairs of the split parts
    int rsv1;
    char* parap;
    char* paraendp;
    char* transtblp;
    char** startp;  // [0] the whole match, [1..nparens] the groups
    char** endp;
    int nparens;
};

using BMatchFn = int (*)(const char* pattern, const char* text, const char* textEnd, bregexp** record, char* msg);
using BSplitFn = int (*)(const char* pattern, const char* text, const char* textEnd, int limit, bregexp** record,
                         char* msg);
using BRegfreeFn = void (*)(bregexp* record);
using BRegexpVersionFn = const char* (*)();

#define TOV_BREGEXP_ENTRY_POINTS(X) \
    X(BMatch, BMatchFn, true)       \
    X(BSubst, BMatchFn, true)       \
    X(BTrans, BMatchFn, true)       \
    X(BSplit, BSplitFn, true)       \
    X(BRegfree, BRegfreeFn, true)   \
    X(BRegexpVersion, BRegexpVersionFn, true)

TOV_DECLARE_ENTRY_POINTS(BRegExpEntryPoints, TOV_BREGEXP_ENTRY_POINTS)

// The message buffer the library writes into holds 80 bytes.
constexpr int kBRegExpMessageBytes = 80;
