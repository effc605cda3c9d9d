// The team as one SQLite database, flattened from the team model.
#include "gxdata/sqlite_export.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include "database/match_records.h"
#include "gxdata/meet_tables.h"
#include "gxdata/output_files.h"
#include "gxdata/team_tables.h"
#include "platform/cp437_text.h"
#include "platform/plain_files.h"
#include "reports/meets.h"

namespace {

// ---- the database, a statement ------------------------------------------------

struct Database {
    // Opened and closed by WriteTeamDatabase, not by a destructor. Each Insert made on it has to
    // be gone before the close, because SQLite refuses to close a connection that still has
    // statements.
    sqlite3* Handle = nullptr;
    std::string Problem;  // the first thing that went wrong

    // Runs one or more SQL statements. Once a problem is noted it returns false without touching
    // the database, so the first cause is the one reported and a later COMMIT is not carried out.
    bool Run(const std::string& sql) {
        if (!Problem.empty()) return false;
        char* error = nullptr;
        if (sqlite3_exec(Handle, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
        Problem = error ? error : sqlite3_errmsg(Handle);
        // The message was allocated by sqlite3_exec and is the caller's to free, after it has been
        // copied into Problem.
        sqlite3_free(error);
        return false;
    }
};

// One INSERT made ready, a row bound value by value: a text stays where it
// is until the row has gone in (Done).
class Insert {
  public:
    // The order of the columns fixes the order in which each row's values must be bound. For the
    // columns a and b of a table t the text is "INSERT INTO t (a, b) VALUES (?, ?)". The names go
    // into the SQL unquoted, so they must be plain identifiers.
    Insert(Database& db, const std::string& table, const std::vector<std::string>& columns) : db_(db) {
        std::string names, marks;
        for (const std::string& c : columns) {
            names += (names.empty() ? "" : ", ") + c;
            marks += marks.empty() ? "?" : ", ?";
        }
        std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
        if (db_.Problem.empty() && sqlite3_prepare_v2(db_.Handle, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
            db_.Problem = sqlite3_errmsg(db_.Handle);
    }
    // The Put functions hold their Inserts as locals, so the statements are finalized when they
    // return, before WriteTeamDatabase closes the connection.
    ~Insert() { sqlite3_finalize(statement_); }
    // A copy would finalize the same statement a second time.
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the bytes must stay
    // unchanged until Done. The length is passed along, so the text needs no terminating zero.
    // SQLite numbers its parameters from 1, hence the increment before use.
    void Text(std::string_view text) {
        sqlite3_bind_text(statement_, ++at_, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    // A text, or NULL when it is empty (as the CSV files leave the cell empty).
    void TextOrNull(std::string_view text) { text.empty() ? Null() : Text(text); }
    void Integer(int64_t n) { sqlite3_bind_int64(statement_, ++at_, n); }
    void Integers(std::initializer_list<int64_t> numbers) {
        for (int64_t n : numbers) Integer(n);
    }
    void Null() { sqlite3_bind_null(statement_, ++at_); }
    // Inserts the row bound so far and makes the statement ready for the next one. Clearing the
    // bindings drops the pointers to this row's texts, and the position goes back to 0 so that the
    // next value is again the first column.
    void Done() {
        if (db_.Problem.empty() && sqlite3_step(statement_) != SQLITE_DONE) db_.Problem = sqlite3_errmsg(db_.Handle);
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        at_ = 0;
    }

  private:
    Database& db_;
    sqlite3_stmt* statement_ = nullptr;
    // The parameter bound last, 0 before a row begins.
    int at_ = 0;
};

// ---- texts and keys -------------------------------------------------------------

// A key of a text (an opponent's or a school's), worked out once for each
// text met: code page 437 for the key, the key as UTF-8 again.
class KeyCache {
  public:
    explicit KeyCache(std::string (*key)(std::string_view)) : key_(key) {}
    // The key function runs only when a text is met for the first time. A text that does not
    // convert to code page 437 is keyed from its UTF-8 bytes as they are. The reference returned
    // stays valid while the map grows, since an unordered_map does not move its elements on a
    // rehash, so it can be bound without a copy for as long as the cache lives.
    const std::string& Of(const std::string& utf8) {
        auto [at, added] = keys_.try_emplace(utf8);
        if (added) {
            std::string cp437;
            at->second = Cp437TextToUtf8(key_(Utf8ToCp437(utf8, cp437) ? cp437 : utf8));
        }
        return at->second;
    }

  private:
    std::string (*key_)(std::string_view);
    std::unordered_map<std::string, std::string> keys_;
};

// A fall time (minutes × 100 + seconds) in seconds.
int64_t SecondsOf(int16_t fallTime) { return fallTime / 100 * 60 + fallTime % 100; }

// ---- the tables -----------------------------------------------------------------

const char* const Schema = R"(
CREATE TABLE seasons (
    season TEXT PRIMARY KEY,
    code INTEGER NOT NULL,
    first_year INTEGER NOT NULL,
    is_current INTEGER NOT NULL,
    rules TEXT NOT NULL
);
CREATE TABLE wrestlers (
    roster_number INTEGER PRIMARY KEY,
    id_number TEXT NOT NULL,
    name TEXT NOT NULL,
    active INTEGER NOT NULL
);
CREATE TABLE matches (
    match_id INTEGER PRIMARY KEY,
    roster_number INTEGER NOT NULL REFERENCES wrestlers (roster_number),
    match_number INTEGER NOT NULL,
    season TEXT NOT NULL REFERENCES seasons (season),
    date TEXT,
    school TEXT,
    opponent TEXT,
    weight TEXT,
    result TEXT,
    decision TEXT,
    points_scored INTEGER NOT NULL,
    points_allowed INTEGER NOT NULL,
    fall_time TEXT,
    fall_seconds INTEGER,
    takedowns_scored INTEGER NOT NULL,
    reversals_scored INTEGER NOT NULL,
    escapes_scored INTEGER NOT NULL,
    near_falls_2_scored INTEGER NOT NULL,
    near_falls_3_scored INTEGER NOT NULL,
    near_falls_4_scored INTEGER NOT NULL,
    near_falls_5_scored INTEGER NOT NULL,
    penalty_points_scored INTEGER NOT NULL,
    takedowns_allowed INTEGER NOT NULL,
    reversals_allowed INTEGER NOT NULL,
    escapes_allowed INTEGER NOT NULL,
    near_falls_2_allowed INTEGER NOT NULL,
    near_falls_3_allowed INTEGER NOT NULL,
    near_falls_4_allowed INTEGER NOT NULL,
    near_falls_5_allowed INTEGER NOT NULL,
    penalty_points_allowed INTEGER NOT NULL,
    riding_time_scored INTEGER NOT NULL,
    riding_time_allowed INTEGER NOT NULL,
    comment TEXT,
    school_key TEXT NOT NULL,
    opponent_key TEXT NOT NULL,
    UNIQUE (roster_number, match_number)
);
CREATE TABLE meets (
    meet_id INTEGER PRIMARY KEY,
    date TEXT,
    school TEXT,
    season TEXT REFERENCES seasons (season),
    rules TEXT NOT NULL,
    matches INTEGER NOT NULL,
    wins INTEGER NOT NULL,
    losses INTEGER NOT NULL,
    draws INTEGER NOT NULL,
    team_points INTEGER NOT NULL,
    opponent_team_points INTEGER NOT NULL,
    six_point_wins INTEGER NOT NULL,
    five_point_wins INTEGER NOT NULL,
    four_point_wins INTEGER NOT NULL,
    match_points INTEGER NOT NULL,
    opponent_six_point_wins INTEGER NOT NULL,
    opponent_five_point_wins INTEGER NOT NULL,
    opponent_four_point_wins INTEGER NOT NULL,
    opponent_match_points INTEGER NOT NULL,
    kind TEXT NOT NULL,
    event TEXT,
    source TEXT NOT NULL,
    dual INTEGER NOT NULL,
    result TEXT,
    decided_by TEXT,
    team_points_deducted INTEGER NOT NULL,
    opponent_team_points_deducted INTEGER NOT NULL
);
CREATE TABLE bouts (
    match_id INTEGER PRIMARY KEY REFERENCES matches (match_id),
    meet_id INTEGER NOT NULL REFERENCES meets (meet_id)
);
CREATE TABLE record_books (
    book TEXT NOT NULL,
    category INTEGER NOT NULL,
    title TEXT NOT NULL,
    place INTEGER NOT NULL,
    standing INTEGER NOT NULL,
    id_number TEXT,
    name TEXT,
    count INTEGER,
    fall_time TEXT,
    fall_seconds INTEGER,
    season TEXT,
    PRIMARY KEY (book, category, place)
);
)";

// Run after all rows are in, so that each index is built once from a full table instead of being
// updated with every insert.
const char* const Indexes = R"(
CREATE INDEX matches_by_season ON matches (season);
CREATE INDEX matches_by_date ON matches (date);
CREATE INDEX matches_by_school ON matches (school_key);
CREATE INDEX meets_by_date ON meets (date);
CREATE INDEX meets_by_season ON meets (season);
CREATE INDEX meets_by_school ON meets (school);
CREATE INDEX bouts_by_meet ON bouts (meet_id);
CREATE INDEX wrestlers_by_id_number ON wrestlers (id_number);
)";

// ---- the rows -------------------------------------------------------------------

// The name of the rules each season of the model is scored by.
std::map<int, std::string> RulesOfSeasons(const TeamModel& team) {
    std::map<int, std::string> rules;
    // emplace keeps the entry already there, so the rules in the wrestlers' season figures come
    // before those of a meet of the same season.
    for (const TeamWrestler& w : team.Wrestlers)
        for (const SeasonFigures& f : w.Seasons) rules.emplace(f.Season, f.Rules);
    // Only the low byte of a meet's season is used as its code. PutSeasons and PutMeet mask it in
    // the same way, and the three must agree or a meet would miss its season.
    for (const TeamMeet& m : team.Meets) rules.emplace(m.Counts.Season & 0xFF, m.Rules);
    return rules;
}

// Writes a row for every season that a match or a meet refers to, plus the current one. It must
// run before PutMatches and PutMeets: foreign keys are enforced, and a match of a season without a
// row would be refused.
void PutSeasons(Database& db, const TeamModel& team) {
    std::map<int, std::string> rules = RulesOfSeasons(team);
    std::set<int> codes;
    for (const TeamWrestler& w : team.Wrestlers)
        for (const TeamMatch& m : w.Matches) codes.insert(m.Season);
    for (const TeamMeet& m : team.Meets) codes.insert(m.Counts.Season & 0xFF);
    // Keyed by the label because that is the table's primary key. Should two codes give the same
    // label, the lower one is kept, as the set hands them out in ascending order.
    std::map<std::string, int> seasons;
    for (int code : codes) seasons.emplace(SeasonText(code), code);
    // atoi stops at the dash, so "26-27" gives 26. Nothing changes when a match or a meet has
    // already brought this label in.
    if (!team.CurrentSeason.empty()) seasons.emplace(team.CurrentSeason, std::atoi(team.CurrentSeason.c_str()));
    Insert insert(db, "seasons", {"season", "code", "first_year", "is_current", "rules"});
    for (const auto& [label, code] : seasons) {
        auto named = rules.find(code);
        // A season of no match or meet (the current one) has the rules of its years.
        const std::string name = named != rules.end() ? named->second : RulesOf(DefaultRuleSet(code)).Name;
        insert.Text(label);
        // A two-digit code of 70 or more belongs to the 1900s and a lower one to the 2000s: 98
        // gives 1998, 70 gives 1970, 26 gives 2026. A code of 100 or more is taken as the year
        // itself.
        insert.Integers({code, code < 100 ? (code >= 70 ? 1900 + code : 2000 + code) : code,
                         label == team.CurrentSeason ? 1 : 0});
        insert.Text(name);
        insert.Done();
    }
}

// Must run before PutMatches, whose rows refer to the roster number. That number is the primary
// key, so a number used twice in the roster makes the export fail.
void PutWrestlers(Database& db, const TeamModel& team) {
    Insert insert(db, "wrestlers", {"roster_number", "id_number", "name", "active"});
    for (const TeamWrestler& w : team.Wrestlers) {
        insert.Integer(w.RosterNumber);
        insert.Text(w.IdNumber);
        insert.Text(w.Name);
        insert.Integer(w.Active ? 1 : 0);
        insert.Done();
    }
}

// PutMatches binds its values in exactly this order. A column added or moved here needs the same
// change there and in the schema, or values land in the wrong columns.
const std::vector<std::string> MatchColumns = {
    "match_id", "roster_number", "match_number", "season", "date", "school", "opponent", "weight", "result",
    "decision", "points_scored", "points_allowed", "fall_time", "fall_seconds", "takedowns_scored",
    "reversals_scored", "escapes_scored", "near_falls_2_scored", "near_falls_3_scored", "near_falls_4_scored",
    "near_falls_5_scored", "penalty_points_scored", "takedowns_allowed", "reversals_allowed", "escapes_allowed",
    "near_falls_2_allowed", "near_falls_3_allowed", "near_falls_4_allowed", "near_falls_5_allowed",
    "penalty_points_allowed", "riding_time_scored", "riding_time_allowed", "comment", "school_key", "opponent_key"};

// The matches, numbered 1.. in roster order and then in the order of each
// wrestler's file.
void PutMatches(Database& db, const TeamModel& team) {
    Insert insert(db, "matches", MatchColumns);
    // Both caches outlive the loop, so the keys they return are still in place when Done inserts
    // the row.
    KeyCache schoolKeys(&OpponentSchoolKey), nameKeys(&OpponentNameKey);
    // PutMeets works out the same numbers again from positions in the roster, so every match has
    // to take the next number, with none skipped and no other order.
    int64_t id = 0;
    for (const TeamWrestler& w : team.Wrestlers)
        for (const TeamMatch& m : w.Matches) {
            // These locals hold the texts until Done, since the statement keeps only pointers. A
            // fall time of 0 means none and becomes an empty text, stored as NULL.
            const std::string date = IsoText(m.Date), result = MatchResultName(m.Result),
                              decision = DecisionName(m.Decision), time = m.FallTime ? FallTimeText(m.FallTime) : "";
            insert.Integers({++id, w.RosterNumber, m.Number});
            insert.Text(SeasonText(m.Season));
            // The loop goes over addresses because a list of strings would hold copies, and these
            // would be gone at the end of the loop, before Done reads them.
            for (const std::string* text : {&date, &m.School, &m.Opponent, &m.Weight, &result, &decision})
                insert.TextOrNull(*text);
            insert.Integers({m.Scored, m.Allowed});
            insert.TextOrNull(time);
            // The seconds are NULL exactly when there is no fall time. A stored 345 is 3 minutes
            // 45, so 345 / 100 * 60 + 345 % 100 = 225.
            m.FallTime ? insert.Integer(SecondsOf(m.FallTime)) : insert.Null();
            // Our moves fill the columns ending in _scored, then theirs fill those ending in
            // _allowed. Riding time is left out of the loop because its two columns stand side by
            // side after both groups.
            for (const MatchMoves* side : {&m.Ours, &m.Theirs})
                insert.Integers({side->Takedowns, side->Reversals, side->Escapes, side->NearFalls2, side->NearFalls3,
                                 side->NearFalls4, side->NearFalls5, side->Penalty});
            insert.Integers({m.Ours.Riding, m.Theirs.Riding});
            insert.TextOrNull(m.Comment);
            // The keys are bound as texts even when empty. The columns are NOT NULL, and the
            // opponents view joins on equality, which a NULL would never satisfy.
            insert.Text(schoolKeys.Of(m.School));
            insert.Text(nameKeys.Of(m.Opponent));
            insert.Done();
        }
}

// PutMeet binds in this order, so the list, that function and the schema have to change together.
const std::vector<std::string> MeetColumns = {
    "meet_id", "date", "school", "season", "rules", "matches", "wins", "losses", "draws", "team_points",
    "opponent_team_points", "six_point_wins", "five_point_wins", "four_point_wins", "match_points",
    "opponent_six_point_wins", "opponent_five_point_wins", "opponent_four_point_wins", "opponent_match_points",
    "kind", "event", "source", "dual", "result", "decided_by", "team_points_deducted",
    "opponent_team_points_deducted"};

// Binds and inserts one row of meets through the caller's statement, which is used again for each
// meet. The locals date, result and decidedBy must live until Done at the end.
void PutMeet(Insert& insert, int64_t id, const TeamMeet& m) {
    const Meet& c = m.Counts;
    // The result is a single character, made into a text of length one so that it can be bound.
    std::string date = IsoText(m.Date), result(1, m.Score.Result), decidedBy = TieBreakText(m.Score.DecidedBy);
    insert.Integer(id);
    insert.TextOrNull(date);
    insert.TextOrNull(m.School);
    insert.Text(SeasonText(c.Season & 0xFF));
    insert.Text(m.Rules);
    insert.Integers({c.Matches, c.Team.MatchesWon, c.Opponents.MatchesWon, c.Draws, c.Team.TeamPoints,
                     c.Opponents.TeamPoints});
    for (const MeetSide* side : {&c.Team, &c.Opponents})
        insert.Integers({side->SixPointWins, side->FivePointWins, side->FourPointWins, side->MatchPoints});
    // The dual flag overrides the kind in the counts, so that a row with dual = 1 also has the
    // kind of a dual meet.
    insert.Text(MeetKindText(m.Dual ? MeetKind::Dual : c.Kind));
    insert.TextOrNull(m.Event);
    insert.Text(MeetSourceText(c.Source));
    insert.Integer(m.Dual ? 1 : 0);
    // The result and what decided it are written for dual meets only and are NULL for others. A
    // dual meet with an empty decidedBy also has NULL there.
    m.Dual ? insert.Text(result) : insert.Null();
    m.Dual ? insert.TextOrNull(decidedBy) : insert.Null();
    // Each side's deduction is one figure, the conduct and the other deductions added together.
    insert.Integers({c.Team.ConductDeducted + c.Team.OtherDeducted,
                     c.Opponents.ConductDeducted + c.Opponents.OtherDeducted});
    insert.Done();
}

// The meets, numbered 1.. in date order; then each match into the meet that
// counts it (the stored meet that names it, else the meet inferred from it).
void PutMeets(Database& db, const TeamModel& team) {
    Insert insert(db, "meets", MeetColumns);
    // Three wrestlers with 2, 3 and 1 matches give 0, 2 and 5.
    std::vector<int64_t> before;  // the match_id before each wrestler's first
    for (int64_t n = 0; const TeamWrestler& w : team.Wrestlers) {
        before.push_back(n);
        n += static_cast<int64_t>(w.Matches.size());
    }
    Insert bout(db, "bouts", {"match_id", "meet_id"});
    int64_t id = 0;
    for (const TeamMeet& m : team.Meets) {
        // The meet goes in before its bouts, because each bout refers to it and the foreign key is
        // checked as the bout is inserted. The matches are there already from PutMatches.
        PutMeet(insert, ++id, m);
        // Each entry is a position in the roster and a position in that wrestler's matches, both
        // counted from 0.
        for (auto [w, i] : m.Counts.Held) {
            // A pair that points outside the roster or the wrestler's matches gets no bout, and
            // the test comes before either position is used as an index.
            if (w >= before.size() || i >= team.Wrestlers[w].Matches.size()) continue;
            // With 2 matches before the second wrestler, his second match (w = 1, i = 1) is 2 + 1
            // + 1 = 4, the match_id PutMatches gave it. As match_id is the primary key of bouts, a
            // match held by two meets would make the export fail.
            bout.Integers({before[w] + i + 1, id});
            bout.Done();
        }
    }
}

// Value is either a fall time or a count, as IsTime says. A value of 130 is written as a fall time
// with 90 seconds and a NULL count, or else as the count 130 with both time columns NULL. The
// place is part of the primary key and must be unique within a book's category, while the standing
// may repeat.
void PutRecordBooks(Database& db, const TeamModel& team) {
    Insert insert(db, "record_books", {"book", "category", "title", "place", "standing", "id_number", "name", "count",
                                       "fall_time", "fall_seconds", "season"});
    for (const BookPlace& p : team.Books) {
        std::string time = p.IsTime ? FallTimeText(static_cast<int16_t>(p.Value)) : "";
        insert.Text(p.Book == BookKind::YearToDate ? "year-to-date" : "lifetime");
        insert.Integer(p.Category);
        insert.Text(p.Title);
        insert.Integers({p.Place, p.Standing});
        insert.TextOrNull(p.IdNumber);
        insert.TextOrNull(p.Name);
        p.IsTime ? insert.Null() : insert.Integer(p.Value);
        insert.TextOrNull(time);
        // Here IsTime decides and not the value, so a time of 0 is stored as 0 seconds, unlike in
        // PutMatches.
        p.IsTime ? insert.Integer(SecondsOf(static_cast<int16_t>(p.Value))) : insert.Null();
        insert.TextOrNull(p.Season);
        insert.Done();
    }
}

// ---- the views ------------------------------------------------------------------

// A share in percent with one decimal, halves away from zero, as the
// statistics show it: from whole numbers, so that it is exact.
std::string Percentage(const std::string& part) {
    // The integer division gives tenths of a percent, and adding matches, half of the divisor,
    // rounds them. 2 of 3 is (4000 + 3) / 6 = 667, so 66.7; 1 of 16 is (2000 + 16) / 32 = 63, so
    // 6.3 for an exact 6.25. Only the last division, by 10.0, leaves whole numbers. No matches
    // give 0.0.
    return "CASE WHEN matches = 0 THEN 0.0 ELSE ((2000 * " + part + " + matches) / (2 * matches)) / 10.0 END";
}

// Each column of season-stats.csv as the sum that gives it.
std::string SeasonStatsSum(const std::string& column) {
    // A comparison is 1 or 0 in SQLite, so its sum counts the rows where it holds. The words
    // compared here must be the ones PutMatches stores from MatchResultName and DecisionName.
    if (column == "matches") return "sum(result IN ('Won', 'Lost', 'Tied'))";
    if (column == "wins") return "sum(result = 'Won')";
    if (column == "losses") return "sum(result = 'Lost')";
    if (column == "draws") return "sum(result = 'Tied')";
    // These columns have no counterpart in matches, so they must be caught before the plain sum
    // below. For example, technical_falls_allowed becomes sum(result = 'Lost' AND decision = 'Tech
    // Fall').
    for (const char* kind : {"falls", "technical_falls"}) {
        std::string decision = std::string(kind) == "falls" ? "'Fall'" : "'Tech Fall'";
        if (column == std::string(kind) + "_scored") return "sum(result = 'Won' AND decision = " + decision + ")";
        if (column == std::string(kind) + "_allowed") return "sum(result = 'Lost' AND decision = " + decision + ")";
    }
    // takedowns_scored, near_falls_2_allowed, points_scored, ...: the match columns of the same name
    return "sum(" + column + ")";
}

// Builds a query in two layers, since a percentage needs the totals and a SELECT cannot use its
// own aliases: the inner one sums by wrestler and season, the outer one puts the columns in the
// order given. A percentage therefore needs matches and its own total, such as wins, among the
// columns.
std::string SeasonStatsView(const std::vector<std::string>& columns) {
    std::string sums, outer;
    for (const std::string& c : columns) {
        // These come from the inner query as they are. One of them has to be first in the list,
        // because the other two branches put a comma in front without looking.
        if (c == "roster_number" || c == "id_number" || c == "wrestler" || c == "season" || c == "rules") {
            outer += (outer.empty() ? "" : ", ") + c;
        } else if (c.size() > 4 && c.compare(c.size() - 4, 4, "_pct") == 0) {
            // Any column ending in _pct other than win_pct and loss_pct is taken as the share of
            // draws.
            std::string part = c == "win_pct" ? "wins" : c == "loss_pct" ? "losses" : "draws";
            outer += ", " + Percentage(part) + " AS " + c;
        } else {
            sums += ", " + SeasonStatsSum(c) + " AS " + c;
            outer += ", " + c;
        }
    }
    return "CREATE VIEW season_stats AS SELECT " + outer +
           " FROM (SELECT w.roster_number, w.id_number, w.name AS wrestler, m.season, s.rules" + sums +
           " FROM matches m JOIN wrestlers w ON w.roster_number = m.roster_number"
           " JOIN seasons s ON s.season = m.season"
           " GROUP BY m.roster_number, m.season) ORDER BY roster_number, season;\n";
}

// The names must be columns of meets, since they are selected as they stand. The order by meet_id
// is the order in which PutMeets numbered the meets.
std::string DualMeetsView(const std::vector<std::string>& names) {
    std::string columns;
    for (const std::string& c : names) columns += (columns.empty() ? "" : ", ") + c;
    return "CREATE VIEW dual_meets AS SELECT " + columns + " FROM meets WHERE dual = 1 ORDER BY meet_id;\n";
}

// Numbers each wrestler's matches against one opponent by season code, date and match number. The
// row with n = 1 supplies the spelling of school and opponent that is shown, so matches under the
// same keys but spelled differently become one line. Only one row per group has n = 1, so the join
// does not multiply the counts.
const char* const OpponentsView = R"(
CREATE VIEW opponents AS
WITH ordered AS (
    SELECT m.*, row_number() OVER (PARTITION BY m.roster_number, m.school_key, m.opponent_key
                                   ORDER BY s.code, m.date, m.match_number) AS n
    FROM matches m JOIN seasons s ON s.season = m.season)
SELECT w.id_number, w.name AS wrestler, f.school, f.opponent, count(*) AS bouts,
       sum(o.result = 'Won') AS wins, sum(o.result = 'Lost') AS losses, sum(o.result = 'Tied') AS draws
FROM ordered o
JOIN ordered f ON f.roster_number = o.roster_number AND f.school_key = o.school_key
              AND f.opponent_key = o.opponent_key AND f.n = 1
JOIN wrestlers w ON w.roster_number = o.roster_number
GROUP BY o.roster_number, o.school_key, o.opponent_key
ORDER BY o.roster_number, o.school_key, o.opponent_key;
)";


}  // namespace

std::string WriteTeamDatabase(const TeamModel& team, const std::string& path) {
    Database db;
    // Without SQLITE_OPEN_CREATE the file has to exist already. NOMUTEX leaves out the
    // connection's locking, so it must not be used by two threads at once.
    if (sqlite3_open_v2(path.c_str(), &db.Handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message and has to be closed,
        // so the message is copied first.
        std::string problem = db.Handle ? sqlite3_errmsg(db.Handle) : "out of memory";
        sqlite3_close(db.Handle);
        return "cannot write the database " + path + ": " + problem;
    }
    // The file is new and is put in place only when it is whole: it needs no
    // journal of its own.
    db.Run("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA foreign_keys = ON; "
           "PRAGMA cache_size = -65536; PRAGMA temp_store = MEMORY; PRAGMA user_version = 1; BEGIN;");
    // Foreign keys were switched on before BEGIN, since SQLite ignores that setting inside a
    // transaction. The fills below therefore keep their order: seasons and wrestlers, then the
    // matches that refer to them, then the meets and bouts.
    db.Run(Schema);
    PutSeasons(db, team);
    PutWrestlers(db, team);
    PutMatches(db, team);
    PutMeets(db, team);
    PutRecordBooks(db, team);
    db.Run(Indexes);
    // The columns come from the shared table layouts. SQLite does not check a view's columns when
    // it is created, so a name the tables lack would only show up when the view is queried.
    db.Run(SeasonStatsView(TeamTableLayouts()[SeasonStatsTable].Columns));
    db.Run(DualMeetsView(DualMeetColumns()));
    db.Run(OpponentsView);
    // Not carried out after a problem. With the journal off nothing can be rolled back, so the
    // file is then of no use and the caller must go by the returned text.
    db.Run("COMMIT;");
    std::string problem = db.Problem;
    // An earlier problem is kept, as it is the likelier cause.
    if (sqlite3_close(db.Handle) != SQLITE_OK && problem.empty()) problem = "it could not be closed";
    return problem.empty() ? "" : "cannot write the database " + path + ": " + problem;
}

// SQLite writes the database by name: into a folder beside it that only this
// user may enter, so that no link can be put in its place; the database then
// takes its place through the one replace.
std::string ExportSqlite(const std::string& file, const TeamModel& team) {
    std::string folder = MakePrivateFolder(file);
    // Nothing has been made at this point, so there is nothing to remove.
    if (folder.empty()) return "cannot make a temporary folder for " + file + ": " + std::strerror(errno);
    std::string temp = folder + "/team.db";
    // WriteTeamDatabase opens the file without creating it, so the file must already exist when
    // this function is called with its path.
    std::string problem = WriteFileThrough(file, temp, [&](const std::string& t) { return WriteTeamDatabase(team, t); });
    // The folder is removed whether or not the writing succeeded. The problem is already held in
    // its own string and is returned afterwards.
    RemovePrivateFolder(folder);
    return problem;
}
