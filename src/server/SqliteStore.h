#pragma once
// The embedded store: one SQLite file in WAL mode with synchronous=FULL, so an answered write is on
// disk. Writes go through SqliteWriter, which commits them in batches on one connection (SQLite has
// one writer anyway); reads use a pool of their own connections, which WAL lets run beside it.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/SqliteDb.h"
#include "server/SqliteWriter.h"
#include "server/Store.h"

namespace fm::server {

class SqliteStore : public IStore {
public:
    // Opens or creates the file and its tables. Throws StoreError when the file is not a usable store.
    explicit SqliteStore(std::string path);

    void CreateAccount(const std::string& objectId, const std::string& tokenHash, std::int64_t nowMs) override;
    std::optional<Account> FindAccountByTokenHash(const std::string& tokenHash) override;
    void SetNickname(const std::string& objectId, const std::string& nickname) override;
    SubmitOutcome Submit(const ScoreSubmission& submission) override;
    std::vector<BoardEntry> Results(const std::string& statistic, std::int64_t skip, std::int64_t limit) override;
    std::optional<BoardEntry> EntryOf(const std::string& statistic, const std::string& objectId) override;
    bool Reach(const std::string& objectId, const std::string& achievementId, std::int64_t nowMs) override;
    std::vector<ReachedAchievement> Achievements(const std::string& objectId) override;
    void SetPortrait(const std::string& objectId, const std::string& portraitId, const Portrait& portrait) override;
    std::optional<Portrait> FindPortrait(const std::string& portraitId) override;

private:
    // A read connection borrowed from the pool for one call.
    class Reader {
    public:
        explicit Reader(SqliteStore& store);
        ~Reader();
        SqliteDb& db() { return *db_; }

    private:
        SqliteStore& store_;
        std::unique_ptr<SqliteDb> db_;
    };

    std::unique_ptr<SqliteDb> Open() const;
    static SubmitOutcome SubmitOn(SqliteDb& db, const ScoreSubmission& submission);

    std::string path_;
    std::unique_ptr<SqliteWriter> writer_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<SqliteDb>> idleReaders_;
};

}  // namespace fm::server
