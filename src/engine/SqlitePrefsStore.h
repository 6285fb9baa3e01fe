#pragma once
// The preferences store as one SQLite file (WAL, synchronous=FULL). Each Set is its own transaction,
// committed and synced before the call returns, so a value survives the process being killed right after.
//
// The store never gives up saved progress:
// - a file SQLite reports damaged or not a database, or a database that is not ours, is moved aside under
//   a name of its own (never deleted, never written into) and every value still readable in it is carried
//   into a fresh store, with an error line saying so;
// - a store that is locked, on a full disk or read-only stays where it is with its write-ahead log; it is
//   read where that works, and changes that cannot be written are kept in memory (and read back from
//   there) and saved as soon as writing works again, all in one transaction;
// - a value this run could not read is never simply written over by this run: the game then held a
//   default, not the player's value. Once the file can be read, the game's merge rule joins the saved
//   value with the run's change (without a rule the change stays in memory and the saved value is kept),
//   and the game is told to read again what it missed.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/PrefsStore.h"
#include "engine/SqlitePrefsStoreFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fm {

class SqlitePrefsStore : public PrefsStore {
public:
    struct Options {
        int busyTimeoutMs = 2000;       // how long a write waits for another program's lock
        int retryBusyTimeoutMs = 50;    // the same while retrying, so a locked store never stalls the game
        std::chrono::milliseconds retryInterval{5000};
    };

    // Opens (or creates) the store at `path`. Always gives a store: when the file cannot be used now, the
    // store keeps changes in memory and retries.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path, Options options);
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path) { return Open(path, Options{}); }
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

    SaveHealth Health() const override { return health_; }
    bool TakeSaveTroubleNotice() override;
    void RetryUnsaved() override;
    void SetMergeRule(PrefsMergeRule rule) override { mergeRule_ = std::move(rule); }
    void SetSpaceReclaimer(std::function<bool()> reclaim) override { reclaimSpace_ = std::move(reclaim); }
    bool TakeMissedValuesRead() override;

    // Changes kept in memory that are still to be saved (held-back ones are not counted).
    size_t UnsavedCount() const { return unsaved_.size() + (clearAll_ ? 1 : 0); }

private:
    using Value = prefsfile::Value;
    using Change = std::optional<Value>;  // nothing: the key was deleted

    SqlitePrefsStore(std::string path, Options options);
    void Attach(int busyTimeoutMs);
    void Detach();
    bool Prepare();
    // The newest value of `key`, from memory or the file; nothing when it has none.
    std::optional<Value> Lookup(const std::string& key);
    void Apply(const std::string& key, Change change);
    bool Resolve(const std::string& key, const Change& change, std::optional<Change>& toWrite);
    bool WriteRow(const std::string& key, const Change& change);
    bool FileValue(const std::string& key, std::optional<Value>& value);
    // Saves every kept change in one transaction; `saved` counts the rows really written.
    bool Flush(size_t& saved);
    // Runs `write`; when it fails for lack of space and the reclaimer frees some, runs it once more. The
    // first failure is not reported (no trouble, no notice) unless the second try fails too.
    bool WithRoom(const std::function<bool()>& write);
    void Trouble(int code, const std::string& error, const char* doing);
    void TroubleFromDb(int code, const char* doing);
    void Recovered(size_t saved);

    std::string path_;
    Options options_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;
    bool hasTable_ = false;
    bool savedUnknown_ = false;  // the file holds values that cannot be read now
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;

    std::map<std::string, Change> unsaved_;   // newer than the file, to be saved
    bool clearAll_ = false;                    // DeleteAll still to be saved (before unsaved_)
    std::map<std::string, Change> heldBack_;  // kept in memory only: the file's value was never read
    std::set<std::string> unreadKeys_;        // keys whose read failed this run
    PrefsMergeRule mergeRule_;
    std::function<bool()> reclaimSpace_;
    bool deferFull_ = false;       // inside WithRoom: a full disk is reported only if the retry fails
    bool fullDeferred_ = false;
    std::string deferredError_;
    bool missedValuesRead_ = false;            // unread values became readable since the game last asked

    SaveHealth health_ = SaveHealth::Ok;
    bool troubleSeen_ = false;
    bool noticeTaken_ = false;
    std::string lastError_;
    std::chrono::steady_clock::time_point lastTry_{};
};

}  // namespace fm
