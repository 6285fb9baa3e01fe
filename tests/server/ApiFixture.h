#pragma once
// The API in this process on each store in turn: every TEST_P of ApiTest runs once on SQLite and once
// on Redis (a redis-server of the suite's own on a free loopback port).
#include <gtest/gtest.h>

#include <memory>

#include "ServerTestSupport.h"
#include "server/RedisStore.h"
#include "server/SqliteStore.h"

namespace fm::server::test {

enum class StoreKind { Sqlite, Redis };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Redis";
}

class ApiTest : public ::testing::TestWithParam<StoreKind> {
protected:
    static void SetUpTestSuite() {
        redisDir_ = std::make_unique<TempDir>();
        redis_ = std::make_unique<RedisProcess>(redisDir_->path());
    }
    static void TearDownTestSuite() {
        redis_.reset();
        redisDir_.reset();
    }

    void SetUp() override {
        if (GetParam() == StoreKind::Sqlite) {
            store_ = std::make_unique<SqliteStore>((dir_.path() / "api.sqlite3").string());
        } else {
            redis_->FlushAll();
            store_ = std::make_unique<RedisStore>(redis_->Address());
        }
        Restart(Unlimited());
    }

    // The settings of the tests: no request limits (they have tests of their own).
    ServerConfig Unlimited() const {
        ServerConfig config;
        config.limits.account.perSecond = config.limits.address.perSecond = config.limits.accountCreation.perSecond = 0;
        // The API's rules on values as they come; replays are played in tests/httpsdk/VerificationTest.
        config.rankUnverified = true;
        return config;
    }

    void Restart(ServerConfig config) {
        client_.reset();
        server_.reset();
        config.portraitDir = (dir_.path() / "portraits").string();
        server_ = std::make_unique<InProcessServer>(std::move(config), *store_);
        client_ = std::make_unique<ApiClient>(server_->port());
    }

    ApiClient& client() { return *client_; }
    InProcessServer& server() { return *server_; }
    static RedisProcess& redis() { return *redis_; }

    static inline std::unique_ptr<TempDir> redisDir_;
    static inline std::unique_ptr<RedisProcess> redis_;
    TempDir dir_;
    std::unique_ptr<IStore> store_;
    std::unique_ptr<InProcessServer> server_;
    std::unique_ptr<ApiClient> client_;
};

inline const std::string kBoard = "/leaderboard/FloatmereRanking";

}  // namespace fm::server::test
