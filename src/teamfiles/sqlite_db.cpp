// A thin hold on one SQLite database and its statements.
#include "teamfiles/sqlite_db.h"

// Opens an SQLite connection, runs SQL directly or through prepared statements, and keeps the code
// and words of the latest failure in the SqliteDb. A SqlStatement refers to its SqliteDb and
// reports failures to it, so the SqliteDb must outlive it. The usual course is to prepare, bind,
// then Step for each row or Run for a change, with Reset before new values are bound.
SqliteDb::~SqliteDb() {
    if (Db != nullptr) sqlite3_close_v2(Db);
}

// The words are copied because SQLite may overwrite its own message at the next call. Without a
// handle, only the general text for the code is available.
void SqliteDb::Fail(int rc) {
    Rc = rc;
    const char* words = Db != nullptr ? sqlite3_errmsg(Db) : sqlite3_errstr(rc);
    Message = words != nullptr ? words : sqlite3_errstr(rc);
}

bool SqliteDb::Open(const std::string& path, bool write) {
    int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(path.c_str(), &Db, flags | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; Fail reads its message and
        // the destructor closes it.
        Fail(rc);
        return false;
    }
    // From here on codes are the detailed ones, such as SQLITE_CONSTRAINT_UNIQUE; the low 8 bits
    // give the basic code.
    sqlite3_extended_result_codes(Db, 1);
    return true;
}

bool SqliteDb::Exec(const char* sql) {
    int rc = sqlite3_exec(Db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    return rc == SQLITE_OK;
}

bool SqliteDb::Number(const char* sql, int64_t& value) {
    SqlStatement statement(*this, sql);
    // No row also gives false, and value is then left unchanged.
    if (!statement.Step()) return false;
    value = statement.Int(0);
    return true;
}

SqlStatement::SqlStatement(SqliteDb& db, const char* sql) : Db(db) {
    int rc = sqlite3_prepare_v2(db.Handle(), sql, -1, &Stmt, nullptr);
    if (rc != SQLITE_OK) {
        db.Fail(rc);
        Stmt = nullptr;
    }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(Stmt); }

SqlStatement& SqlStatement::Bind(int at, int64_t value) {
    sqlite3_bind_int64(Stmt, at, value);
    return *this;
}
SqlStatement& SqlStatement::Bind(int at, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // statement runs.
    sqlite3_bind_text(Stmt, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}
SqlStatement& SqlStatement::BindBlob(int at, std::string_view bytes) {
    sqlite3_bind_blob64(Stmt, at, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    return *this;
}
SqlStatement& SqlStatement::BindReal(int at, double value) {
    sqlite3_bind_double(Stmt, at, value);
    return *this;
}
SqlStatement& SqlStatement::BindNull(int at) {
    sqlite3_bind_null(Stmt, at);
    return *this;
}

bool SqlStatement::Step() {
    if (Stmt == nullptr) return false;
    int rc = sqlite3_step(Stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Db.Fail(rc);
    return false;
}

bool SqlStatement::Run() {
    if (Stmt == nullptr) return false;
    int rc = sqlite3_step(Stmt);
    // Ends the execution at once so that the statement can be bound again; the result was taken
    // before.
    sqlite3_reset(Stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Db.Fail(rc);
    return false;
}

void SqlStatement::Reset() {
    sqlite3_reset(Stmt);
    // sqlite3_reset alone keeps the old values; clearing them makes a parameter that is not bound
    // again NULL.
    sqlite3_clear_bindings(Stmt);
}

int64_t SqlStatement::Int(int column) const { return sqlite3_column_int64(Stmt, column); }
double SqlStatement::Real(int column) const { return sqlite3_column_double(Stmt, column); }
bool SqlStatement::IsNull(int column) const { return sqlite3_column_type(Stmt, column) == SQLITE_NULL; }
std::string SqlStatement::Text(int column) const {
    const void* bytes = sqlite3_column_blob(Stmt, column);
    int size = sqlite3_column_bytes(Stmt, column);
    // SQLite gives a null pointer for NULL and for an empty blob. The size is passed along, so NUL
    // bytes inside the value are kept.
    return bytes == nullptr ? std::string() : std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}
