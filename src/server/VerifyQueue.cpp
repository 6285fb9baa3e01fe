/*
 * Names verdicts as text and opens the verify queue that matches a store address, choosing by
 * `kind` as OpenStore does, so one address leads to both.
 */
#include "server/VerifyQueue.h"

#include "server/RedisVerifyQueue.h"
#include "server/SqliteVerifyQueue.h"

namespace fm::server {

const char* VerdictName(Verdict::Kind kind) {
    switch (kind) {
        case Verdict::Kind::Verified: return "verified";
        case Verdict::Kind::Rejected: return "rejected";
        case Verdict::Kind::Unverifiable: return "unverifiable";
    }
    // Reached only if `kind` holds no listed value.
    return "rejected";
}

std::unique_ptr<IVerifyQueue> OpenVerifyQueue(const StoreAddress& address) {
    if (address.kind == StoreAddress::Kind::Sqlite) return std::make_unique<SqliteVerifyQueue>(address.path);
    return std::make_unique<RedisVerifyQueue>(address);
}

}  // namespace fm::server
