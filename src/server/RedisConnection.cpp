/*
 * Wraps a blocking hiredis context and turns its failures into StoreError. Append queues a command
 * in hiredis's output buffer, and Read flushes that buffer and takes one reply, so the two must
 * stay paired one to one. Command and Pipeline keep that pairing; a failure in either step marks
 * the connection broken, because later replies could no longer be matched to their commands.
 */
#include "server/RedisConnection.h"

#include "server/Store.h"

namespace fm::server {

RedisConnection::RedisConnection(const std::string& host, int port) {
    timeval timeout{2, 0};
    context_ = redisConnectWithTimeout(host.c_str(), port, timeout);
    if (!context_ || context_->err) {
        // The text lives inside the context, so it is copied before redisFree. The destructor does
        // not run when a constructor throws, so the context has to be freed here.
        std::string message = context_ ? context_->errstr : "out of memory";
        redisFree(context_);
        context_ = nullptr;
        throw StoreError("redis: cannot connect to " + host + ":" + std::to_string(port) + ": " + message);
    }
    redisSetTimeout(context_, timeval{5, 0});
}

RedisConnection::~RedisConnection() { redisFree(context_); }

void RedisConnection::Append(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    // The lengths travel beside the pointers, so a value may hold zero bytes, as portrait bytes
    // can.
    for (const auto& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    if (redisAppendCommandArgv(context_, static_cast<int>(args.size()), argv.data(), lengths.data()) != REDIS_OK) {
        broken_ = true;
        throw StoreError(std::string("redis: ") + context_->errstr);
    }
}

RedisReply RedisConnection::Read() {
    void* raw = nullptr;
    if (redisGetReply(context_, &raw) != REDIS_OK || !raw) {
        broken_ = true;
        throw StoreError(std::string("redis: ") + (context_->err ? context_->errstr : "no reply"));
    }
    return RedisReply(static_cast<redisReply*>(raw));
}

RedisReply RedisConnection::Command(const std::vector<std::string>& args) {
    Append(args);
    RedisReply reply = Read();
    // broken_ stays false here: the error reply was read whole, so the connection is still in step
    // and can be reused.
    if (reply->type == REDIS_REPLY_ERROR) throw StoreError("redis: " + std::string(reply->str, reply->len));
    return reply;
}

std::vector<RedisReply> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    for (const auto& c : commands) Append(c);
    std::vector<RedisReply> replies;
    // Takes in all the replies before looking for errors. Throwing at the first error would leave
    // unread replies for the next command to mistake for its own.
    for (std::size_t i = 0; i < commands.size(); ++i) replies.push_back(Read());
    for (const auto& r : replies)
        if (r->type == REDIS_REPLY_ERROR) throw StoreError("redis: " + std::string(r->str, r->len));
    return replies;
}

std::string ReplyText(const redisReply* reply) {
    if (reply->type == REDIS_REPLY_NIL) return {};
    if (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS) return std::string(reply->str, reply->len);
    if (reply->type == REDIS_REPLY_INTEGER) return std::to_string(reply->integer);
    throw StoreError("redis: expected a text reply");
}

long long ReplyInteger(const redisReply* reply) {
    if (reply->type == REDIS_REPLY_INTEGER) return reply->integer;
    // Sorted-set scores arrive as text. Text that is no number or is out of range falls through to
    // the StoreError below.
    if (reply->type == REDIS_REPLY_STRING) {
        try {
            return std::stoll(std::string(reply->str, reply->len));
        } catch (const std::exception&) {
        }
    }
    throw StoreError("redis: expected an integer reply");
}

bool ReplyIsNil(const redisReply* reply) { return reply->type == REDIS_REPLY_NIL; }

}  // namespace fm::server
