#pragma once
// The verification queue on the Redis store: the Stream fm:verify:jobs read by the consumer group
// "verifiers" (XREADGROUP), so workers on any number of machines share the jobs, each entry goes to one
// of them, and an entry a dead worker held past the time-out is claimed by another (XAUTOCLAIM). A
// verdict is one script: it decides, ranks, and acknowledges and deletes the entry in one step.
#include <memory>
#include <string>

#include "server/RedisPrimary.h"
#include "server/VerifyQueue.h"

namespace fm::server {

class RedisVerifyQueue : public IVerifyQueue {
public:
    explicit RedisVerifyQueue(const StoreAddress& address);

    std::optional<VerifyJob> Take(const std::string& worker, std::int64_t claimAfterMs, std::int64_t waitMs) override;
    std::optional<std::string> GameOwner(const std::string& fingerprint) override;
    Verdict Record(const VerifyJob& job, const Verdict& verdict, std::int64_t nowMs) override;
    int Requeue(const std::string& version, std::int64_t nowMs) override;
    std::pair<std::string, std::string> StateOf(const std::string& submissionId) override;

private:
    RedisConnection& Connection();
    std::optional<VerifyJob> Load(const std::string& entryId, const std::string& submissionId);

    RedisPrimary primary_;
    std::unique_ptr<RedisConnection> connection_;
    bool groupMade_ = false;
};

}  // namespace fm::server
