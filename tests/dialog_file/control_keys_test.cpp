// The check set and rows of check lists and list views through their keys,
// on the classes themselves: the keys as written, and a load over a creation
// text whose captions the file's replace.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialog/controls/chk_list_ctrl.h"
#include "dialog/controls/control_factory.h"
#include "dialog/control_type_table.h"
#include "dialog/file/ini_file.h"

namespace {

// Builds the control through the factory and hands it over as its concrete class. If the class is
// not T the result is null, so callers check it before use.
template <class T>
std::unique_ptr<T> Make(int type, const char* text) {
    std::unique_ptr<CtrlListItem> made = CreateControl(type, StringBuffer("c"), StringBuffer(text));
    auto* typed = dynamic_cast<T*>(made.get());
    if (!typed) return nullptr;
    // Ownership is given up only after the cast has succeeded. On the early return above, made
    // still owns the control and frees it.
    made.release();
    return std::unique_ptr<T>(typed);
}

TEST(ControlKeys, CheckListMarksGoAsNumbersAndComeBack) {
    auto list = Make<ChkListCtrl>(CtrlType::ChkList, "");
    ASSERT_NE(list, nullptr);
    for (const char* text : {"a", "b", "c"}) list->Items().push_back(std::make_unique<ItemData>(StringBuffer(text)));
    // Marks count from 0 in memory but from 1 in the file, so marks 0 and 2 are written as "1,3".
    list->marks.Set(0);
    list->marks.Set(2);
    IniFile file;
    // Use picks the section for what follows. Save and the later Load both work in it.
    file.Use("ControlProperty_root:0");
    ASSERT_EQ(list->Save(file), 1);
    EXPECT_EQ(file.ReadRaw("States"), "1,3");
    EXPECT_EQ(file.ReadRaw("ItemNum"), "3");

    // Created from an empty text, so the three items can come only from the file.
    auto loaded = Make<ChkListCtrl>(CtrlType::ChkList, "");
    ASSERT_EQ(loaded->Load(file), 1);
    ASSERT_EQ(loaded->ItemCount(), 3);
    EXPECT_TRUE(loaded->marks.Test(0));
    EXPECT_FALSE(loaded->marks.Test(1));
    EXPECT_TRUE(loaded->marks.Test(2));
    EXPECT_EQ(loaded->Items()[2]->GetText(), "c");
}

TEST(ControlKeys, ListViewRowsHeaderAndSelectionComeBack) {
    auto view = Make<LViewCtrl>(CtrlType::LView, "2:name:size");
    ASSERT_NE(view, nullptr);
    for (int r = 0; r < 3; ++r) {
        auto row = std::make_unique<LViewItemData>();
        for (int c = 0; c < 2; ++c)
            row->Cells().push_back(
                std::make_unique<ItemData>(StringBuffer(("r" + std::to_string(r) + "c" + std::to_string(c)).c_str())));
        view->Items().push_back(std::move(row));
    }
    view->marks.Set(1);
    IniFile file;
    file.Use("ControlProperty_root:0");
    ASSERT_EQ(view->Save(file), 1);
    // Header and item keys count from 0, unlike the numbers in States: Item_2_1 is the third row's
    // second cell.
    EXPECT_EQ(file.ReadRaw("Header_1"), "size");
    EXPECT_EQ(file.ReadRaw("Item_2_1"), "r2c1");

    // Loaded over a creation text with other captions: the file's replace them.
    auto loaded = Make<LViewCtrl>(CtrlType::LView, "2:x:y");
    ASSERT_EQ(loaded->Load(file), 1);
    ASSERT_NE(loaded->header, nullptr);
    // Still two cells: the loaded captions took the place of x and y and were not added after
    // them.
    ASSERT_EQ(loaded->header->Cells().size(), 2u);
    EXPECT_EQ(loaded->header->CellText(0), "name");
    ASSERT_EQ(loaded->ItemCount(), 3);
    EXPECT_EQ(static_cast<LViewItemData&>(*loaded->Items()[1]).Joined(), "r1c0,r1c1");
    EXPECT_TRUE(loaded->marks.Test(1));
    EXPECT_FALSE(loaded->marks.Test(0));
}

}  // namespace
