// What a run is deployed with reaches the online services: deploy.json from the data folder, the
// command line's --server over its server address, and the client token handed on but never logged.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "../http/LoopbackServer.h"
#include "OnlineFixture.h"
#include "app/CommandLine.h"
#include "app/OnlineSetup.h"
#include "engine/Log.h"

namespace fm {
namespace {

// The same value goes into deploy.json and the server's reply, and is then searched for in the
// captured log lines.
constexpr const char* kToken = "Zq81TgBv0mW3xYp6Kd2sLr9uHc4eNf7aJo5iQ1tV";  // 40 characters, like a real one

// The pointers in argv lead into the by-value args, so they are good only while this function
// runs. A parse that returns a value fails the calling test. EXPECT is used because gtest's ASSERT
// macros return without a value, which a function returning a CommandLine cannot do.
CommandLine ParsedCommandLine(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    CommandLine cmd;
    EXPECT_FALSE(cmd.Parse(static_cast<int>(argv.size()), argv.data()).has_value());
    return cmd;
}

TEST(Deployment, DeployJsonAndTheServerFlagReachTheUpdateCheckAndTheTokenIsNeverLogged) {
    test::LoopbackServer live;
    std::atomic<int> posts{0};
    // The failing reply carries the token in its body, so code that logged the body of a failed
    // request would be caught by the search below. The counter is atomic because httplib runs
    // handlers on its own threads.
    live.Routes().Post("/get_version", [&](const httplib::Request& req, httplib::Response& res) {
        ++posts;
        res.status = 500;
        res.set_content(std::string(R"({"echo": ")") + kToken + "\"}", "application/json");
    });
    // With a server address the platform is the server too: just enough of its accounts for a login.
    const char* account = R"({"objectId": "0123456789abcdef01234567", "nickname": "小鸭", "avatar": ""})";
    live.Routes().Post("/accounts", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 201;
        res.set_header("X-Account-Token", std::string(64, 'a'));  // the server's shape: 64 hex digits
        res.set_content(account, "application/json");
    });
    live.Routes().Get("/me", [&](const httplib::Request&, httplib::Response& res) { res.set_content(account, "application/json"); });
    live.Routes().Put("/me/nickname", [&](const httplib::Request&, httplib::Response& res) { res.set_content(account, "application/json"); });
    live.Routes().Get("/achievements", [](const httplib::Request&, httplib::Response& res) { res.set_content(R"({"ids": []})", "application/json"); });
    live.Routes().Get("/me/achievements", [](const httplib::Request&, httplib::Response& res) { res.set_content(R"({"reached": []})", "application/json"); });
    live.Start();
    std::string closedUrl;
    {
        // Starting this server yields a real address, and leaving the block shuts it down. If
        // deploy.json's address were used, the check would find nobody there and posts would stay
        // at 0.
        test::LoopbackServer closed;
        closed.Start();
        closedUrl = closed.Url("/");
    }
    test::TempDir dir;
    {
        // The inner block closes the stream, so the file is complete on disk before the game is
        // started.
        std::ofstream deploy(dir.Path() / "deploy.json");
        deploy << R"({"serverUrl": ")" << closedUrl << R"(", "appId": "com.floatmere.game", "clientId": "fm-client",
                     "clientToken": ")" << kToken << R"("})";
    }
    // This replaces the whole permission set: only the owner can read or write the file holding
    // the token.
    std::filesystem::permissions(dir.Path() / "deploy.json", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    CommandLine cmd = ParsedCommandLine({"floatmere", "--headless", "--data-dir", dir.Path().string(), "--server", live.Url("")});

    // The capture starts before the game is built, because the services are set up while it is
    // being constructed.
    Log::StartCapture();
    test::MenuTestApp::Setup setup;
    setup.dataDir = dir.Path();
    setup.beforeStart = [&cmd] { SetUpOnlineServices(cmd); };
    test::MenuTestApp game(std::move(setup));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The login needs several answers over real sockets, so frames alternate with short sleeps.
    // The 5 second limit turns a stuck login into a failed expectation instead of a hang.
    while (!GameData::Instance()->isLogin && std::chrono::steady_clock::now() < end) {
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    auto lines = Log::StopCapture();

    EXPECT_TRUE(GameData::Instance()->isLogin);
    // Exactly one also rules out a second try after the 500 during the login wait.
    EXPECT_EQ(posts.load(), 1) << "--server wins over deploy.json's address";
    OnlineControl* online = OnlineControl::Instance();
    EXPECT_EQ(online->appId, "com.floatmere.game");
    EXPECT_EQ(online->ClientID, "fm-client");
    EXPECT_EQ(online->ClientToken.Reveal(), kToken);
    // This line (request error) shows that a failure did reach the log, so the search for the
    // token below is not passing on silence.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I 请求错误"), lines.end());
    for (const std::string& line : lines) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    // The online and the advertising set-up share one reading: one summary, naming the server in use.
    std::vector<std::string> summaries;
    for (const std::string& line : lines)
        if (line.rfind("I deploy:", 0) == 0) summaries.push_back(line);
    // ASSERT, because summaries[0] is read next.
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_NE(summaries[0].find(live.Url("")), std::string::npos) << summaries[0];
}

// Nothing but an http or https address is ever requested: another is refused before the game starts.
TEST(Deployment, AServerFlagThatIsNoWebAddressIsRefusedBeforeTheGameStarts) {
    for (std::string url : {"file:///etc/passwd", "ftp://x", "get_version"}) {
        std::vector<std::string> args = {"floatmere", "--headless", "--server", url};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        CommandLine cmd;
        EXPECT_EQ(cmd.Parse(static_cast<int>(argv.size()), argv.data()), std::optional<int>(2)) << url;
    }
}

}  // namespace
}  // namespace fm
