/*
 * Turns a configured address into a live connection: Locate finds host and port, Connect opens the
 * connection and, for a Sentinel setup, keeps it only if the server calls itself master. Nothing
 * found is remembered between calls.
 */
#include "server/RedisPrimary.h"

namespace fm::server {

RedisPrimary::RedisPrimary(StoreAddress address) : address_(std::move(address)) {
    bool sentinels = address_.kind == StoreAddress::Kind::RedisSentinel;
    // An explicit setting wins, even 0. Without one, a Sentinel setup waits for one replica and a
    // fixed address for none.
    waitReplicas_ = address_.waitReplicas.value_or(sentinels ? 1 : 0);
}

HostPort RedisPrimary::Locate() const {
    if (address_.kind != StoreAddress::Kind::RedisSentinel) return address_.redis;
    std::string failures;
    for (const auto& sentinel : address_.sentinels) {
        try {
            // The first Sentinel with a usable answer ends the search, and short timeouts keep a
            // dead one from delaying it for long.
            RedisConnection connection(sentinel.host, sentinel.port, std::chrono::milliseconds(300),
                                       std::chrono::milliseconds(1000));
            RedisReply reply = connection.Command({"SENTINEL", "get-master-addr-by-name", address_.primaryName});
            // A Sentinel that does not know the name answers nil, which is no array and ends up in
            // the failure list. A port that is no number makes stoi throw, which is noted as an
            // odd answer.
            if (reply->type == REDIS_REPLY_ARRAY && reply->elements == 2)
                return HostPort{ReplyText(reply->element[0]), std::stoi(ReplyText(reply->element[1]))};
            failures += " " + sentinel.host + ":" + std::to_string(sentinel.port) + " knows no such primary;";
        } catch (const StoreError& e) {
            failures += std::string(" ") + e.what() + ";";
        } catch (const std::exception&) {
            failures += " " + sentinel.host + ":" + std::to_string(sentinel.port) + " answered oddly;";
        }
    }
    throw StoreError("redis: no Sentinel named the primary \"" + address_.primaryName + "\":" + failures);
}

std::unique_ptr<RedisConnection> RedisPrimary::Connect() const {
    HostPort primary = Locate();
    auto connection = std::make_unique<RedisConnection>(primary.host, primary.port, kConnectTimeout, kCommandTimeout);
    if (address_.kind == StoreAddress::Kind::RedisSentinel) {
        RedisReply role = connection->Command({"ROLE"});
        if (role->type != REDIS_REPLY_ARRAY || role->elements == 0 || ReplyText(role->element[0]) != "master")
            throw StoreError("redis: " + primary.host + ":" + std::to_string(primary.port) + " is not a primary now");
    }
    return connection;
}

}  // namespace fm::server
