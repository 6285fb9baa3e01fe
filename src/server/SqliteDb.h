#pragma once
// A thin owner of one SQLite connection for the server's store: prepared statements cached by their
// text, values bound as parameters, every failure turned into StoreError with SQLite's own message.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace fm::server {

class SqliteDb {
public:
    class Statement {
    public:
        explicit Statement(sqlite3_stmt* stmt, sqlite3* db) : stmt_(stmt), db_(db) {}
        ~Statement() { sqlite3_reset(stmt_); sqlite3_clear_bindings(stmt_); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        Statement& Bind(int index, const std::string& text);
        Statement& Bind(int index, std::int64_t value);
        Statement& BindBlob(int index, const std::string& bytes);
        // True while a row is there to read.
        bool Step();
        void Run() { while (Step()) {} }
        std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
        std::string Text(int column) const;
        bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

    private:
        sqlite3_stmt* stmt_;
        sqlite3* db_;
    };

    explicit SqliteDb(const std::string& path);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    void Exec(const std::string& sql);
    // The statement is reset when the returned object goes; one use at a time per text.
    Statement Prepare(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace fm::server
