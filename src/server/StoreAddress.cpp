/*
 * Reads the text that names the store and opens the matching backend. Parse picks the form by its
 * prefix and fills in the fields that form uses; OpenStore then goes by kind, which stays Sqlite
 * unless the Redis form matched.
 */
#include "server/StoreAddress.h"

#include <charconv>

#include "server/RedisStore.h"
#include "server/SqliteStore.h"

namespace fm::server {

std::optional<StoreAddress> StoreAddress::Parse(const std::string& text, std::string& error) {
    static const std::string kSqlite = "sqlite:";
    static const std::string kRedis = "redis://";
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
        // The last colon divides host and port, so earlier colons stay in the host.
        auto colon = rest.rfind(':');
        int port = 0;
        const char* end = rest.data() + rest.size();
        // An empty or overflowing number leaves port at 0, which the range check refuses; a tail
        // as in 6379x stops from_chars before end.
        if (colon == std::string::npos || colon == 0 ||
            std::from_chars(rest.data() + colon + 1, end, port).ptr != end || port < 1 || port > 65535) {
            error = "redis:// needs a host and a port, as in redis://127.0.0.1:6379";
            return std::nullopt;
        }
        address.kind = Kind::Redis;
        address.host = rest.substr(0, colon);
        address.port = port;
        return address;
    }
    error = "the store is sqlite:FILE or redis://HOST:PORT";
    return std::nullopt;
}

std::unique_ptr<IStore> OpenStore(const StoreAddress& address) {
    if (address.kind == StoreAddress::Kind::Redis) return std::make_unique<RedisStore>(address.host, address.port);
    return std::make_unique<SqliteStore>(address.path);
}

}  // namespace fm::server
