// The team's meets from the meet store: a stored dual counts its forfeits,
// double forfeits and deductions, and the deductions decide the first
// tie-breaks; a bout whose match is gone counts nothing; the meets no one
// stored are inferred from the bouts as before, a tournament day as one
// event. The Dual Meets report shows the stored score on the screen and on
// paper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/meet_reports.h"
#include "reports/meets.h"
#include "report_fixture.h"
#include "support/team_records.h"
#include "teamfiles/team_batch.h"

namespace {

// One bout of ours on 01/10/93 against Central.
MatchRecord Won(uint8_t decision, int scored = 0, int allowed = 0) { return Bout("W", ResultWon, decision, scored, allowed); }
MatchRecord Lost(uint8_t decision, int scored = 0, int allowed = 0) { return Bout("L", ResultLost, decision, scored, allowed); }

// The 13 bouts of a dual won 31-29: four falls, a decision and a major for
// us, two falls, two majors and three decisions for them.
std::vector<MatchRecord> WonBy31To29() {
    return {Won(DecisionFall), Won(DecisionFall), Won(DecisionFall), Won(DecisionFall), Won(DecisionPoints, 5, 2),
            Won(DecisionMajor, 11, 2), Lost(DecisionFall), Lost(DecisionFall), Lost(DecisionMajor, 2, 10),
            Lost(DecisionMajor, 1, 9), Lost(DecisionPoints, 2, 4), Lost(DecisionPoints, 1, 3), Lost(DecisionPoints, 0, 2)};
}
// 25-24: three falls, a major and a decision for us, four falls for them.
std::vector<MatchRecord> WonBy25To24() {
    return {Won(DecisionFall), Won(DecisionFall), Won(DecisionFall), Won(DecisionMajor, 9, 1), Won(DecisionPoints, 4, 2),
            Lost(DecisionFall), Lost(DecisionFall), Lost(DecisionFall), Lost(DecisionFall)};
}
// 24-24 on every count: four falls each.
std::vector<MatchRecord> Tied24() {
    return {Won(DecisionFall), Won(DecisionFall), Won(DecisionFall), Won(DecisionFall),
            Lost(DecisionFall), Lost(DecisionFall), Lost(DecisionFall), Lost(DecisionFall)};
}

// Each match its own wrestler's, numbered from 1.
std::vector<MatchesOfWrestler> TeamOf(const std::vector<MatchRecord>& matches) {
    std::vector<MatchesOfWrestler> team;
    for (size_t i = 0; i < matches.size(); ++i) team.push_back({std::to_string(i + 1), &matches[i], 1});
    return team;
}

// The dual of those matches, one weight each, with more weights and deductions after them.
StoredMeet DualOf(const std::vector<MatchRecord>& matches, std::vector<BoutOutcome> more = {},
                  std::vector<Deduction> deductions = {}) {
    StoredMeet meet;
    meet.Id = 1;
    meet.Date = "01/10/93";
    meet.School = "Central";
    meet.Season = 92;
    for (size_t i = 0; i < matches.size(); ++i)
        meet.Bouts.push_back({std::to_string(100 + i), BoutOutcome::Wrestled, RefOf(std::to_string(i + 1), &matches[i], 1), false});
    for (BoutOutcome outcome : more) meet.Bouts.push_back({"285", outcome, std::nullopt, false});
    meet.Deductions = std::move(deductions);
    return meet;
}

// "W 31-29 on ..., 13 bouts, stored": what the reports make of the one dual.
std::string Scored(const std::vector<Meet>& meets) {
    std::string said;
    for (const Meet& meet : meets) {
        if (!IsDualMeet(meet)) continue;
        DualMeetScore score = ScoreDualMeet(meet);
        said += std::string(1, score.Result) + " " + std::to_string(meet.Team.TeamPoints) + "-" +
                std::to_string(meet.Opponents.TeamPoints);
        if (score.DecidedBy != TieBreak::TeamScore && score.DecidedBy != TieBreak::NotBroken)
            said += std::string(" on ") + TieBreakText(score.DecidedBy);
        said += ", " + std::to_string(meet.Matches) + " bouts, " +
                (meet.Source == MeetSource::Stored ? "stored" : "inferred");
        if (meet.GoneBouts > 0) said += ", " + std::to_string(meet.GoneBouts) + " gone";
    }
    return said;
}

TEST(TeamMeets, AStoredDualCountsItsForfeitsAndDeductionsAndTheyBreakTies) {
    const std::vector<MatchRecord> won = WonBy31To29(), close = WonBy25To24(), tied = Tied24();
    std::vector<MatchRecord> changed = won;
    changed[0].PointsScored = 1;  // his file changed by another program: the bout's match is gone
    const Deduction conductUs{true, DeductionKind::Conduct, 1, "bench"}, otherUs{true, DeductionKind::Other, 1, ""},
        matchPointsThem{false, DeductionKind::ConductMatchPoints, 2, ""};
    struct Case {
        const char* what;
        const std::vector<MatchRecord>& files;
        std::vector<StoredMeet> stored;
        const char* said;
    } cases[] = {
        {"no meet stored", won, {}, "W 31-29, 13 bouts, inferred"},
        {"the heavyweight forfeited by us", won, {DualOf(won, {BoutOutcome::ForfeitedByUs})}, "L 31-35, 14 bouts, stored"},
        {"forfeited by them, no match on file", won, {DualOf(won, {BoutOutcome::ForfeitedByThem})}, "W 37-29, 14 bouts, stored"},
        {"a double forfeit and a weight not wrestled", won,
         {DualOf(won, {BoutOutcome::DoubleForfeit, BoutOutcome::NotWrestled})}, "W 31-29, 13 bouts, stored"},
        {"a bout whose match is gone", changed, {DualOf(won)}, "L 25-29, 12 bouts, stored, 1 gone"},
        {"25-24 with a conduct deduction of ours: criterion (a)", close,
         {DualOf(close, {BoutOutcome::DoubleForfeit}, {conductUs})}, "L 24-24 on fewest conduct deductions, 9 bouts, stored"},
        {"25-24 with another deduction of ours: criterion (b)", close,
         {DualOf(close, {BoutOutcome::DoubleForfeit}, {otherUs})}, "L 24-24 on fewest other deductions, 9 bouts, stored"},
        {"24-24 with their conduct match points: criterion (c)", tied, {DualOf(tied, {}, {matchPointsThem})},
         "W 24-24 on fewest conduct match points, 8 bouts, stored"},
        {"24-24 and nothing else to tell", tied, {DualOf(tied)}, "T 24-24, 8 bouts, stored"},
    };
    for (const Case& c : cases) EXPECT_EQ(Scored(TeamMeets(c.stored, TeamOf(c.files), 92)), c.said) << c.what;
}

TEST(TeamMeets, ATournamentIsOneEventStoredOrInferredAndItsMatchesAreNotCountedTwice) {
    std::vector<MatchRecord> day;
    for (const char* school : {"Union", "Valley", "Union"}) {
        MatchRecord m = Won(DecisionPoints, 4, 2);
        m.School.Set(school);
        m.MatchDate.Set("01/16/93");
        day.push_back(m);
    }
    for (const char* school : {"Bay City", "Troy"}) {
        MatchRecord m = Lost(DecisionPoints, 1, 3);
        m.School.Set(school);
        m.MatchDate.Set("01/23/93");
        day.push_back(m);
    }
    StoredMeet county;
    county.Date = "01/16/93";
    county.Kind = MeetKind::Tournament;
    county.Event = "County Open";
    county.Season = 92;
    county.Place = 3;
    for (int i = 0; i < 3; ++i) county.Bouts.push_back({"119", BoutOutcome::Wrestled, RefOf(std::to_string(i + 1), &day[i], 1), false});
    std::vector<Meet> meets = TeamMeets({county}, TeamOf(day), 92);
    ASSERT_EQ(meets.size(), 2u);
    EXPECT_EQ(MeetName(meets[0]) + " " + std::to_string(meets[0].Matches) + " " + std::to_string(meets[0].Team.MatchesWon),
              "County Open 3 3");
    EXPECT_EQ(meets[0].Source, MeetSource::Stored);
    EXPECT_EQ(meets[1].Event + " " + std::to_string(meets[1].SchoolsMet) + " " + std::to_string(meets[1].Matches),
              "Bay City, Troy 2 2");
    EXPECT_EQ(OtherMeetLine(meets[0]), "01/16/93 County Open       3  3-0-0    3rd place");
    EXPECT_EQ(OtherMeetLine(meets[1]), "01/23/93 2 schools      *  2  0-2-0    Bay City, Troy");
}

using DualMeetsReportTest = ReportTest;

// The report of a team whose 31-29 dual is stored with the heavyweight
// forfeited: "L 31-35" on the screen and on paper.
TEST_F(DualMeetsReportTest, TheForfeitedWeightTurnsTheWonDualIntoALossOnScreenAndPaper) {
    const std::vector<MatchRecord> won = WonBy31To29();
    std::vector<RosterEntry> roster;
    for (size_t i = 0; i < won.size(); ++i) {
        roster.push_back(Entry(std::to_string(i + 1), "Wrestler " + std::to_string(i + 1)));
        WriteMatches(std::to_string(i + 1), {won[i]});
    }
    WriteRoster(roster);
    const std::string inferred = "01/10/93 Central        * 13  6-7-0     31-29  W";
    const std::string stored = "01/10/93 Central          14  6-8-0     31-35  L";
    Key(ScanDown);
    PressEnter();
    ASSERT_TRUE(RunReport(PrintDualMeets).Message.empty());
    EXPECT_NE(Printed().find(inferred + "\r\n"), std::string::npos) << Printed();

    TeamBatch batch;
    batch.Store.PutMeets.push_back(DualOf(won, {BoutOutcome::ForfeitedByUs}));
    ASSERT_TRUE(RunTeamBatch("", batch).Ok());
    Printed().clear();
    Forget();
    Key(ScanDown);
    PressEnter();
    ASSERT_TRUE(RunReport(PrintDualMeets).Message.empty());
    EXPECT_NE(Printed().find(stored + "\r\n"), std::string::npos) << Printed();
    EXPECT_EQ(Printed().find("from the bouts alone"), std::string::npos) << "no meet is inferred now";
    Forget();
    RunReport(ViewDualMeets);
    EXPECT_TRUE(ScreenShows(stored)) << ScreenDump();
}

}  // namespace
