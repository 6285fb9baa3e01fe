#pragma once
// The store for deployments with several server processes: one Redis primary shared by all of them
// (with replicas and Sentinels for failover, see RedisPrimary).
//   fm:token:<tokenHash>        string  objectId
//   fm:account:<objectId>       hash    created, lastSubmit (the time of the last rise: the cap's clock)
//   fm:profiles                 hash    <objectId>:n -> nickname, <objectId>:p -> portrait file
//   fm:board:<statistic>        sorted set, member objectId, score the value
//   fm:achievements:<objectId>  hash    achievement id -> reached at (ms)
//   fm:rate:<kind>:<client>     string  a token bucket, "thousandths:updatedMs", expiring once full
//   fm:schema                   string  the layout's version
//   fm:sub:<id>                 hash    a best sent with a replay: statistic, account, value, overwrite,
//                                       version, state, reason, created, decided
//   fm:replay:<id>              string  its compressed replay, until decided
//   fm:upload:<objectId>:<statistic>:<digest>  string  the submission an upload made (retries)
//   fm:pending:<statistic>:<objectId>  sorted set  the account's submissions not decided yet, by value
//   fm:verify:jobs              stream  the verifiers' queue (group "verifiers"), one entry per job
//   fm:games                    hash    fingerprint of a verified game -> the submission it proved
//   fm:parked:<version>         set     submissions of a version no worker knew (kept pending)
// Every request is one script (called by digest) that checks the caller's budgets and token and then
// does the work: one round trip, the same budgets for every server process, and no step of another
// process in between. A page of a board is read with one ZREVRANGE and one HMGET of its rows' profiles.
// A write is answered only once `waitReplicas` replicas hold it too (WAIT, in the same round trip), so
// the primary's append-only file may sync once a second.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/RedisPrimary.h"
#include "server/Store.h"

namespace fm::server {

class RedisStore : public IStore {
public:
    // Connects once to check the address and brings older layouts up to date; throws StoreError
    // when nothing answers there.
    explicit RedisStore(const StoreAddress& address);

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

    enum class Writes { None, Kept };  // whether the call's writes must reach the replicas before it answers
    // Runs a gated script: the caller's part of the arguments first, then `args`. Throws Refused
    // when the gate said no; answers the script's reply past its leading "ok".
    RedisReply Gated(const RedisScript& script, const Caller& caller, int need, std::vector<std::string> args,
                     Writes writes);
    void MoveProfiles();

    RedisPrimary primary_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<RedisConnection>> idle_;
};

}  // namespace fm::server
