#pragma once
// One hiredis connection with argument-vector commands only (every value is its own argument, so no
// player input can change what a command does) and pipelining. A broken connection throws StoreError;
// the pool drops it and the next call connects afresh.
#include <hiredis/hiredis.h>

#include <memory>
#include <string>
#include <vector>

namespace fm::server {

struct RedisReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using RedisReply = std::unique_ptr<redisReply, RedisReplyDeleter>;

class RedisConnection {
public:
    RedisConnection(const std::string& host, int port);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Sends one command and waits for its reply; an error reply throws StoreError too.
    RedisReply Command(const std::vector<std::string>& args);
    // Sends every command, then reads the replies in order.
    std::vector<RedisReply> Pipeline(const std::vector<std::vector<std::string>>& commands);

    bool Broken() const { return broken_; }

private:
    void Append(const std::vector<std::string>& args);
    RedisReply Read();

    redisContext* context_ = nullptr;
    bool broken_ = false;
};

// Reply readers that name what they expected when the reply is of another kind.
std::string ReplyText(const redisReply* reply);                      // nil reads as ""
long long ReplyInteger(const redisReply* reply);
bool ReplyIsNil(const redisReply* reply);

}  // namespace fm::server
