// The meet a matches import stores. Killed at each step of its team batch:
// afterwards, and after the next program to take the team has settled it,
// every file is the old one or the new one, all of them together, and the
// meet store agrees: the tournament is stored, each bout finding its match,
// exactly when the wrestlers' files hold the new matches. A later import of
// the same tournament adds its bouts to the stored meet.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "database/data_files.h"
#include "gxdata/match_import_command.h"
#include "reports/report_fixture.h"
#include "teamfiles/meet_store.h"
#include "teamfiles/team_batch.h"

namespace {

using MatchImportStoreTest = ReportTest;

const char* const TeamFiles[] = {"1.GX1", "2.GX1", "YTD.GX1", "LIFE.GX1"};

BatchStep KillAt = BatchStep::TempFilesWritten;

void KillHere(BatchStep step) {
    if (step == KillAt) _exit(9);
}

void WriteTeam() {
    WriteSetupAndBooks("Grapplex", 92);
    WriteRoster({Entry("1", "Tyler Brennan"), Entry("2", "Marcus Delgado")});
    WriteMatches("1", {});
    WriteMatches("2", {});
    WriteFile("county.txt",
              "119\n"
              "Quarterfinals - Brennan, Tyler (Grapplex) over Seth Weber (Union) (Fall 3:34)\n"
              "Quarterfinals - Marcus Delgado (Grapplex) over Cole Reed (Lakeview) (MD 12-3)\n"
              "Semifinals - Ian Ward (Franklin) over Tyler Brennan (Grapplex) (Dec 3-1)\n");
}

int Import(const std::string& file = "county.txt") {
    return ImportMatchesCommand({file, "--date", "01/10/93", "--kind", "tournament", "--event", "County"},
                                [](bool) { return true; });
}

std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const char* name : TeamFiles) files[name] = ReadFile(name);
    return files;
}

// The stored meets, each bout checked against its wrestler's file.
MeetStoreContents StoredMeetsFindingTheirMatches() {
    MeetStoreContents store;
    FileStatus status = ReadMeetStore("", store);
    if (status.Problem == FileProblem::Missing) return store;
    EXPECT_TRUE(WasRead(status)) << StatusLine(status);
    for (const StoredMeet& meet : store.Meets)
        for (const MeetBout& bout : meet.Bouts) {
            std::string file = ReadFile(bout.Match->WrestlerId + ".GX1");
            const MatchRecord* matches = reinterpret_cast<const MatchRecord*>(file.data()) + 1;
            EXPECT_NE(FindMatch(*bout.Match, matches, file.size() / sizeof(MatchRecord) - 1), 0);
        }
    return store;
}

}  // namespace

TEST_F(MatchImportStoreTest, AKillAtEveryStepLeavesTheOldTeamOrTheNew) {
    WriteTeam();
    std::map<std::string, std::string> before = Files();
    ASSERT_EQ(Import(), 0);
    std::map<std::string, std::string> after = Files();
    ASSERT_EQ(StoredMeetsFindingTheirMatches().Meets.size(), 1u);
    for (const char* name : TeamFiles) ASSERT_NE(before[name], after[name]) << name;

    for (BatchStep step : {BatchStep::TempFilesWritten, BatchStep::Recorded, BatchStep::FilesInPlace,
                           BatchStep::MarkedDone}) {
        for (const auto& [name, bytes] : before) WriteFile(name, bytes);
        std::remove(MeetStoreName);
        KillAt = step;
        pid_t child = fork();
        if (child == 0) {
            BatchStepHook = &KillHere;
            Import();
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << static_cast<int>(step);
        for (const char* name : TeamFiles) {
            std::string now = ReadFile(name);
            EXPECT_TRUE(now == before[name] || now == after[name]) << name << " at step " << static_cast<int>(step);
        }
        SettleTeamDirectory("");
        bool done = step != BatchStep::TempFilesWritten;
        EXPECT_EQ(Files(), done ? after : before) << "step " << static_cast<int>(step);
        EXPECT_EQ(StoredMeetsFindingTheirMatches().Meets.size(), done ? 1u : 0u) << "step " << static_cast<int>(step);
        EXPECT_FALSE(FileThere("1.XXX"));
    }
}

TEST_F(MatchImportStoreTest, AnotherImportOfTheTournamentAddsItsBoutsToTheStoredMeet) {
    WriteTeam();
    ASSERT_EQ(Import(), 0);
    WriteFile("more.txt",
              "119\nConsolation - Marcus Delgado (Grapplex) over Seth Weber (Union) (Dec 4-1)\n"
              "Quarterfinals - Brennan, Tyler (Grapplex) over Seth Weber (Union) (Fall 3:34)\n");
    ASSERT_EQ(Import("more.txt"), 0);
    MeetStoreContents store = StoredMeetsFindingTheirMatches();
    ASSERT_EQ(store.Meets.size(), 1u);
    const StoredMeet& meet = store.Meets[0];
    EXPECT_EQ(meet.Event, "County");
    EXPECT_EQ(meet.Date, "01/10/93");
    EXPECT_EQ(meet.Kind, MeetKind::Tournament);
    ASSERT_EQ(meet.Bouts.size(), 4u);
    EXPECT_EQ(meet.Bouts[3].Match->WrestlerId, "2");
    EXPECT_EQ(meet.Bouts[3].Match->Slot, 2);
    EXPECT_EQ(ReadFile("2.GX1").size(), 3 * sizeof(MatchRecord));
}
