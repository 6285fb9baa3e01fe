#pragma once
// What the server keeps, behind one interface with two homes: SqliteStore (one file, the default) and
// RedisStore (several server processes sharing one Redis). Both give the same answers for the same
// calls; the API tests run one table of cases against each.
//
// Every call made for a client takes its Caller: the store checks and counts the client's budgets and
// finds the account of its token in the same step as the work (on Redis, one script: one round trip,
// and budgets shared by every server process). A caller that may not ask now is answered by throwing
// Refused. A failure of the store itself (file unwritable, Redis gone, a write no replica confirmed)
// throws StoreError, answered 503; nothing is half-written. Times are milliseconds since 1970-01-01
// UTC. Callers have validated names and ranges already; the stores pass every value as a bound
// parameter or command argument, never as text spliced into SQL or a command.
#include <cstdint>
#include <functional>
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

// The caller may not do this now: no such token, or a budget spent (retry after `retryAfterMs`).
class Refused : public std::runtime_error {
public:
    enum class Kind { Unauthorized, RateLimited };
    Refused(Kind kind, std::int64_t retryAfterMs)
        : std::runtime_error(kind == Kind::Unauthorized ? "unknown token" : "rate limited"),
          kind_(kind), retryAfterMs_(retryAfterMs) {}
    Kind kind() const { return kind_; }
    std::int64_t retryAfterMs() const { return retryAfterMs_; }

private:
    Kind kind_;
    std::int64_t retryAfterMs_;
};

// A token bucket's settings: `burst` requests at once, then `perSecond`; perSecond 0 is no limit.
struct Budget {
    double perSecond = 0;
    double burst = 1;
};

struct RateLimits {
    Budget account{10, 40};             // every request with a token, per account
    Budget address{50, 200};            // every request, per client address, whatever its token
    Budget accountCreation{0.1, 10};    // accounts made per address
};

// Who asks. `tokenHash` is none when the request carried no token; a malformed token is given as a
// hash no account has, so it is refused like an unknown one.
struct Caller {
    std::string address;
    std::optional<std::string> tokenHash;
    std::int64_t nowMs = 0;
    RateLimits limits;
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
    std::int64_t value = 0;
    bool overwrite = false;  // false: the better of the old and the new value is kept
    ScoreCap cap;
};

struct SubmitOutcome {
    enum class Kind {
        Stored,    // the value is now on the board
        Kept,      // the board kept the value it had (not below the new one); nothing changed
        OverCap,   // refused: a rise above the stored value bigger than a game can score since the last rise
    };
    Kind kind = Kind::Stored;
    std::int64_t best = 0;  // the account's value on the board after the call (0 if none)
};

// A best sent with the replay of the game that made it (docs/verification.md). It ranks only once a
// verifier has played the replay: until then it is pending, shown to its player alone. An empty
// `replay` is a submission without one: nothing is kept and nothing ranks.
struct ReplaySubmission {
    std::string statistic;
    std::int64_t value = 0;
    bool overwrite = false;
    ScoreCap cap;
    std::string version;       // of the program that recorded the replay, as the client says
    std::string replay;        // gzip-compressed, as uploaded
    std::string uploadDigest;  // SHA-256 of `replay`: a retry of the same upload is the same submission
    std::string submissionId;  // a fresh id, used when the submission is new
};

struct ReplaySubmitOutcome {
    enum class Kind {
        Queued,    // kept with its replay and queued for a verifier (or already, for a retry)
        Kept,      // not above the verified best (without overwrite): nothing kept, nothing queued
        OverCap,   // refused by the score cap
        NoReplay,  // no replay came with it: nothing kept
    };
    Kind kind = Kind::Queued;
    std::int64_t best = 0;      // the account's verified value on the board (0 if none)
    std::string submissionId;   // Queued only
    std::string state;          // Queued only: "pending", "verified", "rejected" or "unverifiable"
};

struct ReachedAchievement {
    std::string id;
    std::int64_t reachedAtMs = 0;
};

class IStore {
public:
    virtual ~IStore() = default;

    // Counts a request that acts for nobody against its address.
    virtual void Admit(const Caller& caller) = 0;
    // The caller's account (its token is required).
    virtual Account Authenticate(const Caller& caller) = 0;

    // A new account, counted against the address's account budget as well; the token is known to the
    // store only by its hash. The clock of the score cap starts now.
    virtual Account CreateAccount(const Caller& caller, const std::string& objectId, const std::string& tokenHash) = 0;
    virtual Account SetNickname(const Caller& caller, const std::string& nickname) = 0;

    // A value not above the stored one (without overwrite) is Kept before any cap and changes
    // nothing; a rise is checked against the cap and, accepted, restarts the cap's clock. All of it
    // is one atomic step.
    virtual SubmitOutcome Submit(const Caller& caller, const ScoreSubmission& submission) = 0;
    // The same cap and keep rules against the verified best; a queued submission waits for its verdict
    // (VerifyQueue.h), and a retry with the same bytes answers the submission it made.
    virtual ReplaySubmitOutcome SubmitWithReplay(const Caller& caller, const ReplaySubmission& submission) = 0;
    // The token is optional here: without one the read is counted against the address only.
    // With a token, `ownPending` (when given) receives the caller's best still being checked, if any.
    virtual std::vector<BoardEntry> Results(const Caller& caller, const std::string& statistic, std::int64_t skip,
                                            std::int64_t limit, std::optional<std::int64_t>* ownPending = nullptr) = 0;
    virtual std::optional<BoardEntry> EntryOf(const Caller& caller, const std::string& statistic) = 0;

    // True when the achievement was reached now, false when it had been reached before.
    virtual bool Reach(const Caller& caller, const std::string& achievementId) = 0;
    virtual std::vector<ReachedAchievement> Achievements(const Caller& caller) = 0;

    // Points the account at the portrait file `portraitId`; answers the one it pointed at before ("" for none).
    virtual std::string SetPortrait(const std::string& objectId, const std::string& portraitId) = 0;

    // Throws StoreError while the store cannot serve requests.
    virtual void CheckReady() = 0;

    // Portraits that older versions of the server kept inside the store: each is handed to `save`,
    // which writes it as a file and answers the file's id; the account then points at the file and
    // the stored copy is dropped. Run once at start; a second run finds nothing.
    using SavePortrait = std::function<std::string(const std::string& objectId, const std::string& contentType,
                                                   const std::string& bytes)>;
    virtual int MoveStoredPortraits(const SavePortrait& save) = 0;
};

}  // namespace fm::server
