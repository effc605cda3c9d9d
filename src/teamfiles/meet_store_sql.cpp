// The meet store's file: opened, its schema made or brought up to date, read.
#include <algorithm>
#include <tuple>

#include "teamfiles/meet_store_db.h"

namespace {

// "GPLX": what tells this program's store from any other SQLite file.
constexpr int64_t StoreApplicationId = 0x47504C58;

// Rows that belong to a parent are numbered by position, which the readers sort by. The cascades
// work only on a connection with foreign_keys on, which OpenMeetStore sets. A bout's wrestler,
// fingerprint and slot may be null, for a bout without a match. The index bouts_by_match serves
// the lookup in StoreNamesMatches.
const char* const SchemaVersion1 = R"sql(
CREATE TABLE meets(
  id INTEGER PRIMARY KEY, date TEXT NOT NULL, kind INTEGER NOT NULL, school TEXT NOT NULL,
  event TEXT NOT NULL, place INTEGER NOT NULL, points REAL, season INTEGER NOT NULL);
CREATE TABLE bouts(
  meet INTEGER NOT NULL REFERENCES meets(id) ON DELETE CASCADE, position INTEGER NOT NULL,
  weight TEXT NOT NULL, outcome INTEGER NOT NULL, wrestler TEXT, fingerprint INTEGER, slot INTEGER,
  gone INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(meet, position));
CREATE INDEX bouts_by_match ON bouts(wrestler, fingerprint);
CREATE TABLE deductions(
  meet INTEGER NOT NULL REFERENCES meets(id) ON DELETE CASCADE, position INTEGER NOT NULL,
  ours INTEGER NOT NULL, kind INTEGER NOT NULL, points INTEGER NOT NULL, reason TEXT NOT NULL,
  PRIMARY KEY(meet, position));
CREATE TABLE match_values(
  wrestler TEXT NOT NULL, fingerprint INTEGER NOT NULL, slot INTEGER NOT NULL, position INTEGER NOT NULL,
  name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(wrestler, fingerprint, position));
CREATE TABLE season_rules(season INTEGER PRIMARY KEY, rule_set TEXT NOT NULL);
CREATE TABLE season_rule_values(
  season INTEGER NOT NULL REFERENCES season_rules(season) ON DELETE CASCADE, position INTEGER NOT NULL,
  name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(season, position));
CREATE TABLE settings(name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE batches(id INTEGER PRIMARY KEY, what TEXT NOT NULL);
CREATE TABLE batch_files(
  batch INTEGER NOT NULL REFERENCES batches(id) ON DELETE CASCADE, position INTEGER NOT NULL,
  name TEXT NOT NULL, bytes BLOB NOT NULL, PRIMARY KEY(batch, position));
)sql";

// The schema's versions, each from the one before (index 0 makes version 1
// from an empty file).
const char* const Migrations[] = {SchemaVersion1};
// Raising the schema number without adding its migration, or the reverse, stops the build.
static_assert(std::size(Migrations) == MeetStoreSchema);

// A status other than Missing is given the kind of a plain file; OpenMeetStore puts the real kind
// in when the entry is something else.
FileStatus StatusOf(FileProblem problem, std::string detail = "") {
    FileStatus status;
    status.Name = MeetStoreName;
    status.Problem = problem;
    status.Detail = std::move(detail);
    if (problem != FileProblem::Missing) status.Kind = DosEntryKind::PlainFile;
    return status;
}

// A failure of SQLite as a status: a file that is no database, or a damaged
// one, is Damaged; anything else could not be read.
}  // namespace

FileStatus StoreFailureStatus(const SqliteDb& db) {
    // Compared whole, before the mask below: its low byte is that of SQLITE_READONLY (776 & 0xff
    // is 8), which would end up as access denied. It means a journal left behind must be rolled
    // back, which a read-only connection cannot do.
    if (db.Code() == SQLITE_READONLY_ROLLBACK) return StatusOf(FileProblem::Unfinished);
    // SQLite keeps the primary code in the low byte of an extended one.
    int primary = db.Code() & 0xff;
    if (primary == SQLITE_NOTADB) return StatusOf(FileProblem::Damaged, "it is not an SQLite database");
    if (primary == SQLITE_CORRUPT) return StatusOf(FileProblem::Damaged, db.Error());
    FileStatus status = StatusOf(FileProblem::CannotRead);
    status.Code = primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY
                      ? DosAccessDenied
                      : DosReadFault;
    return status;
}

namespace {

// Counts tables, indexes and other schema entries. False means the count failed, and empty is then
// not set.
bool IsEmptyFile(SqliteDb& db, bool& empty) {
    int64_t tables = 0;
    if (!db.Number("SELECT count(*) FROM sqlite_schema", tables)) return false;
    empty = tables == 0;
    return true;
}

// The schema as this program writes it, or the status that says why not.
FileStatus CheckSchema(SqliteDb& db, bool write) {
    int64_t appId = 0, version = 0;
    bool empty = false;
    if (!db.Number("PRAGMA application_id", appId) || !db.Number("PRAGMA user_version", version) ||
        !IsEmptyFile(db, empty))
        return StoreFailureStatus(db);
    // A file counts as new only when all three signs agree. When reading, it passes with None
    // though it has no tables, so readers look at user_version before they query one.
    if (empty && appId == 0 && version == 0) {
        if (!write) return StatusOf(FileProblem::None);
    } else if (appId != StoreApplicationId) {
        // The application id is judged before the version, because another program's version
        // number says nothing about this schema.
        return StatusOf(FileProblem::Foreign, "it is another program's database");
    } else if (version > MeetStoreSchema) {
        return StatusOf(FileProblem::Foreign, "it was written by a newer Grapplex, schema " + std::to_string(version));
    } else if (version < 1) {
        return StatusOf(FileProblem::Damaged, "it has no schema version");
    }
    if (version == MeetStoreSchema || !write) return StatusOf(FileProblem::None);
    // The migrations and both numbers go in one transaction, so a failure cannot leave new tables
    // under an old version. From version 0 the loop starts at Migrations[0]; from version n it
    // would start at Migrations[n], the step that makes n + 1. IMMEDIATE takes the write lock at
    // the start.
    std::string upgrade = "BEGIN IMMEDIATE;";
    for (int64_t v = version; v < MeetStoreSchema; ++v) upgrade += Migrations[v];
    upgrade += "PRAGMA application_id = " + std::to_string(StoreApplicationId) + ";";
    upgrade += "PRAGMA user_version = " + std::to_string(MeetStoreSchema) + "; COMMIT;";
    if (!db.Exec(upgrade.c_str())) {
        db.Exec("ROLLBACK");
        return StoreFailureStatus(db);
    }
    return StatusOf(FileProblem::None);
}

}  // namespace

// A slash is added only where dir lacks one: "team" and "team/" give the same path.
std::string MeetStorePath(const std::string& dir) {
    if (dir.empty()) return MeetStoreName;
    return dir.back() == '/' ? dir + MeetStoreName : dir + "/" + MeetStoreName;
}

// The entry's kind is looked up before SQLite touches the path, so a missing store is reported to
// a reader and a directory or device is turned away. A missing file passes when write is set, as
// opening then makes it.
FileStatus OpenMeetStore(const std::string& dir, SqliteDb& db, bool write) {
    std::string path = MeetStorePath(dir);
    DosEntryKind kind = DosKindOf(path);
    if (kind == DosEntryKind::Missing && !write) return StatusOf(FileProblem::Missing);
    if (kind != DosEntryKind::Missing && kind != DosEntryKind::PlainFile) {
        FileStatus status = StatusOf(FileProblem::NotPlainFile);
        status.Kind = kind;
        return status;
    }
    if (!db.Open(path, write)) return StoreFailureStatus(db);
    // Rollback journal, every commit on the disk before it returns; the
    // lock file keeps other programs away, so SQLite's own lock is held
    // for the whole connection.
    if (!db.Exec("PRAGMA foreign_keys = ON") ||
        (write && !db.Exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL")))
        return StoreFailureStatus(db);
    return CheckSchema(db, write);
}

// The missing store is caught here because opening for writing would create it.
FileStatus UpgradeMeetStore(const std::string& dir) {
    if (DosKindOf(MeetStorePath(dir)) == DosEntryKind::Missing) {
        FileStatus status;
        status.Name = MeetStoreName;
        status.Problem = FileProblem::Missing;
        return status;
    }
    SqliteDb db;
    return OpenMeetStore(dir, db, true);
}
