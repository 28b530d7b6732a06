// The parts under the string exports: recycled representation memory keeps
// StringBuffer's capacity and zero-fill rules, the double-byte-aware search,
// and character boundaries found from a lead-byte run.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/char_class.h"
#include "base/string_buffer.h"
#include "base/text_search.h"

namespace {

// True when every byte from the end of the text up to the capacity is zero.
bool ZeroAfterText(StringBuffer& b) {
    int len = b.Length();
    int cap = b.Capacity();
    const char* raw = b.WritableBuffer();
    for (int i = len; i < cap; ++i)
        if (raw[i] != 0) return false;
    return true;
}

// Character starts of s found by walking from the start.
std::vector<bool> WalkedStarts(const std::string& s) {
    std::vector<bool> start(s.size() + 1, false);
    int len = static_cast<int>(s.size());
    for (int i = 0; i < len; i += CharClass::CharSize(s.data(), len, i)) start[static_cast<size_t>(i)] = true;
    start[s.size()] = true;
    return start;
}

}  // namespace

TEST(TextMemory, RecycledBlocksKeepCapacityAndZeroFill) {
    // A large text leaves its block behind; a smaller one takes it over.
    { StringBuffer big(std::string(1 << 20, 'x')); }
    std::string y(600 * 1024, 'y');
    StringBuffer b(y);
    EXPECT_EQ(b.Capacity(), RoundUp8(static_cast<int>(y.size()) + 3));
    EXPECT_TRUE(ZeroAfterText(b));
    EXPECT_EQ(b.str(), y);
    // Growth stays exact even when the block underneath is larger.
    b.Append("abc");
    EXPECT_EQ(b.Capacity(), RoundUp8(static_cast<int>(y.size()) + 3));
    b.Append("defghijk");
    EXPECT_EQ(b.Capacity(), RoundUp8(static_cast<int>(y.size()) + 11 + 1));
    EXPECT_TRUE(ZeroAfterText(b));
    // Short texts live inside their representation and grow out of it.
    StringBuffer s("short");
    EXPECT_EQ(s.Capacity(), 8);
    s.Append(std::string(100, 'z').c_str());
    EXPECT_EQ(s.Capacity(), RoundUp8(105 + 1));
    EXPECT_TRUE(ZeroAfterText(s));
    EXPECT_EQ(s.str(), "short" + std::string(100, 'z'));
}

// Texts measured while copied into the object and texts just too long for it
// get the same capacities and contents.
TEST(TextMemory, ShortAndLongTextsAtTheEdge) {
    for (int reserve : {0, 2, 40, 62, 63, 64, 100}) {
        for (int len = 0; len < 80; ++len) {
            std::string t(static_cast<size_t>(len), 'q');
            StringBuffer b(t.c_str(), -1, reserve);
            ASSERT_EQ(b.str(), t) << len << " " << reserve;
            ASSERT_EQ(b.Capacity(), RoundUp8(len + reserve + 1)) << len << " " << reserve;
            ASSERT_TRUE(ZeroAfterText(b)) << len << " " << reserve;
        }
    }
}

TEST(TextMemory, TransformsKeepTheirCapacityRules) {
    StringBuffer r(
        "a\x93\xFA"
        "b");  // a 日 b
    int cap = r.Capacity();
    r.Reverse2();
    EXPECT_EQ(r.str(),
              "b\x93\xFA"
              "a");
    EXPECT_EQ(r.Capacity(), cap);
    EXPECT_TRUE(ZeroAfterText(r));
    StringBuffer g("a-b-c-d");  // capacity 16
    g.Replace("-", "==", -1);
    EXPECT_EQ(g.str(), "a==b==c==d");
    EXPECT_EQ(g.Capacity(), RoundUp8((2 - 1) * 3 + 16 + 1));
    EXPECT_TRUE(ZeroAfterText(g));
}

// Strings made and dropped on several threads at once: the kept memory is
// handed to one thread at a time.
TEST(TextMemory, ThreadsMakeAndDropStrings) {
    std::vector<std::thread> threads;
    std::vector<int> bad(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &bad] {
            std::string mine(static_cast<size_t>(10 + t), static_cast<char>('a' + t));
            std::string large(100000 + static_cast<size_t>(t), static_cast<char>('A' + t));
            for (int i = 0; i < 20000; ++i) {
                StringBuffer a(mine);
                StringBuffer b(a);
                b.AppendChar('!');
                if (a.str() != mine || b.str() != mine + "!") ++bad[static_cast<size_t>(t)];
                if (i % 200 == 0) {
                    StringBuffer l(large);
                    if (l.str() != large) ++bad[static_cast<size_t>(t)];
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(bad, std::vector<int>(4, 0));
}

TEST(TextSearchUnit, OverlappingMatchesAndRestart) {
    std::string s = "aXaXaXa";
    TextSearch search(s.data(), static_cast<int>(s.size()), "aXa", 3);
    EXPECT_EQ(search.Next(), 0);
    EXPECT_EQ(search.Next(), 2);
    EXPECT_EQ(search.Next(), 4);
    EXPECT_EQ(search.Next(), -1);
    search.RestartAt(1);
    EXPECT_EQ(search.Next(), 2);
    search.RestartAt(3);  // non-overlapping from after the match at 0..2
    EXPECT_EQ(search.Next(), 4);
}

TEST(TextSearchUnit, MatchesOnlyWholeCharacters) {
    // ぁ (82 9F) repeated: every byte is a lead-class byte, and "9F 82"
    // occurs at every odd offset without ever being a character pair.
    std::string s;
    for (int i = 0; i < 200; ++i) s += "\x82\x9F";
    TextSearch odd(s.data(), static_cast<int>(s.size()), "\x9F\x82", 2);
    EXPECT_EQ(odd.Next(), -1);
    TextSearch even(s.data(), static_cast<int>(s.size()), "\x82\x9F\x82\x9F", 4);
    EXPECT_EQ(even.Next(), 0);
    EXPECT_EQ(even.Next(), 2);
    // A long pattern (its border table on the heap) that ends in a lead byte
    // is found only at the very end of the text.
    std::string tail = s + "\x82";
    std::string pattern = s.substr(0, 60) + "\x82";
    TextSearch lead(tail.data(), static_cast<int>(tail.size()), pattern.data(), static_cast<int>(pattern.size()));
    EXPECT_EQ(lead.Next(), static_cast<int>(tail.size() - pattern.size()));
    EXPECT_EQ(lead.Next(), -1);
}

TEST(CharClassUnit, StartsFromLeadRunAgreeWithWalk) {
    std::mt19937 rng(5);
    for (int round = 0; round < 300; ++round) {
        std::string s;
        int n = 1 + static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i) {
            // Mostly lead-class bytes, so that runs are long.
            unsigned v = rng() % 4 ? 0x81 + rng() % 0x1F : rng() % 256;
            s += static_cast<char>(v == 0 ? 'x' : v);
        }
        std::vector<bool> walked = WalkedStarts(s);
        for (int p = 0; p < n; ++p) {
            ASSERT_EQ(CharClass::StartsCharAt(s.data(), p), walked[static_cast<size_t>(p)]) << p;
            // From any earlier boundary the answer is the same.
            for (int from = 0; from <= p; ++from) {
                if (walked[static_cast<size_t>(from)]) {
                    ASSERT_EQ(CharClass::StartsCharAt(s.data(), p, from), walked[static_cast<size_t>(p)]);
                }
            }
        }
    }
}

// The count of 64 bytes at a time agrees with stepping character by
// character: runs of lead bytes of every length, starting and ending at every
// place around the 64-byte blocks, a lead byte ending the text, and trail
// bytes of every class (a lead byte pairs with any byte that follows it).
TEST(CharClassUnit, CountAgreesWithStepping) {
    auto stepped = [](const std::string& s) {
        int n = 0;
        int len = static_cast<int>(s.size());
        for (int i = 0; i < len; i += CharClass::CharSize(s.data(), len, i)) ++n;
        return n;
    };
    std::vector<std::string> texts = {"",
                                      "a",
                                      "\x82",
                                      "\x82\xa0",
                                      "\x82\x82\x82",
                                      std::string(200, 'a'),
                                      std::string(200, '\x82'),
                                      std::string(201, '\xe0'),
                                      std::string(129, '\xfb')};
    for (int prefix = 0; prefix < 70; ++prefix)
        for (int run : {1, 2, 3, 63, 64, 65, 130}) {
            std::string s(static_cast<size_t>(prefix), 'a');
            s += std::string(static_cast<size_t>(run), '\x88');
            texts.push_back(s);
            texts.push_back(s + "a" + std::string(70, 'b'));
            texts.push_back(s + "\x40\x82\x9f");
        }
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        std::string s;
        int n = static_cast<int>(rng() % 400);
        for (int i = 0; i < n; ++i) {
            unsigned v = rng() % 3 ? 0x80 + rng() % 0x80 : rng() % 256;
            s += static_cast<char>(v);
        }
        texts.push_back(s);
    }
    for (const std::string& s : texts) {
        ASSERT_EQ(CharClass::CountChars(s.data(), static_cast<int>(s.size())), stepped(s)) << s.size();
        ASSERT_EQ(StringBuffer(s.data(), static_cast<int>(s.size())).CharCount(), stepped(s));
    }
}
