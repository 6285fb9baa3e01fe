/*
 * Gives the platform tests their fixture, the structs its helpers return and a listener that
 * records achievement events. A test calls StartServer(), then Platform() for a client that is
 * already initialised, then helpers such as Login() or Board(). Each helper hands the platform a
 * callback that fills local variables and runs the App's frames until it has been called. If the
 * wait times out, the helper records a test failure and returns an empty result.
 */
#pragma once
// A real floatmere-server on a free loopback port with a temporary SQLite store, started and stopped by
// the test, and an App whose frames deliver the platform's answers. Helpers turn the platform's
// callbacks into values by running frames until they arrive.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/App.h"
#include "engine/http/HttpClient.h"
#include "http/HttpTestKit.h"
#include "sdk/HttpPlatformSdk.h"
#include "sdk/PlatformErrors.h"
#include "server/ServerTestSupport.h"

namespace fm::test {

// Both fields are empty when no answer came in time, so test `user` or `error` before
// dereferencing it.
struct LoginOutcome {
    std::optional<PlatformUser> user;
    std::optional<PlatformError> error;
};

struct BoardOutcome {
    std::vector<LeaderboardEntry> entries;
    std::optional<PlatformError> error;
};

// `updates` grows with each status update but `updateErrors` only with failures, so their indexes
// do not match: a success followed by a failure leaves two updates and one error, at index 0.
struct AchievementEvents : IAchievementListener {
    int initSuccess = 0;
    std::vector<PlatformError> initFailures;
    std::vector<std::optional<PlatformAchievement>> updates;  // none: the update failed
    std::vector<PlatformError> updateErrors;
    void OnAchievementSDKInitSuccess() override { ++initSuccess; }
    void OnAchievementSDKInitFail(const PlatformError& error) override { initFailures.push_back(error); }
    void OnAchievementStatusUpdate(const PlatformAchievement* a, const std::optional<PlatformError>& error) override {
        // Copies the achievement, so a test can read it after the callback has returned, whatever
        // becomes of the pointer.
        updates.push_back(a ? std::optional<PlatformAchievement>(*a) : std::nullopt);
        if (error) updateErrors.push_back(*error);
    }
};

class PlatformServerTest : public ::testing::Test {
protected:
    App app{App::Options{}};
    // Obtained from `app`, which therefore has to be declared first.
    HttpClient& http = HttpClient::Of(app);
    server::test::TempDir serverDir;
    // Declared after serverDir so that it is destroyed before it: the process ends before the
    // folder with its store is removed.
    std::unique_ptr<server::test::ServerProcess> server;
    // None: bests rank unverified; N: bests rank once verified, by N floatmere-verify processes of the server's.
    std::optional<int> verifiers;

    // Extra arguments for the server (a releases file, ...); port 0 picks a free one.
    void StartServer(std::vector<std::string> extra = {}, int port = 0, const std::string& storeFile = "store.sqlite3") {
        // The store lives in serverDir and outlasts a server.reset(). Another storeFile in a later
        // call starts from an empty store.
        std::vector<std::string> args{"--port", std::to_string(port), "--store", "sqlite:" + (serverDir.path() / storeFile).string(),
                                      "--score-burst", "2147483647", "--rate", "0"};
        // Bests rank at once unless the test runs real verifiers (docs/verification.md).
        if (verifiers) {
            args.insert(args.end(), {"--verifiers", std::to_string(*verifiers), "--verifier-program", FLOATMERE_VERIFY_BINARY});
        } else {
            args.push_back("--rank-unverified");
        }
        args.insert(args.end(), extra.begin(), extra.end());
        // The new process is built before the assignment destroys the old one. To restart on the
        // same port, call server.reset() first.
        server = std::make_unique<server::test::ServerProcess>(args, serverDir.path());
    }
    // Ends in a slash, so paths are appended without one. Needs a started server.
    std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(server->port()) + "/"; }

    std::unique_ptr<HttpPlatformSdk> Platform(const std::filesystem::path& dataDir, HttpPlatformSettings settings = {},
                                              std::string url = "") {
        // Pass `url` when the server has been stopped, as ServerUrl() would dereference an empty
        // pointer.
        auto sdk = std::make_unique<HttpPlatformSdk>(url.empty() ? ServerUrl() : url, dataDir, http, std::move(settings));
        sdk->Init("client-id", "client-token", "");
        return sdk;
    }

    // ASSERT_TRUE returns from this function only, so after a timeout the caller carries on. That
    // is why the helpers below end in value_or or return a default instead of dereferencing.
    template <class Ready>
    void RunUntil(Ready ready, double seconds = 10.0) {
        ASSERT_TRUE(PumpUntil(app, ready, seconds)) << "no answer in time";
    }

    LoginOutcome Login(IPlatformSdk& sdk) {
        std::optional<LoginOutcome> out;
        sdk.Login([&](std::optional<PlatformUser> u, std::optional<PlatformError> e) { out = LoginOutcome{u, e}; });
        RunUntil([&] { return out.has_value(); });
        return out.value_or(LoginOutcome{});
    }
    // No user is a valid answer, meaning no saved login, so a separate flag marks that the
    // callback ran.
    std::optional<PlatformUser> CurrentUser(IPlatformSdk& sdk) {
        bool answered = false;
        std::optional<PlatformUser> user;
        sdk.GetCurrentUser([&](std::optional<PlatformUser> u) {
            user = u;
            answered = true;
        });
        RunUntil([&] { return answered; });
        return user;
    }
    // Returns nothing when the server accepted the value, so EXPECT_FALSE(Submit(...)) reads as
    // "it worked".
    std::optional<PlatformError> Submit(IPlatformSdk& sdk, int64_t value, bool overwrite = false) {
        bool answered = false;
        std::optional<PlatformError> error;
        sdk.UpdateStatistics({{"FloatmereRanking", value}}, overwrite, [&](std::optional<PlatformError> e) {
            error = e;
            answered = true;
        });
        RunUntil([&] { return answered; });
        return error;
    }
    // `skip` counts rows from the top: skip 1 with limit 1 reads the second row alone.
    BoardOutcome Board(IPlatformSdk& sdk, int skip, int limit, std::vector<std::string> fields = {"nickname", "avatar"}) {
        LeaderboardQuery query;
        query.statistic = "FloatmereRanking";
        query.skip = skip;
        query.limit = limit;
        query.selectedFields = std::move(fields);
        std::optional<BoardOutcome> out;
        sdk.GetLeaderboard(query, [&](std::vector<LeaderboardEntry> rows, std::optional<PlatformError> e) { out = BoardOutcome{rows, e}; });
        RunUntil([&] { return out.has_value(); });
        return out.value_or(BoardOutcome{});
    }
};

}  // namespace fm::test
