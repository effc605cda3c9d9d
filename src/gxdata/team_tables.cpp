// The team as tables, from the team snapshot.
#include "gxdata/team_tables.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "gxdata/meet_tables.h"
#include "platform/dos_files.h"
#include "platform/cp437_text.h"
#include "screen/formatting.h"

namespace {

// The counters of a statistics block, scored (4..13) and allowed (14..23).
const char* const CounterColumns[10] = {"takedowns",    "reversals",       "escapes",
                                        "near_falls_2", "near_falls_3",    "falls",
                                        "technical_falls", "penalty_points", "points",
                                        "riding_time"};

std::string Trimmed(const std::string& cp437) { return Cp437TextToUtf8(TrimText(cp437)); }

template <int N>
void PutStored(TableOutput& out, const CountedString<N>& stored) {
    out.Stored(stored.Chars, stored.Length > N ? N : stored.Length);
}

// The label of a season ("92-93"), or its number when it is beyond 99.
const std::string& SeasonText(int season) {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> all(256);
        for (int s = 0; s < 256; ++s) all[static_cast<size_t>(s)] = s < 100 ? SeasonLabel(s) : std::to_string(s);
        return all;
    }();
    return labels[static_cast<size_t>(season & 0xFF)];
}

// A stored "MM/DD/YY" as the ten characters of "YYYY-MM-DD"; false when it is
// not a valid date.
bool IsoDateChars(const char* d, size_t n, char* iso) {
    if (n != 8 || d[2] != '/' || d[5] != '/') return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (d[i] < '0' || d[i] > '9') return false;
    auto two = [&](int at) { return (d[at] - '0') * 10 + (d[at + 1] - '0'); };
    int month = two(0), day = two(3), yy = two(6);
    int year = yy >= 70 ? 1900 + yy : 2000 + yy;
    static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1]) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return false;
    const char chars[10] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                            static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10), '-', d[0], d[1],
                            '-', d[3], d[4]};
    std::memcpy(iso, chars, sizeof chars);
    return true;
}

void PutIsoDate(TableOutput& out, const char* stored, size_t n) {
    char iso[10];
    if (IsoDateChars(stored, n, iso)) out.Text(iso, sizeof iso);
    else out.Empty();
}

// "m:ss" of a fall time, as FallTimeText writes it.
void PutFallTime(TableOutput& out, int16_t fallTime) {
    int minutes = fallTime / 100, seconds = fallTime % 100;
    if (seconds < 0) seconds = -seconds;
    char text[16];
    char* p = std::to_chars(text, text + 8, minutes).ptr;
    *p++ = ':';
    if (seconds <= 9) *p++ = '0';
    p = std::to_chars(p, text + sizeof text, seconds).ptr;
    out.Text(text, static_cast<size_t>(p - text));
}

// One decimal of a share, as the statistics block shows it ("66.7").
void PutPercentage(TableOutput& out, int part, int whole) {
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

std::vector<std::string> MatchColumns() {
    std::vector<std::string> c = {"roster_number", "id_number", "wrestler", "match_number", "season",
                                  "date",          "school",    "opponent", "weight",       "result",
                                  "decision",      "points_scored", "points_allowed", "fall_time"};
    for (const char* side : {"scored", "allowed"})
        for (const char* move : {"takedowns", "reversals", "escapes", "near_falls_2", "near_falls_3",
                                 "penalty_points"})
            c.push_back(std::string(move) + "_" + side);
    c.insert(c.end(), {"riding_time_scored", "riding_time_allowed", "comment"});
    return c;
}

std::vector<std::string> SeasonStatsColumns() {
    std::vector<std::string> c = {"roster_number", "id_number", "wrestler", "season", "matches", "wins",
                                  "losses", "draws", "win_pct", "loss_pct", "draw_pct"};
    for (const char* counter : CounterColumns) {
        c.push_back(std::string(counter) + "_scored");
        c.push_back(std::string(counter) + "_allowed");
    }
    return c;
}

std::vector<std::string> MeetColumns() {
    std::vector<std::string> c = {"date", "school", "season", "matches", "wins", "losses", "draws",
                                  "team_points", "opponent_team_points"};
    for (const char* side : {"", "opponent_"})
        for (const char* count : {"six_point_wins", "five_point_wins", "four_point_wins",
                                  "match_points"})
            c.push_back(std::string(side) + count);
    return c;
}

// The texts written again and again, made ready once for the output.
struct ReadyTexts {
    std::vector<PreparedValue> Seasons, Results, Decisions;

    explicit ReadyTexts(TableOutput& out) {
        for (int s = 0; s < 256; ++s) {
            Seasons.push_back(out.Prepare(SeasonText(s), false));
            Results.push_back(out.Prepare(MatchResultName(s), true));
            Decisions.push_back(out.Prepare(DecisionName(s), true));
        }
    }
};

// What the tables know of the wrestler being read.
struct WrestlerKey {
    int RosterNumber;
    std::string IdNumber, Name;   // UTF-8
    PreparedValue IdValue, NameValue;
};

void PutWrestler(TableOutput& out, const WrestlerKey& w) {
    out.BeginRow();
    out.Integer(w.RosterNumber);
    out.Prepared(w.IdValue);
    out.Prepared(w.NameValue);
}

void PutMatchRow(TableOutput& out, const ReadyTexts& ready, const WrestlerKey& w, int slot, const MatchRecord& m) {
    PutWrestler(out, w);
    out.Integer(slot);
    out.Prepared(ready.Seasons[m.Season]);
    PutIsoDate(out, m.MatchDate.Chars, m.MatchDate.Length > 8 ? 8 : m.MatchDate.Length);
    PutStored(out, m.School);
    PutStored(out, m.Opponent);
    PutStored(out, m.Weight);
    out.Prepared(ready.Results[m.Result]);
    out.Prepared(ready.Decisions[m.Decision]);
    out.Counts({m.PointsScored, m.PointsAllowed});
    if (m.FallTime != 0) PutFallTime(out, m.FallTime);
    else out.Empty();
    out.Counts({m.TakedownsScored, m.ReversalsScored, m.EscapesScored, m.NearFall2Scored, m.NearFall3Scored,
                m.PenaltyScored, m.TakedownsAllowed, m.ReversalsAllowed, m.EscapesAllowed, m.NearFall2Allowed,
                m.NearFall3Allowed, m.PenaltyAllowed, m.RidingScored, m.RidingAllowed});
    PutStored(out, m.Comment);
    out.EndRow();
}

void PutSeasonRow(TableOutput& out, const ReadyTexts& ready, const WrestlerKey& w, int season,
                  const MatchStats& s) {
    int count = s[Wins] + s[Losses] + s[Ties];
    PutWrestler(out, w);
    out.Prepared(ready.Seasons[static_cast<size_t>(season)]);
    for (int n : {count, int{s[Wins]}, int{s[Losses]}, int{s[Ties]}}) out.Integer(n);
    PutPercentage(out, s[Wins], count);
    PutPercentage(out, s[Losses], count);
    PutPercentage(out, s[Ties], count);
    for (int k = Takedowns; k <= RidingPoints; ++k) {
        out.Integer(s[k]);
        out.Integer(s[k + 10]);
    }
    out.EndRow();
}

void PutMeetRows(TableOutput& out, const ReadyTexts& ready, const std::vector<Meet>& meets) {
    out.Select(MeetsTable);
    for (const Meet& meet : meets) {
        out.BeginRow();
        PutIsoDate(out, meet.Date.data(), meet.Date.size());
        out.Stored(meet.School.data(), meet.School.size());
        out.Prepared(ready.Seasons[static_cast<size_t>(meet.Season & 0xFF)]);
        for (int n : {meet.Matches, meet.Team.MatchesWon, meet.Opponents.MatchesWon, meet.Draws,
                      meet.Team.TeamPoints, meet.Opponents.TeamPoints})
            out.Integer(n);
        for (const MeetSide* side : {&meet.Team, &meet.Opponents})
            for (int n : {side->SixPointWins, side->FivePointWins, side->FourPointWins, side->MatchPoints})
                out.Integer(n);
        out.EndRow();
    }
}

// One wrestler's file: his matches, his seasons and his share of the meets.
void PutWrestlerFile(TableOutput& out, TeamSummary& team, const ReadyTexts& ready, const WrestlerKey& w,
                     const WrestlerSnapshot& wrestler, MeetList& meets, OpponentGroups& opponents) {
    if (wrestler.FileName.empty()) {
        team.Warnings.push_back("wrestler \"" + w.IdNumber + "\" (" + w.Name +
                                "): his number cannot name a file, so he has no matches");
        return;
    }
    if (!WasRead(wrestler.Status)) {
        team.Warnings.push_back(wrestler.FileName + " (" + w.Name + ") cannot be read: he has no matches");
        return;
    }
    FillMatchTable(wrestler.File.Records);
    int count = MatchCount;
    for (int slot = 0; slot <= count; ++slot) ClampMatchLengths(MatchTable[slot]);

    std::array<MatchStats, 256> totals{};
    std::array<bool, 256> seen{};
    std::vector<int> seasonOrder;
    out.Select(MatchesTable);
    for (int slot = 1; slot <= count; ++slot) {
        const MatchRecord& m = MatchTable[slot];
        PutMatchRow(out, ready, w, slot, m);
        AddMeetMatch(meets, m);
        MatchStats one;
        BuildMatchStats(slot, one);
        if (!seen[m.Season]) seasonOrder.push_back(m.Season);
        seen[m.Season] = true;
        AddMatchStats(one, totals[m.Season]);
    }
    out.Select(SeasonStatsTable);
    for (int season : seasonOrder) PutSeasonRow(out, ready, w, season, totals[static_cast<size_t>(season)]);
    PutOpponentRows(out, OpponentsTable, w.IdValue, w.NameValue, MatchTable + 1, count, opponents);
}

// The shown places of a book as stored, with the standings the viewer gives.
void PutBook(TableOutput& out, TeamSummary& team, const FileStatus& status, const RecordBook& book) {
    int kind = book.Kind;
    if (!WasRead(status)) {
        team.Warnings.push_back(status.Name + " cannot be read: its places are not exported");
        return;
    }
    out.Select(RecordBooksTable);
    std::string bookName = kind == YtdBookKind ? "year-to-date" : "lifetime";
    for (int category = 1; category <= BookCategories(kind); ++category) {
        const RecordCategory& c = BookCategory(kind, category);
        std::string title = std::string(c.CategoryTitle) + (c.SingleSeason ? " - SEASON" : "");
        std::vector<RecordEntry> shown;
        for (int place = 1; place <= ShownPlaces; ++place) {
            RecordEntry e = GetRecordEntry(book, category, place);
            if (!IsEmptyName(e.Name) && e.Value != 0) shown.push_back(e);
        }
        int standing = 1, tied = 1;
        for (size_t i = 0; i < shown.size(); ++i) {
            const RecordEntry& e = shown[i];
            out.BeginRow();
            out.Text(bookName);
            out.Integer(category);
            out.Text(title);
            out.Integer(static_cast<int64_t>(i) + 1);
            out.Integer(standing);
            out.Text(Trimmed(e.IdNumber));
            out.Text(Trimmed(e.Name));
            if (c.ValueKind == TimeValue) PutFallTime(out, static_cast<int16_t>(1000 - e.Value));
            else out.Integer(e.Value);
            std::string season = c.SingleSeason ? Trimmed(e.Season) : "";
            if (season.empty()) out.Empty();
            else out.Text(season);
            out.EndRow();
            if (i + 1 < shown.size() && shown[i + 1].Value == e.Value) {
                ++tied;
            } else {
                standing += tied;
                tied = 1;
            }
        }
    }
}

}  // namespace

std::string IsoDate(const std::string& matchDate) {
    char iso[10];
    return IsoDateChars(matchDate.data(), matchDate.size(), iso) ? std::string(iso, sizeof iso) : "";
}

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

TeamSummary WriteTeamRows(const TeamSnapshot& snapshot, TableOutput& out) {
    TeamSummary team;
    team.Stop = QuietStop(snapshot);
    if (!team.Stop.empty()) return team;
    // Records past a table's limit are not in the tables: the user is told.
    for (const FileStatus* status : DataFileStatuses(snapshot))
        if (status->Problem == FileProblem::OverLimit)
            team.Warnings.push_back(StatusLine(*status) + ": the records past it are not exported");
    if (WasRead(snapshot.SetupStatus)) {
        team.School = Cp437TextToUtf8(SchoolNameOf(snapshot.Setup.Block));
        team.CurrentSeason = SeasonText(snapshot.Setup.Block.CurrentSeason);
    } else {
        team.Warnings.push_back(snapshot.SetupStatus.Name + " cannot be read: no school name or current season");
    }
    ReadyTexts ready(out);
    MeetList meets;
    OpponentGroups opponents;
    for (const WrestlerSnapshot& wrestler : snapshot.Wrestlers) {
        const RosterEntry& e = wrestler.Entry;
        WrestlerKey w{wrestler.RosterNumber, Cp437TextToUtf8(e.IdNumber.Text()), Trimmed(e.Name.Text()), {}, {}};
        w.IdValue = out.Prepare(w.IdNumber, false);
        w.NameValue = out.Prepare(w.Name, false);
        out.Select(RosterTable);
        PutWrestler(out, w);
        out.Boolean(e.Active != 0);
        out.EndRow();
        PutWrestlerFile(out, team, ready, w, wrestler, meets, opponents);
    }
    std::vector<Meet> sorted = SortedMeets(meets);
    PutMeetRows(out, ready, sorted);
    PutBook(out, team, snapshot.YtdStatus, snapshot.Ytd);
    PutBook(out, team, snapshot.LifeStatus, snapshot.Life);
    PutDualMeetRows(out, DualMeetsTable, sorted);
    FreeMatchTable();
    for (size_t t = RosterTable; t < TeamTableCount; ++t) team.Rows[t] = out.RowCount(t);
    return team;
}

TeamSummary WriteTeamRows(TableOutput& out) { return WriteTeamRows(ReadTeamSnapshot(), out); }

TeamTables ReadTeamTables(const TeamSnapshot& team) {
    TableOutput out(OutputFormat::Values, TeamTableLayouts());
    TeamSummary summary = WriteTeamRows(team, out);
    return {summary.School, summary.CurrentSeason, out.TakeTables(), summary.Warnings, summary.Stop};
}

TeamTables ReadTeamTables() { return ReadTeamTables(ReadTeamSnapshot()); }

const Table* TableNamed(const TeamTables& team, std::string_view name) {
    for (const Table& t : team.Tables)
        if (t.Name == name) return &t;
    return nullptr;
}
