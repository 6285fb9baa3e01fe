/*
 * Runs the HTTP platform SDK against loopback servers that refuse, stall, send malformed JSON or
 * are not there, and checks the error codes, rows and log lines that result. FaultyServer answers
 * the account routes normally so that a login succeeds, and serves one chosen fault on the board
 * and achievement routes. A test sets the fault, builds an SDK against Url(), logs in and only
 * then makes the calls it judges. Handlers run on httplib's threads while the test thread sets
 * faults, so the fault sits behind a mutex and the request count is atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "PlatformServerFixture.h"
#include "engine/Log.h"
#include "http/LoopbackServer.h"

namespace fm::test {
namespace {

using json = nlohmann::json;

// A stand-in for the game server whose accounts work and whose other routes answer as the case says.
class FaultyServer {
public:
    // The body goes out as application/json whatever it holds, so the HTML case reaches the client
    // under a JSON content type. With the defaults the answer is an empty 200 without a nap.
    struct Fault {
        int status = 200;
        std::string body;
        int napMs = 0;
    };

    FaultyServer() {
        auto& r = server_.Routes();
        r.Post("/accounts", [](const httplib::Request&, httplib::Response& res) {
            res.status = 201;
            res.set_header("X-Account-Token", std::string(64, 'a'));
            res.set_content(R"({"objectId":"0123456789abcdef01234567","nickname":"","avatar":""})", "application/json");
        });
        auto me = [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"objectId":"0123456789abcdef01234567","nickname":"玩家","avatar":""})", "application/json");
        };
        r.Get("/me", me);
        r.Put("/me/nickname", me);
        // The count goes up before the nap, so a request the client gives up on still counts. The
        // fault is copied once, so a Set() during the nap cannot mix one fault's status with
        // another's body.
        auto faulty = [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            Fault fault = Current();
            server_.Nap(fault.napMs);
            res.status = fault.status;
            res.set_content(fault.body, "application/json");
        };
        r.Get("/leaderboard/FloatmereRanking", faulty);
        r.Post("/leaderboard/FloatmereRanking", faulty);
        r.Get("/achievements", faulty);
        r.Post(R"(/me/achievements/(\w+))", faulty);
        server_.Start();
    }
    std::string Url() const { return server_.Url("/"); }
    void Set(Fault fault) {
        std::lock_guard lock(mutex_);
        fault_ = std::move(fault);
    }

    int Requests() const { return requests_; }

private:
    std::atomic<int> requests_{0};
    // Returns a copy so that the lock is released before the handler naps; holding it through a
    // 2000 ms nap would block Set() for that long.
    Fault Current() {
        std::lock_guard lock(mutex_);
        return fault_;
    }
    std::mutex mutex_;
    Fault fault_;
    // Declared last, so it is destroyed first: the handlers capture this and use the counter,
    // mutex and fault above, which must outlive the server.
    LoopbackServer server_;
};

TEST_F(PlatformServerTest, EveryKindOfServerFailureIsTheStandInsFailureCode) {
    FaultyServer faulty;
    struct Case {
        const char* name;
        FaultyServer::Fault fault;
        int boardCode, submitCode, achievementCode;
    };
    constexpr int kRefused = PlatformErrorCode::kServerRefused;
    const std::string errorBody = R"({"status":500,"error":"internal","message":"the server failed"})";
    // Submitting a score gives kBoardNotSaved for each fault except 401, which all three calls
    // report as not logged in. The wrong-shape body is valid JSON whose fields have the wrong
    // types, such as a string for entries, so it passes the parser and must be caught when the
    // fields are read.
    const Case cases[] = {
        {"internal error", {500, errorBody, 0}, kRefused, PlatformErrorCode::kBoardNotSaved, kRefused},
        {"store unavailable", {503, errorBody, 0}, kRefused, PlatformErrorCode::kBoardNotSaved, kRefused},
        {"rate limited", {429, errorBody, 0}, kRefused, PlatformErrorCode::kBoardNotSaved, kRefused},
        {"token refused", {401, errorBody, 0}, PlatformErrorCode::kNotLoggedIn, PlatformErrorCode::kNotLoggedIn,
         PlatformErrorCode::kNotLoggedIn},
        {"not JSON", {200, "<html>busy</html>", 0}, kRefused, PlatformErrorCode::kBoardNotSaved, kRefused},
        {"wrong shape", {200, R"({"entries":"none","value":"high","achievements":3,"reached":"yes"})", 0}, kRefused,
         PlatformErrorCode::kBoardNotSaved, kRefused},
        {"too slow", {200, "{}", 2000}, PlatformErrorCode::kServerUnreachable, PlatformErrorCode::kBoardNotSaved,
         PlatformErrorCode::kServerUnreachable},
    };
    HttpPlatformSettings quick;
    // These limits are tight enough for the 2000 ms nap to end as kServerUnreachable instead of a
    // late 200.
    quick.limits = HttpLimits{64 * 1024, 500, 600};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps the stored account, and the logout after a 401, from
        // reaching the next case.
        TempDir data;
        faulty.Set(c.fault);
        auto sdk = Platform(data.Path(), quick, faulty.Url());
        ASSERT_TRUE(Login(*sdk).user);
        auto events = std::make_shared<AchievementEvents>();
        sdk->SetAchievementListener(events);

        // The reach goes first: a refused token logs the player out for the calls after it.
        sdk->ReachAchievement("Ach_Combo01");
        RunUntil([&] { return !events->updates.empty(); });
        ASSERT_EQ(events->updateErrors.size(), 1u);
        EXPECT_EQ(events->updateErrors[0].code, c.achievementCode);
        BoardOutcome board = Board(*sdk, 0, 30);
        ASSERT_TRUE(board.error);
        EXPECT_EQ(board.error->code, c.boardCode);
        EXPECT_TRUE(board.entries.empty());
        std::optional<PlatformError> submitted = Submit(*sdk, 100);
        ASSERT_TRUE(submitted);
        EXPECT_EQ(submitted->code, c.submitCode);
        EXPECT_FALSE(submitted->message.empty());
        sdk->LoadAchievementData();
        RunUntil([&] { return !events->initFailures.empty(); });
        EXPECT_EQ(events->initSuccess, 0);
    }
}

TEST_F(PlatformServerTest, AnAchievementToldManyTimesGoesToTheServerOnce) {
    FaultyServer server;
    // The 100 ms nap holds the first answer back while the loop below makes its 60 calls, so the
    // later ones find a request already under way.
    server.Set({200, R"({"id":"Ach_Score03","reached":true,"newlyReached":true})", 100});
    TempDir data;
    auto sdk = Platform(data.Path(), {}, server.Url());
    ASSERT_TRUE(Login(*sdk).user);
    auto events = std::make_shared<AchievementEvents>();
    sdk->SetAchievementListener(events);
    // Every score gain past the threshold tells it again, many times while the first is on its way.
    for (int i = 0; i < 60; ++i) sdk->ReachAchievement("Ach_Score03");
    RunUntil([&] { return events->updates.size() == 60; });
    sdk->ReachAchievement("Ach_Score03");
    // Nothing pumps between the last call and this check, so the listener must have been told
    // inside ReachAchievement itself.
    EXPECT_EQ(events->updates.size(), 61u) << "a reached one is answered at once";
    EXPECT_TRUE(events->updateErrors.empty());
    for (auto& update : events->updates) EXPECT_TRUE(update && update->fullReached);
    // 61 calls make one request. The login does not add to the number, because the account routes
    // never touch the counter.
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(PlatformServerTest, AServerThatIsDownOrSilentFailsTheLoginAsUnreachable) {
    HttpPlatformSettings quick;
    quick.limits = HttpLimits{64 * 1024, 500, 600};
    LoopbackServer silent;
    silent.Routes().Post("/accounts", [&](const httplib::Request&, httplib::Response& res) {
        silent.Nap(2000);
        res.set_content("{}", "application/json");
    });
    silent.Start();
    const std::string down = "http://127.0.0.1:" + std::to_string(server::test::FreeLoopbackPort()) + "/";
    // The first URL has no listener behind it; the second takes the request but holds its answer
    // past the limits. Both must look the same to the caller, and neither may leave an accounts
    // file behind.
    for (const std::string& url : {down, silent.Url("/")}) {
        SCOPED_TRACE(url);
        TempDir data;
        auto sdk = Platform(data.Path(), quick, url);
        LoginOutcome login = Login(*sdk);
        EXPECT_FALSE(login.user);
        ASSERT_TRUE(login.error);
        EXPECT_EQ(login.error->code, PlatformErrorCode::kServerUnreachable);
        EXPECT_FALSE(sdk->IsLoggedIn());
        EXPECT_FALSE(std::filesystem::exists(data.Path() / "platform" / "server-accounts.json"));
    }
    // Not initialised is the stand-in's code too, and asks nothing of the server.
    TempDir data;
    // Built directly instead of through Platform(), and Login follows with no initialising call in
    // between.
    HttpPlatformSdk uninitialised(down, data.Path(), http, quick);
    EXPECT_EQ(Login(uninitialised).error->code, PlatformErrorCode::kNotInitialised);
}

TEST_F(PlatformServerTest, UnreadableBoardRowsAreLeftOutAndTheRestKept) {
    LoopbackServer board;
    board.Routes().Get("/leaderboard/FloatmereRanking", [](const httplib::Request&, httplib::Response& res) {
        // Of the four rows, "junk" is no object and the rank "1" is a string, so those two are
        // dropped and counted in the log. The last row survives without its numeric nickname and
        // with an empty objectId.
        res.set_content(R"({"entries":[{"rank":0,"objectId":"a","nickname":"甲","value":9,"avatar":""},"junk",)"
                        R"({"rank":"1","value":8},{"rank":2,"value":7,"nickname":5}]})",
                        "application/json");
    });
    board.Start();
    TempDir data;
    auto sdk = Platform(data.Path(), {}, board.Url("/"));
    Log::StartCapture();
    BoardOutcome rows = Board(*sdk, 0, 30);
    auto lines = Log::StopCapture();
    ASSERT_FALSE(rows.error);
    ASSERT_EQ(rows.entries.size(), 2u);
    EXPECT_EQ(rows.entries[0].userFields["nickname"], "甲");
    EXPECT_EQ(rows.entries[1].rank, 2);
    EXPECT_TRUE(rows.entries[1].objectId.empty()) << "a row without a player is the caller's to skip";
    EXPECT_EQ(rows.entries[1].userFields.count("nickname"), 0u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("2 unreadable rows"), std::string::npos) << lines.back();
}

TEST_F(PlatformServerTest, TheAccountTokenIsNeverInTheLog) {
    StartServer();
    TempDir data;
    Log::StartCapture();
    std::string token;
    {
        // The scope ends this SDK before the server is replaced below, so the second one has to
        // start from what was saved in the data folder.
        auto sdk = Platform(data.Path());
        ASSERT_TRUE(Login(*sdk).user);
        std::ifstream in(data.Path() / "platform" / "server-accounts.json");
        token = json::parse(in)["accounts"][ServerUrl()]["token"].get<std::string>();
        Submit(*sdk, 77);
        Board(*sdk, 0, 30);
        sdk->UploadPortrait(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x'), [](auto, auto) {});
        sdk->ReachAchievement("Ach_Unknown");  // answered 404: a failure line with the request
        // Waits for the upload and the achievement call to finish, so that their log lines exist
        // before the SDK goes away.
        PumpUntil(app, [&] { return http.InFlight() == 0; });
    }
    // A server that does not know the token: the refusal is logged too.
    int port = server->port();
    server.reset();
    // The same port keeps the URL under which the account is stored, so the old token is sent
    // again; the other database has never seen it.
    StartServer({}, port, "other.sqlite3");
    auto again = Platform(data.Path());
    CurrentUser(*again);
    Login(*again);
    auto lines = Log::StopCapture();

    // Checks that a whole token was read, since searching the log for a wrong value would prove
    // nothing.
    ASSERT_EQ(token.size(), 64u);
    std::string all;
    for (auto& line : lines) all += line + "\n";
    EXPECT_NE(all.find("Authorization: <redacted>"), std::string::npos) << "failure lines were written";
    EXPECT_EQ(all.find(token), std::string::npos) << all;
    EXPECT_EQ(server->process().Stdout().find(token), std::string::npos);
    EXPECT_EQ(server->process().Stderr().find(token), std::string::npos);
}

}  // namespace
}  // namespace fm::test
