// The team model flattened into the tables of the exports.
#include "gxdata/team_tables.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "database/match_records.h"
#include "gxdata/meet_tables.h"
#include "platform/cp437_text.h"
#include "screen/formatting.h"

namespace {

// The counters of a statistics block, scored (4..13) and allowed (14..23).
const char* const CounterColumns[10] = {"takedowns",    "reversals",       "escapes",
                                        "near_falls_2", "near_falls_3",    "falls",
                                        "technical_falls", "penalty_points", "points",
                                        "riding_time"};

// "m:ss" of a fall time, as FallTimeText writes it.
void PutFallTime(TableOutput& out, int16_t fallTime) {
    // The stored form is minutes * 100 + seconds, so 215 splits into 2 and 15 and goes out as
    // "2:15".
    int minutes = fallTime / 100, seconds = fallTime % 100;
    // In C++ the remainder takes the sign of the dividend: -215 gives minutes -2 and seconds -15.
    // Only the minutes may carry the sign, or the text would have a second one after the colon.
    if (seconds < 0) seconds = -seconds;
    char text[16];
    // An int16_t holds at most three digits of minutes and a sign, so eight characters are enough,
    // and the colon, the zero and two digits of seconds still fit in the rest of text.
    char* p = std::to_chars(text, text + 8, minutes).ptr;
    *p++ = ':';
    // Seconds have two digits in every case: 205 is "2:05", not "2:5". The workbook export takes a
    // text for a time only with exactly two digits after the colon.
    if (seconds <= 9) *p++ = '0';
    p = std::to_chars(p, text + sizeof text, seconds).ptr;
    out.Text(text, static_cast<size_t>(p - text));
}

// One decimal of a share, as the statistics block shows it ("66.7").
void PutPercentage(TableOutput& out, int part, int whole) {
    // A whole of 0 gives 0.0 instead of a division by zero; 2 of 3 gives 66.66..., written with
    // one decimal as "66.7".
    double share = whole > 0 ? static_cast<double>(part) / whole * 100.0 : 0.0;
    out.Decimal(TrimText(RealToText(share, 5, 1)));
}

Table MakeTable(const std::string& name, const std::string& file, std::vector<std::string> columns) {
    Table t;
    t.Name = name;
    t.FileName = file;
    t.Columns = std::move(columns);
    return t;
}

// The names stand in the order in which PutMatchRow puts its cells, 33 in all. Cells are put by
// position and not by name, so a column added or moved here needs the same change there.
std::vector<std::string> MatchColumns() {
    std::vector<std::string> c = {"roster_number", "id_number", "wrestler", "match_number", "season",
                                  "date",          "school",    "opponent", "weight",       "result",
                                  "decision",      "points_scored", "points_allowed", "fall_time"};
    // All eight moves of one side come before those of the other, unlike the season table, where
    // scored and allowed alternate counter by counter.
    for (const char* side : {"scored", "allowed"})
        for (const char* move : {"takedowns", "reversals", "escapes", "near_falls_2", "near_falls_3",
                                 "near_falls_4", "near_falls_5", "penalty_points"})
            c.push_back(std::string(move) + "_" + side);
    c.insert(c.end(), {"riding_time_scored", "riding_time_allowed", "comment"});
    return c;
}

// PutSeasonRow fills these columns by position. The workbook export also looks names up: for
// "win_pct" it finds "wins", for "loss_pct" "losses", and divides by "matches". Those counts must
// keep their names and stand before the shares, since a row's numbers are collected as its cells
// arrive.
std::vector<std::string> SeasonStatsColumns() {
    std::vector<std::string> c = {"roster_number", "id_number", "wrestler", "season", "rules", "matches",
                                  "wins", "losses", "draws", "win_pct", "loss_pct", "draw_pct"};
    for (const char* counter : CounterColumns) {
        c.push_back(std::string(counter) + "_scored");
        c.push_back(std::string(counter) + "_allowed");
        // The near falls of 4 and 5 points are not in the statistics block, so their four columns
        // are slipped in after the 3-point pair. PutSeasonRow does the same at NearFalls3. The
        // std::string makes this a comparison of characters, not of pointers.
        if (std::string(counter) != "near_falls_3") continue;
        for (const char* more : {"near_falls_4_scored", "near_falls_4_allowed", "near_falls_5_scored",
                                 "near_falls_5_allowed"})
            c.push_back(more);
    }
    return c;
}

std::vector<std::string> MeetColumns() {
    std::vector<std::string> c = {"date", "school", "season", "rules", "matches", "wins", "losses", "draws",
                                  "team_points", "opponent_team_points"};
    // The empty prefix names our own side ("six_point_wins"), the other one the opponents'
    // ("opponent_six_point_wins"); PutMeetRows goes over the two sides in this order.
    for (const char* side : {"", "opponent_"})
        for (const char* count : {"six_point_wins", "five_point_wins", "four_point_wins",
                                  "match_points"})
            c.push_back(std::string(side) + count);
    for (const char* more : {"kind", "event", "source"}) c.push_back(more);
    return c;
}

// The texts written again and again, made ready once for the output.
struct ReadyTexts {
    std::vector<PreparedValue> Seasons, Results, Decisions;

    explicit ReadyTexts(TableOutput& out) {
        // One entry for every value of a byte, so a stored season, result or decision can index
        // these lists directly, even when it is out of its proper range.
        for (int s = 0; s < 256; ++s) {
            Seasons.push_back(out.Prepare(SeasonText(s), false));
            Results.push_back(out.Prepare(MatchResultName(s), true));
            Decisions.push_back(out.Prepare(DecisionName(s), true));
        }
    }
};

// A text of the model: nothing at all when it is empty.
void PutText(TableOutput& out, const std::string& utf8) {
    if (utf8.empty()) out.Empty();
    else out.Text(utf8);
}

// A missing date still takes up its cell, so the cells after it stay under their own columns.
void PutDate(TableOutput& out, const CalendarDate& date) {
    if (date.Valid()) out.Text(IsoText(date));
    else out.Empty();
}

// What the tables know of the wrestler being written.
struct WrestlerKey {
    // The ID number and the name are prepared once for each wrestler and reused in all his rows.
    int RosterNumber;
    PreparedValue IdValue, NameValue;
};

// Begins a row and fills its first three columns; the caller puts the remaining cells and must end
// the row.
void PutWrestler(TableOutput& out, const WrestlerKey& w) {
    out.BeginRow();
    out.Integer(w.RosterNumber);
    out.Prepared(w.IdValue);
    out.Prepared(w.NameValue);
}

void PutMatchRow(TableOutput& out, const ReadyTexts& ready, const WrestlerKey& w, const TeamMatch& m) {
    PutWrestler(out, w);
    out.Integer(m.Number);
    out.Prepared(ready.Seasons[m.Season]);
    PutDate(out, m.Date);
    PutText(out, m.School);
    PutText(out, m.Opponent);
    PutText(out, m.Weight);
    out.Prepared(ready.Results[m.Result]);
    out.Prepared(ready.Decisions[m.Decision]);
    out.Counts({m.Scored, m.Allowed});
    // 0 stands for no fall, so the cell stays empty instead of showing "0:00".
    if (m.FallTime != 0) PutFallTime(out, m.FallTime);
    else out.Empty();
    // Ours fills the "_scored" columns and Theirs the "_allowed" ones, in the order of
    // MatchColumns.
    for (const MatchMoves* side : {&m.Ours, &m.Theirs})
        out.Counts({side->Takedowns, side->Reversals, side->Escapes, side->NearFalls2, side->NearFalls3,
                    side->NearFalls4, side->NearFalls5, side->Penalty});
    out.Counts({m.Ours.Riding, m.Theirs.Riding});
    PutText(out, m.Comment);
    out.EndRow();
}

void PutSeasonRow(TableOutput& out, const ReadyTexts& ready, const WrestlerKey& w, const SeasonFigures& f) {
    const MatchStats& s = f.Totals;
    int count = f.Matches();
    PutWrestler(out, w);
    out.Prepared(ready.Seasons[f.Season]);
    out.Text(f.Rules);
    for (int n : {count, int{s[Wins]}, int{s[Losses]}, int{s[Ties]}}) out.Integer(n);
    PutPercentage(out, s[Wins], count);
    PutPercentage(out, s[Losses], count);
    PutPercentage(out, s[Ties], count);
    // The allowed counter stands ten places after its scored one: index 4 is paired with 14, and
    // 13 with 23.
    for (int k = Takedowns; k <= RidingPoints; ++k) {
        out.Integer(s[k]);
        out.Integer(s[k + 10]);
        if (k == NearFalls3)
            for (int n : {f.NearFalls4, f.NearFalls4Against, f.NearFalls5, f.NearFalls5Against}) out.Integer(n);
    }
    out.EndRow();
}

void PutMeetRows(TableOutput& out, const ReadyTexts& ready, const std::vector<TeamMeet>& meets) {
    out.Select(MeetsTable);
    for (const TeamMeet& m : meets) {
        const Meet& meet = m.Counts;
        out.BeginRow();
        PutDate(out, m.Date);
        PutText(out, m.School);
        // The mask keeps the index within the 256 prepared labels; a code such as 26 passes
        // unchanged.
        out.Prepared(ready.Seasons[static_cast<size_t>(meet.Season & 0xFF)]);
        out.Text(m.Rules);
        for (int n : {meet.Matches, meet.Team.MatchesWon, meet.Opponents.MatchesWon, meet.Draws,
                      meet.Team.TeamPoints, meet.Opponents.TeamPoints})
            out.Integer(n);
        for (const MeetSide* side : {&meet.Team, &meet.Opponents})
            for (int n : {side->SixPointWins, side->FivePointWins, side->FourPointWins, side->MatchPoints})
                out.Integer(n);
        // A meet judged dual is written as dual whatever kind its tally holds.
        out.Text(MeetKindText(m.Dual ? MeetKind::Dual : meet.Kind));
        if (m.Event.empty()) out.Empty();
        else out.Text(m.Event);
        out.Text(MeetSourceText(meet.Source));
        out.EndRow();
    }
}

// One wrestler: his roster row, his matches, his seasons and his opponents.
void PutWrestlerRows(TableOutput& out, const ReadyTexts& ready, const TeamWrestler& wrestler) {
    // One wrestler's rows go to four tables in turn, so Select must come before the rows of each.
    // Every table still gets its own rows in roster order, top to bottom, as the workbook's
    // row-by-row writing needs.
    WrestlerKey w{wrestler.RosterNumber, out.Prepare(wrestler.IdNumber, false), out.Prepare(wrestler.Name, false)};
    out.Select(RosterTable);
    PutWrestler(out, w);
    out.Boolean(wrestler.Active);
    out.EndRow();
    out.Select(MatchesTable);
    for (const TeamMatch& m : wrestler.Matches) PutMatchRow(out, ready, w, m);
    out.Select(SeasonStatsTable);
    for (const SeasonFigures& f : wrestler.Seasons) PutSeasonRow(out, ready, w, f);
    PutOpponentRows(out, OpponentsTable, w.IdValue, w.NameValue, wrestler.Opponents);
}

void PutBookRows(TableOutput& out, const std::vector<BookPlace>& places) {
    out.Select(RecordBooksTable);
    for (const BookPlace& p : places) {
        out.BeginRow();
        out.Text(p.Book == BookKind::YearToDate ? "year-to-date" : "lifetime");
        out.Integer(p.Category);
        out.Text(p.Title);
        out.Integer(p.Place);
        out.Integer(p.Standing);
        out.Text(p.IdNumber);
        out.Text(p.Name);
        // The value column mixes texts like "2:15" with plain integers; the workbook export tells
        // times from numbers by that difference.
        if (p.IsTime) PutFallTime(out, static_cast<int16_t>(p.Value));
        else out.Integer(p.Value);
        PutText(out, p.Season);
        out.EndRow();
    }
}

}  // namespace

// The layouts must stand in the order of TeamTable, whose values serve as table indexes in Select
// and RowCount. The names matter too: the workbook makes its sheet titles from them
// ("season_stats" becomes "Season Stats").
std::vector<Table> TeamTableLayouts() {
    return {MakeTable("roster", "roster.csv", {"roster_number", "id_number", "name", "active"}),
            MakeTable("matches", "matches.csv", MatchColumns()),
            MakeTable("season_stats", "season-stats.csv", SeasonStatsColumns()),
            MakeTable("meets", "meets.csv", MeetColumns()),
            MakeTable("record_books", "record-books.csv",
                      {"book", "category", "title", "place", "standing", "id_number", "name", "value", "season"}),
            MakeTable("dual_meets", "dual-meets.csv", DualMeetColumns()),
            MakeTable("opponents", "opponents.csv", OpponentColumns())};
}

// The workbook export calls this twice with one model, first to measure the columns and then to
// write them, so the same model must give the same rows each time.
TeamSummary WriteTeamRows(const TeamModel& team, TableOutput& out) {
    TeamSummary summary{team.School, team.CurrentSeason, team.Warnings, team.Stop, {}};
    // Returns before anything is prepared or written, with every row count at 0 and the reason in
    // Stop.
    if (!team.Stop.empty()) return summary;
    ReadyTexts ready(out);
    for (const TeamWrestler& wrestler : team.Wrestlers) PutWrestlerRows(out, ready, wrestler);
    PutMeetRows(out, ready, team.Meets);
    PutBookRows(out, team.Books);
    PutDualMeetRows(out, DualMeetsTable, team.Meets);
    // Counted only after the last table is written, since the wrestlers' rows build up several
    // tables side by side.
    for (size_t t = RosterTable; t < TeamTableCount; ++t) summary.Rows[t] = out.RowCount(t);
    return summary;
}

// The model read here lives until the call returns; the summary holds copies of its texts, so it
// outlasts the model.
TeamSummary WriteTeamRows(TableOutput& out) { return WriteTeamRows(ReadTeamModel(), out); }
