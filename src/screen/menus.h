// Menus: vertical pick lists in a divided window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct MenuDef {
    uint8_t Left, Top, Right, Bottom;
    std::string Title;   // at most 60
    std::string Footer;  // at most 25
    std::vector<std::string> Items;  // 1..36 items of at most 60
};

constexpr uint8_t MenuHelpChoice = 99;
extern char HotLetters[47];
// The value the last MenuSelect returned.
extern uint8_t LastMenuChoice;
extern bool MenuKeyWasPlain;

void SetMenu(MenuDef& def, uint8_t attr, int style);
uint8_t MenuSelect();
void FitMenu(MenuDef& def);
void PlaceSubMenu(MenuDef& def);
void DrawMenuPage();
void DrawMenuItem(int item, bool plain);
// The item of the current menu under the bar, on its page, as MenuSelect
// leaves it when it runs a choice.
void ShowMenuChoice(int item);

// The menus of the system.
extern MenuDef MainMenu, DatabaseMenu, ViewMenu, PrintMenu, ConfigurationMenu, AboutMenu,
    OutputDeviceMenu, PaletteMenu, BackupMenu, PrintHistoryMenu, SaveAndReturnMenu;
