// The keys each control kind writes into its section of a dialog file and
// reads back.  Saving writes the base keys first, then the kind's; loading
// reads the kind's keys, then hands over to its base.  Counts read from a
// file never exceed the entries of the section: every list this library
// writes has a key per element, so a larger count is not one of its files.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialog/controls/btn_ctrl.h"
#include "dialog/controls/chk_list_ctrl.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/controls/edit_ctrl.h"
#include "dialog/controls/frame_ctrl.h"
#include "dialog/has_list_ctrl.h"
#include "dialog/file/ini_file.h"
#include "dialog/controls/list_ctrl.h"
#include "dialog/controls/ref_btn_ctrl.h"
#include "dialog/controls/spin_ctrl.h"
#include "dialog/controls/track_ctrl.h"
#include "dialog/controls/tree_ctrl.h"

namespace {

std::string RecordKey(int k, const char* field) { return "Ctrl_" + std::to_string(k) + ":" + field; }

// A count from the file, bounded by what the current section can hold.
int BoundedCount(const IniFile& file, int count) {
    if (count <= 0) return 0;
    return std::min(count, file.EntriesHere());
}

// The name under which a tree's top level keeps its keys.
const char kTreeTop[] = "root";

}  // namespace

// --- every control ---

int CtrlListItem::Save(IniFile& file) {
    if (IsAttached()) ReadFromWindow();
    file.WriteInt("Type", type_);
    file.WriteText("Name", name_);
    file.WriteText("Text", text_);
    // The field, not the template's window count (a radio group's buttons
    // are not records of their own).
    file.WriteInt("InternalControlNum", windowCount_);
    file.WriteInt("Enable", enabled_);
    for (int k = 0; k < kNotifyCount; ++k) file.Write16(Indexed("Notify_", k), notifyCodes_[static_cast<size_t>(k)]);
    file.Write16("Width", width_);
    file.Write16("Height", height_);
    for (int k = 0; k < RecordCount(); ++k) {
        const WindowRecord& record = *Record(k);
        file.Write16(RecordKey(k, "ID"), record.ctrlId);
        file.WriteText(RecordKey(k, "Text"), record.windowText);
        file.WriteInt(RecordKey(k, "Style"), static_cast<int>(record.style));
        file.WriteInt(RecordKey(k, "ExStyle"), static_cast<int>(record.exStyle));
        file.WriteInt(RecordKey(k, "FontProperty:Color"), static_cast<int>(record.textColor));
        file.WriteInt(RecordKey(k, "FontProperty:Face"), record.fontStyle);
        file.WriteText(RecordKey(k, "FontProperty:Name"), record.faceName);
    }
    return 1;
}

int CtrlListItem::Load(IniFile& file) {
    // InternalControlNum is not taken: the kind fixes how many windows it
    // has, and only the records that exist read their keys.
    enabled_ = file.ReadInt("Enable");
    for (int k = 0; k < kNotifyCount; ++k) notifyCodes_[static_cast<size_t>(k)] = file.Read16(Indexed("Notify_", k));
    width_ = file.Read16("Width");
    height_ = file.Read16("Height");
    for (int k = 0; k < RecordCount(); ++k) {
        WindowRecord& record = *Record(k);
        record.ctrlId = file.Read16(RecordKey(k, "ID"));
        record.windowText = file.ReadText(RecordKey(k, "Text"));
        if (file.modernVersion) {
            // A control's windows are children of its page: a style without
            // that bit, or with the pop-up bit, would make a window of its
            // own outside the dialog (and a missing key reads as 0); a child
            // marked as a multiple-document child cannot be created in a
            // dialog at all.
            DWORD style = static_cast<DWORD>(file.ReadInt(RecordKey(k, "Style")));
            record.style = (style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP);
            DWORD exStyle = static_cast<DWORD>(file.ReadInt(RecordKey(k, "ExStyle")));
            record.exStyle = exStyle & ~static_cast<DWORD>(WS_EX_MDICHILD);
        }
        record.textColor = static_cast<COLORREF>(file.ReadInt(RecordKey(k, "FontProperty:Color")));
        record.fontStyle = static_cast<uint8_t>(file.ReadInt(RecordKey(k, "FontProperty:Face")));
        if (file.modernVersion) record.faceName = file.ReadText(RecordKey(k, "FontProperty:Name"));
        record.fontDirty = true;
    }
    return 1;
}

// --- one-window kinds with values ---

int EditCtrl::Save(IniFile& file) {
    CtrlListItem::Save(file);
    file.WriteInt("ImeState", imeState);
    return 1;
}

int EditCtrl::Load(IniFile& file) {
    imeState = file.ReadInt("ImeState");
    return CtrlListItem::Load(file);
}

int CheckCtrl::Save(IniFile& file) {
    CtrlListItem::Save(file);
    file.WriteInt("State", state);
    return 1;
}

int CheckCtrl::Load(IniFile& file) {
    state = file.ReadInt("State");
    return CtrlListItem::Load(file);
}

int TrackCtrl::Save(IniFile& file) {
    CtrlListItem::Save(file);
    file.Write16("Min", min);
    file.Write16("Max", max);
    file.Write16("Val", value);
    file.Write16("Tic", tick);
    return 1;
}

int TrackCtrl::Load(IniFile& file) {
    min = file.Read16("Min");
    max = file.Read16("Max");
    value = file.Read16("Val");
    tick = file.Read16("Tic");
    return CtrlListItem::Load(file);
}

int SpinCtrl::Save(IniFile& file) {
    CtrlListItem::Save(file);
    file.WriteInt("Min", min);
    file.WriteInt("Max", max);
    file.WriteInt("Val", value);
    return 1;
}

int SpinCtrl::Load(IniFile& file) {
    min = file.ReadInt("Min");
    max = file.ReadInt("Max");
    value = file.ReadInt("Val");
    return CtrlListItem::Load(file);
}

// --- list-bearing kinds (FRAME, GROUP and RADIO take these as they are) ---

int HasListCtrl::Save(IniFile& file) {
    CtrlListItem::Save(file);
    file.WriteInt("State", State());
    int n = ItemCount();
    for (int i = 0; i < n; ++i) file.WriteText(Indexed("Item_", i), Items()[static_cast<size_t>(i)]->GetText());
    file.WriteInt("ItemNum", n);
    return 1;
}

int HasListCtrl::Load(IniFile& file) {
    SetStateValue(file.ReadInt("State"));
    int n = BoundedCount(file, file.ReadInt("ItemNum"));
    Items().clear();
    Items().reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) Items().push_back(std::make_unique<ItemData>(file.ReadText(Indexed("Item_", i))));
    return CtrlListItem::Load(file);
}

int RefBtnCtrl::Save(IniFile& file) {
    HasListCtrl::Save(file);
    file.WriteText("PathName", chosenValue);
    return 1;
}

int RefBtnCtrl::Load(IniFile& file) {
    chosenValue = file.ReadText("PathName");
    return HasListCtrl::Load(file);
}

int ListCtrl::Save(IniFile& file) {
    HasListCtrl::Save(file);
    file.WriteInt("Sort", sorted);
    return 1;
}

int ListCtrl::Load(IniFile& file) {
    sorted = file.ReadInt("Sort");
    return HasListCtrl::Load(file);
}

int ComboCtrl::Save(IniFile& file) {
    ListCtrl::Save(file);
    file.WriteInt("ImeState", imeState);
    file.WriteInt("Editable", editable);
    return 1;
}

int ComboCtrl::Load(IniFile& file) {
    imeState = file.ReadInt("ImeState");
    editable = file.ReadInt("Editable") != 0 ? 1 : 0;
    DWORD& style = MainRecord().style;
    style = (style & ~DWORD{3}) | (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
    return ListCtrl::Load(file);
}

int ChkListCtrl::Save(IniFile& file) {
    HasListCtrl::Save(file);
    file.WriteInt("Sort", sorted);
    file.WriteText("States", marks.Numbers());
    return 1;
}

int ChkListCtrl::Load(IniFile& file) {
    sorted = file.ReadInt("Sort");
    int loaded = HasListCtrl::Load(file);
    marks.ReadNumbers(file.ReadText("States"));
    return loaded;
}

// --- LVIEW: rows of cells, an optional header row, the selected rows ---

int LViewCtrl::Save(IniFile& file) {
    CtrlListItem::Save(file);
    file.Write16("ColNum", columnCount);
    file.WriteText("States", marks.Numbers());
    file.WriteInt("UseHeader", header ? 1 : 0);
    if (header) {
        for (int c = 0; c < columnCount; ++c) file.WriteText(Indexed("Header_", c), header->CellText(c));
    }
    int rows = ItemCount();
    for (int r = 0; r < rows; ++r) {
        const auto* row = dynamic_cast<const LViewItemData*>(Items()[static_cast<size_t>(r)].get());
        std::string prefix = "Item_" + std::to_string(r) + "_";
        for (int c = 0; c < columnCount; ++c)
            file.WriteText(prefix + std::to_string(c), row ? row->CellText(c) : StringBuffer());
    }
    file.WriteInt("ItemNum", rows);
    return 1;
}

int LViewCtrl::Load(IniFile& file) {
    // The rows go: what waits to be measured is measured first.
    WidenWaiting();
    uint16_t columns = file.Read16("ColNum");
    // The creation text's bound on columns holds for files too.
    if (columns < 256) columnCount = columns;
    StringBuffer states = file.ReadText("States");
    int rows = file.ReadInt("ItemNum");
    // Each row has a key per column; a row of no columns still costs a step.
    int entries = file.EntriesHere();
    rows = rows <= 0 ? 0 : std::min(rows, columnCount ? entries / columnCount : entries);
    if (file.ReadInt("UseHeader")) {
        // The file's captions replace those of the creation text: adding them
        // to the captions already there would double every caption.
        header = std::make_unique<LViewItemData>();
        for (int c = 0; c < columnCount; ++c)
            header->Cells().push_back(std::make_unique<ItemData>(file.ReadText(Indexed("Header_", c))));
    }
    Items().clear();
    Items().reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        auto row = std::make_unique<LViewItemData>();
        std::string prefix = "Item_" + std::to_string(r) + "_";
        for (int c = 0; c < columnCount; ++c)
            row->Cells().push_back(std::make_unique<ItemData>(file.ReadText(prefix + std::to_string(c))));
        Items().push_back(std::move(row));
    }
    marks.ReadNumbers(states);
    return CtrlListItem::Load(file);
}

// --- TREE: nodes by name, with their children's names ---

int TreeCtrl::Save(IniFile& file) {
    CtrlListItem::Save(file);
    file.WriteText("State", selectedName);
    file.WriteInt("Sort", sorted);
    std::string top = kTreeTop;
    int count = ItemCount();
    std::vector<const TreeItemData*> pending;
    for (int n = 0; n < count; ++n) {
        const auto& node = static_cast<const TreeItemData&>(*Items()[static_cast<size_t>(n)]);
        file.WriteText(top + ":Child_" + std::to_string(n), node.GetName());
    }
    for (int n = count - 1; n >= 0; --n)
        pending.push_back(static_cast<const TreeItemData*>(Items()[static_cast<size_t>(n)].get()));
    // Every node in order, parents before their children, without recursion.
    while (!pending.empty()) {
        const TreeItemData* node = pending.back();
        pending.pop_back();
        std::string name = node->GetName().str();
        file.WriteText(name + ":Text", node->GetText());
        // A node named like the top level cannot be given children (that
        // parent name means the top level), and its count key would be the
        // top level's: it keeps its text only.
        if (name == top) continue;
        const auto& children = node->Children();
        file.WriteInt(name + ":ItemNum", static_cast<int>(children.size()));
        for (size_t c = 0; c < children.size(); ++c)
            file.WriteText(name + ":Child_" + std::to_string(c), children[c]->GetName());
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
    }
    file.WriteInt(top + ":ItemNum", count);
    return 1;
}

int TreeCtrl::Load(IniFile& file) {
    ResetItem();
    selectedName = file.ReadText("State");
    sorted = file.ReadInt("Sort");
    std::string top = kTreeTop;
    // Every node and every child reference has a key of its own: the
    // section's entries bound both, whatever the counts claim, so a cycle or
    // a repeated name ends the walk instead of feeding it.
    int budget = file.EntriesHere();
    struct Pending {
        TreeItemData* parent;
        StringBuffer name;
    };
    std::vector<Pending> pending;
    auto pushChildren = [&](TreeItemData* parent, const std::string& owner) {
        int count = BoundedCount(file, file.ReadInt(owner + ":ItemNum"));
        count = std::min(count, budget);
        budget -= count;
        size_t first = pending.size();
        for (int n = 0; n < count; ++n)
            pending.push_back(Pending{parent, file.ReadText(owner + ":Child_" + std::to_string(n))});
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    };
    pushChildren(nullptr, top);
    while (!pending.empty()) {
        Pending next = pending.back();
        pending.pop_back();
        if (next.name.IsEmpty() || FindNode(next.name)) continue;
        std::string name = next.name.str();
        auto node = std::make_unique<TreeItemData>(next.name, file.ReadText(name + ":Text"), next.parent);
        TreeItemData* raw = node.get();
        nodeIndex.emplace(name, raw);
        if (next.parent) {
            next.parent->Children().push_back(std::move(node));
        } else {
            Items().push_back(std::move(node));
        }
        if (name != top) pushChildren(raw, name);
    }
    return CtrlListItem::Load(file);
}

// --- TAB: caption and page name per tab ---

int TabCtrl::Save(IniFile& file) {
    CtrlListItem::Save(file);
    file.WriteInt("State", State());
    int n = ItemCount();
    for (int i = 0; i < n; ++i) {
        const ItemData& item = *Items()[static_cast<size_t>(i)];
        file.WriteText(Indexed("Item_", i), item.GetText());
        file.WriteText(Indexed("Item_", i) + ":Name", PageNameOf(item));
    }
    file.WriteInt("ItemNum", n);
    return 1;
}

int TabCtrl::Load(IniFile& file) {
    int state = file.ReadInt("State");
    int n = BoundedCount(file, file.ReadInt("ItemNum"));
    if (state <= 0 || state > n) state = 1;
    Items().clear();
    for (int i = 0; i < n; ++i) {
        StringBuffer page = file.ReadText(Indexed("Item_", i) + ":Name");
        if (page.IsEmpty()) continue;
        Items().push_back(std::make_unique<NamedItemData>(page, file.ReadText(Indexed("Item_", i))));
    }
    // Skipped tabs can leave the state past the last tab.
    SetStateValue(state <= ItemCount() ? state : 1);
    return CtrlListItem::Load(file);
}
