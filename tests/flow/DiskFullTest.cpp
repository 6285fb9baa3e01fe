// A nearly full disk: the replays give way to the player's progress. A save that fails for lack of space
// stops the recording, removes the older replays and is tried again at once, so it is saved and the
// player is never told that progress could not be saved.
#include <gtest/gtest.h>

#include <fstream>

#include "../engine/PrefsStoreFaults.h"
#include "TestSupport.h"
#include "app/ReplayRecorder.h"
#include "engine/SqlitePrefsStore.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

TEST(DiskFull, TheReplaysGiveWayToTheSavedGame) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a tmpfs of its own (root in a mount namespace)";
    test::TempDir dir;
    test::InChild([&] {
        test::FullableDisk disk;
        if (!disk.Mount(test::FullableDisk::Kind::Tmpfs, dir.Path())) GTEST_SKIP() << "no tmpfs here";
        fs::path replays = dir.Path() / "replays";
        fs::create_directories(replays);
        for (int i = 0; i < 3; ++i)
            std::ofstream(replays / ("2020010" + std::to_string(i + 1) + "-000000-000-1.replay")) << std::string(100 * 1024, 'r');
        std::string path = (dir.Path() / "prefs.sqlite3").string();
        auto store = SqlitePrefsStore::Open(path, test::QuickRetry());
        store->SetInt("maxScore", 100);
        ReplayRecorder recorder(replays, nlohmann::json{{"seed", 1}});
        store->SetSpaceReclaimer([&recorder] { return recorder.GiveWay(); });
        disk.Fill();
        for (int i = 0; i < 10; ++i) store->SetString("RankingNickname" + std::to_string(i), std::string(200, 'n'));
        store->SetInt("maxScore", 155);
        EXPECT_EQ(store->Health(), SaveHealth::Ok);
        EXPECT_EQ(store->UnsavedCount(), 0u) << "every change reached the disk";
        EXPECT_FALSE(store->TakeSaveTroubleNotice()) << "the player is not told of a trouble that was mended";
        size_t left = 0;
        for (auto& entry : fs::directory_iterator(replays)) left += entry.path() != recorder.File();
        EXPECT_EQ(left, 0u) << "the older replays made room";
        store.reset();
        EXPECT_EQ(SqlitePrefsStore::Open(path)->GetInt("maxScore"), 155);
    });
}

}  // namespace
}  // namespace fm
