/*
 * Wraps one blocking hiredis context so that a command either yields its reply or throws
 * StoreError. Calls funnel down to Exchange, which queues commands with Append and then takes one
 * reply per command with Read. Pipeline and Script look for error replies only after that, so a
 * refused command leaves no unread reply behind. A failure in Append or Read, or an error that
 * FailOn knows as a change of role, sets broken_, and nothing here clears it again. The free
 * functions at the end turn a reply into text or a number.
 */
#include "server/RedisConnection.h"

#include <openssl/evp.h>

#include "server/Store.h"

namespace fm::server {
namespace {

timeval ToTimeval(std::chrono::milliseconds ms) {
    // The remainder becomes microseconds: 1500 ms gives 1 s and 500000 us.
    return timeval{static_cast<time_t>(ms.count() / 1000), static_cast<suseconds_t>(ms.count() % 1000 * 1000)};
}

std::string Sha1Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < length; ++i) {
        // High half of the byte first, so 0xAF adds "af"; Redis names scripts by lower-case hex.
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

bool StartsWith(const redisReply* reply, const char* prefix) {
    std::string text(reply->str, reply->len);
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// The members are initialised in the order they are declared, text before sha1, so the digest is
// taken from the filled member and not from the moved-from parameter.
RedisScript::RedisScript(std::string t) : text(std::move(t)), sha1(Sha1Hex(text)) {}

RedisConnection::RedisConnection(const std::string& host, int port, std::chrono::milliseconds connectTimeout,
                                 std::chrono::milliseconds commandTimeout) {
    context_ = redisConnectWithTimeout(host.c_str(), port, ToTimeval(connectTimeout));
    if (!context_ || context_->err) {
        // The message is copied before the free because errstr lives inside the context. The
        // destructor does not run when a constructor throws, so the context has to be freed here.
        std::string message = context_ ? context_->errstr : "out of memory";
        redisFree(context_);
        context_ = nullptr;
        throw StoreError("redis: cannot connect to " + host + ":" + std::to_string(port) + ": " + message);
    }
    redisSetTimeout(context_, ToTimeval(commandTimeout));
}

RedisConnection::~RedisConnection() { redisFree(context_); }

void RedisConnection::Append(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const auto& a : args) {
        // These pointers borrow from args, which must stay unchanged until hiredis has copied them
        // into its output buffer. The explicit lengths let a value hold zero bytes.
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
        // After a timeout the late reply could still arrive and be taken for the answer to the
        // next command, so the connection must not be used again.
        broken_ = true;
        throw StoreError(std::string("redis: ") + (context_->err ? context_->errstr : "no reply"));
    }
    return RedisReply(static_cast<redisReply*>(raw));
}

std::vector<RedisReply> RedisConnection::Exchange(const std::vector<std::vector<std::string>>& commands) {
    for (const auto& c : commands) Append(c);
    std::vector<RedisReply> replies;
    for (std::size_t i = 0; i < commands.size(); ++i) replies.push_back(Read());
    return replies;
}

void RedisConnection::FailOn(const redisReply* error) {
    // A replica (a primary demoted by a failover) or a Redis still loading: this connection is of no
    // use now; the next one is made to whatever is primary then.
    if (StartsWith(error, "READONLY") || StartsWith(error, "LOADING") || StartsWith(error, "MASTERDOWN")) broken_ = true;
    // Other error replies leave broken_ alone: the reply was read whole, and the connection can
    // carry the next command.
    throw StoreError("redis: " + std::string(error->str, error->len));
}

RedisReply RedisConnection::Command(const std::vector<std::string>& args) { return std::move(Pipeline({args})[0]); }

std::vector<RedisReply> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    auto replies = Exchange(commands);
    for (const auto& r : replies)
        if (r->type == REDIS_REPLY_ERROR) FailOn(r.get());
    return replies;
}

RedisReply RedisConnection::Script(const RedisScript& script, const std::vector<std::string>& args, int replicas, int waitMs) {
    auto call = [&](bool byDigest) {
        // The "0" is the number of keys, so what follows reaches the script as ARGV, starting at
        // ARGV[1].
        std::vector<std::string> command{byDigest ? "EVALSHA" : "EVAL", byDigest ? script.sha1 : script.text, "0"};
        command.insert(command.end(), args.begin(), args.end());
        std::vector<std::vector<std::string>> commands{std::move(command)};
        if (replicas > 0) commands.push_back({"WAIT", std::to_string(replicas), std::to_string(waitMs)});
        return Exchange(commands);
    };
    auto replies = call(true);
    // NOSCRIPT means nothing ran, so sending the text cannot apply the script twice. EVAL also
    // makes Redis remember the script for later calls by digest. The second exchange carries its
    // own WAIT, whose reply replaces the first one.
    if (replies[0]->type == REDIS_REPLY_ERROR && StartsWith(replies[0].get(), "NOSCRIPT")) replies = call(false);
    if (replies[0]->type == REDIS_REPLY_ERROR) FailOn(replies[0].get());
    if (replicas > 0) {
        if (replies[1]->type == REDIS_REPLY_ERROR) FailOn(replies[1].get());
        // The primary has already applied the write and does not undo it; the exception says only
        // that too few replicas confirmed it in time.
        if (ReplyInteger(replies[1].get()) < replicas)
            throw StoreError("redis: no replica confirmed the write within " + std::to_string(waitMs) + " ms");
    }
    return std::move(replies[0]);
}

std::string ReplyText(const redisReply* reply) {
    if (reply->type == REDIS_REPLY_NIL) return {};
    if (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS) return std::string(reply->str, reply->len);
    if (reply->type == REDIS_REPLY_INTEGER) return std::to_string(reply->integer);
    throw StoreError("redis: expected a text reply");
}

long long ReplyInteger(const redisReply* reply) {
    if (reply->type == REDIS_REPLY_INTEGER) return reply->integer;
    // Scores come back from Redis as strings, so "1500" is read as 1500. Text that is no number
    // falls through the empty catch to the throw below.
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
