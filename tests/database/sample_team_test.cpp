// The sample team INITIAL writes: its wrestlers and seasons, matches that
// pass the consistency check as they stand, the files and record books it
// writes, and its refusal to write over a team.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "database/sample_team.h"
#include "errors/io_errors.h"
#include "initial/initial_files.h"
#include "reports/match_check.h"
#include "screen/formatting.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A snapshot of the working directory keyed by file name, so two of them compare equal whatever
// order the directory is walked in. Tests take one before and one after a refused or failed write.
// A directory has no bytes to read and is entered as "<dir>", which still shows if it disappears.
std::map<std::string, std::string> Contents() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator("."))
        files[entry.path().filename().string()] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "<dir>";
    return files;
}

// The count is in elements, not bytes. The raw memory is taken as it stands, padding and unused
// characters included, so an equal result is stricter than comparing fields, and it can be held
// directly against what was read from a file.
template <typename T>
std::string Bytes(const T* data, size_t count) {
    return std::string(reinterpret_cast<const char*>(data), count * sizeof(T));
}

// Reads two digits of a date with the month at 0, the day at 3 and the year at 6: "11/05/24" gives
// 11, 5 and 24. std::stoi throws on anything that does not start as a number, so callers check the
// date's length first.
int Number(const std::string& text, size_t at) { return std::stoi(text.substr(at, 2)); }

// Each class has three digits, so comparing them as text gives the same order as comparing them as
// numbers. The check that a wrestler moves up and not down relies on this.
const std::set<std::string> WeightClasses = {"106", "113", "120", "126", "132", "138", "144",
                                              "150", "157", "165", "175", "190", "215", "285"};

// The matches of a team, each with the wrestler it belongs to.
struct TeamMatch {
    // Both pointers lead into the team passed to AllMatches. They are valid only while that vector
    // lives and is not resized.
    const SampleWrestler* Wrestler;
    const MatchRecord* Match;
};

// Starts at 1 because record 0 is not a match: it carries the weight the first match starts from.
// Pass a named vector, since the result would dangle after a temporary team is destroyed.
std::vector<TeamMatch> AllMatches(const std::vector<SampleWrestler>& team) {
    std::vector<TeamMatch> all;
    for (const SampleWrestler& w : team)
        for (size_t i = 1; i < w.Records.size(); ++i) all.push_back({&w, &w.Records[i]});
    return all;
}

// A takedown is 2 points in a season of the original rules, 3 from 2024-25.
int PointsOf(int season, int td, int rev, int esc, int nf2, int nf3, int pen, int riding) {
    // Seasons are two digits, so 90 to 99 and 0 to 23 fall under the original rules. Two
    // takedowns, an escape and a 3-point near fall make 6 + 1 + 3 = 10 in season 26, but 4 + 1 + 3
    // = 8 in season 92.
    int takedown = season >= 24 && season <= 89 ? 3 : 2;
    return takedown * td + 2 * rev + esc + 2 * nf2 + 3 * nf3 + pen + riding;
}

struct SampleTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        TempDir();
        ResetDatabaseState();
        // One test makes a write fail on purpose, and nobody is there to answer a prompt.
        IoPromptEnabled = false;
    }
    void TearDown() override {
        // The flag is global, so it has to be turned back on or it would stay off for later tests
        // in the same process.
        IoPromptEnabled = true;
        CloseRecordBooks();
        FreeMatchTable();
        HeadlessTest::TearDown();
    }
};

// SampleTest already brings in the test base class, so only the parameter interface is added here.
class SampleSeasonTest : public SampleTest, public ::testing::WithParamInterface<int> {};

}  // namespace

// ---- the team ------------------------------------------------------------------

TEST_P(SampleSeasonTest, EveryMatchPassesTheConsistencyCheckAsItStands) {
    std::vector<SampleWrestler> team = BuildSampleTeam(GetParam());
    int checked = 0;
    for (const SampleWrestler& w : team) {
        // Stops the test before the copy below, which would otherwise run past the end of the
        // match table.
        ASSERT_LE(w.Records.size(), size_t(WrestlerFileMaxRecords)) << w.Entry.Name.Text();
        AllocateMatchTable();
        // Record 0 is copied too, so that a slot in the table and an index into Records mean the
        // same match.
        std::copy(w.Records.begin(), w.Records.end(), MatchTable);
        for (size_t slot = 1; slot < w.Records.size(); ++slot) {
            SCOPED_TRACE(w.Entry.Name.Text() + " match " + std::to_string(slot));
            CurrentMatch = static_cast<uint16_t>(slot);
            // Cleared for each match, so that a box raised by an earlier one is not counted
            // against this one.
            ErrorBoxShown = false;
            EXPECT_TRUE(CheckMatch());
            EXPECT_FALSE(ErrorBoxShown);
            // Catches a check that accepts the match but changes something in it on the way.
            EXPECT_EQ(Bytes(&MatchTable[slot], 1), Bytes(&w.Records[slot], 1)) << "already as a save leaves it";
            ++checked;
        }
    }
    // Without a minimum count, an empty team would pass the loops above with nothing checked.
    EXPECT_GT(checked, 300);
}

TEST_P(SampleSeasonTest, TwoSeasonsFromNovemberToMarchInWeightClasses) {
    // Adding 99 instead of subtracting 1 keeps the result in range over the turn of the century:
    // 24 gives 23, and 0 gives 99 instead of -1.
    int season = GetParam(), previous = (season + 99) % 100;
    std::vector<SampleWrestler> team = BuildSampleTeam(season);
    std::set<int> seasons;
    for (const TeamMatch& tm : AllMatches(team)) {
        const MatchRecord& m = *tm.Match;
        std::string date = m.MatchDate.Text();
        SCOPED_TRACE(tm.Wrestler->Entry.Name.Text() + " " + date);
        ASSERT_EQ(date.size(), 8u);
        EXPECT_TRUE(m.Season == season || m.Season == previous);
        seasons.insert(m.Season);
        int month = Number(date, 0), day = Number(date, 3), year = Number(date, 6);
        EXPECT_TRUE(month >= 11 || month <= 3) << "the season's months";
        EXPECT_GE(day, 1);
        EXPECT_LE(day, 31);
        // A season is numbered by the year it begins in, so November and December carry its own
        // number and the months after New Year the next one. In season 99 a December date ends in
        // 99 and a January date in 00.
        EXPECT_EQ(year, month >= 11 ? m.Season : (m.Season + 1) % 100);
        EXPECT_EQ(WeightClasses.count(m.Weight.Text()), 1u) << m.Weight.Text();
        EXPECT_GT(m.School.Length, 0);
        EXPECT_LE(m.School.Length, 15);
    }
    // The check inside the loop only rules out other seasons; this one also demands that both of
    // them occur.
    EXPECT_EQ(seasons, (std::set<int>{season, previous}));
}

// In 24 this season counts takedowns as 3 points and the previous one as 2. In 0 the previous
// season is 99, and in 99 the year wraps in the middle of the season.
INSTANTIATE_TEST_SUITE_P(Seasons, SampleSeasonTest, ::testing::Values(24, 0, 99));

TEST_F(SampleTest, FifteenWrestlersSomeDeactivatedEachInOneClassASeason) {
    const int season = 26, previous = 25;
    std::vector<SampleWrestler> team = BuildSampleTeam(season);
    ASSERT_EQ(team.size(), 15u);
    std::set<std::string> numbers;
    int deactivated = 0;
    for (const SampleWrestler& w : team) {
        std::string number = w.Entry.IdNumber.Text(), name = w.Entry.Name.Text();
        SCOPED_TRACE(name);
        EXPECT_TRUE(ValidIdNumber(number));
        EXPECT_TRUE(numbers.insert(number).second) << "numbers are unique";
        EXPECT_NE(name.find(' '), std::string::npos) << "a first and a last name";
        // Collects the distinct classes of each season, so one entry per season means he did not
        // change class within it.
        std::map<int, std::set<std::string>> weights;
        bool thisSeason = false;
        for (size_t i = 1; i < w.Records.size(); ++i) {
            weights[w.Records[i].Season].insert(w.Records[i].Weight.Text());
            thisSeason = thisSeason || w.Records[i].Season == season;
        }
        for (const auto& [s, classes] : weights) EXPECT_EQ(classes.size(), 1u) << "season " << s;
        // Must stop here if there is no match, because the next line reads record 1.
        ASSERT_GT(w.Records.size(), 1u);
        EXPECT_EQ(w.Records[0].Weight.Text(), w.Records[1].Weight.Text()) << "his first match starts from it";
        if (w.Entry.Active == 0) ++deactivated;
        // This holds in one direction only: a deactivated wrestler may or may not have matches
        // this season.
        if (w.Entry.Active != 0) {
            EXPECT_TRUE(thisSeason) << "an active wrestler wrestles this season";
        }
        // Both seasons are looked up first because indexing a map with a missing season would add
        // an empty set, whose first element cannot be read.
        if (weights.count(previous) && weights.count(season)) {
            EXPECT_LE(*weights[previous].begin(), *weights[season].begin()) << "a class up, never down";
        }
    }
    EXPECT_GE(deactivated, 2);
    EXPECT_LE(deactivated, 4);
}

TEST_F(SampleTest, EveryKindOfResultAndDecisionWithScoresThatAddUp) {
    // Seasons of the newer rules (25-26, 26-27) and of the original (91-92, 92-93).
    std::vector<SampleWrestler> team = BuildSampleTeam(26), old = BuildSampleTeam(92);
    // The two teams are joined before AllMatches runs, since growing the vector afterwards could
    // leave its pointers dangling.
    team.insert(team.end(), old.begin(), old.end());
    std::map<int, int> decisions;
    std::set<int> results;
    for (const TeamMatch& tm : AllMatches(team)) {
        const MatchRecord& m = *tm.Match;
        SCOPED_TRACE(tm.Wrestler->Entry.Name.Text() + " " + m.MatchDate.Text());
        ++decisions[m.Decision];
        results.insert(m.Result);
        int scored = PointsOf(m.Season, m.TakedownsScored, m.ReversalsScored, m.EscapesScored, m.NearFall2Scored,
                              m.NearFall3Scored, m.PenaltyScored, m.RidingScored);
        int allowed = PointsOf(m.Season, m.TakedownsAllowed, m.ReversalsAllowed, m.EscapesAllowed, m.NearFall2Allowed,
                               m.NearFall3Allowed, m.PenaltyAllowed, m.RidingAllowed);
        switch (m.Decision) {
            case DecisionPoints:
            case DecisionMajor:
            case DecisionDraw:
            case DecisionSuperior:
                EXPECT_EQ(m.PointsScored, scored);
                EXPECT_EQ(m.PointsAllowed, allowed);
                break;
            case DecisionTechFall:
                // The margin is taken without its sign because the wrestler may be on either side
                // of it. A technical fall also ends early, so it goes on to the time checks below.
                EXPECT_GE(std::abs(scored - allowed), 15) << "the margin that ends a match";
                [[fallthrough]];
            case DecisionFall: {
                const int fallTime = m.FallTime;  // a copy: the packed field may be unaligned
                EXPECT_GT(fallTime, 0);
                // The time is minutes times 100 plus seconds: 325 is 3:25, and its remainder 25
                // has to be below 60. The largest time allowed is therefore 559.
                EXPECT_LT(fallTime % 100, 60);
                EXPECT_LT(fallTime, 600) << "within three periods of two minutes";
                EXPECT_EQ(m.RidingScored + m.RidingAllowed, 0) << "a match ended early has no riding time";
                break;
            }
            case DecisionForfeit:
                EXPECT_EQ(scored + allowed, 0) << "nothing was wrestled";
                EXPECT_EQ(m.Opponent.Length, 0);
                break;
            default:
                break;
        }
        if (m.Decision != DecisionForfeit) {
            EXPECT_GT(m.Opponent.Length, 0);
        }
    }
    EXPECT_EQ(results, (std::set<int>{ResultWon, ResultLost, ResultTied}));
    // Indexing a decision that did not occur yields 0, so a missing kind fails here under its own
    // name.
    for (int d = DecisionPoints; d <= DecisionSuperior; ++d) EXPECT_GT(decisions[d], 0) << DecisionName(d);
    EXPECT_GT(decisions[DecisionPoints], decisions[DecisionMajor]) << "most matches are decisions";
    EXPECT_GT(decisions[DecisionFall], 3 * decisions[DecisionDisq]);
}

TEST_F(SampleTest, TheSameTeamOnEveryRunAndForEverySeasonOfTheSameRules) {
    // 49-50 and 50-51 against 29-30 and 30-31: takedowns of 3 points in all.
    std::vector<SampleWrestler> first = BuildSampleTeam(50), again = BuildSampleTeam(50),
                                other = BuildSampleTeam(30);
    ASSERT_EQ(first.size(), again.size());
    ASSERT_EQ(first.size(), other.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(Bytes(first[i].Records.data(), first[i].Records.size()),
                  Bytes(again[i].Records.data(), again[i].Records.size()));
        ASSERT_EQ(first[i].Records.size(), other[i].Records.size());
        for (size_t r = 1; r < first[i].Records.size(); ++r) {
            MatchRecord a = first[i].Records[r], b = other[i].Records[r];
            // Only the season and the year of the date tell them apart.
            EXPECT_EQ(b.Season, a.Season == 50 ? 30 : 29);
            // The copy takes over the season and, below, the last two characters of the date,
            // turning "01/15/31" into "01/15/51". Whatever still differs in the bytes is a real
            // difference between the teams.
            b.Season = a.Season;
            std::memcpy(b.MatchDate.Chars + 6, a.MatchDate.Chars + 6, 2);
            EXPECT_EQ(Bytes(&a, 1), Bytes(&b, 1));
        }
    }
}

// ---- the files ------------------------------------------------------------------

TEST_F(SampleTest, WritesTheRosterAndEveryWrestlersFile) {
    WriteInitialFiles();
    SampleResult result = WriteSampleTeam(26);
    ASSERT_EQ(result.Outcome, SampleOutcome::Written) << result.Name << " " << result.Error;
    // Building the team again gives the expected contents, which works only because the same
    // season yields the same team on each call.
    std::vector<SampleWrestler> team = BuildSampleTeam(26);
    EXPECT_EQ(result.Wrestlers, 15);
    EXPECT_EQ(result.Matches, static_cast<int>(AllMatches(team).size()));

    std::string roster;
    for (const SampleWrestler& w : team) {
        roster += Bytes(&w.Entry, 1);
        // A wrestler's file is his records back to back with no header, record 0 included.
        EXPECT_EQ(ReadFile(w.Entry.IdNumber.Text() + ".GX1"), Bytes(w.Records.data(), w.Records.size()));
    }
    EXPECT_EQ(ReadFile("ID.GX1"), roster);
    // A file is written through a name ending in .XXX, and none of those may be left over once the
    // team is complete.
    for (const auto& [name, bytes] : Contents()) EXPECT_EQ(name.find(".XXX"), std::string::npos) << name;

    LoadRoster();
    EXPECT_EQ(RosterCount, 15);
    // The loaded roster counts from 1 and the team from 0, so entry 4 is the wrestler at index 3.
    EXPECT_EQ(Roster[4].Name.Text(), team[3].Entry.Name.Text());
}

TEST_F(SampleTest, TheRecordBooksHoldTheTeamsBestMarks) {
    const int season = 26;
    WriteInitialFiles();
    ASSERT_EQ(WriteSampleTeam(season).Outcome, SampleOutcome::Written);
    std::vector<SampleWrestler> team = BuildSampleTeam(season);

    // Counted from the matches: wins this season and in a career, the quickest fall this season.
    std::map<std::string, int> seasonWins, careerWins;
    // 1000 lies above any fall time the sample can hold, so the first fall found replaces it.
    int quickest = 1000, quickestEver = 1000;
    std::set<std::string> quickestBy;
    for (const TeamMatch& tm : AllMatches(team)) {
        const MatchRecord& m = *tm.Match;
        std::string name = tm.Wrestler->Entry.Name.Text();
        if (m.Result != ResultWon) continue;
        ++careerWins[name];
        if (m.Decision == DecisionFall) quickestEver = std::min<int>(quickestEver, m.FallTime);
        if (m.Season != season) continue;
        ++seasonWins[name];
        if (m.Decision != DecisionFall) continue;
        // Keeps everyone who shares the quickest time. With falls of 145, 120 and 120, the first
        // holder is dropped at the second fall and the third joins the second.
        if (m.FallTime < quickest) quickestBy.clear();
        if (m.FallTime <= quickest) {
            quickest = m.FallTime;
            quickestBy.insert(name);
        }
    }
    // Needs at least one win in the map, as the result of the search is read without a check for
    // the end.
    auto best = [](const std::map<std::string, int>& wins) {
        return std::max_element(wins.begin(), wins.end(), [](auto& a, auto& b) { return a.second < b.second; })->second;
    };

    LoadRecordBooks();
    ASSERT_EQ(YtdBook.Kind, YtdBookKind);
    ASSERT_EQ(LifeBook.Kind, LifeBookKind);
    RecordEntry ytdWins = GetRecordEntry(YtdBook, 1, 1);
    EXPECT_EQ(ytdWins.Value, best(seasonWins));
    // Looks up the wins of whoever holds first place instead of expecting one name, so either of
    // two tied wrestlers is accepted. A name not on the team would count 0 wins and fail.
    EXPECT_EQ(seasonWins[TrimText(ytdWins.Name)], ytdWins.Value);
    RecordEntry lifeWins = GetRecordEntry(LifeBook, 1, 1);
    EXPECT_EQ(lifeWins.Value, best(careerWins));
    RecordEntry ytdFall = GetRecordEntry(YtdBook, 11, 1);
    // The book keeps a fall as 1000 minus its time, so that a quicker fall is the larger value:
    // 2:05 is 205 and is stored as 795.
    EXPECT_EQ(ytdFall.Value, 1000 - quickest);
    EXPECT_EQ(quickestBy.count(TrimText(ytdFall.Name)), 1u) << ytdFall.Name;
    EXPECT_EQ(GetRecordEntry(LifeBook, 17, 1).Value, 1000 - quickestEver);
    EXPECT_EQ(lifeWins.Value, careerWins[TrimText(lifeWins.Name)]);

    // The two seniors of last season stand in the lifetime book only.
    for (const SampleWrestler& w : team) {
        // Picks those who are deactivated and whose last record is from an earlier season; the
        // others could rightly stand in both books.
        if (w.Entry.Active != 0 || w.Records.back().Season == season) continue;
        std::string number = w.Entry.IdNumber.Text();
        bool inYtd = false, inLife = false;
        // Searches each place of each category by ID number, since one entry anywhere in the
        // season's book would be wrong.
        for (int c = 1; c <= YtdCategories; ++c)
            for (int p = 1; p <= RecordPlaces; ++p) inYtd = inYtd || GetRecordEntry(YtdBook, c, p).IdNumber == number;
        for (int c = 1; c <= LifeCategories; ++c)
            for (int p = 1; p <= RecordPlaces; ++p) inLife = inLife || GetRecordEntry(LifeBook, c, p).IdNumber == number;
        EXPECT_FALSE(inYtd) << w.Entry.Name.Text();
        EXPECT_TRUE(inLife) << w.Entry.Name.Text();
    }
}

TEST_F(SampleTest, NeverWritesOverATeam) {
    struct Case {
        const char* Name;
        std::string Bytes;
        SampleOutcome Outcome;
    } cases[] = {
        {"ID.GX1", std::string(32, '\x01'), SampleOutcome::RosterInUse},
        {"7.GX1", std::string(102, '\0'), SampleOutcome::FileInUse},
        {"7.gx1", std::string(102, '\0'), SampleOutcome::FileInUse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh directory for each case, so that the file planted for one does not cause the
        // refusal in the next.
        TempDir();
        WriteInitialFiles();
        // Planted after the initial files, so that the roster case replaces the empty ID.GX1. The
        // two wrestler file cases leave the roster empty and must be refused because of the file
        // alone.
        WriteFile(c.Name, c.Bytes);
        std::map<std::string, std::string> before = Contents();
        SampleResult result = WriteSampleTeam(26);
        EXPECT_EQ(result.Outcome, c.Outcome);
        // The lower-case 7.gx1 has to be found as well, and is reported under the upper-case name.
        EXPECT_EQ(result.Name, c.Outcome == SampleOutcome::RosterInUse ? "ID.GX1" : "7.GX1");
        EXPECT_EQ(Contents(), before) << "nothing written";
    }
}

TEST_F(SampleTest, AFileThatCannotBeWrittenTakesTheWholeTeamBack) {
    WriteInitialFiles();
    // A directory holding that name makes opening it as a file fail, whatever rights the user
    // running the test has.
    fs::create_directory("9.XXX");  // 9.GX1 cannot be written through it
    // Taken after the directory is made, so the comparison at the end also requires that the
    // clean-up leaves it in place.
    std::map<std::string, std::string> before = Contents();
    SampleResult result = WriteSampleTeam(26);
    EXPECT_EQ(result.Outcome, SampleOutcome::Failed);
    EXPECT_EQ(result.Name, "9.GX1");
    EXPECT_EQ(result.Error, 5);
    EXPECT_EQ(Contents(), before) << "the wrestler files written before are gone, the roster still empty";
}
