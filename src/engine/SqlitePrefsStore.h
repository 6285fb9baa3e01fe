#pragma once
// The preferences store as one SQLite file (WAL). Each Set is its own transaction, committed and synced
// before the call returns, so a value survives the process being killed right after.
//
// A file that is not a readable store is moved aside (renamed with a ".corrupt" suffix, never deleted)
// and a fresh store is started; Open reports that through Log::Error.
#include <functional>
#include <memory>
#include <string>

#include "engine/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fm {

class SqlitePrefsStore : public PrefsStore {
public:
    // Opens (or creates) the store at `path`. Returns nullptr, after logging why, when no store can be
    // made there at all.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path);
    ~SqlitePrefsStore() override;

    int GetInt(const std::string& key, int fallback = 0) override;
    float GetFloat(const std::string& key, float fallback = 0.0f) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

private:
    explicit SqlitePrefsStore(sqlite3* db);
    static sqlite3* OpenChecked(const std::string& path, std::string& error);
    // Reads the row of `key` when its stored kind is `kind`; the callback gets the statement.
    template <class F>
    bool Read(const std::string& key, int kind, F&& read);
    void Write(const std::string& key, int kind, const std::function<void(sqlite3_stmt*)>& bind);

    sqlite3* db_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace fm
