// The team as one SQLite database.
#include "gxdata/sqlite_export.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include "gxdata/output_files.h"
#include "platform/cp437_text.h"
#include "platform/plain_files.h"
#include "reports/meets.h"

namespace {

// ---- the team's tables, as the statements bind them -------------------------------

// A table of the team with its rows of values, flattened from the team model
// through the table output.
struct ValueTable {
    std::string Name;
    std::vector<std::string> Columns;
    std::vector<std::vector<TableValue>> Rows;
};

struct TeamTables {
    std::string School, CurrentSeason;
    std::vector<ValueTable> Tables;  // in TeamTable order
};

struct KeepRows : CellSink {
    std::vector<ValueTable>& Tables;
    explicit KeepRows(std::vector<ValueTable>& tables) : Tables(tables) {}
    void Cell(size_t table, size_t row, size_t, const CellValue& v) override {
        std::vector<std::vector<TableValue>>& rows = Tables[table].Rows;
        if (rows.size() <= row) rows.emplace_back();
        rows[row].push_back({v.Type, std::string(v.Chars), v.Number});
    }
};

TeamTables TablesOf(const TeamModel& team) {
    TeamTables tables{team.School, team.CurrentSeason, {}};
    std::vector<Table> layouts = TeamTableLayouts();
    for (const Table& t : layouts) tables.Tables.push_back({t.Name, t.Columns, {}});
    KeepRows keep(tables.Tables);
    TableOutput out(OutputFormat::Cells, layouts, &keep);
    WriteTeamRows(team, out);
    return tables;
}

size_t ColumnOf(const ValueTable& table, std::string_view name) {
    return static_cast<size_t>(std::find(table.Columns.begin(), table.Columns.end(), name) - table.Columns.begin());
}

std::string_view TextAt(const std::vector<TableValue>& row, size_t column) {
    return column < row.size() && row[column].Type == TableValue::Text ? std::string_view(row[column].Chars)
                                                                       : std::string_view();
}

// ---- the database, a statement ------------------------------------------------

struct Database {
    sqlite3* Handle = nullptr;
    std::string Problem;  // the first thing that went wrong

    bool Run(const std::string& sql) {
        if (!Problem.empty()) return false;
        char* error = nullptr;
        if (sqlite3_exec(Handle, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
        Problem = error ? error : sqlite3_errmsg(Handle);
        sqlite3_free(error);
        return false;
    }
};

// One INSERT made ready, a row bound value by value.
class Insert {
  public:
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
    ~Insert() { sqlite3_finalize(statement_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    void Text(std::string_view text) {
        // The text stays where it is until the row has gone in.
        sqlite3_bind_text(statement_, ++at_, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void Integer(int64_t n) { sqlite3_bind_int64(statement_, ++at_, n); }
    void Null() { sqlite3_bind_null(statement_, ++at_); }
    void Value(const TableValue& v) {
        switch (v.Type) {
            case TableValue::Text: return Text(v.Chars);
            case TableValue::Integer:
            case TableValue::Boolean: return Integer(v.Number);
            case TableValue::Decimal: return void(sqlite3_bind_double(statement_, ++at_, std::stod(v.Chars)));
            case TableValue::Empty: return Null();
        }
    }
    // The row bound so far goes in.
    void Done() {
        if (db_.Problem.empty() && sqlite3_step(statement_) != SQLITE_DONE) db_.Problem = sqlite3_errmsg(db_.Handle);
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        at_ = 0;
    }

  private:
    Database& db_;
    sqlite3_stmt* statement_ = nullptr;
    int at_ = 0;
};

// ---- types and keys -------------------------------------------------------------

// The SQL type of each column by its values: INTEGER when every value is a
// whole number (or true/false, or none), REAL for figures, else TEXT.
std::vector<std::string> ColumnTypes(const ValueTable& table) {
    size_t n = table.Columns.size();
    std::vector<bool> whole(n, true), real(n, true);
    for (const auto& row : table.Rows)
        for (size_t c = 0; c < n && c < row.size(); ++c) {
            TableValue::Kind k = row[c].Type;
            if (k == TableValue::Text) whole[c] = real[c] = false;
            if (k == TableValue::Decimal) whole[c] = false;
            if (k == TableValue::Boolean) real[c] = false;
        }
    std::vector<std::string> types;
    for (size_t c = 0; c < n; ++c) types.push_back(whole[c] ? "INTEGER" : real[c] ? "REAL" : "TEXT");
    return types;
}

// A key of a text (an opponent's or a school's), worked out once for each
// text met: code page 437 for the key, the key as UTF-8 again.
class KeyCache {
  public:
    explicit KeyCache(std::string (*key)(std::string_view)) : key_(key) {}
    const std::string& Of(std::string_view utf8) {
        auto [at, added] = keys_.try_emplace(std::string(utf8));
        if (added) {
            std::string cp437;
            at->second = Cp437TextToUtf8(key_(Utf8ToCp437(utf8, cp437) ? cp437 : std::string(utf8)));
        }
        return at->second;
    }

  private:
    std::string (*key_)(std::string_view);
    std::unordered_map<std::string, std::string> keys_;
};

// How a meet's school is told apart: ASCII letters without case.
std::string MeetSchoolKey(std::string_view school) {
    std::string key(school);
    for (char& c : key) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return key;
}

// Seconds of "m:ss"; -1 when the text is not one.
int64_t SecondsOf(std::string_view time) {
    size_t colon = time.find(':');
    if (colon == std::string_view::npos || colon == 0) return -1;
    int64_t minutes = 0, seconds = 0;
    for (char c : time.substr(0, colon)) minutes = minutes * 10 + (c - '0');
    for (char c : time.substr(colon + 1)) seconds = seconds * 10 + (c - '0');
    return minutes * 60 + seconds;
}

const ValueTable& TableOf(const TeamTables& team, TeamTable t) { return team.Tables[t]; }

// ---- the tables -----------------------------------------------------------------

const char* const FixedSchema = R"(
CREATE TABLE seasons (
    season TEXT PRIMARY KEY,
    code INTEGER NOT NULL,
    first_year INTEGER NOT NULL,
    is_current INTEGER NOT NULL
);
CREATE TABLE wrestlers (
    roster_number INTEGER PRIMARY KEY,
    id_number TEXT NOT NULL,
    name TEXT NOT NULL,
    active INTEGER NOT NULL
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

// The columns of matches.csv that the matches table keeps (the wrestler's
// ID number and name are his row of wrestlers).
std::vector<std::string> MatchTableColumns(const ValueTable& matches) {
    std::vector<std::string> columns;
    for (const std::string& c : matches.Columns)
        if (c != "id_number" && c != "wrestler") columns.push_back(c);
    return columns;
}

std::string MatchesSchema(const ValueTable& matches) {
    std::string sql = "CREATE TABLE matches (\n    match_id INTEGER PRIMARY KEY";
    std::vector<std::string> types = ColumnTypes(matches);
    for (const std::string& c : MatchTableColumns(matches)) {
        sql += ",\n    " + c + " " + types[ColumnOf(matches, c)];
        if (c == "roster_number") sql += " NOT NULL REFERENCES wrestlers (roster_number)";
        if (c == "season") sql += " NOT NULL REFERENCES seasons (season)";
        if (c == "fall_time") sql += ",\n    fall_seconds INTEGER";
    }
    return sql + ",\n    school_key TEXT NOT NULL,\n    opponent_key TEXT NOT NULL,\n"
                 "    UNIQUE (roster_number, match_number)\n);\n";
}

// The meets table: the columns of meets.csv, then those of dual-meets.csv
// it lacks (a dual meet's result), and whether the meet is a dual meet.
std::vector<std::string> MeetTableColumns(const TeamTables& team) {
    std::vector<std::string> columns = TableOf(team, MeetsTable).Columns;
    for (const std::string& c : TableOf(team, DualMeetsTable).Columns)
        if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
    return columns;
}

std::string MeetsSchema(const TeamTables& team) {
    const ValueTable& meets = TableOf(team, MeetsTable);
    const ValueTable& duals = TableOf(team, DualMeetsTable);
    std::string sql = "CREATE TABLE meets (\n    meet_id INTEGER PRIMARY KEY";
    std::vector<std::string> meetTypes = ColumnTypes(meets), dualTypes = ColumnTypes(duals);
    for (const std::string& c : MeetTableColumns(team)) {
        bool own = ColumnOf(meets, c) < meets.Columns.size();
        sql += ",\n    " + c + " " + (own ? meetTypes[ColumnOf(meets, c)] : dualTypes[ColumnOf(duals, c)]);
        if (c == "season") sql += " REFERENCES seasons (season)";
    }
    return sql + ",\n    dual INTEGER NOT NULL\n);\n"
                 "CREATE TABLE bouts (\n"
                 "    match_id INTEGER PRIMARY KEY REFERENCES matches (match_id),\n"
                 "    meet_id INTEGER NOT NULL REFERENCES meets (meet_id)\n);\n";
}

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

void PutSeasons(Database& db, const TeamTables& team) {
    std::set<std::string, std::less<>> seasons;
    if (!team.CurrentSeason.empty()) seasons.insert(team.CurrentSeason);
    for (TeamTable t : {MatchesTable, MeetsTable}) {
        const ValueTable& table = TableOf(team, t);
        size_t column = ColumnOf(table, "season");
        std::string_view last;
        for (const auto& row : table.Rows) {
            std::string_view season = TextAt(row, column);
            if (season != last && !season.empty() && seasons.find(season) == seasons.end()) seasons.emplace(season);
            last = season;
        }
    }
    Insert insert(db, "seasons", {"season", "code", "first_year", "is_current"});
    for (const std::string& s : seasons) {
        int code = std::atoi(s.substr(0, s.find('-')).c_str());
        insert.Text(s);
        insert.Integer(code);
        insert.Integer(code < 100 ? (code >= 70 ? 1900 + code : 2000 + code) : code);
        insert.Integer(s == team.CurrentSeason ? 1 : 0);
        insert.Done();
    }
}

void PutWrestlers(Database& db, const ValueTable& roster) {
    Insert insert(db, "wrestlers", roster.Columns);
    for (const auto& row : roster.Rows) {
        for (const TableValue& v : row) insert.Value(v);
        insert.Done();
    }
}

// The matches, numbered 1.. in the order of matches.csv; their meets'
// keys (ISO date and school) are gathered for the bouts.
void PutMatches(Database& db, const ValueTable& matches, std::vector<std::pair<std::string, std::string>>& meetKeys) {
    std::vector<std::string> columns = MatchTableColumns(matches);
    std::vector<std::string> names = {"match_id"};
    for (const std::string& c : columns) {
        names.push_back(c);
        if (c == "fall_time") names.push_back("fall_seconds");
    }
    names.insert(names.end(), {"school_key", "opponent_key"});
    std::vector<size_t> at;
    for (const std::string& c : columns) at.push_back(ColumnOf(matches, c));
    size_t fallTime = ColumnOf(matches, "fall_time"), school = ColumnOf(matches, "school"),
           opponent = ColumnOf(matches, "opponent"), date = ColumnOf(matches, "date");
    Insert insert(db, "matches", names);
    KeyCache schoolKeys(&OpponentSchoolKey), nameKeys(&OpponentNameKey);
    static const TableValue none = EmptyValue();
    int64_t id = 0;
    for (const auto& row : matches.Rows) {
        insert.Integer(++id);
        for (size_t i = 0; i < columns.size(); ++i) {
            insert.Value(at[i] < row.size() ? row[at[i]] : none);
            if (at[i] != fallTime) continue;
            int64_t seconds = SecondsOf(TextAt(row, fallTime));
            seconds < 0 ? insert.Null() : insert.Integer(seconds);
        }
        insert.Text(schoolKeys.Of(TextAt(row, school)));
        insert.Text(nameKeys.Of(TextAt(row, opponent)));
        insert.Done();
        meetKeys.emplace_back(std::string(TextAt(row, date)), MeetSchoolKey(TextAt(row, school)));
    }
}

// The meets, numbered 1.. in the order of meets.csv, each dual meet with
// its result; then each match into the meet of its date and school.
void PutMeets(Database& db, const TeamTables& team, const std::vector<std::pair<std::string, std::string>>& keys) {
    const ValueTable& meets = TableOf(team, MeetsTable);
    const ValueTable& duals = TableOf(team, DualMeetsTable);
    std::map<std::pair<std::string, std::string>, const std::vector<TableValue>*> dualRows;
    for (const auto& row : duals.Rows)
        dualRows[{std::string(TextAt(row, ColumnOf(duals, "date"))), std::string(TextAt(row, ColumnOf(duals, "school")))}] = &row;
    std::vector<std::string> columns = MeetTableColumns(team), names = {"meet_id"};
    names.insert(names.end(), columns.begin(), columns.end());
    names.push_back("dual");
    Insert insert(db, "meets", names);
    std::map<std::pair<std::string, std::string>, int64_t> ids;
    int64_t id = 0;
    for (const auto& row : meets.Rows) {
        std::string date(TextAt(row, ColumnOf(meets, "date"))), school(TextAt(row, ColumnOf(meets, "school")));
        auto dual = dualRows.find({date, school});
        insert.Integer(++id);
        for (const std::string& c : columns) {
            size_t own = ColumnOf(meets, c), other = ColumnOf(duals, c);
            if (own < row.size()) insert.Value(row[own]);
            else if (dual != dualRows.end() && other < dual->second->size()) insert.Value((*dual->second)[other]);
            else insert.Null();
        }
        insert.Integer(dual != dualRows.end() ? 1 : 0);
        insert.Done();
        ids.emplace(std::make_pair(date, MeetSchoolKey(school)), id);
    }
    Insert bout(db, "bouts", {"match_id", "meet_id"});
    for (size_t m = 0; m < keys.size(); ++m) {
        auto meet = ids.find(keys[m]);
        if (meet == ids.end()) continue;
        bout.Integer(static_cast<int64_t>(m) + 1);
        bout.Integer(meet->second);
        bout.Done();
    }
}

void PutRecordBooks(Database& db, const ValueTable& books) {
    Insert insert(db, "record_books", {"book", "category", "title", "place", "standing", "id_number", "name", "count",
                                       "fall_time", "fall_seconds", "season"});
    for (const auto& row : books.Rows) {
        for (const char* c : {"book", "category", "title", "place", "standing", "id_number", "name"})
            insert.Value(row[ColumnOf(books, c)]);
        const TableValue& value = row[ColumnOf(books, "value")];
        bool time = value.Type == TableValue::Text;
        time ? insert.Null() : insert.Value(value);
        time ? insert.Text(value.Chars) : insert.Null();
        time ? insert.Integer(SecondsOf(value.Chars)) : insert.Null();
        insert.Value(row[ColumnOf(books, "season")]);
        insert.Done();
    }
}

// ---- the views ------------------------------------------------------------------

// A share in percent with one decimal, halves away from zero, as the
// statistics show it: from whole numbers, so that it is exact.
std::string Percentage(const std::string& part) {
    return "CASE WHEN matches = 0 THEN 0.0 ELSE ((2000 * " + part + " + matches) / (2 * matches)) / 10.0 END";
}

// Each column of season-stats.csv as the sum that gives it.
std::string SeasonStatsSum(const std::string& column) {
    if (column == "matches") return "sum(result IN ('Won', 'Lost', 'Tied'))";
    if (column == "wins") return "sum(result = 'Won')";
    if (column == "losses") return "sum(result = 'Lost')";
    if (column == "draws") return "sum(result = 'Tied')";
    for (const char* kind : {"falls", "technical_falls"}) {
        std::string decision = std::string(kind) == "falls" ? "'Fall'" : "'Tech Fall'";
        if (column == std::string(kind) + "_scored") return "sum(result = 'Won' AND decision = " + decision + ")";
        if (column == std::string(kind) + "_allowed") return "sum(result = 'Lost' AND decision = " + decision + ")";
    }
    // takedowns_scored, near_falls_2_allowed, points_scored, ...: the match columns of the same name
    return "sum(" + column + ")";
}

std::string SeasonStatsView(const ValueTable& stats) {
    std::string sums, outer;
    for (const std::string& c : stats.Columns) {
        if (c == "roster_number" || c == "id_number" || c == "wrestler" || c == "season") {
            outer += (outer.empty() ? "" : ", ") + c;
        } else if (c.size() > 4 && c.compare(c.size() - 4, 4, "_pct") == 0) {
            std::string part = c == "win_pct" ? "wins" : c == "loss_pct" ? "losses" : "draws";
            outer += ", " + Percentage(part) + " AS " + c;
        } else {
            sums += ", " + SeasonStatsSum(c) + " AS " + c;
            outer += ", " + c;
        }
    }
    return "CREATE VIEW season_stats AS SELECT " + outer +
           " FROM (SELECT w.roster_number, w.id_number, w.name AS wrestler, m.season" + sums +
           " FROM matches m JOIN wrestlers w ON w.roster_number = m.roster_number"
           " GROUP BY m.roster_number, m.season) ORDER BY roster_number, season;\n";
}

std::string DualMeetsView(const ValueTable& duals) {
    std::string columns;
    for (const std::string& c : duals.Columns) columns += (columns.empty() ? "" : ", ") + c;
    return "CREATE VIEW dual_meets AS SELECT " + columns + " FROM meets WHERE dual = 1 ORDER BY meet_id;\n";
}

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

std::string WriteTeamDatabase(const TeamModel& model, const std::string& path) {
    TeamTables team = TablesOf(model);
    Database db;
    if (sqlite3_open_v2(path.c_str(), &db.Handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string problem = db.Handle ? sqlite3_errmsg(db.Handle) : "out of memory";
        sqlite3_close(db.Handle);
        return "cannot write the database " + path + ": " + problem;
    }
    // The file is new and is put in place only when it is whole: it needs no
    // journal of its own.
    db.Run("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA foreign_keys = ON; "
           "PRAGMA cache_size = -65536; PRAGMA temp_store = MEMORY; PRAGMA user_version = 1; BEGIN;");
    db.Run(FixedSchema);
    db.Run(MatchesSchema(TableOf(team, MatchesTable)));
    db.Run(MeetsSchema(team));
    std::vector<std::pair<std::string, std::string>> meetKeys;
    PutSeasons(db, team);
    PutWrestlers(db, TableOf(team, RosterTable));
    PutMatches(db, TableOf(team, MatchesTable), meetKeys);
    PutMeets(db, team, meetKeys);
    PutRecordBooks(db, TableOf(team, RecordBooksTable));
    db.Run(Indexes);
    db.Run(SeasonStatsView(TableOf(team, SeasonStatsTable)));
    db.Run(DualMeetsView(TableOf(team, DualMeetsTable)));
    db.Run(OpponentsView);
    db.Run("COMMIT;");
    std::string problem = db.Problem;
    if (sqlite3_close(db.Handle) != SQLITE_OK && problem.empty()) problem = "it could not be closed";
    return problem.empty() ? "" : "cannot write the database " + path + ": " + problem;
}

// SQLite writes the database by name: into a folder beside it that only this
// user may enter, so that no link can be put in its place; the database then
// takes its place through the one replace.
std::string ExportSqlite(const std::string& file, const TeamModel& team) {
    std::string folder = MakePrivateFolder(file);
    if (folder.empty()) return "cannot make a temporary folder for " + file + ": " + std::strerror(errno);
    std::string temp = folder + "/team.db";
    std::string problem = WriteFileThrough(file, temp, [&](const std::string& t) { return WriteTeamDatabase(team, t); });
    RemovePrivateFolder(folder);
    return problem;
}
