#pragma once
// What the server keeps, behind one interface with two homes: SqliteStore (one file, the default) and
// RedisStore (for several server processes sharing one board). Both give the same answers for the same
// calls; the API tests run one table of cases against each.
//
// Contract for every method: a failure of the store itself (file unwritable, Redis gone) throws
// StoreError, which the API answers with 503; nothing is half-written (each method is one transaction
// or one atomic script). Times are milliseconds since 1970-01-01 UTC. Callers have validated names and
// ranges already; the stores pass every value as a bound parameter or command argument, never as text
// spliced into SQL or a command.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/ScoreCap.h"

namespace fm::server {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Account {
    std::string objectId;
    std::string nickname;    // empty until the player chooses one
    std::string portraitId;  // empty until a portrait is uploaded
};

// One row of a board. `rank` is 0-based over the whole board: higher value first, equal values in a
// stable order by account id (descending), the same order Redis gives for equal scores.
struct BoardEntry {
    std::int64_t rank = 0;
    std::string objectId;
    std::string nickname;
    std::string portraitId;
    std::int64_t value = 0;
};

struct ScoreSubmission {
    std::string statistic;
    std::string objectId;
    std::int64_t value = 0;
    bool overwrite = false;  // false: the better of the old and the new value is kept
    std::int64_t nowMs = 0;
    ScoreCap cap;
};

struct SubmitOutcome {
    enum class Kind {
        Stored,    // the value is now on the board
        Kept,      // the board kept the better value it had
        OverCap,   // refused: more than a game can score since the account's last submission
    };
    Kind kind = Kind::Stored;
    std::int64_t best = 0;  // the account's value on the board after the call (OverCap: unchanged, 0 if none)
};

struct Portrait {
    std::string contentType;
    std::string bytes;
};

struct ReachedAchievement {
    std::string id;
    std::int64_t reachedAtMs = 0;
};

class IStore {
public:
    virtual ~IStore() = default;

    // A new account; the token is known to the store only by its hash. The clock of the score cap
    // starts at `nowMs`.
    virtual void CreateAccount(const std::string& objectId, const std::string& tokenHash, std::int64_t nowMs) = 0;
    virtual std::optional<Account> FindAccountByTokenHash(const std::string& tokenHash) = 0;
    virtual void SetNickname(const std::string& objectId, const std::string& nickname) = 0;

    // Checks the cap against the account's last accepted submission and writes, atomically. An accepted
    // submission (Stored or Kept) restarts the account's cap clock; a refused one does not.
    virtual SubmitOutcome Submit(const ScoreSubmission& submission) = 0;
    virtual std::vector<BoardEntry> Results(const std::string& statistic, std::int64_t skip, std::int64_t limit) = 0;
    virtual std::optional<BoardEntry> EntryOf(const std::string& statistic, const std::string& objectId) = 0;

    // True when the achievement was reached now, false when it had been reached before.
    virtual bool Reach(const std::string& objectId, const std::string& achievementId, std::int64_t nowMs) = 0;
    virtual std::vector<ReachedAchievement> Achievements(const std::string& objectId) = 0;

    // Stores the picture under `portraitId`, points the account at it and drops its previous picture.
    virtual void SetPortrait(const std::string& objectId, const std::string& portraitId, const Portrait& portrait) = 0;
    virtual std::optional<Portrait> FindPortrait(const std::string& portraitId) = 0;
};

}  // namespace fm::server
