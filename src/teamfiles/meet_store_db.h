// The meet store's SQLite file inside the team files' module: opening it
// (its schema made or brought up to date), reading it whole and applying a
// batch's changes. The store's users go through meet_store.h and
// team_batch.h; this header is theirs alone.
#pragma once
#include <string>
#include <vector>

#include "teamfiles/meet_store.h"
#include "teamfiles/sqlite_db.h"
#include "teamfiles/team_batch.h"

// The store's path in dir ("" for the current directory).
std::string MeetStorePath(const std::string& dir);

// Open the store of dir: for reading (Missing when there is none) or for
// writing (made when missing, its schema brought up to date). The status
// is a team file's; None when db is open and holds this program's schema.
FileStatus OpenMeetStore(const std::string& dir, SqliteDb& db, bool write);
// The status of a failure of SQLite on an open store.
FileStatus StoreFailureStatus(const SqliteDb& db);

// Everything the store holds; false when its rows are not as written
// (damage says what was found).
bool ReadStoreContents(SqliteDb& db, MeetStoreContents& contents, std::string& damage);
// Whether a batch is recorded and not yet done.
bool HasPendingBatch(SqliteDb& db);

// A batch's store changes, inside the caller's transaction; the numbers of
// the meets put go to ids.
bool ApplyStoreChanges(SqliteDb& db, const StoreChanges& changes, std::vector<int64_t>& ids);

// Steps 1 and 3 of a batch alone: the files written beside their targets,
// flushed, put in place, the directory flushed.
BatchResult ReplaceTeamFiles(const std::string& dir, const std::vector<FileReplacement>& files);
