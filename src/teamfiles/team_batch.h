// The team batch: one save that replaces team files whole and changes the
// meet store together, so that a kill at any point leaves the team as it
// was before the save or as it is after it, never between.
//
// Every save that touches the store goes through it: a meet's save (its
// wrestlers' files and the meet), a match save that renews the fingerprints
// of the bouts naming it, a roster or a matches import, scoring rules and
// settings. A batch of files alone is allowed too (an import of wrestlers).
//
// The steps of RunTeamBatch:
//   1. every target is looked at and a temporary file (NAME.XXX) written
//      and flushed for each; a fault here removes them: nothing changed;
//   2. one SQLite transaction applies the store changes and records the
//      batch as pending, with the new bytes of every file;
//   3. the temporary files are put in place and the directory flushed;
//   4. the batch is marked done.
// The next program to take the team lock calls FinishPendingBatch: a batch
// recorded pending (a kill in step 3 or 4) is finished from the bytes the
// store holds, a save cut short before step 2 ended is gone (SQLite took
// its transaction back; the temporary files are removed), and either is
// said in one line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "teamfiles/meet_store.h"

// One team file given whole.
struct FileReplacement {
    std::string Name;   // in the team directory, as the team names it ("12.GX1")
    std::string Bytes;  // its new contents
};

// What a batch changes in the store, in this order: meets deleted, meets
// put (a meet with Id 0 is added and given its number), references renewed,
// references marked gone, extra values put, rules put, the weight classes.
struct StoreChanges {
    std::vector<int64_t> DeleteMeets;
    std::vector<StoredMeet> PutMeets;
    // A match changed: every bout and extra value naming From names To.
    struct Renewal {
        MatchRef From, To;
    };
    std::vector<Renewal> Renew;
    // A match deleted: every bout naming it is shown as gone, its extra values go.
    std::vector<MatchRef> Gone;
    std::vector<StoredExtras> PutExtras;    // a match's values replaced whole (no values: removed)
    std::vector<StoredRules> PutRules;     // a season's rules replaced whole
    std::optional<std::vector<std::string>> WeightClasses;
    bool Empty() const;
};

struct TeamBatch {
    std::vector<FileReplacement> Files;
    StoreChanges Store;
    std::string What;   // for the line that tells of a batch finished later: "the meet of 12/04/26"
};

enum class BatchFault {
    None,
    Store,      // the store could not be opened or written (Detail says why): nothing changed
    File,       // a temporary file could not be written (FailedFile): nothing changed
    PutInPlace, // recorded, but a file could not be put in place: the next start finishes it
};

struct BatchResult {
    BatchFault Fault = BatchFault::None;
    std::string FailedFile;  // the file at fault
    std::string Detail;      // what went wrong, for a line of text
    std::vector<int64_t> MeetIds;  // the numbers of the meets put, in the order given
    bool Ok() const { return Fault == BatchFault::None; }
};

// Run a batch in the team directory dir ("" for the current one), whose
// lock the caller holds. A batch with no store change and one file writes
// that file alone, as a plain save does.
BatchResult RunTeamBatch(const std::string& dir, const TeamBatch& batch);

// Called by every program right after it takes the team lock: finish a
// pending batch or clear what a cut-short one left. Returns the line to show
// ("The save of the meet of 12/04/26 was cut short; it has been finished.")
// or "" when there was nothing to do. A store that cannot be read is left
// alone (its status says so when the team is read).
std::string FinishPendingBatch(const std::string& dir);

// The steps of a batch, for tests that stop it after one of them.
enum class BatchStep { TempFilesWritten, Recorded, FilePutInPlace, FilesInPlace, MarkedDone };
// A test's hook: called after each step (FilePutInPlace after each file
// renamed); nullptr in the programs.
extern void (*BatchStepHook)(BatchStep step);
