// The four sub-menus of the main menu and the operations of their items.
#pragma once
#include "screen/menus.h"

using MenuOperation = void (*)();

// A sub-menu: its menu, the help page of F1, and one operation per item
// (nullptr: an operation that is not part of this build; its item returns at once).
struct SubMenu {
    MenuDef* Menu;
    int HelpPage;
    MenuOperation Items[9];
};

extern SubMenu DatabaseSubMenu, ViewSubMenu, PrintSubMenu, ConfigurationSubMenu;

// Open the sub-menu cascading from the current menu and run it until Esc; its
// window is closed at the end.
void RunSubMenu(SubMenu& sub);

// Configuration > Color Palettes: the chooser, then the title line, the main
// menu and the Configuration menu drawn again in the new colours.
void ChangePalette();
