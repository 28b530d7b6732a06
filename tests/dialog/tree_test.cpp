// TREE through the exports: named nodes under named parents, before, while
// and after the dialog is shown.
#include "dialog_session.h"
// windows.h (through the session) first: commctrl.h needs its types.
#include <commctrl.h>

#include <string>

namespace {

using TreeExports = DialogSession;

// The texts of a tree view's items under a parent, in window order.
std::string WindowChildren(HWND tree, HTREEITEM parent) {
    std::string all;
    // A null parent asks for the first top-level item, any other for its first child. With no
    // items the loop is skipped and the result is empty; three items a, b and c give "a|b|c".
    auto item = reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT, reinterpret_cast<LPARAM>(parent)));
    while (item) {
        char text[64] = "";
        TVITEMA query = {};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = text;
        // For the ANSI message the limit counts bytes including the closing zero, so a text of
        // more than 63 bytes would come back cut.
        query.cchTextMax = sizeof text;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
        all += (all.empty() ? "" : "|") + std::string(text);
        item =
            reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    }
    return all;
}

HTREEITEM Selected(HWND tree) {
    // TVGN_CARET stands for the selected item and needs no starting item, hence the 0. The result
    // is null when nothing is selected.
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

// The dialog is never shown here, so each answer comes from the stored nodes and not from a
// window. The chain built first is a, then b below it, then c below b.
TEST_F(TreeExports, NodesAreNamedUniquelyAndGoWithTheirSubtrees) {
    NewDialog("Tree");
    Add("TREE", "t", "ignored");
    EXPECT_EQ(State("t"), "") << "nothing selected yet";
    // The first word is the node's name and the rest its text, so this makes node a with the text
    // "NodeA". Quotes keep a text with spaces together, as for c below.
    EXPECT_EQ(dll.Int("SETCTRLITEM", "t", "a NodeA", "root"), 1);
    EXPECT_EQ(dll.Int("SETCTRLITEM", "t", "b NodeB", "a"), 1);
    EXPECT_EQ(dll.Int("SETCTRLITEM", "t", "c \"Node C\"", "b"), 1);
    EXPECT_EQ(Item("t", "b"), "NodeB");
    EXPECT_EQ(Item("t", "c"), "Node C");
    struct Refused {
        const char* item;
        const char* parent;
    };
    // Duplicate and empty names are refused; an unknown parent means the top.
    for (const Refused& r : {Refused{"a again", ""}, {"c x", "a"}, {"\"\" empty", ""}, {"", ""}})
        EXPECT_EQ(dll.Int("SETCTRLITEM", "t", r.item, r.parent), 0) << r.item;
    EXPECT_EQ(dll.Int("SETCTRLITEM", "t", "d D", "nobody"), 1);
    // A new node named as its own parent cannot hang below itself.
    EXPECT_EQ(dll.Int("SETCTRLITEM", "t", "e E", "e"), 1);
    // An empty node name means the selected node, so the call is refused while there is none. The
    // same form succeeds further down, once c is selected.
    EXPECT_EQ(dll.Int("CHANGECTRLITEM", "t", "x", ""), 0) << "no selection";
    EXPECT_EQ(dll.Int("CHANGECTRLITEM", "t", "x", "zz"), 0);
    EXPECT_EQ(dll.Int("SETCTRLSTATE", "t", "zz"), 0);
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "t", "c"), 1);
    EXPECT_EQ(State("t"), "c");
    // The new text is taken whole, comma and space included. Unlike in SETCTRLITEM, no name is
    // split off its front.
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "t", "Node, C", ""), 1);
    EXPECT_EQ(Item("t", ""), "Node, C");
    // Deleting a parent takes its children, and a selection among them.
    ASSERT_EQ(dll.Int("DELETECTRLITEM", "t", "a"), 1);
    EXPECT_EQ(Item("t", "b"), "");
    EXPECT_EQ(Item("t", "c"), "");
    EXPECT_EQ(State("t"), "") << "the selected node is gone";
    // The empty name again means the selection, which went with the subtree of a, so there is
    // nothing to delete.
    EXPECT_EQ(dll.Int("DELETECTRLITEM", "t", ""), 0);
    EXPECT_EQ(dll.Int("SETCTRLITEM", "t", "b again", ""), 1) << "the names are free again";
    ASSERT_EQ(dll.Int("RESETCTRLITEM", "t"), 1);
    EXPECT_EQ(Item("t", "d"), "");
    EXPECT_EQ(dll.Int("SETCTRLITEM", "t", "d D", ""), 1);
}

TEST_F(TreeExports, AShownTreeTakesNodesSortsAndSelects) {
    NewDialog("Shown tree");
    Add("TREE", "t");
    ASSERT_EQ(dll.Int("SETCTRLSORT", "t", "yes"), 1);
    ASSERT_EQ(dll.Int("SETCTRLNOTIFY", "t", "9"), 1);
    // Added out of order, so that "a|b|c" in the window can only come from sorting.
    for (const char* name : {"c", "a", "b"})
        ASSERT_EQ(dll.Int("SETCTRLITEM", "t", (std::string(name) + " " + name).c_str(), ""), 1);
    ASSERT_EQ(dll.Int("SETCTRLITEM", "t", "b2 z", "b"), 1);
    // Selected before the window exists and one level down, so showing the dialog has to carry the
    // selection over and open b to make it visible.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "t", "b2"), 1);
    HWND frame = Show("Shown tree");
    ASSERT_NE(frame, nullptr);
    HWND tree = FindDescendant(frame, nullptr, "SysTreeView32");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(WindowChildren(tree, nullptr), "a|b|c");
    HTREEITEM caret = Selected(tree);
    ASSERT_NE(caret, nullptr);
    auto parent =
        reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(caret)));
    EXPECT_TRUE(SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(parent), TVIS_EXPANDED) & TVIS_EXPANDED)
        << "the selected node's parent is expanded";
    EXPECT_EQ(dll.Int("SETCTRLSORT", "t", "no"), 0) << "refused while shown";
    // Added while shown: in the window at once, sorted among its siblings.
    for (const char* name : {"b1", "b0"})
        ASSERT_EQ(dll.Int("SETCTRLITEM", "t", (std::string(name) + " " + name).c_str(), "b"), 1);
    EXPECT_EQ(WindowChildren(tree, parent), "b0|b1|z");
    // Tells sorting by text from sorting by name: b2 stood last with the text "z" and comes first
    // once its text is "a". By name it would have stayed behind b0 and b1.
    ASSERT_EQ(dll.Int("CHANGECTRLITEM", "t", "a", "b2"), 1);
    EXPECT_EQ(WindowChildren(tree, parent), "a|b0|b1");
    // The window's selection is read back, and setters that re-apply the
    // stored one keep a pick not read yet.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "t", "c"), 1);
    EXPECT_EQ(State("t"), "c");
    // The pick is made straight in the window, past the exports, so the stored selection is still
    // c until something reads the state.
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(parent));
    ASSERT_EQ(dll.Int("SETCTRLFONT", "t", "b #0000ff"), 1);
    ASSERT_EQ(dll.Int("SETCTRLSTRING", "t", "hidden"), 1);
    // The window is looked at before State is called, because that call reads the selection back
    // and could hide a setter that had reset it to c.
    EXPECT_EQ(Selected(tree), parent);
    EXPECT_EQ(State("t"), "b");
    // Moves the selection off b first, so that deleting b with its children leaves c selected for
    // the checks after the end.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "t", "c"), 1);
    ASSERT_EQ(dll.Int("DELETECTRLITEM", "t", "b"), 1);
    EXPECT_EQ(WindowChildren(tree, nullptr), "a|c");
    EXPECT_EQ(Item("t", "b1"), "");
    ASSERT_EQ(End(), 1);
    // The window is gone by now, so both answers come from what the dialog keeps: the last
    // selection and the nodes outlive the showing.
    EXPECT_EQ(State("t"), "c");
    EXPECT_EQ(Item("t", "c"), "c");
}

TEST_F(TreeExports, ADeepChainIsShownAndFreedWithoutRecursion) {
    NewDialog("Deep");
    Add("TREE", "t");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "t", "n0 0", ""), 1);
    // Each node hangs below the one before, as "n5 5" below n4, which makes a chain 20000 levels
    // deep. Code that called itself once per level would need as many stack frames.
    for (int i = 1; i < 20000; ++i) {
        std::string item = "n" + std::to_string(i) + " " + std::to_string(i);
        ASSERT_EQ(dll.Int("SETCTRLITEM", "t", item.c_str(), ("n" + std::to_string(i - 1)).c_str()), 1);
    }
    // Selecting the deepest node means that the deletion below has to find the selection at the
    // far end of the subtree it removes.
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "t", "n19999"), 1);
    EXPECT_EQ(Item("t", ""), "19999");
    // Takes n1 to n19999, which is 19999 nodes in one call, and leaves n0 to hang the new n1 on.
    ASSERT_EQ(dll.Int("DELETECTRLITEM", "t", "n1"), 1);
    EXPECT_EQ(State("t"), "");
    EXPECT_EQ(Item("t", "n19999"), "");
    ASSERT_EQ(dll.Int("SETCTRLITEM", "t", "n1 again", "n0"), 1);
    HWND frame = Show("Deep");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(dll.Int("SETCTRLSTATE", "t", "n1"), 1);
    EXPECT_EQ(State("t"), "n1");
    ASSERT_EQ(End(), 1);
}

}  // namespace
