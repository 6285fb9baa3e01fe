/*
 * Checks how the GameData singleton loads saved values from the prefs store, corrects them,
 * changes them and writes them back. Most tests follow one path: put raw values in the store, call
 * Load, then compare what the getters return with what the store now holds. The fixture pins the
 * wall clock, because energy refills, the daily share count and the saved stamps depend on it.
 * EnergyControl is driven on top of the same data, so its frame-by-frame refill is tested against
 * the same stored energy. The weighted draw at GetProbability needs no app and is tested without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <variant>

#include "TestSupport.h"
#include "data/EnergyControl.h"
#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "game/control/GameConfigData.h"
#include "meta/StoryData.h"
#include "ui/AlertControl.h"

namespace fm {
namespace {

constexpr int64_t kNow = 1766455200;  // a fixed moment for every stamp below

// Members are built in the order they are declared, and that order matters: the app comes first,
// the database is loaded into it, config is read out of that database, and store refers to the
// app's own prefs. Moving a line up would use something that does not exist yet.
struct GameDataFixture : ::testing::Test {
    std::unique_ptr<App> app = test::MakeApp();
    GameDatabase* db = test::LoadDatabase(*app);
    const GameConfigData& config = *db->GetData<GameConfigData>();
    GameData* data = GameData::Instance();
    PrefsStore& store = app->Prefs();

    // The pinned time is global, not part of the app, so the destructor has to clear it or later
    // tests would run at this moment too.
    GameDataFixture() { WallClock::SetForTest(kNow); }
    ~GameDataFixture() override { WallClock::SetForTest(std::nullopt); }
};

TEST_F(GameDataFixture, FirstStartHasTheDefaults) {
    data->Load();
    EXPECT_EQ(data->Energy(), config.initEnergy);
    EXPECT_EQ(data->FishCount(), config.initFishCount);
    EXPECT_EQ(data->SoundVolume(), 1.0f);
    EXPECT_EQ(data->MusicVolume(), 1.0f);
    EXPECT_FALSE(data->IsGuide());
    EXPECT_TRUE(data->IsOpenSelectBoot());  // a new player sees which ducks a lifted ring fits
    EXPECT_FALSE(data->isOpenWallSideLine);
    EXPECT_EQ(data->minRankingScore, -1);
    EXPECT_EQ(data->dressIds, (std::vector<std::string>{"duckDressDefault", "ringDressDefault"}));
    EXPECT_EQ(data->dressLevels, (std::vector<int>{0, 0}));
    EXPECT_FALSE(store.HasKey(GameData::DRESSIDS));  // not written until the first purchase
}

TEST_F(GameDataFixture, EnergyRestoresWhileTheGameWasClosed) {
    // The table below is worked out from these two numbers. If the config changes, the test stops
    // here instead of failing row by row.
    ASSERT_EQ(config.updateEnergyTimeSeconds, 600);
    ASSERT_EQ(config.maxEnergy, 5);
    struct Case { int energy; const char* stamp; int expected; bool newStamp; };
    // Whole intervals count: 1766455200 - 1766453700 is 1,500 s, and 1,500 / 600 gives 2 units, so
    // 3 becomes 5 and 2 becomes 4. The third stamp is 500 s old and gives 0. When units are
    // granted the stamp is set to now, and when none are due it is kept, so waiting time is not
    // lost by reopening the game. The last row ends in two letters O, not zeros, so it must not be
    // read as a shortened number.
    for (Case c : {Case{3, "1766453700", 5, true},   // 1,500 s: two intervals
                   Case{2, "1766453700", 4, true},
                   Case{2, "1766454700", 2, false},  // under one interval: nothing yet
                   Case{5, "1766400000", 5, false},  // at the maximum the stamp is not even read
                   Case{7, "1766400000", 7, false},  // above it (a reward video) stays above
                   Case{1, "", 1, false},            // never restored yet
                   Case{1, "garbage", 1, true},      // unreadable stamp reads as now: no free refill
                   Case{1, "17664537OO", 1, true}}) {
        store.DeleteAll();
        store.SetInt(GameData::ENERGY, c.energy);
        // An empty stamp in the table means the key is left out of the store, which is a different
        // case from a stored text that cannot be read.
        if (*c.stamp) store.SetString(GameData::UPDATEENERGYTIMESTAMP, c.stamp);
        // The same GameData serves all the rows, so the stamp held in memory from the previous row
        // is cleared first.
        data->lastUpdateEnergyTimeStamp = 0;
        data->Load();
        EXPECT_EQ(data->Energy(), c.expected) << c.energy << " " << c.stamp;
        EXPECT_EQ(store.GetInt(GameData::ENERGY), c.expected);
        EXPECT_EQ(store.GetString(GameData::UPDATEENERGYTIMESTAMP) == std::to_string(kNow), c.newStamp) << c.stamp;
    }
}

TEST_F(GameDataFixture, EnergyIsSpentAndRestoredWhileOpen) {
    store.SetInt(GameData::ENERGY, 1);
    data->Load();
    EnergyControl* energy = EnergyControl::Instance();
    std::string shown;
    energy->energyText = [&](const std::string& text) { shown = text; };
    energy->Init();
    EXPECT_EQ(shown, "1");

    // The first call takes the only unit. The second finds 0, reports false and must leave the
    // stored value at 0 instead of taking it to -1.
    EXPECT_TRUE(energy->GetEnergy());
    EXPECT_FALSE(energy->GetEnergy());
    EXPECT_EQ(store.GetInt(GameData::ENERGY), 0);
    EXPECT_FALSE(store.HasKey(GameData::UPDATEENERGYTIMESTAMP));  // spending leaves the stamp alone

    energy->_updateEnergyTime = 1.0f;  // one unit a second for the test
    // At 60 frames a second, 61 frames pass the one-second mark once, with a frame to spare for
    // rounding in the summed float time.
    test::RunFrames(*app, 61);
    EXPECT_EQ(energy->energy, 1);
    EXPECT_EQ(shown, "1");
    EXPECT_EQ(store.GetString(GameData::UPDATEENERGYTIMESTAMP), std::to_string(kNow));

    energy->RestoreEnergy(10);  // a reward video may pass the maximum
    EXPECT_EQ(energy->energy, 11);
    // 120 frames would be time enough for more units. Comparing the gathered time as well shows
    // that the timer itself stands still at 11, so no hidden time is paid out once energy drops
    // below the maximum.
    float gathered = energy->updateEnergyTime;
    test::RunFrames(*app, 120);
    EXPECT_EQ(energy->energy, 11);  // the per-frame restore waits below the maximum
    EXPECT_EQ(energy->updateEnergyTime, gathered);
}

TEST_F(GameDataFixture, ANewDayResetsOnlyTheShareCount) {
    data->Load();
    data->UpdateTodayShareCount(2);
    data->UpdateShowVideoCount(1);
    data->Load();
    EXPECT_EQ(data->TodayShareCount(), 2);  // the same day
    // One day later only the share count returns to 0, in memory and in the store. The video count
    // stays at 1 and its time stays at the moment of the UpdateShowVideoCount call, so Load does
    // not touch that stamp.
    WallClock::SetForTest(kNow + 86400);
    data->Load();
    EXPECT_EQ(data->TodayShareCount(), 0);
    EXPECT_EQ(store.GetInt(GameData::TODAYSHARECOUNT), 0);
    EXPECT_EQ(data->ShowVideoCount(), 1);
    EXPECT_EQ(data->ShowVideoTime(), kNow);
}

TEST_F(GameDataFixture, ABestScoreUnlocksEveryChapterItReachesWithOneAlertEach) {
    auto story = std::make_unique<StoryData>();
    // The second value is the score a chapter needs. A best of 250 reaches 100 and 200 but not
    // 500, so the index goes from 0 to 2 and two alerts appear; the chapter at 0 is open from the
    // start and gives none.
    for (int score : {0, 100, 200, 500}) story->storyChapters.push_back({"", score, {}});
    std::vector<std::unique_ptr<ConfigRecord>> records;
    records.push_back(std::move(story));
    db->SetRecordsForTest(std::move(records));
    data->Load();

    // Alerts also show up as log lines here, so capturing the log is how they are counted.
    Log::StartCapture();
    data->UpdateMaxScore(250);
    data->UpdateMaxScore(240);  // not above the best: nothing
    auto lines = Log::StopCapture();
    EXPECT_EQ(data->UnlockStoryIndex(), 2);
    EXPECT_EQ(store.GetInt(GameData::UNLOCKSTORYINDEX), 2);
    EXPECT_EQ(data->MaxScore(), 250);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "I alert: 解锁新故事！"), 2);
}

TEST_F(GameDataFixture, DressesAreOwnedLevelledAndSurviveAReload) {
    data->Load();
    data->BuyDress("duckDressSailor");
    // Ids and levels are two lists matched by position. The bought dress is third in both, so its
    // level 2 ends up as the third number in "0,0,2".
    data->UpgradeDress("duckDressSailor", 2);
    data->SelectDuckDress("duckDressSailor");
    data->Load();
    int level = -1;
    EXPECT_TRUE(data->GetDressState("duckDressSailor", level));
    EXPECT_EQ(level, 2);
    // The out parameter is written even when the dress is not owned: level still holds 2 from the
    // call above and must come back as 0.
    EXPECT_FALSE(data->GetDressState("ringDressGold", level));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(data->DuckDressId(), "duckDressSailor");
    EXPECT_EQ(store.GetString(GameData::DRESSIDS), "duckDressDefault,ringDressDefault,duckDressSailor");
    EXPECT_EQ(store.GetString(GameData::DRESSLEVELS), "0,0,2");

    // Three ids with two levels leave the third without a number. It must read as 0, not as the 2
    // that was in memory before this Load.
    store.SetString(GameData::DRESSLEVELS, "0,1");  // a level list shorter than the owned list
    data->Load();
    EXPECT_TRUE(data->GetDressState("duckDressSailor", level));
    EXPECT_EQ(level, 0);
}

TEST_F(GameDataFixture, SettingsAndCountersAreWrittenAtOnce) {
    data->Load();
    data->UpdateSoundVolume(0.3f);
    data->UpdateMusicVolume(0.6f);
    data->UpdateOpenWallSideLine(true);
    data->UpdateGuideState(true);
    // The argument is a change, not a new total, so the store must hold the starting count less
    // 40.
    data->UpdateFishCount(-40);
    data->SetPermission();
    EXPECT_FLOAT_EQ(store.GetFloat(GameData::SOUNDVOLUME), 0.3f);
    EXPECT_FLOAT_EQ(store.GetFloat(GameData::MUSICVOLUME), 0.6f);
    EXPECT_EQ(store.GetInt(GameData::ISOPENWALLSIDELINE), 1);
    EXPECT_EQ(store.GetInt(GameData::ISGUIDE), 1);
    EXPECT_EQ(store.GetInt(GameData::FISHCOUNT), config.initFishCount - 40);
    EXPECT_EQ(store.GetInt(GameData::PERMISSION), 1);
    data->SaveRankingItem(0, "小鸭", "https://example.invalid/a.png", 900, 1);
    std::string name, avatar;
    int value = 0, rank = 0;
    data->GetRankingItem(0, name, avatar, value, rank);
    EXPECT_EQ(name, "小鸭");
    EXPECT_EQ(value, 900);
    // DelData must also remove the ranking rows, whose keys are built from a name and the row
    // number, and not just the keys with a fixed name.
    data->DelData();
    EXPECT_FALSE(store.HasKey(GameData::SOUNDVOLUME));
    EXPECT_FALSE(store.HasKey("RankingNickname0"));
}

TEST(GameDataProbability, WeightedDraws) {
    // With no weights the result is 0, the same number as a draw of the first entry, so a caller
    // that must tell them apart has to check the list itself.
    EXPECT_EQ(GameData::GetProbability({}), 0);
    Random::Seed(11);
    int counts[3] = {0, 0, 0};
    // The weights add up to 3, so index 2 should come up in about 20,000 of 30,000 draws; the
    // tolerance of 0.02 allows 600 either way. The fixed seed makes the draws repeat from run to
    // run.
    for (int i = 0; i < 30000; ++i) counts[GameData::GetProbability({1, 0, 2})]++;
    EXPECT_EQ(counts[1], 0);  // a zero weight is never drawn
    EXPECT_NEAR(counts[2] / 30000.0, 2.0 / 3.0, 0.02);
    int ones = 0;
    for (int i = 0; i < 10000; ++i) ones += GameData::GetProbability({1, 1});
    EXPECT_NEAR(ones / 10000.0, 0.5, 0.03);
}

TEST_F(GameDataFixture, ImpossibleSavedValuesAreBroughtIntoRangeWithOneLineEach) {
    // The type held in saved picks the store setter, so each key is written in its own type. read
    // is a function because the value may only be fetched after Load, and it returns double so
    // that counts, volumes and times fit one table.
    struct Case {
        const char* key;
        std::variant<int, float, const char*> saved;
        std::function<double()> read;
        double expected;
    };
    // Values outside a range go to the nearest bound, as with 1000000 energy or a video time in
    // the future, which becomes now. NaN needs its own care: it compares false with both bounds,
    // so a plain range check could let it through.
    const Case cases[] = {
        {GameData::ENERGY, -5, [&] { return data->Energy(); }, 0},
        {GameData::ENERGY, 1000000, [&] { return data->Energy(); }, GameData::kMostEnergy},
        {GameData::FISHCOUNT, -30, [&] { return data->FishCount(); }, 0},
        {GameData::MAXSCORE, -1, [&] { return data->MaxScore(); }, 0},
        {GameData::SHOWVIDEOCOUNT, -4, [&] { return data->ShowVideoCount(); }, 0},
        {GameData::MINRANKINGSCORE, -9, [&] { return data->minRankingScore; }, -1},
        {GameData::SOUNDVOLUME, 7.0f, [&] { return data->SoundVolume(); }, 1.0},
        {GameData::MUSICVOLUME, std::nanf(""), [&] { return data->MusicVolume(); }, 1.0},
        {GameData::SHOWVIDEOTIME, "99999999999", [&] { return static_cast<double>(data->ShowVideoTime()); }, kNow},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        if (auto* i = std::get_if<int>(&c.saved)) store.SetInt(c.key, *i);
        if (auto* f = std::get_if<float>(&c.saved)) store.SetFloat(c.key, *f);
        if (auto* t = std::get_if<const char*>(&c.saved)) store.SetString(c.key, *t);
        Log::StartCapture();
        data->Load();
        auto lines = Log::StopCapture();
        EXPECT_EQ(c.read(), c.expected) << c.key;
        int named = 0;
        // The comparison is done before the +=, so each line adds 1 or 0. Searching for the key
        // with its quotes keeps it from matching inside a longer key.
        for (auto& line : lines) named += line.find(std::string("\"") + c.key + "\"") != std::string::npos;
        EXPECT_EQ(named, 1) << c.key << ": one error line naming the key and what was saved";
    }
    // Energy that was below zero refills while the game is open, as from zero.
    store.DeleteAll();
    store.SetInt(GameData::ENERGY, -50);
    data->Load();
    EnergyControl::Instance()->Init();
    // One full interval in a single step gives one unit. The result 1 shows the count started from
    // the corrected 0; from -50 it would be -49.
    EnergyControl::Instance()->Update(static_cast<float>(config.updateEnergyTimeSeconds));
    EXPECT_EQ(data->Energy(), 1);
}

}  // namespace
}  // namespace fm
