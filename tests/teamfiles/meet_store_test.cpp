// The meet store: what a batch writes comes back as written, a bout finds
// its match by its fingerprint and never another one, a kill at any step of
// a save leaves the old team or the new one (the next start says which),
// and a store that cannot be taken is named like any team file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_replace.h"
#include "support/test_support.h"
#include "teamfiles/team_batch.h"
#include "teamfiles/team_snapshot.h"

namespace {

// Checks the meet store through whole batches in a temporary directory that is the current one,
// which the path "" stands for. Small builders make match records, file images and a meet;
// RunTeamBatch saves them and the store is then read back and compared. Further tests follow a
// match reference through moves, renewal and deletion, and put unusable files in the store's
// place. The last one ends a forked child in the middle of a save and lets the parent recover, so
// the order of kill, recovery and reading matters.
struct MeetStoreTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        TempDir();
    }
};

MatchRecord Match(const char* opponent, uint8_t scored, uint8_t allowed) {
    MatchRecord m;
    // Clearing the whole record gives the bytes that no setter touches a fixed value, since FileOf
    // copies records raw and the tests compare the files byte for byte.
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    m.School.Set("Central");
    m.Opponent.Set(opponent);
    m.MatchDate.Set("12/04/26");
    m.Weight.Set("106");
    m.PointsScored = scored;
    m.PointsAllowed = allowed;
    // 7 to 3 gives result 1 and 2 to 5 gives 2; equal scores would give 2 as well, so this helper
    // cannot make a draw.
    m.Result = scored > allowed ? 1 : 2;
    m.Decision = 1;
    m.Season = 26;
    return m;
}

// Builds a wrestler's file: one zeroed record, then the matches. The first match is therefore
// record 1 of the file, which agrees with the slots counted from 1 that RefOf takes. An empty list
// still gives the zeroed record.
std::string FileOf(const std::vector<MatchRecord>& matches) {
    MatchRecord first;
    std::memset(static_cast<void*>(&first), 0, sizeof first);
    std::string bytes(reinterpret_cast<const char*>(&first), sizeof first);
    for (const MatchRecord& m : matches) bytes.append(reinterpret_cast<const char*>(&m), sizeof m);
    return bytes;
}

// Needs at least one match, because the first bout refers to slot 1. The other four bouts have
// outcomes without a match and carry no reference, and the deductions differ in side, kind, points
// and note, so a field lost or swapped in the store shows up in a comparison.
StoredMeet DualOf(const std::vector<MatchRecord>& matches) {
    StoredMeet meet;
    meet.Date = "12/04/26";
    meet.School = "Central";
    meet.Season = 26;
    meet.Bouts.push_back(MeetBout{"106", BoutOutcome::Wrestled, RefOf("7", matches.data(), 1), false});
    meet.Bouts.push_back(MeetBout{"113", BoutOutcome::ForfeitedByUs, std::nullopt, false});
    meet.Bouts.push_back(MeetBout{"120", BoutOutcome::ForfeitedByThem, std::nullopt, false});
    meet.Bouts.push_back(MeetBout{"126", BoutOutcome::DoubleForfeit, std::nullopt, false});
    meet.Bouts.push_back(MeetBout{"132", BoutOutcome::NotWrestled, std::nullopt, false});
    meet.Deductions.push_back(Deduction{true, DeductionKind::Conduct, 1, "bench"});
    meet.Deductions.push_back(Deduction{false, DeductionKind::ConductMatchPoints, 2, ""});
    return meet;
}

MeetStoreContents Stored() {
    MeetStoreContents contents;
    FileStatus status = ReadMeetStore("", contents);
    // A failed read is reported but does not stop the test, so callers that index into the
    // contents rely on the size they expect.
    EXPECT_EQ(status.Problem, FileProblem::None) << StatusLine(status);
    return contents;
}

TEST_F(MeetStoreTest, WhatABatchPutsComesBackAsPut) {
    std::vector<MatchRecord> matches{Match("Al", 7, 3)};
    TeamBatch batch;
    batch.Files.push_back({"7.GX1", FileOf(matches)});
    batch.Store.PutMeets.push_back(DualOf(matches));
    batch.Store.PutExtras.push_back(StoredExtras{RefOf("7", matches.data(), 1), {{"nearfall4_scored", "1"}}});
    batch.Store.PutRules.push_back(StoredRules{26, "high school", {{"takedown", "3"}, {"nearfall4", "4"}}});
    batch.Store.WeightClasses = std::vector<std::string>{"100", "200"};
    BatchResult result = RunTeamBatch("", batch);
    ASSERT_TRUE(result.Ok()) << result.Detail;
    // Must hold before MeetIds[0] is used below; the batch put one meet, so it gives back one
    // number.
    ASSERT_EQ(result.MeetIds.size(), 1u);

    MeetStoreContents contents = Stored();
    ASSERT_EQ(contents.Meets.size(), 1u);
    StoredMeet expected = DualOf(matches);
    // DualOf leaves the number unset and the store assigns it, so it is copied over before the
    // meets are compared as wholes.
    expected.Id = result.MeetIds[0];
    EXPECT_EQ(contents.Meets[0], expected);
    EXPECT_EQ(contents.Extras, batch.Store.PutExtras);
    EXPECT_EQ(contents.Rules, batch.Store.PutRules);
    EXPECT_EQ(contents.WeightClasses, (std::vector<std::string>{"100", "200"}));
    EXPECT_EQ(ReadFile("7.GX1"), FileOf(matches));

    // Put again under its number: replaced whole, not added.
    TeamBatch again;
    expected.Event = "Senior night";
    // The meet shrinks from five bouts to one and from two deductions to none. Rows left over from
    // the first save would make the comparison below fail.
    expected.Bouts.resize(1);
    expected.Deductions.clear();
    again.Store.PutMeets.push_back(expected);
    ASSERT_TRUE(RunTeamBatch("", again).Ok());
    contents = Stored();
    ASSERT_EQ(contents.Meets.size(), 1u);
    EXPECT_EQ(contents.Meets[0], expected);
}

TEST_F(MeetStoreTest, AStoreNotYetWrittenHoldsTheDefaultsAndAPlainSaveMakesNone) {
    MeetStoreContents contents;
    // The contents are filled in even though the status says Missing: the weight classes hold the
    // defaults.
    EXPECT_EQ(ReadMeetStore("", contents).Problem, FileProblem::Missing);
    EXPECT_EQ(contents.WeightClasses, DefaultWeightClasses());
    EXPECT_EQ(DefaultWeightClasses().size(), 14u);
    TeamBatch plain;
    plain.Files.push_back({"7.GX1", FileOf({Match("Al", 7, 3)})});
    // The count runs for the whole process, so only the difference across the save means anything.
    unsigned long long before = FileSyncCount();
    ASSERT_TRUE(RunTeamBatch("", plain).Ok());
    EXPECT_EQ(FileSyncCount() - before, 2u);  // the file and its directory, as any safe save
    EXPECT_FALSE(std::filesystem::exists(MeetStoreName));
}

// A bout names its match by fingerprint; the slot is only where to look first.
TEST_F(MeetStoreTest, ABoutFindsItsMatchByFingerprintNeverByPlace) {
    // The first and third records are equal byte for byte and so share a fingerprint; only the
    // slot in the reference tells them apart.
    std::vector<MatchRecord> file{Match("Al", 7, 3), Match("Bo", 2, 5), Match("Al", 7, 3), Match("Cy", 9, 1)};
    MatchRef bo = RefOf("7", file.data(), 2), cy = RefOf("7", file.data(), 4), twin = RefOf("7", file.data(), 3);
    // Found is a slot counted from 1, or 0 for no match. Cy's reference hints at slot 4; with Bo
    // deleted he is found at 3. The twin's hint is 3; with that record deleted, slot 3 holds Cy,
    // whose fingerprint differs, so the search ends at the other Al in slot 1. Changing Bo's score
    // from 2 to 3 changes his fingerprint, and his old reference finds nothing.
    struct Case {
        const char* what;
        std::vector<MatchRecord> matches;
        MatchRef ref;
        int found;
    } cases[] = {
        {"at its slot", file, bo, 2},
        {"the match before it deleted", {file[0], file[2], file[3]}, cy, 3},
        {"two alike: the one at the hint", file, twin, 3},
        {"two alike, the hinted one deleted: the other", {file[0], file[1], file[3]}, twin, 1},
        {"changed by another program: gone", {file[0], Match("Bo", 3, 5), file[2], file[3]}, bo, 0},
        {"another wrestler's file is not looked at by the ref", {}, bo, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FindMatch(c.ref, c.matches.data(), c.matches.size()), c.found) << c.what;
    EXPECT_NE(MatchFingerprint(file[0]), MatchFingerprint(file[1]));
}

TEST_F(MeetStoreTest, ARenewedMatchKeepsItsBoutsAndADeletedOneIsGone) {
    std::vector<MatchRecord> matches{Match("Al", 7, 3)};
    // No batch in this test carries a wrestler's file, so it is the store alone that keeps, renews
    // and drops the references.
    TeamBatch put;
    put.Store.PutMeets.push_back(DualOf(matches));
    put.Store.PutExtras.push_back(StoredExtras{RefOf("7", matches.data(), 1), {{"nearfall4_scored", "1"}}});
    ASSERT_TRUE(RunTeamBatch("", put).Ok());
    EXPECT_TRUE(StoreNamesMatches("", "7", {MatchFingerprint(matches[0])}));
    // The same fingerprint under another wrestler's number is not a hit: the number is part of
    // what a reference names.
    EXPECT_FALSE(StoreNamesMatches("", "8", {MatchFingerprint(matches[0])}));

    std::vector<MatchRecord> changed{Match("Al", 8, 3)};
    TeamBatch renew;
    // The pair is the old reference, then the new one. The score going from 7 to 8 gives a new
    // fingerprint, and both the bout and the extras must move to it, or they would point at a
    // match that no longer exists.
    renew.Store.Renew.push_back({RefOf("7", matches.data(), 1), RefOf("7", changed.data(), 1)});
    ASSERT_TRUE(RunTeamBatch("", renew).Ok());
    MeetStoreContents contents = Stored();
    EXPECT_EQ(contents.Meets[0].Bouts[0].Match, RefOf("7", changed.data(), 1));
    EXPECT_EQ(contents.Extras[0].Match, RefOf("7", changed.data(), 1));
    EXPECT_FALSE(StoreNamesMatches("", "7", {MatchFingerprint(matches[0])}));

    TeamBatch gone;
    // The two kinds of entry end differently: the bout stays in its meet, marked as gone, while
    // the extras are removed.
    gone.Store.Gone.push_back(RefOf("7", changed.data(), 1));
    ASSERT_TRUE(RunTeamBatch("", gone).Ok());
    contents = Stored();
    EXPECT_TRUE(contents.Meets[0].Bouts[0].MatchGone);
    EXPECT_TRUE(contents.Extras.empty());
    EXPECT_FALSE(StoreNamesMatches("", "7", {MatchFingerprint(changed[0])}));
}

// sqlite3_open creates the file when there is none and otherwise opens what is there, so this
// serves both to make a strange database and to alter a real store. A failed ASSERT leaves only
// this function; the calling test goes on.
void MakeDatabase(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(MeetStoreName, &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A store that cannot be taken: one line naming it, in the snapshot (where
// every quiet program stops on it), and no batch writes over a file that is
// not this program's store.
TEST_F(MeetStoreTest, AStoreThatCannotBeTakenIsNamedAndLeftAlone) {
    // The two strange databases hold the same table t. What turns the reported reason from another
    // program's database into a newer schema is the application_id together with user_version 9.
    struct Case {
        const char* what;
        std::function<void()> make;
        FileProblem problem;
        const char* line;
    } cases[] = {
        {"not a database", [] { WriteFile(MeetStoreName, std::string(4096, 'x')); }, FileProblem::Damaged,
         "GRAPPLEX.DB is damaged (it is not an SQLite database)"},
        {"another program's", [] { MakeDatabase("CREATE TABLE t(x)"); }, FileProblem::Foreign,
         "GRAPPLEX.DB is not this team's meet store (it is another program's database)"},
        {"a newer schema",
         [] { MakeDatabase("CREATE TABLE t(x); PRAGMA application_id = 1196444760; PRAGMA user_version = 9"); },
         FileProblem::Foreign, "GRAPPLEX.DB is not this team's meet store (it was written by a newer Grapplex, schema 9)"},
        {"a directory", [] { std::filesystem::create_directory(MeetStoreName); }, FileProblem::NotPlainFile,
         "GRAPPLEX.DB is a directory, not a plain file"},
        {"a meet of an unknown kind",
         [] {
             // A real batch first writes a valid store, so that the changed kind is the only thing
             // wrong with it.
             TeamBatch put;
             put.Store.PutMeets.push_back(StoredMeet{});
             ASSERT_TRUE(RunTeamBatch("", put).Ok());
             MakeDatabase("UPDATE meets SET kind = 7");
         },
         FileProblem::Damaged, "GRAPPLEX.DB is damaged (a meet of an unknown kind)"},
    };
    for (const Case& c : cases) {
        // The cases share one directory, and what the last one left may be a file or a directory;
        // remove_all takes either and accepts a missing one.
        std::filesystem::remove_all(MeetStoreName);
        c.make();
        TeamSnapshot team = ReadTeamSnapshot();
        EXPECT_EQ(team.StoreStatus.Problem, c.problem) << c.what;
        // Compares addresses: the status reported has to be the snapshot's own store entry, not
        // merely an equal one.
        ASSERT_EQ(FirstUnreadable(team), &team.StoreStatus) << c.what;
        EXPECT_EQ(StatusLine(team.StoreStatus), c.line) << c.what;
        // Leaves out the unknown-kind case, whose file is still this program's store with one bad
        // row; the refusal to write is asked only of the other four. The std::string makes this
        // compare text, not pointers.
        if (c.problem == FileProblem::Damaged && std::string(c.what) != "not a database") continue;
        TeamBatch put;
        put.Files.push_back({"7.GX1", "new"});
        put.Files.push_back({"8.GX1", "new"});
        // The store has to be refused before any file is put in place, or the team's files would
        // be new beside a store that was not updated.
        EXPECT_EQ(RunTeamBatch("", put).Fault, BatchFault::Store) << c.what;
        EXPECT_FALSE(std::filesystem::exists("7.GX1")) << c.what;
    }
}

// A kill after each step of a meet's save: the next start finds the old
// team or the new one, files and store agreeing, and says what it did.
TEST_F(MeetStoreTest, AKillAtEveryStepOfASaveLeavesTheOldTeamOrTheNew) {
    // Recorded is the turning point: a save killed before it is dropped, and one killed from there
    // on is finished at the next start. After MarkedDone nothing is pending, so the team is new
    // and there is no line to show.
    struct Case {
        BatchStep killedAfter;
        bool isNew;
        const char* line;
    } cases[] = {
        {BatchStep::TempFilesWritten, false, "A save was cut short; the team is as it was before it."},
        {BatchStep::Recorded, true, "The save of the meet of 12/04/26 was cut short; it has been finished."},
        {BatchStep::FilePutInPlace, true, "The save of the meet of 12/04/26 was cut short; it has been finished."},
        {BatchStep::FilesInPlace, true, "The save of the meet of 12/04/26 was cut short; it has been finished."},
        {BatchStep::MarkedDone, true, ""},
    };
    // Static because the hook is a lambda without captures, which can use a static variable but
    // not an automatic one.
    static BatchStep killAt;
    for (const Case& c : cases) {
        // Each round gets a directory of its own, so no store or file from the round before can
        // pass for this round's result.
        TempDir();
        const std::string old7 = FileOf({Match("Al", 1, 3)}), old8 = FileOf({});
        WriteFile("7.GX1", old7);
        WriteFile("8.GX1", old8);
        std::vector<MatchRecord> matches{Match("Al", 7, 3)};
        TeamBatch batch;
        batch.What = "the meet of 12/04/26";
        // Two files with different contents, so that a save caught with one replaced and the other
        // not would be noticed.
        batch.Files = {{"7.GX1", FileOf(matches)}, {"8.GX1", FileOf({Match("Bo", 4, 2)})}};
        batch.Store.PutMeets.push_back(DualOf(matches));
        killAt = c.killedAfter;
        pid_t child = fork();
        if (child == 0) {
            // Set after the fork, so the hook exists only in the child and the parent's recovery
            // runs without it. _exit runs no destructors and flushes nothing, much as a kill
            // would.
            BatchStepHook = [](BatchStep step) {
                if (step == killAt) _exit(9);
            };
            RunTeamBatch("", batch);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Status 9 proves that the step was reached; a save that ran through without it would exit
        // with 0.
        ASSERT_EQ(WEXITSTATUS(status), 9) << static_cast<int>(c.killedAfter);
        // Plays the part of the next start and must come before the reads below, since it is what
        // brings files and store into agreement.
        EXPECT_EQ(FinishPendingBatch(""), c.line) << static_cast<int>(c.killedAfter);
        MeetStoreContents contents;
        FileStatus store = ReadMeetStore("", contents);
        // Missing is accepted because a save cut short before it was recorded may leave no store
        // at all; the contents then hold no meets, which the next check expects.
        EXPECT_TRUE(store.Problem == FileProblem::None || store.Problem == FileProblem::Missing) << StatusLine(store);
        EXPECT_EQ(contents.Meets.size(), c.isNew ? 1u : 0u) << static_cast<int>(c.killedAfter);
        EXPECT_EQ(ReadFile("7.GX1"), c.isNew ? batch.Files[0].Bytes : old7) << static_cast<int>(c.killedAfter);
        EXPECT_EQ(ReadFile("8.GX1"), c.isNew ? batch.Files[1].Bytes : old8) << static_cast<int>(c.killedAfter);
        EXPECT_FALSE(std::filesystem::exists("7.XXX"));
        EXPECT_EQ(FinishPendingBatch(""), "") << "said once";
    }
}

}  // namespace
