#include "engine/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "engine/Log.h"

namespace fm {
namespace {

enum Kind { kInt = 0, kFloat = 1, kString = 2 };

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

}  // namespace

sqlite3* SqlitePrefsStore::OpenChecked(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    bool ok = Exec(db, "PRAGMA journal_mode=WAL;", error) && Exec(db, "PRAGMA synchronous=FULL;", error) &&
              Exec(db,
                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);",
                   error) &&
              Exec(db, "SELECT count(*) FROM prefs;", error);
    if (!ok) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& path) {
    std::string error;
    sqlite3* db = OpenChecked(path, error);
    if (!db && std::filesystem::exists(path)) {
        // Keep the unreadable file for inspection and recovery; start a new store beside it.
        std::string aside = path + ".corrupt-" + std::to_string(std::time(nullptr));
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        std::filesystem::remove(path + "-wal", ec);
        std::filesystem::remove(path + "-shm", ec);
        Log::Error("preferences store {} is unreadable ({}); kept as {} and started anew", path, error, aside);
        db = OpenChecked(path, error);
    }
    if (!db) {
        Log::Error("cannot open preferences store {}: {}", path, error);
        return nullptr;
    }
    return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(db));
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db) : db_(db) {
    sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1;", -1, &select_, nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                       -1, &upsert_, nullptr);
    sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &remove_, nullptr);
}

SqlitePrefsStore::~SqlitePrefsStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_close(db_);
}

template <class F>
bool SqlitePrefsStore::Read(const std::string& key, int kind, F&& read) {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = false;
    if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_int(select_, 0) == kind) {
        read(select_);
        found = true;
    }
    sqlite3_reset(select_);
    return found;
}

void SqlitePrefsStore::Write(const std::string& key, int kind, const std::function<void(sqlite3_stmt*)>& bind) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, kind);
    bind(upsert_);
    if (sqlite3_step(upsert_) != SQLITE_DONE) Log::Error("preferences write of {} failed: {}", key, sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
}

int SqlitePrefsStore::GetInt(const std::string& key, int fallback) {
    int v = fallback;
    Read(key, kInt, [&](sqlite3_stmt* s) { v = sqlite3_column_int(s, 1); });
    return v;
}

float SqlitePrefsStore::GetFloat(const std::string& key, float fallback) {
    float v = fallback;
    Read(key, kFloat, [&](sqlite3_stmt* s) { v = static_cast<float>(sqlite3_column_double(s, 1)); });
    return v;
}

std::string SqlitePrefsStore::GetString(const std::string& key, const std::string& fallback) {
    std::string v = fallback;
    Read(key, kString, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return v;
}

void SqlitePrefsStore::SetInt(const std::string& key, int value) {
    Write(key, kInt, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void SqlitePrefsStore::SetFloat(const std::string& key, float value) {
    Write(key, kFloat, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
    Write(key, kString,
          [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 3, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT); });
}

bool SqlitePrefsStore::HasKey(const std::string& key) {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(select_) == SQLITE_ROW;
    sqlite3_reset(select_);
    return found;
}

void SqlitePrefsStore::DeleteKey(const std::string& key) {
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(remove_);
    sqlite3_reset(remove_);
}

void SqlitePrefsStore::DeleteAll() {
    std::string error;
    if (!Exec(db_, "DELETE FROM prefs;", error)) Log::Error("preferences could not be cleared: {}", error);
}

}  // namespace fm
