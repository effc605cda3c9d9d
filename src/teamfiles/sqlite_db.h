// A thin hold on one SQLite database and its statements, for the meet store:
// the handle and every statement are let go of however a function returns,
// and every failure keeps SQLite's code and words for the caller's line.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

class SqliteDb {
public:
    SqliteDb() = default;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;
    ~SqliteDb();
    // Open path read-only or for writing (created when missing); false with
    // Error() set when it cannot be.
    bool Open(const std::string& path, bool write);
    // Run statements that return no rows.
    bool Exec(const char* sql);
    // A whole number a statement returns in its first row (PRAGMA user_version).
    bool Number(const char* sql, int64_t& value);
    sqlite3* Handle() const { return Db; }
    int Code() const { return Rc; }
    const std::string& Error() const { return Message; }
    void Fail(int rc);   // keep rc and SQLite's words for it

private:
    sqlite3* Db = nullptr;
    int Rc = SQLITE_OK;
    std::string Message;
};

// One prepared statement. Bind numbers its parameters from 1; Step returns
// true for each row and false at the end or on a failure (then the
// database's Code() is not SQLITE_OK).
class SqlStatement {
public:
    SqlStatement(SqliteDb& db, const char* sql);
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement();
    bool Ok() const { return Stmt != nullptr; }
    SqlStatement& Bind(int at, int64_t value);
    SqlStatement& Bind(int at, std::string_view text);
    SqlStatement& BindBlob(int at, std::string_view bytes);
    SqlStatement& BindReal(int at, double value);
    SqlStatement& BindNull(int at);
    bool Step();
    // Step once and expect no row: true when it ran.
    bool Run();
    void Reset();
    int64_t Int(int column) const;
    double Real(int column) const;
    bool IsNull(int column) const;
    std::string Text(int column) const;  // a text or a blob, as its bytes

private:
    SqliteDb& Db;
    sqlite3_stmt* Stmt = nullptr;
};
