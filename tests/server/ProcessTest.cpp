// floatmere-server as a program: killed and restarted it keeps every acknowledged write, it keeps
// tokens out of its log and its files, and it refuses bad settings with a message.
#include <gtest/gtest.h>

#include <fstream>

#include "ApiFixture.h"
#include "TestPaths.h"
#include "server/Secrets.h"
#include "server/SqliteDb.h"

namespace fm::server::test {
namespace {
namespace fs = std::filesystem;

// Reads the bytes as they are, so pictures and database files compare exactly. A file that cannot
// be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under `dir`, concatenated: what a copy of the store would hold.
std::string FolderBytes(const fs::path& dir) {
    // The tests search this one string for a token, its hash or an id, whichever file of the store
    // holds it. Subfolders count too, so the portraits folder is included.
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) all += ReadAll(entry.path());
    return all;
}

// Runs each test once per kind of store against a real server process. The logs go to a folder of
// their own, so a search through the store's files never hits the server's log.
class ServerProcessTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // Redis must be up before StartServer, because Arguments asks it for its address.
        if (GetParam() == StoreKind::Redis) redis_ = std::make_unique<RedisProcess>(storeDir_.path());
        StartServer();
    }

    void StartServer() {
        // The old process is killed and reaped before the next one is made. A plain assignment
        // would start the new server first, with both on the same store for a moment.
        server_.reset();
        server_ = std::make_unique<ServerProcess>(Arguments("0"), logDir_.path());
        // Port 0 lets each start end up on another port, so the client is rebuilt too and any port
        // kept from before a restart is stale.
        client_ = std::make_unique<ApiClient>(server_->port());
    }

    std::vector<std::string> Arguments(const std::string& port) const {
        std::string store = GetParam() == StoreKind::Redis ? redis_->Url()
                                                           : "sqlite:" + (storeDir_.path() / "board.sqlite3").string();
        // The score burst is the largest signed 32-bit number, so the many scores a test posts in
        // a row do not use it up.
        return {"--port", port, "--store", store, "--portraits", (storeDir_.path() / "portraits").string(),
                "--score-burst", "2147483647", "--rate", "0", "--rank-unverified"};
    }

    // The server dies without a chance to flush anything; with Redis, so does Redis.
    void CrashAndRestart() {
        server_->process().Kill();
        if (redis_) {
            // Redis goes down after the server, and Start brings it back on the same port and
            // folder. The data the next server sees is therefore what Redis had on disk.
            redis_->Kill();
            ASSERT_TRUE(redis_->Start());
        }
        StartServer();
    }

    // Members are destroyed from the last to the first: client, server, Redis, then the folders.
    // The processes are dead before the folders they write to are removed, so keep this order.
    TempDir storeDir_, logDir_;
    std::unique_ptr<RedisProcess> redis_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<ApiClient> client_;
};

TEST_P(ServerProcessTest, RestartAfterACrashLosesNothingAcknowledged) {
    struct Player {
        ApiClient::NewAccount account;
        std::string nickname;
        std::int64_t best = -1;
    };
    std::vector<Player> players;
    for (int i = 0; i < 12; ++i) {
        Player p{client_->CreateAccount("玩家" + std::to_string(i)), "玩家" + std::to_string(i)};
        for (int round = 0; round < 4; ++round) {
            // Spreads values over 0 to 499, and they do not only rise: player 11 posts 407, 8, 109
            // and 210.
            std::int64_t value = (i * 37 + round * 101) % 500;
            Answer a = client_->Post(kBoard, {{"value", value}}, p.account.token);
            ASSERT_EQ(a.status, 200) << a.raw;
            // Keeps what the server answered, not what was sent, since the test is about
            // acknowledged values. After the four rounds it holds the last answer.
            p.best = a.body["value"];
        }
        players.push_back(p);
    }
    ASSERT_EQ(client_->Post("/me/achievements/Ach_Score01", nlohmann::json::object(), players[3].account.token).status, 200);
    std::string png = TinyPng('r');
    Answer up = client_->Send("PUT", "/me/portrait", png, players[5].account.token, "image/png");
    ASSERT_EQ(up.status, 200);
    // The avatar is a full address, and its port may be another one after the restart. Only the
    // part from "/portraits/" on is kept.
    std::string portraitPath = up.body["avatar"].get<std::string>().substr(up.body["avatar"].get<std::string>().find("/portraits/"));

    CrashAndRestart();

    // The limit is above the 12 players, so a missing entry means a lost account and not a cut
    // page.
    Answer board = client_->Get(kBoard + "?limit=50");
    ASSERT_EQ(board.status, 200) << board.raw;
    EXPECT_EQ(board.body["entries"].size(), players.size());
    for (const auto& p : players) {
        Answer me = client_->Get(kBoard + "/me", p.account.token);
        ASSERT_EQ(me.status, 200) << p.nickname;
        EXPECT_EQ(me.body["value"], p.best) << p.nickname;
        EXPECT_EQ(me.body["nickname"], p.nickname);
    }
    auto achievements = client_->Get("/me/achievements", players[3].account.token).body["achievements"];
    EXPECT_EQ(achievements[0]["id"], "Ach_Score01");
    EXPECT_EQ(achievements[0]["reached"], true);
    // Fetched without a token and outside ApiClient::Send, because the body is a picture and not
    // JSON.
    auto portrait = client_->http().Get(portraitPath.c_str());  // served from its file
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->body, png);
}

TEST_P(ServerProcessTest, TokensAreNeitherLoggedNorStored) {
    auto player = client_->CreateAccount("Secret");
    ASSERT_EQ(client_->Post(kBoard, {{"value", 42}}, player.token).status, 200);
    ASSERT_EQ(client_->Get("/me", player.token).status, 200);
    // A well-formed token that belongs to no account. The refused request must keep it out of the
    // log as well.
    ASSERT_EQ(client_->Get("/me", std::string(64, 'b')).status, 401);
    // A stop by SIGTERM has to end with status 0. Waiting for the end also means the log files are
    // complete when they are read below.
    EXPECT_EQ(server_->process().Stop(), 0);
    if (redis_) redis_->Stop();

    std::string log = server_->process().Stderr() + server_->process().Stdout();
    // Checked before the absences: in an empty log the token would be missing too, and the next
    // two checks would prove nothing.
    EXPECT_NE(log.find("GET /me 200"), std::string::npos) << "the access log is written: " << log;
    EXPECT_EQ(log.find(player.token), std::string::npos);
    EXPECT_EQ(log.find(std::string(64, 'b')), std::string::npos);
    std::string stored = FolderBytes(storeDir_.path());
    // Same idea for the store: the account's id must be found, or not finding the token would say
    // nothing.
    EXPECT_NE(stored.find(player.objectId), std::string::npos) << "the store files are where we look";
    EXPECT_EQ(stored.find(player.token), std::string::npos);
    EXPECT_NE(stored.find(HashToken(player.token)), std::string::npos);
}

// A store written by an older server (nicknames in the account's hash, pictures inside the store)
// is brought up to date at start: nothing the players had is lost.
TEST_P(ServerProcessTest, AnOlderStoreKeepsItsNicknamesAndPortraits) {
    // The first server has to be gone before its store is rewritten by hand, so that only the next
    // start sees the old layout.
    server_->process().Kill();
    std::string png = TinyPng('o');
    const std::string objectId = "0123456789abcdef01234567", oldPortrait = "00112233445566778899aabbccddeeff";
    // 64 characters, 63 zeros and a one. The store gets its hash only, while the request below
    // sends the token itself.
    std::string token = std::string(63, '0') + "1";
    if (GetParam() == StoreKind::Redis) {
        // Also drops whatever the first server wrote when it started.
        redis_->FlushAll();
        RedisQuery(redis_->port(), {"HSET", "fm:account:" + objectId, "nickname", "老玩家", "portrait", oldPortrait, "created", "1",
                                    "lastSubmit", "1"});
        RedisQuery(redis_->port(), {"SET", "fm:token:" + HashToken(token), objectId});
        // RedisQuery passes each argument with its length, so the zero bytes inside the picture
        // survive.
        RedisQuery(redis_->port(), {"HSET", "fm:portrait:" + oldPortrait, "type", "image/png", "bytes", png, "owner", objectId});
    } else {
        SqliteStore create((storeDir_.path() / "board.sqlite3").string());  // the tables, as every version made them
        // A second connection to the file whose tables the line above made. Both close at the end
        // of this branch, before the server opens the store.
        SqliteDb db((storeDir_.path() / "board.sqlite3").string());
        db.Prepare("INSERT INTO accounts (object_id, token_hash, nickname, portrait_id, created_at, last_submit_at) "
                   "VALUES (?, ?, ?, ?, 1, 1)")
            .Bind(1, objectId).Bind(2, HashToken(token)).Bind(3, std::string("老玩家")).Bind(4, oldPortrait).Run();
        db.Prepare("INSERT INTO portraits (portrait_id, object_id, content_type, bytes) VALUES (?, ?, 'image/png', ?)")
            .Bind(1, oldPortrait).Bind(2, objectId).BindBlob(3, png).Run();
    }
    StartServer();
    Answer me = client_->Get("/me", token);
    ASSERT_EQ(me.status, 200) << me.raw;
    EXPECT_EQ(me.body["nickname"], "老玩家");
    std::string avatar = me.body["avatar"];
    auto picture = client_->http().Get(avatar.substr(avatar.find("/portraits/")).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200) << avatar;
    EXPECT_EQ(picture->body, png);
}

TEST_P(ServerProcessTest, ASecondServerOnATakenPortStopsWithExit4) {
    std::vector<std::string> argv = Arguments(std::to_string(server_->port()));
    // ChildProcess runs argv[0], so the binary goes first. ServerProcess would add it by itself,
    // but it throws when no port is announced, and here the exit status is wanted.
    argv.insert(argv.begin(), FLOATMERE_SERVER_BINARY);
    ChildProcess second(argv, logDir_.path(), "second");
    EXPECT_EQ(second.Wait(), 4);
    EXPECT_NE(second.Stderr().find("Address already in use"), std::string::npos) << second.Stderr();
    // Every connection still reaches the first server: its accounts all log in.
    for (int i = 0; i < 20; ++i) {
        auto player = client_->CreateAccount();
        ASSERT_EQ(client_->Get("/me", player.token).status, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerProcessTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis), StoreName);

// Several server processes on one Redis keep one budget per account and per address, whichever of
// them answers.
TEST(RedisBudgetTest, BudgetsHoldAcrossServerProcesses) {
    TempDir dir;
    RedisProcess redis(dir.path());
    // Both processes share the Redis store and the log folder; ServerProcess numbers its log
    // files, so their output stays apart.
    auto start = [&] {
        return std::make_unique<ServerProcess>(
            std::vector<std::string>{"--port", "0", "--store", redis.Url(), "--portraits", (dir.path() / "p").string(),
                                     "--rate", "0.5", "--rate-burst", "4", "--address-rate", "0.5", "--address-burst", "12",
                                     "--accounts-burst", "50", "--rank-unverified"},
            dir.path());
    };
    auto first = start(), second = start();
    ApiClient a(first->port()), b(second->port());
    auto player = a.CreateAccount();  // the address's 1st request
    std::vector<int> statuses;
    // Even rounds go to the first server, odd ones to the second. The account's burst of 4 is used
    // up after two requests to each, so the fifth and sixth are refused.
    for (int i = 0; i < 6; ++i) statuses.push_back((i % 2 ? b : a).Get("/me", player.token).status);  // 2nd to 7th
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 200, 429, 429})) << "one account budget of 4 for both processes";
    // Fresh accounts made through either process share the address's 12.
    int made = 0;
    // The address has spent 7 of its 12, the two refused requests included, which leaves 5
    // accounts. Send is used because CreateAccount would fail the test at the first refusal.
    for (int i = 0; i < 10; ++i) made += (i % 2 ? b : a).Send("POST", "/accounts").status == 201;
    EXPECT_EQ(made, 5);
    // Sent without a token, so it is the address's budget that refuses it and not an account's.
    Answer refused = b.Get("/achievements");
    EXPECT_EQ(refused.status, 429);
    // At 0.5 requests a second the next one is due after 1 / 0.5 = 2 seconds.
    EXPECT_EQ(refused.headers.find("Retry-After")->second, "2");
}

TEST(ServerCommandLineTest, BadSettingsStopTheServerWithAMessage) {
    TempDir dir;
    fs::path garbage = dir.path() / "garbage.sqlite3";
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // server starts.
    std::ofstream(garbage) << "this is not a database, and it must still be here afterwards\n";
    fs::path badReleases = dir.path() / "releases.json";
    // Valid JSON with the wrong type: the version code is a string where a number is needed.
    std::ofstream(badReleases) << R"({"games": {"g": {"bundleVersionCode": "seven", "version": "1"}}})";
    std::string sqlite = "sqlite:" + (dir.path() / "ok.sqlite3").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Status 2 goes with settings that are refused, status 3 with a store that is named properly
    // but cannot be opened. Each message is a fragment the output must contain.
    const Case cases[] = {
        {{"--store", "mysql://x"}, 2, "sqlite:FILE, redis://HOST:PORT or redis-sentinel://"},
        {{"--store", "redis-sentinel://127.0.0.1:1"}, 2, "the Sentinels and the primary's name"},
        {{"--store", "redis://127.0.0.1:6379"}, 2, "--portraits is needed"},
        {{"--store", sqlite, "--trusted-proxy", "10.0.0.0/33"}, 2, "not an address or a network"},
        {{"--store", "sqlite:"}, 2, "needs a file name"},
        {{"--store", "redis://127.0.0.1:port"}, 2, "needs a host and a port"},
        {{"--store", "redis://127.0.0.1:" + std::to_string(FreeLoopbackPort()), "--portraits", (dir.path() / "p").string()}, 3, "cannot connect"},
        {{"--store", "sqlite:" + garbage.string()}, 3, "not a database"},
        {{"--store", sqlite, "--releases", badReleases.string()}, 2, "games.g.bundleVersionCode must be a 32-bit integer"},
        {{"--store", sqlite, "--releases", (dir.path() / "missing.json").string()}, 2, "cannot be read"},
        {{"--store", sqlite, "--statistic", "bad-name"}, 2, "1 to 32 letters"},
        {{"--store", sqlite, "--public-url", "http://example.test"}, 2, "must end with /"},
        {{"--store", sqlite, "--port", "70000"}, 2, "--port"},
        {{"--port", "0"}, 2, "--store"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{FLOATMERE_SERVER_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // A new folder per case: log files are appended to and all are called "server", so an
        // earlier case's message could otherwise satisfy a later one.
        TempDir logs;
        ChildProcess process(argv, logs.path(), "server");
        // Wait has no time limit, so every case in the table must be one that makes the server end
        // by itself.
        EXPECT_EQ(process.Wait(), c.status) << c.args.back();
        EXPECT_NE((process.Stderr() + process.Stdout()).find(c.message), std::string::npos)
            << c.args.back() << ": " << process.Stderr() << process.Stdout();
    }
    // The server that was given this file as its database must have left it unchanged.
    EXPECT_EQ(ReadAll(garbage), "this is not a database, and it must still be here afterwards\n");
}

}  // namespace
}  // namespace fm::server::test
