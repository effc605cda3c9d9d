// Database > Backup and Restore: the database files ("*.GX1" of the data
// directory, and the meet store GRAPPLEX.DB beside them) copied to the Backup Directory of the setup file, or copied back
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
// A restore says when it brought back the setup file, so that the caller can
// put it in force.
#pragma once
#include <string>

// The files the operations copy.
inline const char* const DatabaseFilePattern = "*.GX1";

// Backup Database Files: copy the database files to the Backup Directory.
void BackupDatabaseFiles();
// How a restore ended: SetupRestored when the setup file came back (the
// program still runs with the settings it had before).
enum class RestoreOutcome { Done, SetupRestored };

// Restore Database Files: after a (Y/N) question, copy the Backup
// Directory's database files back into the data directory.
RestoreOutcome RestoreDatabaseFiles();
