#pragma once
// The embedded store: one SQLite file in WAL mode with synchronous=FULL, so an answered write is on
// disk. Writes go through SqliteWriter, which commits them in batches on one connection (SQLite has
// one writer anyway); reads use a pool of their own connections, which WAL lets run beside it. The
// file belongs to one server process, so the request budgets are kept in this process; the replay
// verifiers of that machine write their verdicts into it too (SqliteVerifyQueue), each in a short
// transaction of its own.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/RateLimiter.h"
#include "server/SqliteDb.h"
#include "server/SqliteWriter.h"
#include "server/Store.h"

namespace fm::server {

class SqliteStore : public IStore {
public:
    // Opens or creates the file and its tables. Throws StoreError when the file is not a usable store.
    explicit SqliteStore(std::string path);

    void Admit(const Caller& caller) override;
    Account Authenticate(const Caller& caller) override;
    Account CreateAccount(const Caller& caller, const std::string& objectId, const std::string& tokenHash) override;
    Account SetNickname(const Caller& caller, const std::string& nickname) override;
    SubmitOutcome Submit(const Caller& caller, const ScoreSubmission& submission) override;
    ReplaySubmitOutcome SubmitWithReplay(const Caller& caller, const ReplaySubmission& submission) override;
    std::vector<BoardEntry> Results(const Caller& caller, const std::string& statistic, std::int64_t skip,
                                    std::int64_t limit, std::optional<std::int64_t>* ownPending = nullptr) override;
    std::optional<BoardEntry> EntryOf(const Caller& caller, const std::string& statistic) override;
    bool Reach(const Caller& caller, const std::string& achievementId) override;
    std::vector<ReachedAchievement> Achievements(const Caller& caller) override;
    std::string SetPortrait(const std::string& objectId, const std::string& portraitId) override;
    void CheckReady() override;
    int MoveStoredPortraits(const SavePortrait& save) override;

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

    // Counts the request against the caller's budgets and finds its account: none when it sent no
    // token and `tokenRequired` is false. Throws Refused.
    std::optional<Account> Gate(const Caller& caller, bool tokenRequired);
    void Spend(const std::string& bucket, const Budget& budget, std::int64_t nowMs);
    std::unique_ptr<SqliteDb> Open() const;
    static SubmitOutcome SubmitOn(SqliteDb& db, const std::string& objectId, const ScoreSubmission& submission,
                                  std::int64_t nowMs);

    std::string path_;
    std::unique_ptr<SqliteWriter> writer_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<SqliteDb>> idleReaders_;
    RateLimiter limiter_;
};

}  // namespace fm::server
