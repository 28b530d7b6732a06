#include <gtest/gtest.h>

#include <cstring>

#include "base/path_separators.h"

namespace {

// "表" and "ソ" end in a 0x5C trail byte; "\x81" alone is a lead byte cut off
// by the end of the text.
TEST(PathSeparators, TrailBytesAreNeverSeparators) {
    const struct {
        const char* text;
        int next;  // from 0
        int last;
        bool endsWith;
    } cases[] = {
        {"", 0, -1, false},        {"C:\\", 2, 2, true},     {"C:\\表", 2, 2, false},   {"表\\ソ\\", 2, 5, true},
        {"ソ表", 4, -1, false},    {"a\\b\\c", 1, 3, false}, {"\\\\srv\\", 0, 5, true}, {"x\x81", 2, -1, false},
        {"x\x81\\", 3, -1, false},  // the "\" is the lead byte's trail
    };
    for (const auto& c : cases) {
        const int len = static_cast<int>(std::strlen(c.text));
        EXPECT_EQ(PathSeparators::Next(c.text, len, 0), c.next) << c.text;
        EXPECT_EQ(PathSeparators::Last(c.text, len), c.last) << c.text;
        EXPECT_EQ(PathSeparators::EndsWith(c.text, len), c.endsWith) << c.text;
    }
}

}  // namespace
