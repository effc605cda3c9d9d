// The data sheet and the meet store: a match corrected or deleted on the
// sheet takes its bouts with it, so that no bout ever names another match;
// a match that belongs to no meet saves as before, with no flush more.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "platform/dos_files.h"
#include "reports/match_entry.h"
#include "report_fixture.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/team_records.h"
#include "support/test_support.h"
#include "teamfiles/team_batch.h"

namespace {

struct MatchStoreEntryTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        ResetReportsState();
        SetupLoaded = true;
        ActiveSeason = 92;
        TempDir();
        WriteEmptyRecordBook(YtdBookKind);
        WriteEmptyRecordBook(LifeBookKind);
        WriteRoster({Entry("12", "Adams, Tom")});
        WriteMatches("12", file);
    }
    void TearDown() override {
        while (CurrentWindow > 0) CloseWindow();
        WrestlerFile = DosFile{};
        CloseRecordBooks();
        FreeRoster();
        FreeMatchTable();
        CurrentMatch = 0;
        MatchCount = 0;
        HeadlessTest::TearDown();
    }
    void Run() {
        PressEsc();
        HaltResult r = RunUntilHalt([] { EnterMatchStatistics(); });
        ASSERT_FALSE(r.Halted);
        ASSERT_TRUE(r.Message.empty()) << ScreenDump();
    }
    // A dual whose bouts are matches 1, 2 and 3 of wrestler 12.
    void StoreDual() {
        TeamBatch batch;
        StoredMeet meet;
        meet.Date = "01/10/93";
        meet.School = "Central";
        meet.Season = 92;
        for (int slot = 1; slot <= 3; ++slot)
            meet.Bouts.push_back(MeetBout{"119", BoutOutcome::Wrestled, RefOf("12", file.data(), slot), false});
        batch.Store.PutMeets.push_back(meet);
        ASSERT_TRUE(RunTeamBatch("", batch).Ok());
    }
    // The match each bout of the stored dual finds now (0: gone).
    std::vector<int> BoutsFind() {
        MeetStoreContents store;
        EXPECT_EQ(ReadMeetStore("", store).Problem, FileProblem::None);
        std::string bytes = ReadFile("12.GX1");
        std::vector<MatchRecord> now(bytes.size() / sizeof(MatchRecord) - 1);
        std::memcpy(static_cast<void*>(now.data()), bytes.data() + sizeof(MatchRecord), now.size() * sizeof(MatchRecord));
        std::vector<int> found;
        for (const MeetBout& bout : store.Meets.at(0).Bouts)
            found.push_back(bout.MatchGone ? 0 : FindMatch(*bout.Match, now.data(), now.size()));
        return found;
    }
    static MatchRecord Won(const char* opponent, uint8_t takedowns) {
        MatchRecord m = Bout(opponent, ResultWon, DecisionPoints, 6, 2);
        m.MatchDate.Set("01/10/93");
        m.Season = 92;
        m.TakedownsScored = takedowns;
        return m;
    }
    std::vector<MatchRecord> file{Won("Avery", 1), Won("Baker", 2), Won("Cole", 3)};
};

TEST_F(MatchStoreEntryTest, AMatchDeletedOnTheSheetLeavesNoBoutOnAnotherMatch) {
    StoreDual();
    KeyF(4);  // delete match 2: Cole becomes match 2
    Keys("2");
    PressEnter();
    Run();
    EXPECT_EQ(BoutsFind(), (std::vector<int>{1, 0, 2}));
    // A match added later just like the one deleted is not taken for it.
    WriteMatches("12", {file[0], file[2], file[1]});
    EXPECT_EQ(BoutsFind(), (std::vector<int>{1, 0, 2}));
}

TEST_F(MatchStoreEntryTest, AMatchCorrectedOnTheSheetKeepsItsBout) {
    StoreDual();
    KeyF(8);  // match 3, one takedown more
    Keys("3");
    PressEnter();
    Key(ScanDown);
    Keys("4");
    KeyF(3);
    Run();
    EXPECT_EQ(BoutsFind(), (std::vector<int>{1, 2, 3}));
}

TEST_F(MatchStoreEntryTest, AMatchOfNoMeetSavesAsBeforeAndLeavesTheStoreAlone) {
    StoreDual();
    WriteMatches("12", {file[0], file[1], file[2], Won("Dorn", 1)});
    auto storeBefore = std::filesystem::last_write_time(MeetStoreName);
    KeyF(8);  // match 4 is in no meet
    Keys("4");
    PressEnter();
    Key(ScanDown);
    Keys("5");
    KeyF(3);
    uint64_t before = DosSyncCount();
    Run();
    EXPECT_EQ(DosSyncCount() - before, 4u);  // his file, both books, the directory: as without a store
    EXPECT_EQ(std::filesystem::last_write_time(MeetStoreName), storeBefore);
    EXPECT_EQ(BoutsFind(), (std::vector<int>{1, 2, 3}));
}

}  // namespace
