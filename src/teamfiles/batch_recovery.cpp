// What the next program to take the team's lock does about a batch that a
// kill cut short.
#include <unistd.h>

#include "platform/dos_files.h"
#include "teamfiles/meet_store_db.h"
#include "teamfiles/team_batch.h"

namespace {

// Finishes or clears away a save that was cut short, and returns a sentence about it, or an empty
// string when there was nothing to do. Batches still recorded in the store are read into memory in
// id order, their files are written again from the stored bytes, and each record is deleted once
// its files are in place. Leftover temporary files are erased first, and they count as a sign of a
// cut-short save even when no batch is recorded.
struct Pending {
    int64_t Id = 0;
    std::string What;
    std::vector<FileReplacement> Files;
};

std::vector<Pending> PendingBatches(SqliteDb& db) {
    std::vector<Pending> batches;
    SqlStatement head(db, "SELECT id, what FROM batches ORDER BY id");
    while (head.Step()) batches.push_back(Pending{head.Int(0), head.Text(1), {}});
    SqlStatement files(db, "SELECT name, bytes FROM batch_files WHERE batch = ? ORDER BY position");
    for (Pending& batch : batches) {
        // One statement serves every batch, so it is reset before the next id is bound.
        files.Reset();
        files.Bind(1, batch.Id);
        while (files.Step()) batch.Files.push_back(FileReplacement{files.Text(0), files.Text(1)});
    }
    return batches;
}

std::string WhatOf(const Pending& batch) { return batch.What.empty() ? "the team's files" : batch.What; }

// The files of a recorded batch put in place again from the bytes the store
// holds, then the batch marked done: "" or what went wrong.
std::string Finish(const std::string& dir, SqliteDb& db, const Pending& batch) {
    // The files go in before the record is deleted: a kill between the two leaves the batch
    // recorded, and the next start simply writes the same bytes again.
    BatchResult put = ReplaceTeamFiles(dir, batch.Files);
    if (!put.Ok()) return put.FailedFile + ": " + put.Detail;
    SqlStatement done(db, "DELETE FROM batches WHERE id = ?");
    return done.Bind(1, batch.Id).Run() ? "" : std::string(MeetStoreName) + ": " + db.Error();
}

bool AnyLeftoverTemp(const std::string& dir) {
    DosSearch search;
    bool found = DosFindFirst(dir + "*.XXX", 0, search) == 0;
    DosFindClose(search);
    return found;
}

}  // namespace

std::string FinishPendingBatch(const std::string& dir) {
    // The search patterns are appended directly, so "TEAM" becomes "TEAM/", while an empty dir
    // stays empty and means the current directory.
    std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    // Must be worked out before the erase and before the store is opened, since both can remove
    // the traces it looks for.
    bool cutShort = AnyLeftoverTemp(prefix) || DosKindOf(MeetStorePath(dir) + "-journal") == DosEntryKind::PlainFile;
    DosEraseMatching(prefix + "*.XXX");
    std::string line;
    SqliteDb db;
    if (DosKindOf(MeetStorePath(dir)) == DosEntryKind::PlainFile &&
        OpenMeetStore(dir, db, true).Problem == FileProblem::None) {
        for (const Pending& batch : PendingBatches(db)) {
            std::string failed = Finish(dir, db, batch);
            line = failed.empty() ? "The save of " + WhatOf(batch) + " was cut short; it has been finished."
                                  : "The save of " + WhatOf(batch) + " was cut short and could not be finished (" +
                                        failed + "); the next start tries again.";
            // Stops at the first failure, so a later batch is never put in place ahead of an
            // earlier one.
            if (!failed.empty()) return line;
        }
    }
    if (line.empty() && cutShort) line = "A save was cut short; the team is as it was before it.";
    return line;
}
