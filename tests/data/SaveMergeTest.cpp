// A store another program held locked while the game opened it, released a moment later: the run played
// on defaults, and what it did is joined with the saved progress once that can be read.
#include <gtest/gtest.h>

#include "../engine/PrefsStoreFaults.h"
#include "TestSupport.h"
#include "data/EnergyControl.h"
#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace fm {
namespace {

constexpr int64_t kNow = 1766455200;

// Four steps depend on their order: write a save, play while another holder keeps the file locked,
// let go and run one Update, then read the file again. The joining rule differs by kind of value:
// the best score takes the higher one, totals and fish add the run's change, owned dresses are
// combined, and settings take the run's value only if it was changed.
TEST(SaveMerge, AShortLockAtStartCostsNoProgressOfEitherSide) {
    WallClock::SetForTest(kNow);
    test::TempDir dir;
    std::string path = (dir.Path() / "prefs.sqlite3").string();
    {
        // The inner scope closes this store before the lock is taken, so the values are in the
        // file and the first connection is out of the way.
        auto saved = SqlitePrefsStore::Open(path);
        saved->SetInt(GameData::MAXSCORE, 100);
        saved->SetInt(GameData::TOTALSCORE, 1000);
        saved->SetInt(GameData::ISGUIDE, 1);
        saved->SetInt(GameData::UNLOCKSTORYINDEX, 2);
        saved->SetInt(GameData::FISHCOUNT, 500);
        saved->SetString(GameData::DRESSIDS, "duckDressDefault,ringDressDefault,duckDressSailor");
        saved->SetString(GameData::DRESSLEVELS, "0,0,2");
        saved->SetString(GameData::GETFREEFISHTIME, std::to_string(kNow - 100));
        saved->SetFloat(GameData::SOUNDVOLUME, 0.5f);
    }
    std::unique_ptr<App> app = test::MakeApp();
    test::LoadDatabase(*app);
    GameData* data = GameData::Instance();
    {
        test::LockHolder other(path, true);
        ASSERT_TRUE(other.Locked());
        // The store is opened while the lock is held, so Load gets defaults. The two assertions
        // after it make sure of that; without them the test could pass with no joining at all.
        app->SetPrefs(SqlitePrefsStore::Open(path, test::QuickRetry()));
        data->Load();
        ASSERT_EQ(data->MaxScore(), 0) << "the lock keeps the saved values out of reach";
        ASSERT_FALSE(data->IsGuide());
        // The run starts from the default fish count, not from the saved 500, so the check below
        // is relative. Only the change of -30 may reach the save.
        int fishAtStart = data->FishCount();
        data->UpdateMaxScore(155);  // a new best over the default
        data->UpdateTotalScore(155);
        data->UpdateFishCount(-30);
        data->BuyDress("ringDressStar");
        data->UpdateGetFreeFishTime();
        data->UpdateMusicVolume(0.25f);
        ASSERT_EQ(data->FishCount(), fishAtStart - 30);
    }  // the other program lets go
    Log::StartCapture();
    // The join happens in Update, and no game time has to pass for it.
    data->Update(0);
    auto lines = Log::StopCapture();
    WallClock::SetForTest(std::nullopt);

    // A fresh store reads what is really in the file, apart from what the game holds in memory.
    auto file = SqlitePrefsStore::Open(path);
    EXPECT_EQ(file->GetInt(GameData::MAXSCORE), 155) << "the higher best";
    // 1000 + 155 = 1155. Writing the run's own total would have left 155 and lost the saved games.
    EXPECT_EQ(file->GetInt(GameData::TOTALSCORE), 1155) << "the run's game added to the saved total";
    EXPECT_EQ(file->GetInt(GameData::UNLOCKSTORYINDEX), 3);
    EXPECT_EQ(file->GetInt(GameData::ISGUIDE), 1) << "a value the run never changed is left as stored";
    // 500 - 30 = 470, whatever default the run started from.
    EXPECT_EQ(file->GetInt(GameData::FISHCOUNT), 470) << "the run's spending taken from the saved fish";
    // The saved dresses keep their order and the new one goes to the end, with a 0 added to the
    // levels so both lists still match by position.
    EXPECT_EQ(file->GetString(GameData::DRESSIDS), "duckDressDefault,ringDressDefault,duckDressSailor,ringDressStar");
    EXPECT_EQ(file->GetString(GameData::DRESSLEVELS), "0,0,2,0");
    EXPECT_EQ(file->GetString(GameData::GETFREEFISHTIME), std::to_string(kNow)) << "the later stamp";
    EXPECT_FLOAT_EQ(file->GetFloat(GameData::SOUNDVOLUME), 0.5f);
    EXPECT_FLOAT_EQ(file->GetFloat(GameData::MUSICVOLUME), 0.25f) << "the run's own choice";

    // The game now holds the joined values: no tutorial again, no chapter unlocked twice.
    EXPECT_TRUE(data->IsGuide());
    EXPECT_EQ(data->MaxScore(), 155);
    EXPECT_EQ(data->FishCount(), 470);
    EXPECT_EQ(data->UnlockStoryIndex(), 3);
    int dressLevel = -1;
    EXPECT_TRUE(data->GetDressState("duckDressSailor", dressLevel));
    EXPECT_EQ(dressLevel, 2);

    std::string all;
    for (auto& line : lines) all += line + "\n";
    EXPECT_NE(all.find("saving works again; 10 kept changes saved"), std::string::npos) << all;
}

}  // namespace
}  // namespace fm
