// Building named menus through the exports: names, positions, options and
// the answers of bad input.  Nothing is shown here.
#include <gtest/gtest.h>

#include <string>

#include "menu/menu_list.h"
#include "support/tovelka_dll.h"

namespace {

// The first test works on MenuList and Menu directly, the second through the library's exports.
// Describe flattens a menu into one string of kind/flags/text entries, with >name after an item
// that has a sub-menu, so a single comparison covers order, kinds and flags. Creating a menu also
// makes it the current one, which an empty name then stands for when items are added.
std::string Describe(const Menu& menu) {
    std::string out;
    for (const MenuItem& item : menu.Items()) {
        out += std::to_string(item.kind) + "/" + std::to_string(item.flags) + "/" + item.text.str();
        if (!item.subMenu.IsEmpty()) out += ">" + item.subMenu.str();
        out += ";";
    }
    return out;
}

TEST(MenuModelTest, ItemsKindsFlagsPositionsAndReplacement) {
    MenuList list;
    EXPECT_EQ(list.Create(StringBuffer("")), nullptr);
    EXPECT_EQ(list.Find(StringBuffer("")), nullptr) << "no current menu yet";
    Menu* m = list.Create(StringBuffer("m"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(list.Find(StringBuffer("")), m);
    // The option letters add up: c is 1 and d is 2, so "cdxC" gives 3, with x and the capital C
    // ignored. An empty text makes a separator of kind 0, which drops its sub-menu and options.
    m->Add(StringBuffer("Open"), StringBuffer(""), StringBuffer("cdxC"));
    m->Add(StringBuffer(""), StringBuffer("ignored"), StringBuffer("cd"));
    m->Add(StringBuffer("More"), StringBuffer("s"), StringBuffer("d"));
    m->Add(StringBuffer("Quit"), StringBuffer(""), StringBuffer("D"));
    EXPECT_EQ(Describe(*m), "2/3/Open;0/0/;1/2/More>s;2/0/Quit;");

    // Positions count from 1, and the options replace the old flags instead of adding to them: the
    // item goes from 2 to 1.
    EXPECT_TRUE(m->Change(3, StringBuffer("Less"), StringBuffer("c")));
    EXPECT_TRUE(m->Change(1, StringBuffer("Open"), StringBuffer("")));
    for (int bad : {0, -1, 5, 1 << 30}) EXPECT_FALSE(m->Change(bad, StringBuffer("x"), StringBuffer(""))) << bad;
    EXPECT_EQ(Describe(*m), "2/0/Open;0/0/;1/1/Less>s;2/0/Quit;") << "the kind and sub-menu stay";
    // A position past the end removes nothing, while zero or a negative one, as further down,
    // empties the menu.
    m->Delete(9);
    EXPECT_EQ(m->Items().size(), 4u);
    // Items behind the removed one move up, so their positions change.
    m->Delete(2);
    EXPECT_EQ(Describe(*m), "2/0/Open;1/1/Less>s;2/0/Quit;");
    m->Delete(-3);
    EXPECT_TRUE(m->Items().empty());

    // A second menu of the same name replaces the first and goes to the end.
    Menu* s = list.Create(StringBuffer("s"));
    Menu* again = list.Create(StringBuffer("m"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(0), s);
    EXPECT_EQ(list.At(1), again);
    EXPECT_EQ(list.At(2), nullptr);
    EXPECT_EQ(list.Find(StringBuffer("M")), nullptr) << "names are case-sensitive";
    EXPECT_EQ(list.FindNamed(StringBuffer("")), nullptr);
}

TEST(MenuModelTest, ExportsAnswerBadInputWithTheDocumentedValues) {
    TovelkaDll dll;
    EXPECT_EQ(dll.Int("NEWMENU", ""), 0);
    EXPECT_EQ(dll.Int("ADDMENUITEM", "never-made", "x", ""), 0);
    EXPECT_EQ(dll.Int("CHANGEMENUITEM", "never-made", 1, "x"), 0);
    EXPECT_EQ(dll.Int("DELETEMENUITEM", "never-made", 0), 0);
    EXPECT_EQ(dll.Str("MENU", "never-made", 0), "!");
    EXPECT_EQ(dll.Str("MENU", "", 0), "!") << "MENU needs a name";
    EXPECT_EQ(dll.Str("MENUEX", nullptr, 0, 1, 2), "!");

    ASSERT_EQ(dll.Int("NEWMENU", "bad"), 1);
    EXPECT_EQ(dll.Int("ADDMENUITEM", "", "first", ""), 1) << "an empty name means the current menu";
    // A null name works like an empty one, and unknown option letters do not make the call fail.
    EXPECT_EQ(dll.Int("ADDMENUITEMEX", nullptr, "second", nullptr, "zzz"), 1);
    // The menu holds two items at this point, so 3 is the first position past its end.
    for (int position : {0, -1, 3, 0x7FFFFFFF}) EXPECT_EQ(dll.Int("CHANGEMENUITEM", "bad", position, "x"), 0);
    EXPECT_EQ(dll.Int("CHANGEMENUITEMEX", "bad", 2, "two", "c"), 1);
    EXPECT_EQ(dll.Int("DELETEMENUITEM", "bad", 99), 1) << "no such item: nothing removed, still 1";
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(dll.Int("ADDMENUITEM", "bad", "item", ""), 1);
    EXPECT_EQ(dll.Int("DELETEMENUITEM", "bad", 0), 1);
    EXPECT_EQ(dll.Int("CHANGEMENUITEM", "bad", 1, "x"), 0) << "emptied";
}

}  // namespace
