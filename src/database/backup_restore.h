// Database > Backup and Restore: the database files ("*.GX1" of the data
// directory) copied to the Backup Directory of the setup file, or copied back
// from it.
//
// Every file is copied through a temporary NAME.XXX in the directory it goes
// to: the copy is written completely and flushed, then it replaces the old
// file in one step. A copy that fails half-way (a full disk, a read-only or
// missing directory) stops the run: the files copied so far are new, the
// others still the old ones, and none is ever truncated. The copies keep the
// date and time of their originals. Files that are not database files, and
// database files that only the receiving directory has, are left alone.
//
// A restore that brings back the setup file puts it in force at once: the
// settings, the palette and the active season are taken from it again and the
// title line and the menus are drawn again in its colours.
#pragma once
#include <string>

// The files the operations copy.
inline const char* const DatabaseFilePattern = "*.GX1";

// The "BACKUP AND RESTORE" menu, until Esc. It runs on top of the main menu
// and the Database menu and leaves them current as it found them.
void BackupAndRestore();

// Backup Database Files: copy the database files to the Backup Directory.
void BackupDatabaseFiles();
// Restore Database Files: after a (Y/N) question, copy the Backup
// Directory's database files back into the data directory. True when the
// setup file came back: its settings and palette are then in force, and the
// windows under the caller's still show the old colours.
bool RestoreDatabaseFiles();
