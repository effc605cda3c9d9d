// Saving and deleting a dual meet of the Enter Dual Meet screen: its bouts'
// matches in their wrestlers' files and the meet in the store, in one team
// batch; then the record books.
#include <algorithm>
#include <cstring>
#include <map>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "database/rules_store.h"
#include "platform/exit_steps.h"
#include "reports/dual_meet_files.h"
#include "reports/dual_meet_screen.h"
#include "reports/dual_meet_team.h"
#include "reports/match_check.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/prompts.h"
#include "screen/windows.h"
#include "teamfiles/team_batch.h"

namespace {

constexpr size_t MaxMatches = WrestlerFileMaxRecords - 1;  // 174 matches and the first record

// The files a save works on, by wrestler number (capitals).
struct WorkFiles {
    std::map<std::string, WrestlerMatches> Files;
    std::map<std::string, bool> Changed;
    // The extra values of the bouts put, by wrestler and slot.
    std::map<std::string, std::map<int, ExtraNearFalls>> Extras;
};

WrestlerMatches* WorkFile(WorkFiles& work, const std::string& number) {
    std::string key = UpperCase(number);
    auto it = work.Files.find(key);
    if (it != work.Files.end()) return &it->second;
    WrestlerMatches w;
    if (!ReadWrestlerForSave(number, w)) return nullptr;
    return &work.Files.emplace(key, std::move(w)).first->second;
}

bool SameBytes(const MatchRecord& a, const MatchRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The slot of the row's origin in its file as it stands now (0: gone).
int OriginSlot(WrestlerMatches& w, const DualRow& row) {
    MatchRef ref{row.OriginNumber, MatchFingerprint(row.Origin), row.OriginSlot};
    return FindMatch(ref, MatchesOf(w), MatchCountOf(w));
}

// The data sheet's check of one bout, with its message (the help line
// names the bout); the bout then normalised as the sheet saves it.
bool CheckBout(MatchRecord& m, const std::string& weight) {
    AllocateMatchTable();
    uint16_t shown = CurrentMatch;
    const int scratch = MatchTableSlots - 1;  // beyond any file's records
    MatchTable[scratch] = m;
    CurrentMatch = scratch;
    if (BrokenRuleField() != -1) DrawDualHelpLine("The " + weight + " bout is not saved: put it right and press F3 again");
    bool passed = CheckMatch();
    if (passed) m = MatchTable[scratch];
    CurrentMatch = shown;
    if (ErrorBoxShown) {
        ReadKeyEx();
        CloseWindow();
        ErrorBoxShown = false;
    }
    return passed;
}

bool KeepsOrigin(const DualRow& row) {
    return row.HasOrigin && !row.Number.empty() && UpperCase(row.Number) == UpperCase(row.OriginNumber) &&
           ParseRowCode(row.Code).Outcome == RowOutcome::Bout;
}

// Origins the rows no longer hold leave their files (later slots first, so
// that the earlier ones keep their numbers); each becomes a gone reference.
bool TakeOutOrigins(const DualMeet& meet, bool all, WorkFiles& work, StoreChanges& store) {
    std::map<std::string, std::vector<int>> drop;
    for (const DualRow& row : meet.Rows) {
        if (!row.HasOrigin || (!all && KeepsOrigin(row))) continue;
        WrestlerMatches* w = WorkFile(work, row.OriginNumber);
        if (w == nullptr) return false;
        int slot = OriginSlot(*w, row);
        if (slot == 0) continue;
        drop[UpperCase(row.OriginNumber)].push_back(slot);
        store.Gone.push_back(RefOf(w->Number, MatchesOf(*w), slot));
    }
    for (auto& [number, slots] : drop) {
        std::sort(slots.rbegin(), slots.rend());
        WrestlerMatches& w = work.Files[number];
        for (int slot : slots) w.File.Records.erase(w.File.Records.begin() + slot);
        work.Changed[number] = true;
    }
    return true;
}

// The row's match put into its wrestler's file: over its origin, or after
// his last match. Its reference for the meet; false when his file is full
// or cannot be read.
bool PutBout(const DualRow& row, const MatchRecord& m, WorkFiles& work, StoreChanges& store, MatchRef& ref) {
    WrestlerMatches* w = WorkFile(work, row.Number);
    if (w == nullptr) return false;
    int slot = KeepsOrigin(row) ? OriginSlot(*w, row) : 0;
    if (slot > 0) {
        MatchRecord& old = w->File.Records[static_cast<size_t>(slot)];
        if (!SameBytes(old, m)) {
            MatchRef from = RefOf(w->Number, MatchesOf(*w), slot);
            old = m;
            store.Renew.push_back({from, RefOf(w->Number, MatchesOf(*w), slot)});
            work.Changed[UpperCase(row.Number)] = true;
        }
    } else {
        if (MatchCountOf(*w) >= MaxMatches) {
            PressAnyKey("No more data can be placed in this persons file: " + w->Name);
            return false;
        }
        w->File.Records.push_back(m);
        slot = static_cast<int>(MatchCountOf(*w));
        work.Changed[UpperCase(row.Number)] = true;
    }
    ref = RefOf(w->Number, MatchesOf(*w), slot);
    work.Extras[UpperCase(row.Number)][slot] = row.Extras;
    return true;
}

// The extra values of a changed file's matches into the batch: those of the
// bouts put, the kept ones of his other matches.
void PutExtras(const WorkFiles& work, const std::string& number, StoreChanges& store) {
    const WrestlerMatches& w = work.Files.at(number);
    auto bouts = work.Extras.find(number);
    ClearMatchTableExtras();
    int count = static_cast<int>(std::min<size_t>(MatchCountOf(w), MatchTableSlots - 1));
    for (int slot = 1; slot <= count; ++slot) {
        bool put = bouts != work.Extras.end() && bouts->second.count(slot) > 0;
        MatchTableExtras[slot] = put ? bouts->second.at(slot) : KeptExtrasOfMatch(w.Number, MatchesOf(w)[slot - 1]);
    }
    AddExtrasChanges(store, w.Number, MatchesOf(w), count);
    ClearMatchTableExtras();
}

// The rows' problems and checks, before anything is read for the save. The
// bouts' matches as they will be written.
bool CheckRows(DualMeet& meet, std::vector<MatchRecord>& matches, int& at) {
    matches.assign(meet.Rows.size(), MatchRecord{});
    for (size_t i = 0; i < meet.Rows.size(); ++i) {
        at = static_cast<int>(i);
        std::string problem = RowProblem(meet, i);
        if (!problem.empty()) {
            PressAnyKey("The " + meet.Rows[i].Weight + " bout: " + problem);
            return false;
        }
        const DualRow& row = meet.Rows[i];
        if (row.Number.empty() || ParseRowCode(row.Code).Outcome != RowOutcome::Bout) continue;
        matches[i] = RowMatch(row, meet.Header);
        if (!CheckBout(matches[i], row.Weight)) return false;
    }
    at = -1;
    return true;
}

std::string BatchProblem(const BatchResult& result) {
    switch (result.Fault) {
        case BatchFault::None: return "";
        case BatchFault::Store: return "The meet store could not be written (" + result.Detail + "): nothing was saved";
        case BatchFault::File:
            return result.FailedFile + " could not be written (" + result.Detail + "): nothing was saved";
        case BatchFault::PutInPlace:
            return result.FailedFile + " could not be put in place (" + result.Detail +
                   "): the next start of the program finishes the save";
    }
    return "";
}

// The changed files and the store changes in one batch, after the room for
// them was checked; then their wrestlers' marks in the record books.
bool RunBatch(WorkFiles& work, TeamBatch& batch, BatchResult& result) {
    uint64_t bytes = 0;
    for (auto& [number, changed] : work.Changed) {
        if (!changed) continue;
        const WrestlerMatches& w = work.Files[number];
        batch.Files.push_back({w.FileName, EncodeWrestlerFile(w.File)});
        bytes += batch.Files.back().Bytes.size();
        PutExtras(work, number, batch.Store);
    }
    if (!CheckDiskSpace(static_cast<uint32_t>(bytes + YtdBookBytes + LifeBookBytes))) return false;
    DosSyncBatch oneSave;
    result = RunTeamBatch("", batch);
    ReloadStoreRules();
    if (!result.Ok()) {
        PressAnyKey(BatchProblem(result));
        return false;
    }
    LoadRecordBooks();
    if (YtdBook.Kind == YtdBookKind && LifeBook.Kind == LifeBookKind) {
        for (auto& [number, changed] : work.Changed) {
            const WrestlerMatches& w = work.Files[number];
            if (!changed) continue;
            // His near falls of 4 and 5 points count in the books too.
            std::vector<ExtraNearFalls> extras = KeptExtrasOf(w.Number, MatchesOf(w), MatchCountOf(w));
            OfferWrestlerMarks(MatchesOf(w), static_cast<int>(MatchCountOf(w)), ActiveSeason, w.Number, w.Name,
                               extras.data());
        }
        WriteRecordBooks();
    }
    CloseRecordBooks();
    if (int code = oneSave.Finish()) RunError(code);
    return true;
}

// After the save the rows' origins are the matches as saved.
void TakeSavedOrigins(DualMeet& meet, const std::vector<MatchRecord>& matches, const StoredMeet& stored) {
    for (size_t i = 0; i < meet.Rows.size(); ++i) {
        DualRow& row = meet.Rows[i];
        const std::optional<MatchRef>& ref = stored.Bouts[i].Match;
        row.HasOrigin = ref.has_value();
        row.Edited = false;
        if (ref) {
            row.OriginNumber = ref->WrestlerId;
            row.OriginSlot = ref->Slot;
            row.Origin = matches[i];
        }
        meet.Notes[i].clear();
    }
}

}  // namespace

bool SaveDualMeet(DualMeet& meet, int& at) {
    std::vector<MatchRecord> matches;
    if (!CheckRows(meet, matches, at)) return false;
    WorkFiles work;
    TeamBatch batch;
    batch.What = "the dual meet of " + meet.Header.Date;
    if (!TakeOutOrigins(meet, false, work, batch.Store)) return false;
    StoredMeet stored = StoredMeetOf(meet);
    for (size_t i = 0; i < meet.Rows.size(); ++i) {
        if (meet.Rows[i].Number.empty() || ParseRowCode(meet.Rows[i].Code).Outcome != RowOutcome::Bout) continue;
        MatchRef ref;
        at = static_cast<int>(i);
        if (!PutBout(meet.Rows[i], matches[i], work, batch.Store, ref)) return false;
        stored.Bouts[i].Match = ref;
    }
    at = -1;
    batch.Store.PutMeets.push_back(stored);
    BatchResult result;
    if (!RunBatch(work, batch, result)) return false;
    if (!result.MeetIds.empty()) meet.MeetId = result.MeetIds.front();
    TakeSavedOrigins(meet, matches, stored);
    return true;
}

bool DeleteDualMeet(const DualMeet& meet, bool deleteMatches) {
    WorkFiles work;
    TeamBatch batch;
    batch.What = "the deletion of the dual meet of " + meet.Header.Date;
    batch.Store.DeleteMeets.push_back(meet.MeetId);
    if (deleteMatches && !TakeOutOrigins(meet, true, work, batch.Store)) return false;
    BatchResult result;
    return RunBatch(work, batch, result);
}
