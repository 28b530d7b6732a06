// Reading the argument of the listing exports into options, path and patterns.
#include <gtest/gtest.h>

#include "files/enum_request.h"
#include "files/find_flags.h"

using files::ListingRequest;
using files::ParseListingRequest;

// Each row is parsed with FIND_LIST_DIRS as the starting flags, so a row that expects the flag
// shows it was kept and a row with f shows it was cleared. The letter r adds FIND_DESCENDING and
// FIND_CHILDREN_FIRST together and also sets reverse.
TEST(ListingRequest, ReadsOptionsPathAndPatterns) {
    struct Case {
        const char* args;
        unsigned flags;
        // Stays "nets" unless an o option supplies other keys.
        const char* keys;
        const char* path;
        // Patterns come back joined by semicolons, so an empty quoted pattern leaves a leading
        // one, as in ";*.c".
        const char* patterns;
        bool reverse;
    } cases[] = {
        {"C:\\data\\*.txt", FIND_LIST_DIRS, "nets", "C:\\data\\*.txt", "", false},
        {"C:\\data *.txt *.log", FIND_LIST_DIRS, "nets", "C:\\data", "*.txt;*.log", false},
        {"-r C:\\data", FIND_LIST_DIRS | FIND_DESCENDING | FIND_CHILDREN_FIRST, "nets", "C:\\data", "", true},
        {"/f C:\\data", 0, "nets", "C:\\data", "", false},
        {"-rf,C:\\d", FIND_DESCENDING | FIND_CHILDREN_FIRST, "nets", "C:\\d", "", true},
        {"-ots C:\\d", FIND_LIST_DIRS, "ts", "C:\\d", "", false},
        {"-o ts C:\\d", FIND_LIST_DIRS, "ts", "C:\\d", "", false},
        {"-fot C:\\d", 0, "t", "C:\\d", "", false},
        {"-otr C:\\d", FIND_LIST_DIRS, "tr", "C:\\d", "", false},  // the keys end the token
        {"- C:\\d", FIND_LIST_DIRS, "nets", "C:\\d", "", false},
        {"-r - /f C:\\d", FIND_DESCENDING | FIND_CHILDREN_FIRST, "nets", "C:\\d", "", true},
        {"\"C:\\my data\" '*.a b'", FIND_LIST_DIRS, "nets", "C:\\my data", "*.a b", false},
        {"C:\\d -r", FIND_LIST_DIRS, "nets", "C:\\d", "-r", false},  // after the path: a pattern
        {"C:\\d \"\" *.c", FIND_LIST_DIRS, "nets", "C:\\d", ";*.c", false},
    };
    for (const auto& c : cases) {
        ListingRequest r;
        ASSERT_TRUE(ParseListingRequest(c.args, FIND_LIST_DIRS, r)) << c.args;
        EXPECT_EQ(r.flags, c.flags) << c.args;
        EXPECT_EQ(r.keys.str(), c.keys) << c.args;
        EXPECT_EQ(r.path.str(), c.path) << c.args;
        EXPECT_EQ(r.patterns.str(), c.patterns) << c.args;
        EXPECT_EQ(r.hasPatterns, c.patterns[0] != 0) << c.args;
        EXPECT_EQ(r.reverse, c.reverse) << c.args;
    }
}

// The rows fail for different reasons: no path follows the options, a letter is unknown (R differs
// from r), or o has no valid keys. In "-o C:\d" the next token is taken as the keys, so the path
// cannot serve as both.
TEST(ListingRequest, RefusesMalformedArguments) {
    for (const char* args :
         {"", "   ", "-r", "-r -f", "-x C:\\d", "-R C:\\d", "-rx C:\\d", "-o", "-r -o", "-o C:\\d", "-ro"}) {
        ListingRequest r;
        EXPECT_FALSE(ParseListingRequest(args, 0, r)) << args;
    }
}
