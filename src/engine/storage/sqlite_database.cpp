/*
 * Wraps an SQLite connection and its prepared statements so that both are released by their
 * destructors. A statement is prepared, bound, stepped row by row and read between steps, then
 * Reset for another round. A failed bind or step is remembered in ok_, which stops further
 * stepping until Reset; the error text stays with the connection.
 */
#include "engine/storage/sqlite_database.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteDatabase::Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), ok_(other.ok_) {}

SqliteDatabase::Statement& SqliteDatabase::Statement::operator=(Statement&& other) noexcept {
    // Without this check, self-assignment would finalize the statement it is about to keep.
    // Finalizing a null statement does nothing, so moved-from and empty ones need no special case.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        ok_ = other.ok_;
    }
    return *this;
}

SqliteDatabase::Statement::~Statement() { sqlite3_finalize(stmt_); }

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may die before Step.
    if (stmt_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        ok_ = false;
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(int index, std::int64_t value) {
    if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) ok_ = false;
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::Bind(int index, double value) {
    if (stmt_ && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) ok_ = false;
    return *this;
}

bool SqliteDatabase::Statement::Step() {
    if (!stmt_ || !ok_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // SQLITE_DONE is the normal end and leaves ok_ true, which lets callers tell it from an error.
    if (rc != SQLITE_DONE) ok_ = false;
    return false;
}

void SqliteDatabase::Statement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the old bindings; clearing them makes unbound parameters NULL in
    // the next round.
    sqlite3_clear_bindings(stmt_);
    ok_ = true;
}

std::string SqliteDatabase::Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // SQL NULL reads as an empty string. The byte count is taken after the text conversion, so it
    // measures that text and keeps embedded zero bytes.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::int64_t SqliteDatabase::Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteDatabase::Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path, std::string& error, Sync sync) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; its message has to be
        // copied before the close.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteDatabase> out(new SqliteDatabase(db));
    sqlite3_busy_timeout(db, 250);
    // The journal mode is the first read of the file: a file that is not a database fails here.
    if (!out->Exec("PRAGMA journal_mode=WAL") ||
        !out->Exec(sync == Sync::EveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL")) {
        error = out->error();
        return nullptr;
    }
    return out;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenReadOnly(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    // Without the create flag a missing file fails here. Opening does not read the content, so a
    // file that is no database shows up at the first query.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 250);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

// Statements must be gone first: sqlite3_close refuses while any is unfinalized.
SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

bool SqliteDatabase::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

SqliteDatabase::Statement SqliteDatabase::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare yields an empty statement whose ok() is still true; test the statement
    // itself.
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) return Statement();
    return Statement(stmt);
}

std::string SqliteDatabase::error() const { return sqlite3_errmsg(db_); }

}  // namespace engine
