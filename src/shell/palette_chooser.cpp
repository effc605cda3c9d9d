// The palette chooser.
#include "shell/palette_chooser.h"

#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/windows.h"

void ChoosePalette(int menusOpen) {
    PlaceSubMenu(PaletteMenu);
    SetMenu(PaletteMenu, MenuAttr(), FrameDoubleSingle);
    uint8_t choice;
    do {
        choice = MenuSelect();
    } while (choice > PaletteCount);  // F1: this menu has no help page
    CloseWindow();
    if (choice == 0) return;
    ApplyPalette(choice);
    for (int i = 0; i < menusOpen; ++i) CloseWindow();
}
