/*
 * Turns a listing export's argument string into an enumerator and keeps it in the caller's slot.
 * ParseListingRequest splits the text into options, path and patterns; StartListing resolves the
 * path, builds the enumerator for the kind asked for and puts it in the slot; NextListed then
 * draws values from that slot.
 */
#include "files/enum_request.h"

#include <memory>

#include "base/cmd_line_parser.h"
#include "base/dir_list.h"
#include "frame/constants.h"
#include "files/file_op_options.h"
#include "files/find_data.h"
#include "files/path_text.h"
#include "files/rec_find.h"

namespace files {

bool ParseListingRequest(const StringBuffer& args, unsigned flags, ListingRequest& out) {
    RealCmdLineParser parser(args);
    const int n = parser.Count();
    // Filled locally and copied out only at the end, so out stays untouched when parsing fails.
    ListingRequest request;
    request.flags = flags;
    int i = 0;
    for (; i < n && IsOptionToken(parser.ItemText(i)); ++i) {
        const StringBuffer token = parser.ItemText(i);
        // Letters can share a token and are read from index 1: if "ronets" follows the first
        // character, r turns on reverse order and o takes "nets" as the keys.
        for (int j = 1; j < token.Length(); ++j) {
            const char letter = token.At(j);
            if (letter == 'r') {
                request.reverse = true;
                request.flags |= FIND_DESCENDING | FIND_CHILDREN_FIRST;
            } else if (letter == 'f') {
                // Matters only for Tree, the one kind for which StartListing passes
                // FIND_LIST_DIRS.
                request.flags &= ~FIND_LIST_DIRS;
            } else if (letter == 'o') {
                // The keys end the token: its rest, or the whole next token.
                if (j + 1 < token.Length()) {
                    request.keys = token.Mid(j + 1);
                } else if (i + 1 < n) {
                    // The next token is taken as keys even if it looks like an option, and the
                    // increment keeps it from being read again as the path.
                    request.keys = parser.ItemText(++i);
                } else {
                    return false;
                }
                break;
            } else {
                return false;
            }
        }
    }
    if (i >= n) return false;
    request.path = parser.ItemText(i++);
    for (; i < n; ++i) {
        // Tokens "*.txt" and "*.doc" become "*.txt;*.doc".
        if (request.hasPatterns) request.patterns.AppendChar(';');
        request.patterns.Append(parser.ItemText(i));
        request.hasPatterns = true;
    }
    out = request;
    return true;
}

int StartListing(const DirList& dirList, ListingSlot& slot, ListingKind kind, const StringBuffer& args) {
    ListingRequest request;
    if (!ParseListingRequest(args, kind == ListingKind::Tree ? FIND_LIST_DIRS : 0, request)) return 0;
    const DirList* dirs = &dirList;
    // The old listing goes before the new one reads anything.
    slot.Reset();

    PathName resolved;
    // Both stay empty when the path does not resolve; a listing is still built and stored, and
    // IsValid decides the result.
    StringBuffer directory, patterns;
    if (dirs->ResolvePath(request.path, resolved, false)) {
        if (request.hasPatterns) {
            directory = resolved;
            patterns = request.patterns;
        } else {
            // "C:\data\*.txt" lists C:\data with "*.txt"; "C:\data" the entry data of C:\.
            SplitLast(resolved, directory, patterns);
        }
    }

    std::unique_ptr<FindData> listing;
    switch (kind) {
    case ListingKind::Files:
        listing = std::make_unique<FindFile>(dirs, directory);
        listing->OpenLevel(patterns, request.keys, request.flags | FIND_FILES);
        break;
    case ListingKind::Dirs:
        listing = std::make_unique<FindDir>(dirs, directory);
        listing->OpenLevel(patterns, request.keys, request.flags | FIND_DIRS);
        break;
    case ListingKind::Tree:
        if (request.reverse)
            listing = std::make_unique<RecFindBackward>(dirs, directory, patterns, request.keys, request.flags);
        else
            listing = std::make_unique<RecFindForward>(dirs, directory, patterns, request.keys, request.flags);
        break;
    }
    // Asked before the move, which leaves listing null.
    const int valid = listing->IsValid();
    slot.Set(std::move(listing));
    return valid;
}

StringBuffer NextListed(const ListingSlot& slot) { return NextValueOr(slot.Get(), EmptyString); }

}  // namespace files
