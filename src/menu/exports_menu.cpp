// NEWMENU ... MENUEX: named popup menus, built item by item and shown.
#include "frame/export_frame.h"
#include "menu/menu_list.h"
#include "menu/popup_menu.h"

#include "export_decls.h"

namespace {

// The list is made by the first export that needs it and lives for the
// process.
MenuList& Menus() {
    // Session() throws when there is no session, which the export wrappers turn into 0 or "".
    SessionInstance& session = Session();
    if (!session.menus) session.menus.Set(std::make_unique<MenuList>());
    return *session.menus;
}

}  // namespace

// Answers 0 for a null or empty name. Reusing a name discards the old menu with its items.
TOV_EXPORT intptr_t NEWMENU(const char* name) {
    return frame::IntExport([&] { return Menus().Create(frame::Arg(name)) ? 1 : 0; });
}

// An empty name adds to the current menu, the one created last; 0 means that no menu was found.
TOV_EXPORT intptr_t ADDMENUITEMEX(const char* name, const char* text, const char* subMenu, const char* options) {
    return frame::IntExport([&] {
        Menu* menu = Menus().Find(frame::Arg(name));
        if (!menu) return 0;
        menu->Add(frame::Arg(text), frame::Arg(subMenu), frame::Arg(options));
        return 1;
    });
}

TOV_EXPORT intptr_t ADDMENUITEM(const char* name, const char* text, const char* subMenu) {
    return ADDMENUITEMEX(name, text, subMenu, "");
}

// The item keeps its kind and sub-menu name; only text and flags are replaced.
TOV_EXPORT intptr_t CHANGEMENUITEMEX(const char* name, intptr_t position, const char* text, const char* options) {
    return frame::IntExport([&] {
        Menu* menu = Menus().Find(frame::Arg(name));
        return menu && menu->Change(frame::IntArg(position), frame::Arg(text), frame::Arg(options)) ? 1 : 0;
    });
}

// The empty options also clear a check mark or greying that the item had.
TOV_EXPORT intptr_t CHANGEMENUITEM(const char* name, intptr_t position, const char* text) {
    return CHANGEMENUITEMEX(name, position, text, "");
}

// Answers 1 whenever the menu exists, even if no item has that position. Position 0 or less
// empties the menu.
TOV_EXPORT intptr_t DELETEMENUITEM(const char* name, intptr_t position) {
    return frame::IntExport([&] {
        Menu* menu = Menus().Find(frame::Arg(name));
        if (!menu) return 0;
        menu->Delete(frame::IntArg(position));
        return 1;
    });
}

// The point is worked out on the caller's thread, before the menu thread starts. Unlike in the
// item exports, an empty name does not mean the current menu here: it gives "!".
TOV_EXPORT const char* MENUEX(const char* name, intptr_t window, intptr_t dx, intptr_t dy) {
    return frame::StrExport([&] {
        MenuPoint point = MenuPointFor(reinterpret_cast<HWND>(window), frame::IntArg(dx), frame::IntArg(dy));
        return ShowPopupMenu(Session(), frame::Arg(name), point);
    });
}

TOV_EXPORT const char* MENU(const char* name, intptr_t window) { return MENUEX(name, window, 0, 0); }
