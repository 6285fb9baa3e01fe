// The real game binary, headless with a scripted player, against a real floatmere-server: the run logs
// in with a device account kept in its data folder and its best score reaches the board at game over.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>
#include <sstream>

#include "PlatformServerFixture.h"

namespace fm::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// A seed whose scripted game ends in a drowning well inside the frame budget, with time left for the
// submission's round trips afterwards.
constexpr int kSeed = 4;
constexpr int kFrames = 150000;

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json KeptAccount(const fs::path& dataDir, const std::string& serverUrl) {
    json all = json::parse(ReadAll(dataDir / "platform" / "server-accounts.json"), nullptr, false);
    if (all.is_discarded() || !all.contains("accounts") || !all["accounts"].contains(serverUrl)) return json();
    return all["accounts"][serverUrl];
}

// The score of the "game over: score S, ..." line; -1 when the game did not end.
int GameOverScore(const std::string& output) {
    size_t at = output.find("game over: score ");
    if (at == std::string::npos) return -1;
    return std::stoi(output.substr(at + 17));
}

class HeadlessServerRun : public PlatformServerTest {
protected:
    ProcessResult Play(const fs::path& dataDir, const std::string& extra = "--agree-privacy") {
        std::ostringstream args;
        args << "--headless --endless --autoplay " << extra << " --seed " << kSeed << " --frames " << kFrames
             << " --server " << ServerUrl() << " --data-dir " << Quoted(dataDir) << " --log-stdout";
        return RunGame(args.str());
    }
    // The board once the verifiers have had time for what was sent.
    json BoardRows() {
        server::test::ApiClient api(server->port());
        for (int i = 0; i < 100 && verifiers; ++i) {
            server::test::Answer board = api.Get("/leaderboard/FloatmereRanking?limit=10");
            if (board.status == 200 && !board.body.value("entries", json::array()).empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        server::test::Answer board = api.Get("/leaderboard/FloatmereRanking?limit=10");
        EXPECT_EQ(board.status, 200) << board.raw;
        return board.body.value("entries", json::array());
    }
};

TEST_F(HeadlessServerRun, TheScriptedRunLogsInAndItsBestIsOnTheBoardWithItsPortrait) {
    verifiers = 1;
    StartServer();
    TempDir dir;
    fs::path data = dir.Path() / "data";
    ProcessResult run = Play(data);
    ASSERT_EQ(run.status, 0) << run.output;
    int score = GameOverScore(run.output);
    ASSERT_GT(score, 0) << "the scripted game did not end with a score in " << kFrames << " frames\n" << run.output;
    EXPECT_NE(run.output.find("leaderboard submission: " + std::to_string(score) + " accepted"), std::string::npos)
        << run.output;

    json account = KeptAccount(data, ServerUrl());
    ASSERT_TRUE(account.is_object()) << "no device account was kept in the data folder";
    json rows = BoardRows();
    ASSERT_EQ(rows.size(), 1u) << rows.dump();
    EXPECT_EQ(rows[0]["objectId"], account["objectId"]);
    EXPECT_EQ(rows[0]["value"], score);
    EXPECT_EQ(rows[0]["rank"], 0);
    std::string avatar = rows[0].value("avatar", "");
    EXPECT_EQ(avatar.rfind(ServerUrl() + "portraits/", 0), 0u) << "the portrait was not uploaded: " << rows[0].dump();

    // Neither the token nor the player's id reaches a log: the game's output and log file, the server's output.
    std::string objectId = account.value("objectId", "");
    ASSERT_FALSE(objectId.empty());
    EXPECT_EQ(run.output.find(objectId), std::string::npos) << "the platform user id was logged";
    EXPECT_EQ(ReadAll(data / "floatmere.log").find(objectId), std::string::npos);
    std::string token = account.value("token", "");
    ASSERT_EQ(token.size(), 64u);
    EXPECT_EQ(run.output.find(token), std::string::npos);
    EXPECT_EQ(ReadAll(data / "floatmere.log").find(token), std::string::npos);
    for (const auto& entry : fs::directory_iterator(serverDir.path())) {
        if (entry.path().extension() != ".out" && entry.path().extension() != ".err") continue;
        EXPECT_EQ(ReadAll(entry.path()).find(token), std::string::npos) << entry.path();
    }

    // The next run on the same folder is the same player, and the unchanged portrait is not sent again.
    ProcessResult again = Play(data);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find("device account"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("portrait uploaded"), std::string::npos) << again.output;
    json after = BoardRows();
    ASSERT_EQ(after.size(), 1u) << after.dump();
    EXPECT_EQ(after[0]["avatar"], avatar);
    EXPECT_EQ(again.output.find(token), std::string::npos);
}

TEST_F(HeadlessServerRun, WithoutTheConsentFlagNoAccountIsMadeAndNothingIsSubmitted) {
    StartServer();
    TempDir dir;
    fs::path data = dir.Path() / "data";
    ProcessResult run = Play(data, "");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(data / "platform" / "server-accounts.json"));
    EXPECT_TRUE(BoardRows().empty());

    // Consent on the command line is for the scripted player only; a player answers the notice on screen.
    ProcessResult refused = RunGame("--headless --agree-privacy --frames 1 --data-dir " + Quoted(data));
    EXPECT_EQ(refused.status, 2) << refused.output;
    EXPECT_NE(refused.output.find("--autoplay"), std::string::npos) << refused.output;
}

}  // namespace
}  // namespace fm::test
