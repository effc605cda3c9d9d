// The team as tables: a hand-made team read through the database layer, a
// meet's team score against a hand count, the record books as stored.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "database/record_books.h"
#include "gxdata/csv_export.h"
#include "gxdata/meet_tables.h"
#include "gxdata/team_tables.h"
#include "database/rules_store.h"
#include "teamfiles/team_batch.h"
#include "reports/report_fixture.h"
#include "support/meets_team.h"

namespace {

using TeamTablesTest = ReportTest;

// The fields of one CSV file, line by line (quotes undone).
std::vector<std::vector<std::string>> CsvLines(std::string_view csv) {
    // Starts with one line of one empty field, so that back() has something to add to from the
    // first character. An empty text therefore gives one line with one empty field.
    std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < csv.size(); ++i) {
        char c = csv[i];
        // Two quotes inside a quoted field stand for one. This must be tested before the next
        // branch, which would take them as a close and a reopen and lose the character.
        if (quoted && c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
            lines.back().back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            lines.back().emplace_back();
        } else if (!quoted && c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            ++i;
            // The line end that closes the text starts no new line; otherwise each table would
            // gain a row with one empty field. Inside quotes a comma or a line end falls through
            // to the last branch and is kept.
            if (i + 1 < csv.size()) lines.emplace_back(1);
        } else {
            lines.back().back() += c;
        }
    }
    return lines;
}

// The rows of a table as the CSV export writes them, as column -> text.
std::vector<std::map<std::string, std::string>> Rows(const TeamModel& team, const std::string& name) {
    // A table's place in the layouts is also its index in the output, so the name is looked up
    // here and the number used below. WriteTeamRows fills all the tables and one is picked out.
    std::vector<Table> layouts = TeamTableLayouts();
    TableOutput out(OutputFormat::Csv, layouts);
    WriteTeamRows(team, out);
    size_t t = 0;
    while (t < layouts.size() && layouts[t].Name != name) ++t;
    // An unknown name throws and so fails the test before t could be used as an index past the
    // end.
    if (t == layouts.size()) throw std::runtime_error("no table " + name);
    std::vector<std::vector<std::string>> lines = CsvLines({out.Bytes(t), out.ByteCount(t)});
    std::vector<std::map<std::string, std::string>> rows;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::map<std::string, std::string> r;
        // Stops at the shorter of row and header. A test that asks a row for an absent column with
        // [] gets an empty text, so a misspelt column looks like an empty field.
        for (size_t c = 0; c < lines[i].size() && c < lines[0].size(); ++c) r[lines[0][c]] = lines[i][c];
        rows.push_back(r);
    }
    return rows;
}

// Takes the match by value and returns the changed copy, so it can wrap a Bout call. The date is
// in the stored form, month first with a two-digit year.
MatchRecord At(MatchRecord m, const std::string& school, const std::string& date) {
    m.School.Set(school);
    m.MatchDate.Set(date);
    return m;
}

}  // namespace

TEST_F(TeamTablesTest, DualMeetScoreMatchesAHandCount) {
    // Seven bouts against Central on 01/10/93, one of them typed in capitals
    // with blanks after the name, and one bout at Central a week later.
    WriteRoster({Entry("1", "Al"), Entry("2", "Bo"), Entry("3", "Cy"), Entry("4", "Di"), Entry("5", "Ed"),
                 Entry("6", "Fe"), Entry("7", "Gus")});
    // The second bout is at the same school a week later and must make a meet of its own, worth 3
    // for the decision.
    WriteMatches("1", {Timed(Bout("A", ResultWon, DecisionFall, 0, 0), 105),
                       At(Bout("A2", ResultWon, DecisionPoints, 4, 1), "Central", "01/17/93")});
    WriteMatches("2", {Timed(Bout("B", ResultWon, DecisionTechFall, 0, 0), 412)});
    WriteMatches("3", {Bout("C", ResultLost, DecisionMajor, 4, 12)});
    WriteMatches("4", {Bout("D", ResultTied, DecisionDraw, 3, 3)});
    // Neither the capitals nor the blanks may split the meet: this bout has to fall in with
    // Central's others for the count of 7 to come out.
    WriteMatches("5", {At(Bout("E", ResultWon, DecisionPoints, 5, 2), "CENTRAL    ", "01/10/93")});
    WriteMatches("6", {Bout("F", ResultLost, DecisionForfeit, 0, 0)});
    WriteMatches("7", {Bout("G", ResultWon, DecisionSuperior, 17, 2)});
    TeamModel team = ReadTeamModel();
    auto meets = Rows(team, "meets");
    ASSERT_EQ(meets.size(), 2u);
    std::map<std::string, std::string> dual = meets[0];
    // By hand: ours 6 (fall) + 5 (tech fall) + 2 (draw) + 3 (decision) + 5
    // (superior) = 21; theirs 4 (major) + 2 (draw) + 6 (forfeit) = 12.
    EXPECT_EQ(dual["date"], "1993-01-10");
    EXPECT_EQ(dual["school"], "Central");
    EXPECT_EQ(dual["matches"], "7");
    EXPECT_EQ(dual["team_points"], "21");
    EXPECT_EQ(dual["opponent_team_points"], "12");
    EXPECT_EQ(dual["wins"] + "-" + dual["losses"] + "-" + dual["draws"], "4-2-1");
    // Three one-digit counts strung together: one win worth six (the fall), two worth five (tech
    // fall and superior decision), none worth four. For the opponents it is the forfeit at six and
    // the major at four.
    EXPECT_EQ(dual["six_point_wins"] + dual["five_point_wins"] + dual["four_point_wins"], "120");
    EXPECT_EQ(dual["opponent_six_point_wins"] + dual["opponent_five_point_wins"] + dual["opponent_four_point_wins"],
              "101");
    // These are the points scored in the bouts, not team points, added in roster order: 29 for us
    // and 19 for them.
    EXPECT_EQ(dual["match_points"], std::to_string(0 + 0 + 4 + 3 + 5 + 0 + 17));
    EXPECT_EQ(dual["opponent_match_points"], std::to_string(12 + 3 + 2 + 2));
    EXPECT_EQ(meets[1]["date"], "1993-01-17");
    EXPECT_EQ(meets[1]["team_points"], "3");
}

// The first name's literal is split before ez because e is a hex digit and would be read as part
// of the escape \xA4.
TEST_F(TeamTablesTest, RosterMatchesAndSeasonsOfAHandMadeTeam) {
    // "José Núñez" in code page 437; a wrestler with quotes and a comma; one
    // de-activated wrestler without a file of his own.
    WriteRoster({Entry("12", "Jos\x82 N\xA3\xA4" "ez"), Entry("7", "O'Brien, \"Bud\"", 0), Entry("9", "Lost File")});
    // The time 105 is minutes and seconds written as digits, and comes out as 1:05.
    MatchRecord fall = Timed(Bout("Max Keller", ResultWon, DecisionFall, 0, 0), 105);
    fall.TakedownsScored = 2;
    fall.RidingScored = 1;
    fall.Comment.Set("Senior night, 2nd period   ");
    MatchRecord loss = Bout("Tom Ash", ResultLost, DecisionPoints, 3, 5);
    // The season is a field of its own, held as its first year: 93 comes out as 93-94. Without
    // this line the match would keep the season Bout gives it.
    loss.Season = 93;
    loss.MatchDate.Set("12/02/93");
    WriteMatches("12", {fall, Bout("Ray Cole", ResultWon, DecisionMajor, 12, 2), loss});
    WriteMatches("7", {Bout("Sam Dee", ResultLost, DecisionFall, 0, 0)});
    TeamModel team = ReadTeamModel();

    auto roster = Rows(team, "roster");
    ASSERT_EQ(roster.size(), 3u);
    EXPECT_EQ(roster[0]["name"], "José Núñez");
    EXPECT_EQ(roster[1]["name"], "O'Brien, \"Bud\"");
    EXPECT_EQ(roster[1]["active"], "false");
    EXPECT_EQ(roster[2]["roster_number"], "3");
    std::string warnings;
    for (const std::string& w : team.Warnings) warnings += w + "\n";
    // A wrestler whose file is missing keeps his roster row and gets a warning, but adds no match
    // and no season. The 4 matches below are three of number 12 and one of number 7.
    EXPECT_NE(warnings.find("9.GX1 (Lost File) is missing: he has no matches"), std::string::npos) << warnings;

    auto matches = Rows(team, "matches");
    ASSERT_EQ(matches.size(), 4u);
    std::map<std::string, std::string> first = matches[0];
    EXPECT_EQ(first["wrestler"], "José Núñez");
    EXPECT_EQ(first["match_number"], "1");
    EXPECT_EQ(first["season"], "92-93");
    EXPECT_EQ(first["date"], "1993-01-10");
    EXPECT_EQ(first["school"], "Central");
    EXPECT_EQ(first["opponent"], "Max Keller");
    EXPECT_EQ(first["result"] + "/" + first["decision"] + "/" + first["fall_time"], "Won/Fall/1:05");
    EXPECT_EQ(first["takedowns_scored"] + first["riding_time_scored"] + first["riding_time_allowed"], "210");
    EXPECT_EQ(first["comment"], "Senior night, 2nd period");
    EXPECT_EQ(matches[1]["fall_time"], "");
    EXPECT_EQ(matches[2]["season"], "93-94");
    EXPECT_EQ(matches[3]["id_number"], "7");

    auto seasons = Rows(team, "season_stats");
    // One row for each wrestler and season that has matches: two for number 12, one for number 7.
    ASSERT_EQ(seasons.size(), 3u);
    EXPECT_EQ(seasons[0]["season"], "92-93");
    EXPECT_EQ(seasons[0]["matches"] + "/" + seasons[0]["wins"] + "/" + seasons[0]["falls_scored"], "2/2/1");
    // The fall adds 0-0 and the major 12-2. The 3-5 loss belongs to 93-94 and stays out of this
    // row.
    EXPECT_EQ(seasons[0]["points_scored"] + "-" + seasons[0]["points_allowed"], "12-2");
    EXPECT_EQ(seasons[0]["win_pct"], "100.0");
    EXPECT_EQ(seasons[1]["season"], "93-94");
    EXPECT_EQ(seasons[1]["loss_pct"], "100.0");
    EXPECT_EQ(seasons[2]["falls_allowed"], "1");
}

TEST_F(TeamTablesTest, RecordBooksAsStoredWithTheViewersStandings) {
    WriteRoster({});
    RecordBook ytd, life;
    InitRecordBook(ytd, YtdBookKind);
    InitRecordBook(life, LifeBookKind);
    // Equal values share a standing and the next one is skipped: 12, 12 and 9 stand 1, 1 and 3,
    // though stored at places 1, 2 and 3.
    int values[] = {12, 12, 9};
    for (int place = 1; place <= 3; ++place)
        SetRecordEntry(ytd, 1, place, RecordEntry{std::to_string(place), "Wrestler " + std::to_string(place),
                                                  static_cast<int16_t>(values[place - 1]), ""});
    SetRecordEntry(ytd, 11, 1, RecordEntry{"4", "Quick", 895, ""});
    SetRecordEntry(life, 2, 1, RecordEntry{"5", "Season Man", 30, "91-92"});
    WriteFile("YTD.GX1", std::string(ytd.Bytes.begin(), ytd.Bytes.end()));
    WriteFile("LIFE.GX1", std::string(life.Bytes.begin(), life.Bytes.end()));
    auto books = Rows(ReadTeamModel(), "record_books");
    // Places that were never filled give no row: four entries from the first book and one from the
    // second.
    ASSERT_EQ(books.size(), 5u);
    std::string standings;
    for (int i = 0; i < 3; ++i) standings += books[size_t(i)]["standing"];
    EXPECT_EQ(standings, "113");
    EXPECT_EQ(books[0]["title"], "Most Wins");
    EXPECT_EQ(books[3]["title"] + " " + books[3]["value"], "Quickest Falls 1:05");
    EXPECT_EQ(books[4]["book"] + "/" + books[4]["title"] + "/" + books[4]["season"], "lifetime/Most Wins - SEASON/91-92");
}

TEST(CsvExport, QuotesOnlyWhatNeedsIt) {
    const std::pair<const char*, const char*> table[] = {
        {"plain", "plain"}, {"O'Brien, Jr.", "\"O'Brien, Jr.\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""}, {"", ""}};
    for (auto [text, field] : table) EXPECT_EQ(CsvField(text), field);
    // The same rule seen through typed values. An empty value leaves nothing before its comma, so
    // the second row begins with one.
    TableOutput out(OutputFormat::Csv, {Table{"t", "t.csv", {"a", "b"}}});
    for (const std::vector<TableValue>& row : {std::vector<TableValue>{TextValue("x,y"), IntegerValue(3)},
                                              std::vector<TableValue>{EmptyValue(), BooleanValue(true)}}) {
        out.BeginRow();
        for (const TableValue& v : row) out.Value(v);
        out.EndRow();
    }
    EXPECT_EQ(std::string(out.Bytes(0), out.ByteCount(0)), "a,b\r\n\"x,y\",3\r\n,true\r\n");
}

TEST(IsoDates, StoredDatesTurnedIso) {
    // A stored date must have two digits in each part, slashes between them and be a real day, or
    // it turns into an empty text. February 29 passes for 1996, a leap year, and fails for 1997.
    // Year 93 becomes 1993 and 05 becomes 2005.
    const std::pair<const char*, const char*> table[] = {
        {"01/10/93", "1993-01-10"}, {"12/31/05", "2005-12-31"}, {"02/29/96", "1996-02-29"}, {"02/29/97", ""},
        {"13/01/93", ""},           {"1/10/93", ""},            {"01-10-93", ""},           {"", ""}};
    for (auto [stored, iso] : table)
        EXPECT_EQ(IsoText(DateOfStored(stored, std::strlen(stored))), iso) << stored;
}

TEST_F(TeamTablesTest, DualMeetsAndOpponentsOfTheHandMadeTeam) {
    for (const auto& [name, bytes] : meets_team::Files(92)) WriteFile(name, bytes);
    TeamModel team = ReadTeamModel();
    auto dual = Rows(team, "dual_meets");
    ASSERT_EQ(dual.size(), 2u);
    std::string line;
    for (const auto& row : dual) {
        // The columns are taken in the order of DualMeetColumns, so the expected lines check that
        // order too, and at() throws if the table lacks one of them.
        for (const std::string& column : DualMeetColumns()) line += row.at(column) + ",";
        line += "\n";
    }
    // The first meet is won 26-11 on team score. The second is level at 14, so the bouts decide
    // it, 4 won against 2.
    EXPECT_EQ(line,
              "1992-12-05,Central,8,5,2,1,26,11,W,team score,inferred,0,0,\n"
              "1992-12-12,Lakeview,7,4,2,1,14,14,W,most bouts won,inferred,0,0,\n");
    // The meets table holds every meet: the tournament day as one event of
    // the three schools met, and last season's one.
    auto meets = Rows(team, "meets");
    ASSERT_EQ(meets.size(), 4u);
    EXPECT_EQ(meets[3]["kind"] + "/" + meets[3]["event"] + "/" + meets[3]["matches"] + "/" + meets[3]["source"],
              "other/CENTRAL, Northside, Valley/4/inferred");
    auto opponents = Rows(team, "opponents");
    // One row stands for a wrestler and an opponent, however often they met. The first row takes
    // in three bouts, which accounts for the 2 taken off.
    ASSERT_EQ(opponents.size(), std::size(meets_team::Bouts) - 2);
    std::map<std::string, std::string> smith = opponents[0];
    EXPECT_EQ(smith["id_number"] + "/" + smith["wrestler"] + "/" + smith["school"] + "/" + smith["opponent"],
              "1/Dan Reyes/Central/John Smith");
    EXPECT_EQ(smith["bouts"] + " " + smith["wins"] + "-" + smith["losses"] + "-" + smith["draws"], "3 2-1-0");
    EXPECT_EQ(opponents[3]["wrestler"] + "/" + opponents[3]["opponent"], "Eli Park/Mike Lane");
}

// A roster of more wrestlers than the table takes: the first 150 are
// exported and a warning names the file.
TEST_F(TeamTablesTest, RecordsPastATablesLimitAreNamedInAWarning) {
    std::vector<RosterEntry> entries;
    // Two wrestlers past the limit, so the count below shows that the warning comes once for the
    // file and not once for each record left out.
    for (int i = 1; i <= RosterMax + 2; ++i) entries.push_back(Entry(std::to_string(i), "W" + std::to_string(i)));
    WriteRoster(entries);
    TeamModel team = ReadTeamModel();
    EXPECT_EQ(Rows(team, "roster").size(), static_cast<size_t>(RosterMax));
    EXPECT_EQ(std::count(team.Warnings.begin(), team.Warnings.end(),
                         "ID.GX1 holds more records than the table takes: the records past it are not exported"),
              1);
}

TEST_F(TeamTablesTest, NearFallsOfFourAndFivePointsAndTheRulesOfEachSeason) {
    // Al's decision of 91-92 and his of 24-25, each with near falls of 4
    // (and 5) points kept in the meet store: the original rules score none.
    MatchRecord then = At(Bout("Lee", ResultWon, DecisionPoints, 4, 0), "Central", "01/10/92");
    then.Season = 91;
    MatchRecord now = At(Bout("Kim", ResultWon, DecisionPoints, 8, 5), "Central", "01/10/25");
    now.Season = 24;
    // RefOf is given this array and a match number counted from 1, so it must hold the same
    // matches in the same order as those written to the file.
    const MatchRecord matches[2] = {then, now};
    WriteRoster({Entry("1", "Al")});
    WriteMatches("1", {then, now});
    TeamBatch batch;
    // The older match is given a near fall of 4 points too, so the 0 expected for it comes from
    // the rules of its season and not from a missing value.
    batch.Store.PutExtras = {{RefOf("1", matches, 1), {{"nearfall4_scored", "1"}}},
                             {RefOf("1", matches, 2), {{"nearfall4_scored", "2"}, {"nearfall5_allowed", "1"}}}};
    ASSERT_TRUE(RunTeamBatch("", batch).Ok());
    struct Case {
        const char* Rules24;
        const char* Nf5Allowed24;
    } cases[] = {{"High school from 2024-25", "1"}, {"College from 2023-24", "0"}};
    // The order of the cases matters: the first runs before this test stores any rules for 24, and
    // the rules the second stores replace those the first one expects.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rules24);
        if (std::string(c.Rules24) == "College from 2023-24") {
            TeamBatch rules;
            rules.Store.PutRules = {StoredRulesOf(24, RuleSet::CollegeFrom2023)};
            ASSERT_TRUE(RunTeamBatch("", rules).Ok());
        }
        // The team is read again in each case, because the rules just stored change what the same
        // matches yield.
        TeamModel team = ReadTeamModel();
        auto rows = Rows(team, "matches");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]["near_falls_4_scored"], "0");
        EXPECT_EQ(rows[1]["near_falls_4_scored"], "2");
        // The near fall of 5 points counts under the high school rules from 2024-25 but not under
        // the college rules, while those of 4 points count under both.
        EXPECT_EQ(rows[1]["near_falls_5_allowed"], c.Nf5Allowed24);
        EXPECT_EQ(rows[1]["near_falls_3_scored"], "0") << "3-point near falls alone";
        auto seasons = Rows(team, "season_stats");
        ASSERT_EQ(seasons.size(), 2u);
        // The season 91-92 keeps its rules in both cases: storing rules for 24 leaves other
        // seasons alone.
        EXPECT_EQ(seasons[0]["rules"], "High school to 2023-24");
        EXPECT_EQ(seasons[0]["near_falls_4_scored"], "0");
        EXPECT_EQ(seasons[1]["rules"], c.Rules24);
        EXPECT_EQ(seasons[1]["near_falls_4_scored"], "2");
        EXPECT_EQ(seasons[1]["near_falls_5_allowed"], c.Nf5Allowed24);
        std::map<std::string, std::string> meetRules;
        for (auto& meet : Rows(team, "meets")) meetRules[meet["date"]] = meet["rules"];
        EXPECT_EQ(meetRules, (std::map<std::string, std::string>{{"1992-01-10", "High school to 2023-24"},
                                                                 {"2025-01-10", c.Rules24}}));
    }
}
