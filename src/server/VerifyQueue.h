#pragma once
// The queue between the server and the replay verifiers (floatmere-verify, docs/verification.md). The
// server queues a job with every best sent with a replay (IStore::SubmitWithReplay); any number of
// workers, in any number of processes, take jobs, play them and record a verdict. A job a worker took
// and did not finish within `claimAfterMs` (the worker died) is taken again by another. On Redis it is
// a Stream with a consumer group (XREADGROUP, XAUTOCLAIM); on SQLite a table with the same rules.
// Recording a verdict is one atomic step: it ranks a verified best, drops the job and the stored
// replay, and answers a verdict already recorded when the job comes again (a retry is never played
// twice, and never ranks twice).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "server/StoreAddress.h"

namespace fm::server {

struct VerifyJob {
    std::string submissionId;
    std::string account;  // objectId
    std::string statistic;
    std::string version;  // as the client said
    std::int64_t value = 0;
    std::string replay;   // gzip-compressed
    int deliveries = 0;   // how often the job was handed out, this time included
    std::string handle;   // the queue's own mark of the job (a stream entry id)
};

struct Verdict {
    enum class Kind { Verified, Rejected, Unverifiable };
    Kind kind = Kind::Rejected;
    std::string reason;       // why it was rejected or could not be verified
    std::string fingerprint;  // of the game played (VerifyJob's replay without its account), for "already used"
};

// The reasons a verdict gives (docs/verification.md).
namespace reasons {
inline constexpr const char* kDifferentEnd = "different_end";       // played to another end or score
inline constexpr const char* kDamaged = "damaged";                  // not a whole, unedited replay of this game
inline constexpr const char* kAlreadyUsed = "already_used";         // that game proved another submission
inline constexpr const char* kOtherAccount = "other_account";       // the replay names another account
inline constexpr const char* kVersionMismatch = "version_mismatch"; // a known version, but not the replay's
inline constexpr const char* kUnplayable = "unplayable";            // beyond the frame, time or memory bounds
inline constexpr const char* kUnknownVersion = "unknown_version";   // unverifiable: kept pending
}  // namespace reasons

const char* VerdictName(Verdict::Kind kind);

class IVerifyQueue {
public:
    virtual ~IVerifyQueue() = default;
    // The next job for `worker`: one another worker left unfinished for `claimAfterMs` first, else a
    // new one, waiting up to `waitMs` for one to come. Throws StoreError.
    virtual std::optional<VerifyJob> Take(const std::string& worker, std::int64_t claimAfterMs, std::int64_t waitMs) = 0;
    // The submission a verified game already proved, if any.
    virtual std::optional<std::string> GameOwner(const std::string& fingerprint) = 0;
    // Records the verdict and finishes the job; answers the verdict that stands (a verified game whose
    // fingerprint another submission took first is rejected as already used; a job decided before
    // keeps its first verdict).
    virtual Verdict Record(const VerifyJob& job, const Verdict& verdict, std::int64_t nowMs) = 0;
    // Queues again the submissions kept unverifiable for `version` (a worker that knows it has come).
    virtual int Requeue(const std::string& version, std::int64_t nowMs) = 0;
    // A submission's state ("pending", "verified", "rejected", "unverifiable"; "" unknown) and reason.
    virtual std::pair<std::string, std::string> StateOf(const std::string& submissionId) = 0;
};

std::unique_ptr<IVerifyQueue> OpenVerifyQueue(const StoreAddress& address);

}  // namespace fm::server
