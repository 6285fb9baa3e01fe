// The start chain against a game server that answers late: the update check, the login and the age gate
// come in while a game the command line started is already running, and the advertising start reports
// ready later still. The chain's last step must leave that game alone: no home menu over it, no halt.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "ControlProcess.h"
#include "DelayingProxy.h"
#include "PlatformServerFixture.h"
#include "engine/SqlitePrefsStore.h"

namespace fm::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

struct SlowCase {
    const char* what;
    const char* mode;     // the game the command line starts
    const char* started;  // the log line after which it is under way
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.what; }

class SlowServerStart : public PlatformServerTest, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(SlowServerStart, TheChainNeverPutsHomeOverAStartedGame) {
    const SlowCase& c = GetParam();
    StartServer();
    DelayingProxy slow(server->port(), std::chrono::milliseconds(400));
    ASSERT_GT(slow.Port(), 0);
    TempDir dir;
    fs::path data = dir.Path() / "data", log = dir.Path() / "game.log";
    {
        // A returning player: the privacy notice was agreed and the tutorial done.
        fs::create_directories(data);
        auto prefs = SqlitePrefsStore::Open((data / "prefs.sqlite3").string());
        prefs->SetInt("isAgreePrivacy", 1);
        prefs->SetInt("isGuide", 1);
    }
    ControlProcess game({"--headless", c.mode, "--control", "--server", "http://127.0.0.1:" + std::to_string(slow.Port()) + "/",
                         "--data-dir", data.string()},
                        log);
    ASSERT_TRUE(game.Started());
    // Frames in small steps with real time between them, until the chain has come to its end: logged in
    // and the advertising start ready.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string text;
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_TRUE(game.Ask({{"cmd", "step"}, {"frames", 5}}));
        text = ReadAll(log);
        if (text.find("广告SDK初始化完成") != std::string::npos && text.find("500 errmsg") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(text.find("广告SDK初始化完成"), std::string::npos) << text;
    ASSERT_TRUE(game.Ask({{"cmd", "step"}, {"frames", 120}}));
    auto state = game.Ask({{"cmd", "state"}});
    ASSERT_TRUE(state);
    text = ReadAll(log);
    size_t started = text.find(c.started);
    ASSERT_NE(started, std::string::npos) << text;
    EXPECT_LT(started, text.find("500 errmsg")) << "the server's answers were meant to come after the game started";
    EXPECT_EQ(text.find("menu shown: HomeMenu", started), std::string::npos) << text.substr(started, 3000);
    EXPECT_TRUE((*state)["isRun"].get<bool>()) << "the game was halted: " << state->dump().substr(0, 300);
    EXPECT_EQ(game.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, SlowServerStart,
                         ::testing::Values(SlowCase{"level", "--level", "levels and the boss"},
                                           SlowCase{"leisure", "--leisure", "menu shown: LeisureMenu"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace fm::test
