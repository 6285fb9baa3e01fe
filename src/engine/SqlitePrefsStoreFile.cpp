#include "engine/SqlitePrefsStoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/Log.h"
#include "engine/SetAside.h"

namespace fm::prefsfile {
namespace {

namespace fs = std::filesystem;

// Our store's schema version, written by the write check at every open.
constexpr int kStoreVersion = 1;
// Reading a file that turned out not to be writable should not keep the game waiting a second time.
constexpr int kFallbackBusyTimeoutMs = 50;

struct Failure {
    int code = SQLITE_OK;
    std::string error;
};

Failure FailureOf(sqlite3* db, int code) { return {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)}; }

// Runs `sql` and collects the first column of every row as text.
bool Query(sqlite3* db, const char* sql, std::vector<std::string>& rows, Failure& failure) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        failure = FailureOf(db, rc);
        return false;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rows.emplace_back(text ? text : "");
    }
    if (rc != SQLITE_DONE) failure = FailureOf(db, rc);
    sqlite3_finalize(statement);  // its result repeats the step's, handled above
    return rc == SQLITE_DONE;
}

bool Exec(sqlite3* db, const char* sql, Failure& failure) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) failure = {rc, message ? message : sqlite3_errmsg(db)};
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Extended result codes tell a full disk from a read-only folder; the timeout is how long a lock is waited for.
bool Configure(sqlite3* db, int busyTimeoutMs, Failure& failure) {
    int rc = sqlite3_extended_result_codes(db, 1);
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, busyTimeoutMs);
    if (rc != SQLITE_OK) failure = FailureOf(db, rc);
    return rc == SQLITE_OK;
}

void Close(sqlite3* db) {
    if (db && sqlite3_close(db) != SQLITE_OK) Log::Error("preferences store could not be closed: {}", sqlite3_errmsg(db));
}

enum class Shape { Ours, Empty, Foreign, Damaged, Unknown };

// What the open file holds: our one table, nothing yet, something else, or damage. Unknown (with the
// failure) when it cannot be read right now.
Shape Inspect(sqlite3* db, Failure& failure) {
    auto fail = [&](const Failure& f) {
        failure = f;
        return IsDamagedResult(f.code) ? Shape::Damaged : Shape::Unknown;
    };
    Failure f;
    std::vector<std::string> tables, version, appId, columns;
    if (!Query(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;", tables, f)) return fail(f);
    if (!Query(db, "PRAGMA user_version;", version, f) || !Query(db, "PRAGMA application_id;", appId, f)) return fail(f);
    bool ourVersion = !version.empty() && (version[0] == "0" || version[0] == std::to_string(kStoreVersion));
    bool noAppId = !appId.empty() && appId[0] == "0";
    if (!ourVersion || !noAppId) return Shape::Foreign;
    if (tables.empty()) return Shape::Empty;
    if (tables != std::vector<std::string>{"prefs"}) return Shape::Foreign;
    if (!Query(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid;", columns, f)) return fail(f);
    if (columns != std::vector<std::string>{"key", "kind", "value"}) return Shape::Foreign;
    std::vector<std::string> check;
    if (!Query(db, "PRAGMA quick_check;", check, f)) return fail(f);
    if (check.empty() || check[0] != "ok") {
        failure = {SQLITE_CORRUPT, check.empty() ? "integrity check gave no answer" : check[0]};
        return Shape::Damaged;
    }
    return Shape::Ours;
}

// A URI that opens `path` as a file nobody changes: no lock, no index file. Used only to read a store
// whose folder or disk leaves no room for the index file and that has no write-ahead log to miss.
std::string ImmutableUri(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    std::string uri = "file:";
    for (unsigned char c : (ec ? fs::path(path) : absolute).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) uri += static_cast<char>(c);
        else uri += fmt::format("%{:02X}", c);
    }
    return uri + "?immutable=1";
}

bool HasLogContent(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path + "-wal", ec);
    return !ec && size > 0;
}

// Opens for reading only and checks the shape; falls back to the immutable form where that is safe.
sqlite3* OpenForReading(const std::string& path, int busyTimeoutMs, Shape& shape, Failure& failure) {
    auto attempt = [&](const std::string& name, int flags) -> sqlite3* {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            failure = FailureOf(db, rc);
            shape = IsDamagedResult(rc) ? Shape::Damaged : Shape::Unknown;
            Close(db);
            return nullptr;
        }
        shape = Configure(db, busyTimeoutMs, failure) ? Inspect(db, failure) : Shape::Unknown;
        if (shape == Shape::Ours || shape == Shape::Empty) return db;
        Close(db);
        return nullptr;
    };
    auto immutable = [&] { return attempt(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI); };
    // A store file we may not write, with no log to replay, is read as it lies: a plain open would leave
    // -wal and -shm files beside it with its read-only mode, and those would keep it read-only even after
    // the player makes the store itself writable again.
    if (access(path.c_str(), W_OK) != 0 && !HasLogContent(path)) {
        if (sqlite3* db = immutable()) return db;
        if (shape == Shape::Damaged || shape == Shape::Foreign) return nullptr;
    }
    sqlite3* db = attempt(path, SQLITE_OPEN_READONLY);
    int primary = failure.code & 0xff;
    bool locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    if (!db && shape == Shape::Unknown && !locked && !HasLogContent(path)) {
        Failure first = failure;
        db = immutable();
        if (shape == Shape::Unknown) failure = first;  // the plain open's reason is the one worth telling
    }
    return db;
}

// Makes the file our store: WAL, full sync, the table, and a real committed write to prove writing works.
bool MakeWritable(sqlite3* db, Failure& failure) {
    // Asked before any statement: in WAL mode even a failing write would leave -wal and -shm files with the
    // store's read-only mode behind.
    if (sqlite3_db_readonly(db, "main") == 1) {
        failure = {SQLITE_READONLY, std::string(sqlite3_errstr(SQLITE_READONLY)) + " (the file is read-only)"};
        return false;
    }
    std::string probe = std::string("BEGIN IMMEDIATE; ") + TableSql() + " PRAGMA user_version = " +
                        std::to_string(kStoreVersion) + "; COMMIT;";
    bool ok = Exec(db, "PRAGMA journal_mode=WAL;", failure) && Exec(db, "PRAGMA synchronous=FULL;", failure) &&
              Exec(db, probe.c_str(), failure);
    if (!ok && sqlite3_get_autocommit(db) == 0) {
        Failure ignored;
        Exec(db, "ROLLBACK;", ignored);
    }
    return ok;
}

}  // namespace

const char* TableSql() {
    return "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
}

std::optional<Value> RowValue(sqlite3_stmt* row, int kindColumn, int valueColumn) {
    int type = sqlite3_column_type(row, valueColumn);
    switch (sqlite3_column_int(row, kindColumn)) {
        case 0:
            if (type != SQLITE_INTEGER) return std::nullopt;
            return Value(std::in_place_index<0>, sqlite3_column_int64(row, valueColumn));
        case 1:
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
            return Value(std::in_place_index<1>, static_cast<float>(sqlite3_column_double(row, valueColumn)));
        case 2: {
            if (type != SQLITE_TEXT) return std::nullopt;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, valueColumn));
            return Value(std::in_place_index<2>,
                         std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, valueColumn))));
        }
        default:
            return std::nullopt;
    }
}

bool IsReadOnlyResult(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

bool IsDamagedResult(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Connection Open(const std::string& path, int busyTimeoutMs) {
    Connection c;
    std::error_code ec;
    c.hadContent = fs::file_size(path, ec) > 0 && !ec;
    Failure failure;

    // A file that is there is first looked at read-only, so another program's database is never changed,
    // not even by the checkpoint a writable connection makes when it closes.
    sqlite3* reader = nullptr;
    if (c.hadContent) {
        Shape shape = Shape::Unknown;
        reader = OpenForReading(path, busyTimeoutMs, shape, failure);
        if (shape == Shape::Damaged || shape == Shape::Foreign) {
            c.verdict = shape == Shape::Damaged ? Verdict::Damaged : Verdict::Foreign;
            c.code = shape == Shape::Damaged ? failure.code : SQLITE_OK;
            c.error = shape == Shape::Damaged ? failure.error : "not a preferences store";
            return c;
        }
        if (!reader) {
            c.verdict = Verdict::Unreadable;
            c.code = failure.code;
            c.error = failure.error;
            return c;
        }
        Failure ignored;
        std::vector<std::string> tables;
        c.hasTable = Query(reader, "SELECT name FROM sqlite_master WHERE name = 'prefs';", tables, ignored) &&
                     !tables.empty();
    }

    sqlite3* writer = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &writer, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool writable = false;
    if (rc != SQLITE_OK) {
        failure = FailureOf(writer, rc);
        Close(writer);
        writer = nullptr;
    } else {
        writable = Configure(writer, busyTimeoutMs, failure) && MakeWritable(writer, failure);
    }
    if (writable) {
        Close(reader);
        c.db = writer;
        c.verdict = Verdict::Writable;
        c.hasTable = true;
        return c;
    }
    c.code = failure.code;
    c.error = failure.error;
    if (reader) {
        Close(writer);
        // Only shortens later waits; reading works either way.
        if (Failure f; !Configure(reader, kFallbackBusyTimeoutMs, f))
            Log::Error("preferences store {}: busy timeout not set: {}", path, f.error);
        c.db = reader;
        c.verdict = Verdict::ReadOnly;
        return c;
    }
    // A new file that cannot be written: nothing saved there to read.
    c.db = writer;
    c.verdict = writer ? Verdict::ReadOnly : Verdict::Unreadable;
    c.hasTable = false;
    return c;
}

std::optional<std::string> SetAside(const std::string& path, const std::string& reason, int& errnum) {
    // The write-ahead log holds the newest values of the moved file: it moves with it, never away.
    return SetAsideFile(path, reason, errnum, {"-wal", "-shm"});
}

std::vector<Row> ReadWhatIsLeft(const std::string& path) {
    std::vector<Row> rows;
    // Nobody else uses a file once it is set aside: without a log to apply, it is read as it lies, so no
    // -wal and -shm files are left beside it.
    bool plain = HasLogContent(path);
    std::string name = plain ? path : ImmutableUri(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | (plain ? 0 : SQLITE_OPEN_URI), nullptr) != SQLITE_OK) {
        Close(db);
        return rows;
    }
    Failure ignored;
    if (!Configure(db, kFallbackBusyTimeoutMs, ignored)) {
        Close(db);
        return rows;
    }
    std::vector<std::string> seen;
    auto keep = [&](sqlite3_stmt* s, int keyColumn) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, keyColumn));
        if (!key) return;
        std::string name(key, static_cast<size_t>(sqlite3_column_bytes(s, keyColumn)));
        if (auto value = RowValue(s, keyColumn + 1, keyColumn + 2)) {
            rows.emplace_back(name, *value);
            seen.push_back(name);
        }
    };
    // First the table in order; when that breaks off at a damaged page, every key the index still names
    // is looked up one by one, so one bad page costs only the rows on it.
    sqlite3_stmt* scan = nullptr;
    bool complete = false;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs;", -1, &scan, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(scan)) == SQLITE_ROW) keep(scan, 0);
        complete = rc == SQLITE_DONE;
    }
    sqlite3_finalize(scan);  // its result repeats the step's
    sqlite3_stmt* one = nullptr;
    if (!complete) {
        std::vector<std::string> keys;  // the keys read before any damage in the index still count
        Failure ignored;
        Query(db, "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key;", keys, ignored);
        if (!keys.empty() &&
            sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs WHERE key = ?1;", -1, &one, nullptr) == SQLITE_OK)
            for (const std::string& key : keys) {
                if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
                if (sqlite3_bind_text(one, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK)
                    continue;
                if (sqlite3_step(one) == SQLITE_ROW) keep(one, 0);
                sqlite3_reset(one);  // a failed lookup only loses that row
            }
    }
    sqlite3_finalize(one);  // repeats the last lookup's result
    Close(db);
    return rows;
}

}  // namespace fm::prefsfile
