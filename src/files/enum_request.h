#pragma once
#include "base/string_buffer.h"
#include "base/enumerator.h"
#include "frame/owned_slot.h"

class DirList;

namespace files {

// What a listing export was asked for.
struct ListingRequest {
    unsigned flags = 0;    // FIND_* bits from the options
    bool reverse = false;  // "r": descending, children first
    StringBuffer keys{"nets"};
    StringBuffer path;
    StringBuffer patterns;  // the pattern tokens joined with ";"
    bool hasPatterns = false;
};

// Reads option tokens, the path token and pattern tokens from a listing
// export's argument; flags start as given.  False for malformed arguments: no
// path token, an unknown option letter, "o" without a key string.
bool ParseListingRequest(const StringBuffer& args, unsigned flags, ListingRequest& out);

enum class ListingKind { Files, Dirs, Tree };

// Where the current listing is kept (FINDNEXT and the queries without a path
// read it).
using ListingSlot = OwnedSlot<Enumerator<StringBuffer>>;

// Makes a new listing the session's current enumeration: 1 when it lists an
// existing directory with a valid key string, 0 otherwise.  Malformed
// arguments give 0 and leave the current enumeration as it was.
int StartListing(const DirList& dirs, ListingSlot& slot, ListingKind kind, const StringBuffer& args);
// The next value of the current enumeration, or "".
StringBuffer NextListed(const ListingSlot& slot);

}  // namespace files
