// Database > Backup and Restore: the "BACKUP AND RESTORE" menu.
#include "shell/backup_menu.h"

#include <cstdint>

#include "database/backup_restore.h"
#include "database/match_records.h"
#include "database/setup_file.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "shell/darovov.h"

namespace {

constexpr int BackupItem = 1, RestoreItem = 2;

// The restored setup file in force, as at start-up, and the open menus drawn
// again in its colours.
void PutSetupInForce() {
    SetupLoaded = false;
    ApplySetup();
    ApplyStartPalette();
    ActiveSeason = CurrentSeason;
    RepaintMenus();
}

}  // namespace

// The menu cascades beside the Database menu, as every sub-menu does.
void BackupAndRestore() {
    PlaceSubMenu(BackupMenu);
    SetMenu(BackupMenu, MenuAttr(), FrameDoubleSingle);
    for (;;) {
        uint8_t choice = MenuSelect();
        if (choice == 0) break;
        if (choice == BackupItem) BackupDatabaseFiles();
        if (choice == RestoreItem && RestoreDatabaseFiles() == RestoreOutcome::SetupRestored) PutSetupInForce();
    }
    CloseWindow();
}
