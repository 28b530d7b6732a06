/*
 * Stores named menus as plain data, without any window system handles. MenuList owns the menus,
 * keeps at most one per name and remembers the last one created as current; Menu holds the items,
 * addressed from outside by 1-based position.
 */
#include "menu/menu_list.h"

// "cd" gives 3, Checked and Disabled together; capitals do not count.
uint16_t MenuItemFlags(const StringBuffer& options) {
    uint16_t flags = 0;
    for (int i = 0; i < options.Length(); ++i) {
        char c = options.At(i);
        if (c == 'c')
            flags |= MenuItem::Checked;
        else if (c == 'd')
            flags |= MenuItem::Disabled;
    }
    return flags;
}

// A separator drops the sub-menu name and options. The sub-menu name is stored unchecked, so that
// menu may be created later.
void Menu::Add(const StringBuffer& text, const StringBuffer& subMenu, const StringBuffer& options) {
    MenuItem item;
    item.text = text;
    if (text.IsEmpty()) {
        item.kind = MenuItem::Separator;
    } else if (!subMenu.IsEmpty()) {
        item.kind = MenuItem::SubMenu;
        item.subMenu = subMenu;
        item.flags = MenuItemFlags(options);
    } else {
        item.kind = MenuItem::Command;
        item.flags = MenuItemFlags(options);
    }
    items_.push_back(item);
}

// The kind stays as Add chose it, so a separator given a text is still a separator.
bool Menu::Change(int position, const StringBuffer& text, const StringBuffer& options) {
    if (position < 1 || position > static_cast<int>(items_.size())) return false;
    MenuItem& item = items_[static_cast<size_t>(position - 1)];
    item.text = text;
    item.flags = MenuItemFlags(options);
    return true;
}

// Later items move up: after deleting 2 of 3, the former third is at position 2.
void Menu::Delete(int position) {
    if (position <= 0) {
        items_.clear();
        return;
    }
    if (position <= static_cast<int>(items_.size())) items_.erase(items_.begin() + (position - 1));
}

// Replacing destroys the old Menu, so pointers to it from Find or At end here. Menus sit behind
// unique_ptr, so growth of the vector does not move the others.
Menu* MenuList::Create(const StringBuffer& name) {
    if (name.IsEmpty()) return nullptr;
    for (auto it = menus_.begin(); it != menus_.end(); ++it)
        if ((*it)->Name() == name) {
            menus_.erase(it);
            break;
        }
    menus_.push_back(std::make_unique<Menu>(name));
    current_ = menus_.back().get();
    return current_;
}

Menu* MenuList::Find(const StringBuffer& name) const { return name.IsEmpty() ? current_ : FindNamed(name); }

Menu* MenuList::FindNamed(const StringBuffer& name) const {
    if (name.IsEmpty()) return nullptr;
    for (const auto& menu : menus_)
        if (menu->Name() == name) return menu.get();
    return nullptr;
}

Menu* MenuList::At(int index) const {
    return index >= 0 && index < Count() ? menus_[static_cast<size_t>(index)].get() : nullptr;
}
