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

}  // namespace
}  // namespace fm
