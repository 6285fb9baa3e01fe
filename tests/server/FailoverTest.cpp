// Scale-out on Redis with failover: two server processes share a primary that a replica and three
// Sentinels watch. The primary is killed with SIGKILL in the middle of a bounded load; the Sentinels
// promote the replica, the servers follow by themselves, and no best they acknowledged is lost
// (each was on the replica too before it was answered). The killed primary comes back as its
// supervisor restarts it (docs/deploy.md): as a replica of whatever the Sentinels say is primary now,
// so writes have a replica to wait for again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>

#include "ApiFixture.h"

namespace fm::server::test {
namespace {

using namespace std::chrono;
constexpr const char* kPrimaryName = "floatmere";

class SentinelProcess {
public:
    SentinelProcess(const std::filesystem::path& dir, int primaryPort) : port_(FreeLoopbackPort()) {
        std::filesystem::create_directories(dir);
        std::filesystem::path config = dir / "sentinel.conf";
        std::ofstream(config) << "port " << port_ << "\nbind 127.0.0.1\ndir " << dir.string() << "\n"
                              << "sentinel monitor " << kPrimaryName << " 127.0.0.1 " << primaryPort << " 2\n"
                              << "sentinel down-after-milliseconds " << kPrimaryName << " 1000\n"
                              << "sentinel failover-timeout " << kPrimaryName << " 3000\n";
        process_ = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/redis-sentinel", config.string()},
                                                  dir, "sentinel");
    }
    int port() const { return port_; }
    // The primary's port as this Sentinel sees it (0 when it does not answer).
    int PrimaryPort() const {
        std::string reply = RedisQuery(port_, {"SENTINEL", "get-master-addr-by-name", kPrimaryName});
        auto space = reply.find(' ');
        return space == std::string::npos ? 0 : std::atoi(reply.c_str() + space + 1);
    }
    // The named field of SENTINEL MASTER, as text.
    std::string Field(const std::string& name) const {
        std::string reply = " " + RedisQuery(port_, {"SENTINEL", "master", kPrimaryName}) + " ";
        auto at = reply.find(" " + name + " ");
        if (at == std::string::npos) return "";
        auto start = at + name.size() + 2;
        return reply.substr(start, reply.find(' ', start) - start);
    }

private:
    int port_;
    std::unique_ptr<ChildProcess> process_;
};

template <class Condition>
bool WaitFor(Condition condition, seconds limit) {
    auto until = steady_clock::now() + limit;
    while (steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(milliseconds(50));
    }
    return false;
}

TEST(FailoverTest, KillingThePrimaryLosesNoAcknowledgedBestAndTheServersCarryOn) {
    TempDir dir;
    // The append-only file syncs once a second: what an acknowledgement promises is the replica's copy.
    std::filesystem::create_directories(dir.path() / "a");
    std::filesystem::create_directories(dir.path() / "b");
    // A replica that asks for a full copy gets it at once, not after the usual wait for more replicas.
    const std::vector<std::string> settings{"--appendfsync", "everysec", "--repl-diskless-sync-delay", "0"};
    auto replicaOf = [&](int port) {
        std::vector<std::string> args = settings;
        args.insert(args.end(), {"--replicaof", "127.0.0.1", std::to_string(port)});
        return args;
    };
    RedisProcess primary(dir.path() / "a", settings);
    RedisProcess replica(dir.path() / "b", replicaOf(primary.port()));
    ASSERT_TRUE(WaitFor([&] { return RedisQuery(replica.port(), {"INFO", "replication"}).find("master_link_status:up") != std::string::npos; }, seconds(10)));
    std::vector<std::unique_ptr<SentinelProcess>> sentinels;
    for (int i = 0; i < 3; ++i) sentinels.push_back(std::make_unique<SentinelProcess>(dir.path() / ("s" + std::to_string(i)), primary.port()));
    ASSERT_TRUE(WaitFor([&] {
        for (auto& s : sentinels)
            if (s->Field("num-other-sentinels") != "2" || s->Field("num-slaves") != "1") return false;
        return true;
    }, seconds(20))) << "the Sentinels did not find each other and the replica";

    std::string list;
    for (auto& s : sentinels) list += (list.empty() ? "" : ",") + std::string("127.0.0.1:") + std::to_string(s->port());
    std::string store = "redis-sentinel://" + list + "/" + kPrimaryName;
    std::vector<std::unique_ptr<ServerProcess>> servers;
    for (int i = 0; i < 2; ++i)
        servers.push_back(std::make_unique<ServerProcess>(
            std::vector<std::string>{"--port", "0", "--store", store, "--portraits", (dir.path() / "p").string(), "--rate", "0",
                                     "--score-burst", "2147483647", "--log-level", "warn", "--rank-unverified"},
            dir.path()));

    // Eight players, each submitting a rising best through both servers in turn.
    constexpr int kPlayers = 8;
    std::vector<std::string> tokens;
    for (int i = 0; i < kPlayers; ++i) tokens.push_back(ApiClient(servers[i % 2]->port()).CreateAccount().token);
    std::vector<std::int64_t> acknowledged(kPlayers, -1);
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> killedAtMs{0};
    std::mutex firstAfterMutex;
    std::vector<std::int64_t> firstWriteAfterKillMs(2, -1);
    auto nowMs = [] { return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count(); };
    std::vector<std::thread> load;
    for (int p = 0; p < kPlayers; ++p) {
        load.emplace_back([&, p] {
            std::vector<std::unique_ptr<ApiClient>> clients;
            for (auto& s : servers) clients.push_back(std::make_unique<ApiClient>(s->port()));
            for (std::int64_t value = 1, round = 0; !stop; ++round) {
                int which = static_cast<int>(round % 2);
                Answer a = clients[which]->Post(kBoard, {{"value", value}}, tokens[p]);
                if (a.status == 200) {
                    acknowledged[p] = a.body["value"];
                    ++value;
                    std::int64_t killed = killedAtMs;
                    std::lock_guard lock(firstAfterMutex);
                    if (killed && firstWriteAfterKillMs[which] < 0) firstWriteAfterKillMs[which] = nowMs() - killed;
                } else {
                    std::this_thread::sleep_for(milliseconds(20));  // 503 (or no answer) while the pair is broken
                }
            }
        });
    }
    std::this_thread::sleep_for(milliseconds(800));
    primary.Kill();
    killedAtMs = nowMs();
    // The Sentinels take a few seconds to agree; a loaded machine (a sanitizer build beside other builds)
    // may take several times that.
    bool promoted = WaitFor([&] { return sentinels[0]->PrimaryPort() == replica.port(); }, seconds(40));
    std::int64_t promotedAfterMs = nowMs() - killedAtMs;
    auto stopLoad = [&] {
        stop = true;
        for (auto& t : load) t.join();
        load.clear();
    };
    if (!promoted) {
        stopLoad();
        FAIL() << "the Sentinels did not promote the replica";
    }
    // As its supervisor does: the killed Redis starts again as a replica of the new primary.
    primary.SetExtra(replicaOf(sentinels[0]->PrimaryPort()));
    if (!primary.Start()) {
        stopLoad();
        FAIL() << "the old primary did not start again as a replica";
    }
    std::int64_t restartedAfterMs = nowMs() - killedAtMs;
    bool carriedOn = WaitFor([&] {
        std::lock_guard lock(firstAfterMutex);
        return firstWriteAfterKillMs[0] >= 0 && firstWriteAfterKillMs[1] >= 0;
    }, seconds(20));
    std::this_thread::sleep_for(milliseconds(500));
    stopLoad();

    EXPECT_TRUE(carriedOn) << "a server did not write again after the failover: " << servers[0]->process().Stderr();
    std::printf("  failover: replica promoted %lld ms after the kill, the old primary back as a replica after %lld ms; "
                "servers wrote again after %lld and %lld ms\n",
                static_cast<long long>(promotedAfterMs), static_cast<long long>(restartedAfterMs),
                static_cast<long long>(firstWriteAfterKillMs[0]),
                static_cast<long long>(firstWriteAfterKillMs[1]));
    EXPECT_LT(std::max(firstWriteAfterKillMs[0], firstWriteAfterKillMs[1]), 10'000) << servers[0]->process().Stderr();

    int lost = 0;
    ApiClient reader(servers[0]->port());
    for (int p = 0; p < kPlayers; ++p) {
        ASSERT_GT(acknowledged[p], 0) << "player " << p << " had nothing acknowledged";
        Answer row = reader.Get(kBoard + "/me", tokens[p]);
        ASSERT_EQ(row.status, 200) << row.raw;
        // A submission answered 503 may still have landed, so the board holds at least what was acknowledged.
        if (row.body["value"].get<std::int64_t>() < acknowledged[p]) ++lost;
    }
    EXPECT_EQ(lost, 0) << "acknowledged bests lost in the failover";
    if (const char* keep = std::getenv("FM_KEEP_LOGS")) std::filesystem::copy(dir.path(), keep, std::filesystem::copy_options::recursive);
}

}  // namespace
}  // namespace fm::server::test
