// The real binary on a store it cannot use at start: it plays on, tells the player once, and leaves the
// saved progress where and as it was.
#include <gtest/gtest.h>

#include "PrefsStoreFaults.h"
#include "TestSupport.h"
#include "data/GameData.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

TEST(PrefsStoreGame, AStoreLockedAtStartIsKeptAndThePlayerIsToldOnce) {
    test::TempDir dir;
    std::string path = (dir.Path() / "prefs.sqlite3").string();
    {
        auto store = SqlitePrefsStore::Open(path);
        store->SetInt(GameData::MAXSCORE, 4321);
        store->SetInt(GameData::ENERGY, 2);
        store->SetString(GameData::TODAYTIME, "2020-1-1");  // so the start writes the daily counter
    }
    test::ProcessResult result;
    {
        test::LockHolder other(path, true);
        ASSERT_TRUE(other.Locked());
        result = test::RunGame("--headless --frames 90 --log-stdout --data-dir '" + dir.Path().string() + "'");
    }
    ASSERT_EQ(result.status, 0) << result.output;
    std::string alert = std::string("alert: 暂时无法保存游戏进度");
    size_t first = result.output.find(alert);
    ASSERT_NE(first, std::string::npos) << result.output;
    EXPECT_EQ(result.output.find(alert, first + alert.size()), std::string::npos) << "told once";
    EXPECT_TRUE(test::SetAsideIn(dir.Path()).empty()) << result.output;

    auto store = SqlitePrefsStore::Open(path);
    EXPECT_EQ(store->GetInt(GameData::MAXSCORE), 4321);
    EXPECT_EQ(store->GetInt(GameData::ENERGY), 2);
    EXPECT_EQ(store->GetString(GameData::TODAYTIME), "2020-1-1") << "the run's defaults replaced nothing";
}

// The same lock, let go a moment after the game opened the store: the game's new best joins the saved
// progress, and what the game never changed stays as saved.
TEST(PrefsStoreGame, AStoreLockedOnlyWhileTheGameOpensItKeepsBothSidesProgress) {
    test::TempDir dir;
    std::string path = (dir.Path() / "prefs.sqlite3").string();
    {
        auto store = SqlitePrefsStore::Open(path);
        store->SetInt(GameData::MAXSCORE, 5);
        store->SetInt(GameData::TOTALSCORE, 1000);
        store->SetInt(GameData::ISGUIDE, 1);
        store->SetInt("isAgreePrivacy", 1);
    }
    std::string output;
    {
        test::LockHolder other(path, true);
        ASSERT_TRUE(other.Locked());
        std::string command = std::string("'") + FLOATMERE_BINARY +
                              "' --headless --endless --autoplay --seed 1 --frames 400000 --log-stdout --data-dir '" +
                              dir.Path().string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        char buffer[4096];
        // The lock goes once the game has met it.
        while (fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
            if (output.find("database is locked") != std::string::npos) break;
        }
        other.Release();
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        ASSERT_EQ(pclose(pipe), 0) << output;
    }
    ASSERT_NE(output.find("database is locked"), std::string::npos) << output;
    size_t over = output.find("game over: score ");
    ASSERT_NE(over, std::string::npos) << output;
    int score = std::stoi(output.substr(over + 17));
    ASSERT_GT(score, 5);
    auto store = SqlitePrefsStore::Open(path);
    EXPECT_EQ(store->GetInt(GameData::MAXSCORE), score) << "the run's new best is kept";
    EXPECT_GE(store->GetInt(GameData::TOTALSCORE), 1000) << "the saved total is never lost";
    EXPECT_EQ(store->GetInt(GameData::ISGUIDE), 1);
    EXPECT_NE(output.find("kept changes saved"), std::string::npos) << output;
}

}  // namespace
}  // namespace fm
