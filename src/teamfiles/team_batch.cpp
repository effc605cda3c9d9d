// The team batch: team files and the meet store saved together.
#include "teamfiles/team_batch.h"

#include "platform/file_calls.h"
#include "platform/file_replace.h"
#include "teamfiles/meet_store_db.h"

// Each save writes new contents to temporary files beside their targets and only then puts them in
// place, so a fault while writing leaves the targets as they were. RunTeamBatch sets the store's
// commit between those two stages: before it a failure abandons the batch, after it the pending
// row holds the bytes needed to finish. Temps is shared by the stages: WriteTemps fills it in the
// order of the files, PutTempsInPlace relies on that order and empties it, and its destructor
// clears up after an early return.
void (*BatchStepHook)(BatchStep step) = nullptr;

namespace {

// A batch's temporary files are named as every save of the team names its
// own (NAME.XXX), so that what a kill leaves is removed at the next start.
const char* const BatchTempExt = ".XXX";

void Reached(BatchStep step) {
    if (BatchStepHook != nullptr) BatchStepHook(step);
}

// The empty case comes first because back() may not be called on an empty string. Both "team" and
// "team/" with "12.GX1" give "team/12.GX1".
std::string InDir(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// A dot counts as an extension only after the last slash: "team.d/12.GX1" gives "team.d/12.XXX",
// while "team.d/ROSTER" keeps its whole name and gives "team.d/ROSTER.XXX".
std::string TempOf(const std::string& path) {
    size_t slash = path.rfind('/'), dot = path.rfind('.');
    bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? path.substr(0, dot) : path) + BatchTempExt;
}

BatchResult Fault(BatchFault fault, std::string file, std::string detail) {
    BatchResult result;
    result.Fault = fault;
    result.FailedFile = std::move(file);
    result.Detail = std::move(detail);
    return result;
}

// Owns the temporary files of one batch; whatever Paths still lists when the object goes out of
// scope is deleted.
struct Temps {
    std::vector<std::string> Paths;
    ~Temps() {
        for (const std::string& path : Paths) sys::Unlink(path.c_str());
    }
};

// Step 1: every target looked at, every temporary file written, the file
// system flushed once for all of them.
BatchResult WriteTemps(const std::string& dir, const std::vector<FileReplacement>& files, Temps& temps) {
    // All targets are checked before the first temporary file is created, so a refused target
    // costs no writing.
    for (const FileReplacement& file : files)
        if (ReplaceResult allowed = CheckReplaceTarget(InDir(dir, file.Name), true); !allowed.Ok())
            return Fault(BatchFault::File, file.Name, ReplaceFaultText(allowed));
    for (const FileReplacement& file : files) {
        std::string target = InDir(dir, file.Name), temp = TempOf(target);
        // A killed save may have left a file of this same name; it is removed before the new one
        // is created.
        sys::Unlink(temp.c_str());
        int fd = CreateTempFile(temp, ReplacedFileMode(target));
        if (fd < 0) return Fault(BatchFault::File, file.Name, ReplaceFaultText({ReplaceFault::Create, errno}));
        // Listed as soon as it exists, so a failed write or close below still gets it removed.
        temps.Paths.push_back(temp);
        bool written = sys::WriteAll(fd, file.Bytes.data(), file.Bytes.size());
        // Close may overwrite errno, so the write's error is saved first. A failing close counts
        // as a failed write, but does not hide an earlier error.
        int error = errno;
        if (sys::Close(fd) != 0 && written) written = false, error = errno;
        if (!written) return Fault(BatchFault::File, file.Name, ReplaceFaultText({ReplaceFault::Write, error}));
    }
    if (!temps.Paths.empty())
        if (int error = FlushFileSystemOf(temps.Paths[0]))
            return Fault(BatchFault::File, files[0].Name, ReplaceFaultText({ReplaceFault::Sync, error}));
    return {};
}

bool RecordFiles(SqliteDb& db, const TeamBatch& batch, int64_t& id) {
    SqlStatement record(db, "INSERT INTO batches(what) VALUES(?)");
    if (!record.Bind(1, batch.What).Run()) return false;
    // Read before the batch_files inserts, since each of those would change the last rowid.
    id = sqlite3_last_insert_rowid(db.Handle());
    SqlStatement file(db, "INSERT INTO batch_files(batch, position, name, bytes) VALUES(?, ?, ?, ?)");
    for (size_t i = 0; i < batch.Files.size(); ++i) {
        file.Reset();
        file.Bind(1, id).Bind(2, static_cast<int64_t>(i)).Bind(3, batch.Files[i].Name).BindBlob(4, batch.Files[i].Bytes);
        if (!file.Run()) return false;
    }
    return true;
}

// Step 2: the store's changes and the batch, pending, in one transaction.
bool Record(SqliteDb& db, const TeamBatch& batch, int64_t& id, std::vector<int64_t>& meetIds) {
    // IMMEDIATE takes the write lock at once, so a busy store fails here rather than halfway
    // through the changes.
    if (!db.Exec("BEGIN IMMEDIATE")) return false;
    // The chain stops at the first failure, a failed COMMIT included, and the rollback then drops
    // everything. Without files no batch row is made and id stays 0.
    bool done = ApplyStoreChanges(db, batch.Store, meetIds) && (batch.Files.empty() || RecordFiles(db, batch, id)) &&
                db.Exec("COMMIT");
    if (!done) db.Exec("ROLLBACK");
    return done;
}

// Step 3: the temporary files in place, the directory flushed once.
BatchResult PutTempsInPlace(const std::string& dir, const std::vector<FileReplacement>& files, Temps& temps) {
    ReplaceOptions options;
    // One directory flush after the loop serves all the files.
    options.SyncDirectory = false;
    options.LeftoverToo = true;
    for (size_t i = 0; i < files.size(); ++i) {
        ReplaceResult put = PutInPlace(temps.Paths[i], InDir(dir, files[i].Name), options);
        if (!put.Ok()) return Fault(BatchFault::PutInPlace, files[i].Name, ReplaceFaultText(put));
        Reached(BatchStep::FilePutInPlace);
    }
    // From here the temporary names are gone, so the destructor must have nothing to delete. On
    // the early return above the list is kept, and the files not yet moved are removed.
    temps.Paths.clear();
    if (!files.empty())
        if (int error = SyncDirectoryOf(InDir(dir, files[0].Name)))
            return Fault(BatchFault::PutInPlace, files[0].Name, ReplaceFaultText({ReplaceFault::DirectorySync, error}));
    return {};
}

// The row in batches is itself the pending mark; deleting it ends the batch.
bool MarkDone(SqliteDb& db, int64_t id) {
    SqlStatement done(db, "DELETE FROM batches WHERE id = ?");
    return done.Bind(1, id).Run();
}

// A batch of one file and nothing else: the file's own safe save.
BatchResult SaveOneFile(const std::string& dir, const FileReplacement& file) {
    ReplaceOptions options;
    options.Temp = TempOf(InDir(dir, file.Name));
    options.LeftoverToo = true;
    ReplaceResult saved = ReplaceFile(InDir(dir, file.Name), {file.Bytes}, options);
    if (saved.Ok()) return {};
    // A directory flush fails only after the new file is in place, so it cannot be reported as
    // File, which promises that nothing changed.
    return Fault(saved.Fault == ReplaceFault::DirectorySync ? BatchFault::PutInPlace : BatchFault::File, file.Name,
                 ReplaceFaultText(saved));
}

}  // namespace

// The two file stages without a store record: a fault partway through the second leaves the
// earlier files new and the later ones old.
BatchResult ReplaceTeamFiles(const std::string& dir, const std::vector<FileReplacement>& files) {
    Temps temps;
    if (BatchResult written = WriteTemps(dir, files, temps); !written.Ok()) return written;
    return PutTempsInPlace(dir, files, temps);
}

BatchResult RunTeamBatch(const std::string& dir, const TeamBatch& batch) {
    if (batch.Store.Empty() && batch.Files.size() <= 1)
        return batch.Files.empty() ? BatchResult{} : SaveOneFile(dir, batch.Files[0]);
    Temps temps;
    if (BatchResult written = WriteTemps(dir, batch.Files, temps); !written.Ok()) return written;
    Reached(BatchStep::TempFilesWritten);
    SqliteDb db;
    FileStatus opened = OpenMeetStore(dir, db, true);
    if (opened.Problem != FileProblem::None) return Fault(BatchFault::Store, MeetStoreName, ProblemText(opened));
    BatchResult result;
    int64_t id = 0;
    if (!Record(db, batch, id, result.MeetIds)) return Fault(BatchFault::Store, MeetStoreName, db.Error());
    Reached(BatchStep::Recorded);
    // Returning here skips MarkDone on purpose: the row stays pending with the bytes of every
    // file.
    if (BatchResult put = PutTempsInPlace(dir, batch.Files, temps); !put.Ok()) return put;
    Reached(BatchStep::FilesInPlace);
    // SQLite numbers such rows from 1, so 0 means the batch had no files and there is nothing to
    // mark.
    if (id != 0 && !MarkDone(db, id)) return Fault(BatchFault::PutInPlace, MeetStoreName, db.Error());
    Reached(BatchStep::MarkedDone);
    return result;
}
