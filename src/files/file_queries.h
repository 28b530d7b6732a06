#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

#include "base/string_buffer.h"
#include "files/enum_request.h"

class DirList;

namespace files {

// The long form of an absolute path: every existing component as the file
// system spells it.  A missing last component stays as written; a missing
// directory on the way, a wildcard or a path that is not absolute gives "".
StringBuffer LongName(const StringBuffer& path);
// The same with each component's short (8.3) name where it has one.
StringBuffer ShortName(const StringBuffer& path);

// "yy/mm/dd hh:mm:ss" in local time ("yyyy/..." with longYear), seconds
// rounded down to even; "" for a time the DOS format cannot hold.
StringBuffer TimeStampText(const FILETIME& written, bool longYear);
// DOS date * 65536 + DOS time of the time as recorded (not local); "" when
// the DOS format cannot hold it.
StringBuffer TimeCountText(const FILETIME& written);
// One letter per attribute, in the order d a r h s.
StringBuffer AttributeLetters(DWORD attributes);
// 32 characters "0"/"1", drive A first.
StringBuffer DrivesText(DWORD mask);

// What a query knows of the file it describes.
struct EntryFacts {
    DWORD attributes = INVALID_FILE_ATTRIBUTES;  // all ones: the file cannot be found
    uint64_t size = 0;
    std::optional<FILETIME> written;
};

// The facts of the file a query names: the path token when there is one
// (nothing when it cannot be resolved or found), otherwise the current entry
// of the session's listing (nothing without a valid listing).
std::optional<EntryFacts> QueryFacts(const DirList& dirs, const ListingSlot& listing,
                                     const std::optional<StringBuffer>& pathToken);

// The queries' answers, from the export argument.
StringBuffer ExistingLongName(const DirList& dirs, const StringBuffer& path);
StringBuffer LongNameOf(const DirList& dirs, const StringBuffer& path);
StringBuffer ShortNameOf(const DirList& dirs, const StringBuffer& path);
StringBuffer ReadOnlyText(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args);
StringBuffer SizeText(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args);
StringBuffer TimeStampOf(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args);
StringBuffer TimeCountOf(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args);
StringBuffer AttributesOf(const DirList& dirs, const ListingSlot& listing, const StringBuffer& args);
StringBuffer CurrentDirectoryText(const DirList& dirs);
int ChangeCurrentDirectory(DirList& dirs, const StringBuffer& path);

}  // namespace files
