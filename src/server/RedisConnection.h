#pragma once
// One hiredis connection with argument-vector commands only (every value is its own argument, so no
// player input can change what a command does), pipelining, and scripts called by their digest. A
// broken connection throws StoreError and says so (Broken); the pool drops it and the next call
// connects afresh.
#include <hiredis/hiredis.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace fm::server {

struct RedisReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using RedisReply = std::unique_ptr<redisReply, RedisReplyDeleter>;

// A Lua script and its SHA-1, the name Redis keeps it under once it has seen it.
struct RedisScript {
    explicit RedisScript(std::string text);
    std::string text;
    std::string sha1;
};

class RedisConnection {
public:
    RedisConnection(const std::string& host, int port, std::chrono::milliseconds connectTimeout,
                    std::chrono::milliseconds commandTimeout);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Sends one command and waits for its reply; an error reply throws StoreError too.
    RedisReply Command(const std::vector<std::string>& args);
    // Sends every command, then reads the replies in order; error replies throw.
    std::vector<RedisReply> Pipeline(const std::vector<std::vector<std::string>>& commands);
    // Runs the script by its digest (sending its text only when this Redis has not seen it yet). With
    // `replicas` above 0, the same round trip waits until that many replicas hold what the script
    // wrote, and throws StoreError when they do not within `waitMs`.
    RedisReply Script(const RedisScript& script, const std::vector<std::string>& args, int replicas = 0, int waitMs = 0);

    bool Broken() const { return broken_; }

private:
    void Append(const std::vector<std::string>& args);
    RedisReply Read();
    std::vector<RedisReply> Exchange(const std::vector<std::vector<std::string>>& commands);
    [[noreturn]] void FailOn(const redisReply* error);

    redisContext* context_ = nullptr;
    bool broken_ = false;
};

// Reply readers that name what they expected when the reply is of another kind.
std::string ReplyText(const redisReply* reply);                      // nil reads as ""
long long ReplyInteger(const redisReply* reply);
bool ReplyIsNil(const redisReply* reply);

}  // namespace fm::server
