#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One connection to an SQLite file, for stores that must survive a crash: WAL journal and a
// short busy wait so a second connection (another thread) can share it. Every call reports
// failure through its result; none throws.
class SqliteDatabase {
public:
    enum class Sync {
        // Every commit waits for the disk: survives a power cut, at a disk sync per commit.
        EveryCommit,
        // A commit is in the journal file when it returns: survives the process being killed
        // at any moment without a disk sync; a power cut may lose the commits since the last
        // checkpoint (never the file's consistency). Checkpoints sync, once per ~1000 pages.
        AtCheckpoint,
    };

    // A prepared statement; binds are 1-based, columns 0-based, as in SQLite.
    class Statement {
    public:
        Statement() = default;
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&& other) noexcept;
        ~Statement();
        explicit operator bool() const { return stmt_ != nullptr; }

        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, std::int64_t value);
        Statement& Bind(int index, double value);
        // True while a row is there to read; false at the end or on an error (see ok()).
        bool Step();
        bool ok() const { return ok_; }
        void Reset();

        std::string Text(int column) const;
        std::int64_t Int(int column) const;
        double Real(int column) const;

    private:
        friend class SqliteDatabase;
        explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
        sqlite3_stmt* stmt_ = nullptr;
        bool ok_ = true;
    };

    // Null, with the reason in `error`, when the file cannot be opened or is not a database.
    static std::unique_ptr<SqliteDatabase> Open(const std::string& path, std::string& error,
                                                Sync sync = Sync::EveryCommit);
    // An existing file, for looking only: nothing is written, not even the journal mode.
    static std::unique_ptr<SqliteDatabase> OpenReadOnly(const std::string& path, std::string& error);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool Exec(const char* sql);
    Statement Prepare(const char* sql);
    // The last failure's text.
    std::string error() const;

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db) : db_(db), open_(db.Exec("BEGIN IMMEDIATE")) {}
    ~SqliteTransaction() {
        if (open_) db_.Exec("ROLLBACK");
    }
    bool open() const { return open_; }
    bool Commit() {
        if (!open_) return false;
        open_ = false;
        return db_.Exec("COMMIT");
    }

private:
    SqliteDatabase& db_;
    bool open_;
};

}  // namespace engine
