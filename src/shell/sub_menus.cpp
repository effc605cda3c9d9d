// The four sub-menus of the main menu.
#include "shell/sub_menus.h"

#include "database/record_books.h"
#include "database/roster.h"
#include "database/season.h"
#include "database/setup_file.h"
#include "forms/help_file.h"
#include "reports/dual_meet_entry.h"
#include "reports/individual_stats.h"
#include "reports/match_entry.h"
#include "reports/meet_reports.h"
#include "reports/print_lists.h"
#include "reports/season_summary.h"
#include "reports/statistics_viewer.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "shell/darovov.h"
#include "shell/module_file.h"
#include "shell/options_dialog.h"
#include "shell/palette_chooser.h"
#include "shell/scoring_rules_menu.h"

namespace {

// Ties each sub-menu to its help page and a table of operations, and runs them all through one
// loop. RunSubMenu turns the chosen item number into a table index and calls that operation while
// the menu's window stays open beneath it. An operation must therefore come back with the same
// menu window current, which ChangePalette achieves by building the whole stack of menus again.
const int MenusUnderThePaletteChooser = 2;  // the main menu and the Configuration menu

void BackupAndRestore() {
    // Looked up at each call, because the tables below are filled before LoadOverlays has set
    // Module; an unloaded module or an empty entry makes the item do nothing.
    if (Module && Module->BackupAndRestore) Module->BackupAndRestore();
}

void PrinterSelections() {
    if (Module && Module->PrinterSelections) Module->PrinterSelections();
}

void ViewYtdRecords() { ShowRecordBook(YtdBookKind); }
void ViewLifeRecords() { ShowRecordBook(LifeBookKind); }

void OpenConfigurationMenu() {
    PlaceSubMenu(ConfigurationMenu);
    SetMenu(ConfigurationMenu, MenuAttr(), FrameDoubleSingle);
}

}  // namespace

SubMenu DatabaseSubMenu{&DatabaseMenu, 4,
                        {&EnterMatchStatistics, &EnterDualMeet, &AddWrestlerToRoster, &DeleteWrestlerFromRoster, &ViewRoster,
                         &BackupAndRestore}};
SubMenu ViewSubMenu{&ViewMenu, 7,
                    {&ViewYtdRecords, &ViewLifeRecords, &ViewIndividualStatistics, &ViewSeasonSummary, &ViewDualMeets,
                     &ViewOpponents}};
SubMenu PrintSubMenu{&PrintMenu, 10,
                     {&PrintYtdRecords, &PrintLifeRecords, &PrintIndividualStatistics, &PrintMatchHistories,
                      &PrintSeasonSummary, &PrintRoster, &PrintDualMeets, &PrintOpponents}};
// The order must match the items of ConfigurationMenu: choice 3 runs Items[2], which is
// ChangePalette. Places left over in the nine are nullptr.
SubMenu ConfigurationSubMenu{&ConfigurationMenu, 13,
                             {&SetCurrentSeason, &OptionsDialog, &ChangePalette, &PrinterSelections,
                              &ChooseScoringRules}};

void RunSubMenu(SubMenu& sub) {
    PlaceSubMenu(*sub.Menu);
    SetMenu(*sub.Menu, MenuAttr(), FrameDoubleSingle);
    for (;;) {
        // Zero is Esc, and the help choice is tested before the item range so that it never serves
        // as an index. A choice must lie within both the menu's items and the nine table places.
        int choice = MenuSelect();
        if (choice == 0) break;
        if (choice == MenuHelpChoice) {
            ShowHelpPage(sub.HelpPage);
        } else if (choice <= static_cast<int>(sub.Menu->Items.size()) && choice <= 9 &&
                   sub.Items[choice - 1]) {
            sub.Items[choice - 1]();
        }
    }
    CloseWindow();
}

void ChangePalette() {
    ChoosePalette(MenusUnderThePaletteChooser);
    // ChoosePalette has put the chosen colours in force, so a monochrome display needs its own
    // palette back before anything is drawn.
    if (!ColourMode) ApplyMonoPalette();
    if (LastMenuChoice == 0) return;
    PaletteNumber = LastMenuChoice;
    SaveSetup();
    // The chooser closed both menus, so they are reopened from the bottom up; RunSubMenu then goes
    // on with the new Configuration window and closes that one at Esc.
    DrawDesktop();
    OpenMainMenu();
    OpenConfigurationMenu();
}
