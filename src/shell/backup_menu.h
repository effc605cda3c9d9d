// Database > Backup and Restore: the "BACKUP AND RESTORE" menu.
#pragma once

// The menu, until Esc. It runs on top of the main menu and the Database menu
// and leaves them current as it found them; after a restore that brought the
// setup file back, every open menu is drawn again in its colours.
void BackupAndRestore();
