/*
 * Turns the text that names a store into a StoreAddress and opens what that address names. Parse
 * tries the three prefixes in turn, fills in the fields of the form that matched, and otherwise
 * answers none with a message in `error`. OpenStore then goes by `kind` alone, so both Redis forms
 * end in the same class, which gets the whole address.
 */
#include "server/StoreAddress.h"

#include <charconv>

#include "server/RedisStore.h"
#include "server/SqliteStore.h"

namespace fm::server {
namespace {

std::optional<HostPort> ParseHostPort(std::string text) {
    auto colon = text.rfind(':');
    int port = 0;
    const char* end = text.data() + text.size();
    // `port` starts at 0 and from_chars leaves it so when there are no digits or the number
    // overflows, so "host:" and "host:99999999999" both fail `port < 1`. Stopping short of `end`
    // refuses "host:80x".
    if (colon == std::string::npos || colon == 0 ||
        std::from_chars(text.data() + colon + 1, end, port).ptr != end || port < 1 || port > 65535)
        return std::nullopt;
    return HostPort{text.substr(0, colon), port};
}

}  // namespace

std::optional<StoreAddress> StoreAddress::Parse(const std::string& text, std::string& error) {
    static const std::string kSqlite = "sqlite:";
    static const std::string kRedis = "redis://";
    static const std::string kSentinel = "redis-sentinel://";
    StoreAddress address;
    if (text.rfind(kSqlite, 0) == 0) {
        address.path = text.substr(kSqlite.size());
        if (address.path.empty()) {
            error = "sqlite: needs a file name, as in sqlite:floatmere.sqlite3";
            return std::nullopt;
        }
        return address;
    }
    if (text.rfind(kRedis, 0) == 0) {
        std::string rest = text.substr(kRedis.size());
        if (!rest.empty() && rest.back() == '/') rest.pop_back();
        auto hostPort = ParseHostPort(rest);
        if (!hostPort) {
            error = "redis:// needs a host and a port, as in redis://127.0.0.1:6379";
            return std::nullopt;
        }
        address.kind = Kind::Redis;
        address.redis = *hostPort;
        return address;
    }
    if (text.rfind(kSentinel, 0) == 0) {
        std::string rest = text.substr(kSentinel.size());
        auto slash = rest.find('/');
        address.kind = Kind::RedisSentinel;
        address.primaryName = slash == std::string::npos ? "" : rest.substr(slash + 1);
        std::string list = rest.substr(0, slash);
        // The `<=` lets a trailing comma be seen: for "a:1," `at` becomes 4, the list's size, and
        // the empty piece there is refused.
        for (std::size_t at = 0; at <= list.size();) {
            auto comma = list.find(',', at);
            auto hostPort = ParseHostPort(list.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            if (!hostPort) {
                // One bad entry voids the whole list, so a mistyped Sentinel is reported below
                // instead of being dropped unnoticed.
                address.sentinels.clear();
                break;
            }
            address.sentinels.push_back(*hostPort);
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        if (address.sentinels.empty() || address.primaryName.empty()) {
            error = "redis-sentinel:// needs the Sentinels and the primary's name, as in "
                    "redis-sentinel://10.0.0.1:26379,10.0.0.2:26379,10.0.0.3:26379/floatmere";
            return std::nullopt;
        }
        return address;
    }
    error = "the store is sqlite:FILE, redis://HOST:PORT or redis-sentinel://HOST:PORT,.../NAME";
    return std::nullopt;
}

std::unique_ptr<IStore> OpenStore(const StoreAddress& address) {
    if (address.kind == StoreAddress::Kind::Sqlite) return std::make_unique<SqliteStore>(address.path);
    return std::make_unique<RedisStore>(address);
}

}  // namespace fm::server
