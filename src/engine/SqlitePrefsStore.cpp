/*
 * Keeps preferences in an SQLite table and goes on working from memory when the file cannot be
 * read or written. While all is well, a change is written at once as its own transaction;
 * otherwise it waits in `unsaved_` until RetryUnsaved or the destructor saves the waiting changes
 * together through Flush. Reads look at memory before the file, so the game sees its latest
 * changes either way. Attach opens or reopens the file, Trouble records a failure and Recovered
 * ends it. Keys whose saved value could not be read are remembered in `unreadKeys_`, so that
 * Resolve does not blindly overwrite them later.
 */
#include "engine/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "engine/Log.h"

namespace fm {
namespace {

// These numbers are both the index of the alternative in Value and the kind written to the table,
// so changing their order would change the meaning of rows already saved.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

bool Exec(sqlite3* db, const char* sql, int& code, std::string& error) {
    char* message = nullptr;
    code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The message must be copied before it is freed below; when SQLite gives none, the
    // connection's last error stands in.
    if (code != SQLITE_OK) error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return code == SQLITE_OK;
}

bool BindKey(sqlite3_stmt* statement, const std::string& key) {
    // SQLITE_TRANSIENT makes SQLite copy the text. The statements are kept between calls and a
    // reset does not clear bindings, so a plain pointer would outlive the caller's string.
    return sqlite3_bind_text(statement, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool BindValue(sqlite3_stmt* statement, const prefsfile::Value& value) {
    if (sqlite3_bind_int(statement, 2, static_cast<int>(value.index())) != SQLITE_OK) return false;
    switch (value.index()) {
        case kInt: return sqlite3_bind_int64(statement, 3, std::get<kInt>(value)) == SQLITE_OK;
        case kFloat: return sqlite3_bind_double(statement, 3, std::get<kFloat>(value)) == SQLITE_OK;
        default: {
            const std::string& text = std::get<kString>(value);
            return sqlite3_bind_text(statement, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
                   SQLITE_OK;
        }
    }
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::string path, Options options)
    : path_(std::move(path)), options_(options) {}

// Returns a store even when the file cannot be used: Attach records the trouble, and changes are
// then kept in memory.
std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& path, Options options) {
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path, options));
    store->Attach(options.busyTimeoutMs);
    return store;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (UnsavedCount() > 0) {
        size_t saved = 0;
        if (!writable_) Attach(options_.retryBusyTimeoutMs);  // saves what it can when it gets a writable file
        else if (WithRoom([&] { return Flush(saved); })) Recovered(saved);
        if (UnsavedCount() > 0)
            Log::Error("preferences store {}: {} changes could not be saved before closing ({})", path_, UnsavedCount(),
                       lastError_);
    }
    Detach();
}

// Starts afresh from any state, since Detach runs first. A damaged or foreign file is moved aside
// and its readable values join `unsaved_`, so the Flush at the end writes them into the new file.
void SqlitePrefsStore::Attach(int busyTimeoutMs) {
    Detach();
    prefsfile::Connection c = prefsfile::Open(path_, busyTimeoutMs);
    if (c.verdict == prefsfile::Verdict::Damaged || c.verdict == prefsfile::Verdict::Foreign) {
        bool damaged = c.verdict == prefsfile::Verdict::Damaged;
        std::string what = damaged ? "is damaged or not a database (" + c.error + ")" : "is not a preferences store";
        int errnum = 0;
        std::optional<std::string> aside = prefsfile::SetAside(path_, damaged ? "corrupt" : "foreign", errnum);
        // This run's own newer changes win over what the old file still holds.
        size_t carried = 0;
        // A key already in memory is skipped: if the file holds 5 and this run set 9, 9 stays. A
        // waiting deletion is an entry too, so a deleted key does not come back, and after
        // DeleteAll nothing is carried over.
        for (auto& [key, value] : prefsfile::ReadWhatIsLeft(aside.value_or(path_)))
            if (!clearAll_ && !unsaved_.count(key) && !heldBack_.count(key)) {
                unsaved_[key] = value;
                ++carried;
            }
        savedUnknown_ = false;  // what can be read of it is in memory now
        if (!aside) {
            Log::Error("preferences store {} {} and cannot be moved aside ({}); it is left untouched, {} values read "
                       "from it are kept in memory",
                       path_, what, std::strerror(errnum), carried);
            // The errno is turned into an SQLite code because Trouble chooses between ReadOnly and
            // WritesFailing by such codes.
            bool readOnly = errnum == EROFS || errnum == EACCES || errnum == EPERM;
            Trouble(readOnly ? SQLITE_READONLY : SQLITE_IOERR, std::string("moving it aside: ") + std::strerror(errnum),
                    "opening");
            return;
        }
        Log::Error("preferences store {} {}; kept as {}, {} saved values carried into a fresh store", path_, what, *aside,
                   carried);
        c = prefsfile::Open(path_, busyTimeoutMs);
        if (c.verdict == prefsfile::Verdict::Damaged || c.verdict == prefsfile::Verdict::Foreign) {
            Trouble(SQLITE_CANTOPEN, "a fresh store could not be started there", "opening");
            return;
        }
    }
    db_ = c.db;
    writable_ = c.verdict == prefsfile::Verdict::Writable;
    hasTable_ = db_ && c.hasTable;
    // Remembers that values exist but are out of reach, so that Lookup does not take a missing
    // answer for a key that was never saved.
    savedUnknown_ = c.verdict == prefsfile::Verdict::Unreadable && c.hadContent;
    // Prepare has already reported its failure. Detach also clears `writable_`, which makes the
    // next retry open the file again.
    if (hasTable_ && !Prepare()) {
        Detach();
        savedUnknown_ = c.hadContent;
        return;
    }
    // Keys that earlier got no answer can be read now; TakeMissedValuesRead passes this on to the
    // caller.
    if (hasTable_ && !unreadKeys_.empty()) missedValuesRead_ = true;
    if (!writable_) {
        Trouble(c.code, c.error, "opening");
        return;
    }
    size_t saved = 0;
    // Noted before Flush, which can change `health_`. A first opening that only saves carried
    // values was never in trouble and so reports no recovery.
    bool wasTroubled = health_ != SaveHealth::Ok;
    if (UnsavedCount() > 0 && !WithRoom([&] { return Flush(saved); })) return;
    if (wasTroubled) Recovered(saved);
}

void SqlitePrefsStore::Detach() {
    // finalize repeats the last step's result, which was handled where it happened.
    for (sqlite3_stmt** statement : {&select_, &upsert_, &remove_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // The statements had to go first: sqlite3_close refuses to close a connection that still has
    // any.
    if (db_ && sqlite3_close(db_) != SQLITE_OK)
        Log::Error("preferences store {} could not be closed: {}", path_, sqlite3_errmsg(db_));
    db_ = nullptr;
    writable_ = false;
    hasTable_ = false;
}

// On failure the statements already prepared stay in their members, and Attach's call to Detach
// releases them.
bool SqlitePrefsStore::Prepare() {
    struct {
        const char* sql;
        sqlite3_stmt** statement;
    } statements[] = {
        {"SELECT kind, value FROM prefs WHERE key = ?1;", &select_},
        {"INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
         &upsert_},
        {"DELETE FROM prefs WHERE key = ?1;", &remove_},
    };
    for (auto& s : statements) {
        int rc = sqlite3_prepare_v2(db_, s.sql, -1, s.statement, nullptr);
        if (rc != SQLITE_OK) {
            TroubleFromDb(rc, "preparing its statements");
            return false;
        }
    }
    return true;
}

// The order matters: this run's changes come first, then a pending wipe hides the file, and only
// then is the file asked. A waiting deletion is found as an empty entry and returned as no value,
// although the row may still be in the file.
std::optional<prefsfile::Value> SqlitePrefsStore::Lookup(const std::string& key) {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    if (auto it = heldBack_.find(key); it != heldBack_.end()) return it->second;
    if (clearAll_) return std::nullopt;
    if (!hasTable_) {
        if (savedUnknown_) {
            unreadKeys_.insert(key);
            if (health_ == SaveHealth::Ok) Trouble(SQLITE_CANTOPEN, "the store cannot be read", "reading");
        }
        return std::nullopt;
    }
    std::optional<Value> value;
    int rc = BindKey(select_, key) ? sqlite3_step(select_) : SQLITE_NOMEM;
    if (rc == SQLITE_ROW) value = prefsfile::RowValue(select_, 0, 1);
    // SQLITE_DONE is a real answer as well, namely that the key is not saved; only other results
    // leave the key unread.
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        unreadKeys_.erase(key);
    } else {
        unreadKeys_.insert(key);
        TroubleFromDb(rc, "reading");
    }
    sqlite3_reset(select_);  // repeats the step's result, handled above
    return value;
}

void SqlitePrefsStore::Apply(const std::string& key, Change change) {
    if (auto it = heldBack_.find(key); it != heldBack_.end()) {
        it->second = std::move(change);
        return;
    }
    std::optional<Change> toWrite;
    // Writing directly is allowed only when nothing is waiting, so a new change cannot overtake
    // older ones. If Resolve succeeds with an empty `toWrite`, the change went to `heldBack_` and
    // there is nothing left to write.
    if (health_ == SaveHealth::Ok && writable_ && UnsavedCount() == 0 &&
        WithRoom([&] { return Resolve(key, change, toWrite) && (!toWrite || WriteRow(key, *toWrite)); })) {
        unreadKeys_.erase(key);
        return;
    }
    unsaved_[key] = std::move(change);
}

// Reads the file alone, past any change in memory. False means the read failed; true with no value
// means the key is absent. The reset before returning lets the merge rule look up further keys
// with the same statement.
bool SqlitePrefsStore::FileValue(const std::string& key, std::optional<Value>& value) {
    int rc = BindKey(select_, key) ? sqlite3_step(select_) : SQLITE_NOMEM;
    value.reset();
    if (rc == SQLITE_ROW) value = prefsfile::RowValue(select_, 0, 1);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) TroubleFromDb(rc, "reading");
    sqlite3_reset(select_);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// What to write for a change: the change itself, or for a key this run could not read and the file has,
// the merge rule's join of both; nothing when it is held back in memory (there is no rule).
bool SqlitePrefsStore::Resolve(const std::string& key, const Change& change, std::optional<Change>& toWrite) {
    // Two levels of optional are in play: an empty outer one means write nothing, while a filled
    // outer one holding an empty Change means delete the row.
    toWrite = change;
    if (!unreadKeys_.count(key)) return true;
    std::optional<Value> stored;
    if (!FileValue(key, stored)) return false;
    if (!stored) return true;
    // A deletion has no value to join with the saved one, so it is held back even when there is a
    // merge rule.
    if (change && mergeRule_) {
        PrefsSavedLookup savedOf = [this](const std::string& other) {
            std::optional<Value> value;
            return FileValue(other, value) ? value : std::nullopt;
        };
        toWrite = mergeRule_(key, *stored, *change, savedOf);
        missedValuesRead_ = true;
        return true;
    }
    heldBack_[key] = change;
    toWrite.reset();
    Log::Error("preferences store {}: the saved value of {} could not be read earlier in this run, so it is kept "
               "and this run's change to it stays in memory",
               path_, key);
    return true;
}

// One statement; on its own it is one durable transaction, inside Flush it is part of Flush's.
bool SqlitePrefsStore::WriteRow(const std::string& key, const Change& change) {
    sqlite3_stmt* statement = change ? upsert_ : remove_;
    bool bound = BindKey(statement, key) && (!change || BindValue(statement, *change));
    // A failed bind never reaches SQLite's step, so a code is supplied here to send it down the
    // same failure path.
    int rc = bound ? sqlite3_step(statement) : SQLITE_TOOBIG;
    if (rc != SQLITE_DONE) TroubleFromDb(rc, "saving");
    sqlite3_reset(statement);  // repeats the step's result, handled above
    return rc == SQLITE_DONE;
}

// Saves every kept change in one transaction: all of them or none.
bool SqlitePrefsStore::Flush(size_t& saved) {
    saved = 0;
    if (!writable_) return false;
    int code = SQLITE_OK;
    std::string error;
    // IMMEDIATE takes the write lock at the start, so another writer shows up here and not halfway
    // through the save.
    bool ok = Exec(db_, "BEGIN IMMEDIATE;", code, error);
    if (ok && clearAll_) {
        ok = Exec(db_, "DELETE FROM prefs;", code, error);
        unreadKeys_.clear();  // nothing saved is left to protect once the wipe goes through
    }
    if (!ok) Trouble(code, error, "saving");
    // Every join is made from the file as it was before this save, so keys read together (the two dress
    // lists) are joined alike.
    std::map<std::string, Change> toWrite;
    for (auto& [key, change] : unsaved_) {
        std::optional<Change> resolved;
        if (ok) ok = Resolve(key, change, resolved);
        if (resolved) toWrite[key] = *resolved;
    }
    for (auto& [key, change] : toWrite)
        if (ok) ok = WriteRow(key, change);
    // A wipe counts as one change: a wipe and three written keys give 4. Changes that Resolve held
    // back are not counted.
    size_t written = toWrite.size() + (clearAll_ ? 1 : 0);
    if (ok && !Exec(db_, "COMMIT;", code, error)) {
        ok = false;
        Trouble(code, error, "saving");
    }
    if (!ok) {
        // SQLite ends the transaction itself after some errors, and none is open if BEGIN failed;
        // a ROLLBACK would then be an error of its own.
        if (sqlite3_get_autocommit(db_) == 0 && !Exec(db_, "ROLLBACK;", code, error))
            Log::Error("preferences store {}: rollback failed: {}", path_, error);
        return false;
    }
    // Memory is let go only after the commit, so a failed save leaves `unsaved_` and `clearAll_`
    // in place for the next try.
    for (auto& [key, change] : unsaved_) unreadKeys_.erase(key);
    unsaved_.clear();
    clearAll_ = false;
    saved = written;
    return true;
}

void SqlitePrefsStore::Trouble(int code, const std::string& error, const char* doing) {
    // The low byte is the primary result code: extended code 266 gives 10, an I/O error. During
    // WithRoom's first try a full disk is only noted, and `health_` stays as it was.
    if (deferFull_ && (code & 0xff) == SQLITE_FULL) {
        fullDeferred_ = true;
        deferredError_ = error;
        return;
    }
    health_ = prefsfile::IsReadOnlyResult(code) ? SaveHealth::ReadOnly : SaveHealth::WritesFailing;
    troubleSeen_ = true;
    lastTry_ = std::chrono::steady_clock::now();
    // A file found damaged while in use is looked at again at the next try, and moved aside then.
    if (prefsfile::IsDamagedResult(code)) writable_ = false;
    if (db_ && sqlite3_busy_timeout(db_, options_.retryBusyTimeoutMs) != SQLITE_OK)
        Log::Error("preferences store {}: busy timeout not set: {}", path_, sqlite3_errmsg(db_));
    std::string line = fmt::format("{} failed: {}", doing, error);
    // A failure that repeats on every retry is logged once; Recovered clears `lastError_`, so the
    // same failure is logged again if it returns later.
    if (line == lastError_) return;
    lastError_ = line;
    Log::Error("preferences store {}: {}; changes are kept in memory and saved when it works again", path_, line);
}

// Call this before anything else uses the connection, because sqlite3_errmsg describes its most
// recent call.
void SqlitePrefsStore::TroubleFromDb(int code, const char* doing) { Trouble(code, sqlite3_errmsg(db_), doing); }

void SqlitePrefsStore::Recovered(size_t saved) {
    health_ = SaveHealth::Ok;
    lastError_.clear();
    if (db_ && sqlite3_busy_timeout(db_, options_.busyTimeoutMs) != SQLITE_OK)
        Log::Error("preferences store {}: busy timeout not set: {}", path_, sqlite3_errmsg(db_));
    Log::Info("preferences store {}: saving works again; {} kept changes saved", path_, saved);
}

bool SqlitePrefsStore::TakeSaveTroubleNotice() {
    if (!troubleSeen_ || noticeTaken_) return false;
    noticeTaken_ = true;
    return true;
}

void SqlitePrefsStore::RetryUnsaved() {
    if (health_ == SaveHealth::Ok) return;
    auto now = std::chrono::steady_clock::now();
    // Trouble sets `lastTry_` too, so a new failure starts the wait again and this can be called
    // often at little cost.
    if (now - lastTry_ < options_.retryInterval) return;
    lastTry_ = now;
    if (!writable_) {
        Attach(options_.retryBusyTimeoutMs);  // looks at the file afresh, saves and reports recovery itself
        return;
    }
    size_t saved = 0;
    if (WithRoom([&] { return Flush(saved); })) Recovered(saved);
}

// Runs `write` once and, if the disk was full and `reclaimSpace_` frees something, a second time,
// so `write` must be able to start over. The flag is down for the second run, whose failures are
// therefore reported directly. A nested call just runs its `write`.
bool SqlitePrefsStore::WithRoom(const std::function<bool()>& write) {
    if (!reclaimSpace_ || deferFull_) return write();
    deferFull_ = true;
    fullDeferred_ = false;
    bool ok = write();
    deferFull_ = false;
    if (ok || !fullDeferred_) return ok;
    Log::Info("preferences store {}: the disk is full; other files give way and the save is tried again", path_);
    if (reclaimSpace_() && write()) return true;
    Trouble(SQLITE_FULL, deferredError_, "saving");
    return false;
}

bool SqlitePrefsStore::TakeMissedValuesRead() {
    bool read = missedValuesRead_;
    missedValuesRead_ = false;
    return read;
}

// The game keeps 32-bit ints; a saved integer beyond that (a store edited by hand or by another program)
// is refused here rather than cut to its low bits, and reads as the fallback.
int SqlitePrefsStore::GetInt(const std::string& key, int fallback) {
    auto value = Lookup(key);
    if (!value || value->index() != kInt) return fallback;
    int64_t saved = std::get<kInt>(*value);
    // For example, 3000000000 is above the int maximum of 2147483647 and gives the fallback; the
    // row itself is not changed.
    if (saved < std::numeric_limits<int>::min() || saved > std::numeric_limits<int>::max()) {
        Log::Error("preferences store {}: the saved value of {}, {}, is beyond what the game can hold; read as {}", path_,
                   key, saved, fallback);
        return fallback;
    }
    return static_cast<int>(saved);
}

float SqlitePrefsStore::GetFloat(const std::string& key, float fallback) {
    auto value = Lookup(key);
    // Kinds are not converted: a key saved with SetInt gives the fallback here.
    return value && value->index() == kFloat ? std::get<kFloat>(*value) : fallback;
}

std::string SqlitePrefsStore::GetString(const std::string& key, const std::string& fallback) {
    auto value = Lookup(key);
    return value && value->index() == kString ? std::get<kString>(*value) : fallback;
}

void SqlitePrefsStore::SetInt(const std::string& key, int value) { Apply(key, Value(std::in_place_index<kInt>, int64_t{value})); }

void SqlitePrefsStore::SetFloat(const std::string& key, float value) {
    Apply(key, Value(std::in_place_index<kFloat>, value));
}

void SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
    Apply(key, Value(std::in_place_index<kString>, value));
}

bool SqlitePrefsStore::HasKey(const std::string& key) { return Lookup(key).has_value(); }

void SqlitePrefsStore::DeleteKey(const std::string& key) { Apply(key, std::nullopt); }

// Changes made before the wipe are dropped, and later ones gather in `unsaved_`. If saving is
// failing and the game sets a, calls this and sets b, the next Flush empties the table and then
// writes only b.
void SqlitePrefsStore::DeleteAll() {
    heldBack_.clear();
    unreadKeys_.clear();
    if (health_ == SaveHealth::Ok && writable_ && UnsavedCount() == 0) {
        int code = SQLITE_OK;
        std::string error;
        if (Exec(db_, "DELETE FROM prefs;", code, error)) return;
        Trouble(code, error, "clearing");
    }
    unsaved_.clear();
    clearAll_ = true;
}

}  // namespace fm
