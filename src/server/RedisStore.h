#pragma once
// The store for deployments with several server processes: one Redis shared by all of them.
//   fm:account:<objectId>    hash    nickname, portrait, created, lastSubmit
//   fm:token:<tokenHash>     string  objectId
//   fm:board:<statistic>     sorted set, member objectId, score the value
//   fm:achievements:<objectId> hash  achievement id -> reached at (ms)
//   fm:portrait:<portraitId> hash    type, bytes, owner
// Steps that read and then write (a submission under the cap, a portrait replacing the old one) are
// Lua scripts, so two server processes cannot interleave them; so are the reads that join a board
// with its accounts, which then take one round trip and see one moment. Durability is Redis's own: run it with
// appendonly yes and appendfsync always to keep every answered write.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/RedisConnection.h"
#include "server/Store.h"

namespace fm::server {

class RedisStore : public IStore {
public:
    // Connects once to check the address; throws StoreError when nothing answers there.
    RedisStore(std::string host, int port);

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
    // A connection borrowed from the pool for one call; a broken one is not given back.
    class Lease {
    public:
        explicit Lease(RedisStore& store);
        ~Lease();
        RedisConnection* operator->() { return connection_.get(); }

    private:
        RedisStore& store_;
        std::unique_ptr<RedisConnection> connection_;
    };

    std::string host_;
    int port_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<RedisConnection>> idle_;
};

}  // namespace fm::server
