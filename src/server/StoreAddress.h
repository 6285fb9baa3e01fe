#pragma once
// The --store argument: "sqlite:FILE", "redis://HOST:PORT" (one Redis), or
// "redis-sentinel://HOST:PORT,HOST:PORT,.../NAME" (the primary the Sentinels know as NAME, followed
// through failovers).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/Store.h"

namespace fm::server {

struct HostPort {
    std::string host;
    int port = 0;
};

struct StoreAddress {
    enum class Kind { Sqlite, Redis, RedisSentinel };
    Kind kind = Kind::Sqlite;
    std::string path;                 // sqlite
    HostPort redis;                   // redis
    std::vector<HostPort> sentinels;  // redis-sentinel
    std::string primaryName;          // redis-sentinel
    // Replicas that must hold a write before it is answered (Redis WAIT); none: 1 with Sentinels, else 0.
    std::optional<int> waitReplicas;

    // None when the text is none of the forms; `error` then says why.
    static std::optional<StoreAddress> Parse(const std::string& text, std::string& error);
};

// Opens the store; throws StoreError when it cannot be reached or read.
std::unique_ptr<IStore> OpenStore(const StoreAddress& address);

}  // namespace fm::server
