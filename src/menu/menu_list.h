#pragma once
// The named popup menus a macro builds item by item.  They live for the
// process; a menu may name others (or itself) as sub-menus.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_buffer.h"

struct MenuItem {
    enum Kind : uint16_t { Separator = 0, SubMenu = 1, Command = 2 };
    enum Flag : uint16_t { Checked = 1, Disabled = 2 };

    StringBuffer text;
    StringBuffer subMenu;  // the name of the sub-menu of a SubMenu item
    uint16_t kind = Separator;
    uint16_t flags = 0;
};

// The flags an options text gives: every 'c' checks, every 'd' disables;
// other bytes are ignored.
uint16_t MenuItemFlags(const StringBuffer& options);

class Menu {
public:
    explicit Menu(const StringBuffer& name) : name_(name) {}
    const StringBuffer& Name() const { return name_; }
    const std::vector<MenuItem>& Items() const { return items_; }

    // An empty text adds a separator; a text with a sub-menu name a
    // sub-menu item; a text alone a command item.
    void Add(const StringBuffer& text, const StringBuffer& subMenu, const StringBuffer& options);
    // Replaces text and flags of the item at a 1-based position; false when
    // there is none.
    bool Change(int position, const StringBuffer& text, const StringBuffer& options);
    // Removes the item at a 1-based position (nothing when there is none);
    // 0 or less removes every item.
    void Delete(int position);

private:
    StringBuffer name_;
    std::vector<MenuItem> items_;
};

class MenuList {
public:
    // A new empty menu at the end of the list, replacing one of the same
    // name; it becomes the current menu.  Null for an empty name.
    Menu* Create(const StringBuffer& name);
    // The menu of that name (compared exactly); the current menu for an
    // empty name.  Null when none.
    Menu* Find(const StringBuffer& name) const;
    // Only by name: an empty name finds nothing.
    Menu* FindNamed(const StringBuffer& name) const;
    int Count() const { return static_cast<int>(menus_.size()); }
    Menu* At(int index) const;  // 0-based; null outside the list

private:
    std::vector<std::unique_ptr<Menu>> menus_;
    Menu* current_ = nullptr;
};
