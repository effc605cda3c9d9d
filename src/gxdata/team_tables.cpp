// The team as tables, read through the database layer.
#include "gxdata/team_tables.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "gxdata/meets.h"
#include "platform/dos_files.h"
#include "platform/terminal_cp437.h"
#include "screen/formatting.h"

namespace {

// The counters of a statistics block, scored (4..13) and allowed (14..23).
const char* const CounterColumns[10] = {"takedowns",    "reversals",       "escapes",
                                        "near_falls_2", "near_falls_3",    "falls",
                                        "technical_falls", "penalty_points", "points",
                                        "riding_time"};

std::string Trimmed(const std::string& cp437) { return Cp437ToUtf8(TrimText(cp437)); }

// A stored text without the blanks (and NUL and TAB) around it, as UTF-8;
// Empty when nothing is left.
template <int N>
TableValue StoredText(const CountedString<N>& stored) {
    auto blank = [](char c) { return c == 0 || c == 9 || c == ' '; };
    size_t first = 0, last = stored.Length > N ? N : stored.Length;
    while (first < last && blank(stored.Chars[first])) ++first;
    while (last > first && blank(stored.Chars[last - 1])) --last;
    if (first == last) return EmptyValue();
    TableValue v{TableValue::Text, {}, 0};
    for (size_t i = first; i < last; ++i) {
        unsigned char c = static_cast<unsigned char>(stored.Chars[i]);
        if (c >= 0x20 && c < 0x7F) v.Chars.push_back(static_cast<char>(c));
        else if (c < 0x80) v.Chars.push_back(' ');
        else AppendUtf8(v.Chars, Cp437ToUnicode[c]);
    }
    return v;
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

TableValue IsoDateValue(const std::string& matchDate) {
    std::string iso = IsoDate(matchDate);
    return iso.empty() ? EmptyValue() : TextValue(iso);
}

TableValue OptionalText(const std::string& utf8) { return utf8.empty() ? EmptyValue() : TextValue(utf8); }

// One decimal of a share, as the statistics block shows it ("66.7").
TableValue Percentage(int part, int whole) {
    double share = whole > 0 ? static_cast<double>(part) / whole * 100.0 : 0.0;
    return DecimalValue(TrimText(RealToText(share, 5, 1)));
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

template <typename... Values>
void Append(std::vector<TableValue>& row, Values&&... values) {
    (row.push_back(std::forward<Values>(values)), ...);
}

// What the tables know of the wrestler being read.
struct WrestlerKey {
    int RosterNumber;
    std::string IdNumber, Name;
};

std::vector<TableValue> WrestlerCells(const WrestlerKey& w, size_t columns) {
    std::vector<TableValue> row;
    row.reserve(columns);
    row.push_back(IntegerValue(w.RosterNumber));
    row.push_back(TextValue(w.IdNumber));
    row.push_back(TextValue(w.Name));
    return row;
}

void AddMatchRow(Table& matches, const WrestlerKey& w, int slot) {
    const MatchRecord& m = MatchTable[slot];
    std::vector<TableValue> row = WrestlerCells(w, matches.Columns.size());
    Append(row, IntegerValue(slot), TextValue(SeasonText(m.Season)), IsoDateValue(m.MatchDate.Text()),
                           StoredText(m.School), StoredText(m.Opponent),
                           StoredText(m.Weight), OptionalText(MatchResultName(m.Result)),
                           OptionalText(DecisionName(m.Decision)), IntegerValue(m.PointsScored),
                           IntegerValue(m.PointsAllowed),
                           m.FallTime != 0 ? TextValue(FallTimeText(m.FallTime)) : EmptyValue());
    for (int counts : {0, 1}) {
        const uint8_t* moves[6] = {&m.TakedownsScored, &m.ReversalsScored, &m.EscapesScored,
                                   &m.NearFall2Scored, &m.NearFall3Scored, &m.PenaltyScored};
        if (counts == 1) {
            const uint8_t* allowed[6] = {&m.TakedownsAllowed, &m.ReversalsAllowed, &m.EscapesAllowed,
                                         &m.NearFall2Allowed, &m.NearFall3Allowed, &m.PenaltyAllowed};
            std::copy(std::begin(allowed), std::end(allowed), std::begin(moves));
        }
        for (const uint8_t* move : moves) row.push_back(IntegerValue(*move));
    }
    Append(row, IntegerValue(m.RidingScored), IntegerValue(m.RidingAllowed),
                           StoredText(m.Comment));
    matches.Rows.push_back(std::move(row));
}

void AddSeasonRow(Table& seasons, const WrestlerKey& w, int season, const MatchStats& s) {
    int count = s[Wins] + s[Losses] + s[Ties];
    std::vector<TableValue> row = WrestlerCells(w, seasons.Columns.size());
    Append(row, TextValue(SeasonText(season)), IntegerValue(count), IntegerValue(s[Wins]),
                           IntegerValue(s[Losses]), IntegerValue(s[Ties]), Percentage(s[Wins], count),
                           Percentage(s[Losses], count), Percentage(s[Ties], count));
    for (int k = Takedowns; k <= RidingPoints; ++k) {
        row.push_back(IntegerValue(s[k]));
        row.push_back(IntegerValue(s[k + 10]));
    }
    seasons.Rows.push_back(std::move(row));
}

void AddMeetRows(Table& table, MeetList& list) {
    for (const Meet& meet : SortedMeets(list)) {
        std::vector<TableValue> row = {IsoDateValue(meet.Date), OptionalText(Cp437ToUtf8(meet.School)),
                                       TextValue(SeasonText(meet.Season)), IntegerValue(meet.Matches),
                                       IntegerValue(meet.Team.MatchesWon), IntegerValue(meet.Opponents.MatchesWon),
                                       IntegerValue(meet.Draws), IntegerValue(meet.Team.TeamPoints),
                                       IntegerValue(meet.Opponents.TeamPoints)};
        for (const MeetSide* side : {&meet.Team, &meet.Opponents})
            for (int n : {side->SixPointWins, side->FivePointWins, side->FourPointWins,
                          side->MatchPoints})
                row.push_back(IntegerValue(n));
        table.Rows.push_back(std::move(row));
    }
}

// One wrestler's file: his matches, his seasons and his share of the meets.
void ReadWrestler(TeamTables& team, const WrestlerKey& w, const std::string& idNumber, MeetList& meets) {
    std::string file = WrestlerFileName(idNumber);
    if (!ValidIdNumber(idNumber)) {
        team.Warnings.push_back("wrestler \"" + w.IdNumber + "\" (" + w.Name +
                                "): his number cannot name a file, so he has no matches");
        return;
    }
    if (DosReset(WrestlerFile, file, 1, false) != 0) {
        team.Warnings.push_back(file + " (" + w.Name + ") cannot be read: he has no matches");
        return;
    }
    uint16_t count = 0;
    LoadWrestlerFile(count);
    DosClose(WrestlerFile);

    std::array<MatchStats, 256> totals{};
    std::array<bool, 256> seen{};
    std::vector<int> seasonOrder;
    for (int slot = 1; slot <= count; ++slot) {
        const MatchRecord& m = MatchTable[slot];
        AddMatchRow(team.Tables[1], w, slot);
        AddMeetMatch(meets, m);
        MatchStats one;
        BuildMatchStats(slot, one);
        if (!seen[m.Season]) seasonOrder.push_back(m.Season);
        seen[m.Season] = true;
        AddMatchStats(one, totals[m.Season]);
    }
    for (int season : seasonOrder) AddSeasonRow(team.Tables[2], w, season, totals[season]);
}

// The shown places of a book as stored, with the standings the viewer gives.
void ReadBook(TeamTables& team, Table& table, int kind) {
    RecordBook book;
    InitRecordBook(book, kind);
    std::string name = BookFileName(kind);
    DosFile f;
    size_t done = 0;
    int code = DosReset(f, name, 1, false);
    if (code == 0) {
        code = DosFileSize(f) < book.Bytes.size() ? 100 : DosBlockRead(f, book.Bytes.data(), book.Bytes.size(), &done);
        DosClose(f);
    }
    if (code != 0 || done != book.Bytes.size()) {
        team.Warnings.push_back(name + " cannot be read: its places are not exported");
        return;
    }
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
            TableValue value = c.ValueKind == TimeValue ? TextValue(FallTimeText(static_cast<int16_t>(1000 - e.Value)))
                                                        : IntegerValue(e.Value);
            table.Rows.push_back({TextValue(bookName), IntegerValue(category), TextValue(title),
                                  IntegerValue(static_cast<int64_t>(i) + 1), IntegerValue(standing),
                                  TextValue(Trimmed(e.IdNumber)), TextValue(Trimmed(e.Name)), value,
                                  c.SingleSeason ? OptionalText(Trimmed(e.Season)) : EmptyValue()});
            if (i + 1 < shown.size() && shown[i + 1].Value == e.Value) {
                ++tied;
            } else {
                standing += tied;
                tied = 1;
            }
        }
    }
}

// The setup block, read without any question (a shorter file leaves the rest zero).
bool ReadSetupBlock() {
    SetupBuffer = SetupRecord{};
    DosFile f;
    if (DosReset(f, "SETUP" + DataExt, 1, false) != 0) return false;
    size_t done = 0;
    int code = DosBlockRead(f, &SetupBuffer, std::min<uint64_t>(DosFileSize(f), SetupSize), &done);
    DosClose(f);
    SetupLoaded = code == 0;
    return SetupLoaded;
}

}  // namespace

TableValue TextValue(const std::string& utf8) { return {TableValue::Text, utf8, 0}; }
TableValue IntegerValue(int64_t n) { return {TableValue::Integer, {}, n}; }
TableValue DecimalValue(const std::string& figure) { return {TableValue::Decimal, figure, 0}; }
TableValue BooleanValue(bool b) { return {TableValue::Boolean, {}, b ? 1 : 0}; }
TableValue EmptyValue() { return {}; }

void AppendValueText(std::string& out, const TableValue& v) {
    switch (v.Type) {
        case TableValue::Integer: {
            char digits[24];
            auto end = std::to_chars(digits, digits + sizeof digits, v.Number).ptr;
            out.append(digits, static_cast<size_t>(end - digits));
            break;
        }
        case TableValue::Boolean: out += v.Number ? "true" : "false"; break;
        case TableValue::Empty: break;
        default: out += v.Chars; break;
    }
}

std::string ValueText(const TableValue& v) {
    std::string text;
    AppendValueText(text, v);
    return text;
}

std::string Cp437ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) out.push_back(static_cast<char>(c >= 0x20 && c != 0x7F ? c : ' '));
        else AppendUtf8(out, Cp437ToUnicode[c]);
    }
    return out;
}

std::string IsoDate(const std::string& d) {
    if (d.size() != 8 || d[2] != '/' || d[5] != '/') return "";
    for (int i : {0, 1, 3, 4, 6, 7})
        if (d[static_cast<size_t>(i)] < '0' || d[static_cast<size_t>(i)] > '9') return "";
    auto two = [&](size_t at) { return (d[at] - '0') * 10 + (d[at + 1] - '0'); };
    int month = two(0), day = two(3), yy = two(6);
    int year = yy >= 70 ? 1900 + yy : 2000 + yy;
    static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1]) return "";
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return "";
    char iso[11] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                    static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10), '-', d[0], d[1], '-',
                    d[3], d[4], 0};
    return iso;
}

TeamTables ReadTeamTables() {
    TeamTables team;
    if (ReadSetupBlock()) {
        team.School = Cp437ToUtf8(GetSchoolName());
        team.CurrentSeason = SeasonText(SetupBuffer.CurrentSeason);
    } else {
        team.Warnings.push_back("SETUP" + DataExt + " cannot be read: no school name or current season");
    }
    team.Tables = {MakeTable("roster", "roster.csv", {"roster_number", "id_number", "name", "active"}),
                   MakeTable("matches", "matches.csv", MatchColumns()),
                   MakeTable("season_stats", "season-stats.csv", SeasonStatsColumns()),
                   MakeTable("meets", "meets.csv", MeetColumns()),
                   MakeTable("record_books", "record-books.csv",
                             {"book", "category", "title", "place", "standing", "id_number", "name", "value",
                              "season"})};
    LoadRoster();
    MeetList meets;
    for (int i = 1; i <= RosterCount; ++i) {
        const RosterEntry& e = Roster[i];
        WrestlerKey w{i, Cp437ToUtf8(e.IdNumber.Text()), Trimmed(e.Name.Text())};
        team.Tables[0].Rows.push_back(
            {IntegerValue(i), TextValue(w.IdNumber), TextValue(w.Name), BooleanValue(e.Active != 0)});
        CurrentWrestler = static_cast<uint16_t>(i);
        ReadWrestler(team, w, e.IdNumber.Text(), meets);
    }
    AddMeetRows(team.Tables[3], meets);
    ReadBook(team, team.Tables[4], YtdBookKind);
    ReadBook(team, team.Tables[4], LifeBookKind);
    FreeMatchTable();
    FreeRoster();
    return team;
}
