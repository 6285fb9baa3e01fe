#pragma once
// Where the Redis primary is now: a fixed address, or whatever the Sentinels say, asked afresh each
// time a connection is made (so a failover is followed by the next connection). A connection made
// from a Sentinel's answer is checked with ROLE, since a Sentinel may answer with a primary that was
// just demoted.
#include <chrono>
#include <memory>

#include "server/RedisConnection.h"
#include "server/StoreAddress.h"

namespace fm::server {

class RedisPrimary {
public:
    explicit RedisPrimary(StoreAddress address);

    // A new connection to the primary; throws StoreError when none can be made now.
    std::unique_ptr<RedisConnection> Connect() const;
    int waitReplicas() const { return waitReplicas_; }

    static constexpr std::chrono::milliseconds kConnectTimeout{1000};
    static constexpr std::chrono::milliseconds kCommandTimeout{5000};
    static constexpr int kWaitMs = 1000;  // for replicas to confirm a write

private:
    HostPort Locate() const;

    StoreAddress address_;
    int waitReplicas_ = 0;
};

}  // namespace fm::server
