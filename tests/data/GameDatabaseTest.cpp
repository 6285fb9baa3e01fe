/*
 * Checks how config records get from JSON files into GameDatabase and out again by type, and how
 * controllers are found through Instance. Loading picks files by label and takes some frames, so a
 * lookup before isReady logs an error and returns null. Each test makes its own app, because the
 * database and the controllers live in that app's scene.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "data/AssetsLoader.h"
#include "data/GameDatabase.h"
#include "data/LandControl.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/control/GameConfigData.h"
#include "game/waves/WaveData.h"

namespace fm {
namespace {

// Record types shaped like the wave records: two derived from the endless one.
struct TestLevelWaveData : WaveData {};
struct TestLeisureWaveData : WaveData {};

TEST(GameDatabase, GetDataMatchesTheExactTypeOnly) {
    auto app = test::MakeApp();
    GameDatabase* db = GameDatabase::Instance();
    std::vector<std::unique_ptr<ConfigRecord>> records;
    // The two derived records stand before the plain one on purpose: a lookup that accepted
    // derived types would return the first of them.
    records.push_back(std::make_unique<TestLevelWaveData>());
    records.push_back(std::make_unique<TestLeisureWaveData>());
    records.push_back(std::make_unique<WaveData>());
    // The address is taken before the vector is moved away. Moving it hands over the pointers and
    // leaves the records where they are, so the comparison still holds.
    const ConfigRecord* endless = records.back().get();
    db->SetRecordsForTest(std::move(records));
    EXPECT_EQ(db->GetData<WaveData>(), endless);
    EXPECT_EQ(db->GetData<GameConfigData>(), nullptr);  // a type that was not loaded
}

TEST(GameDatabase, AskingBeforeTheRecordsAreInIsLoggedAndGoesOn) {
    auto app = test::MakeApp();
    GameDatabase* db = app->GetScene().CreateObject("db")->AddBehaviour<GameDatabase>();
    Log::StartCapture();
    EXPECT_EQ(db->GetData<GameConfigData>(), nullptr);
    auto lines = Log::StopCapture();
    EXPECT_EQ(lines, (std::vector<std::string>{"E 数据还没准备好"}));
    ASSERT_TRUE(test::RunUntil(*app, [db] { return db->isReady; }));
    const GameConfigData* config = db->GetData<GameConfigData>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->TimeScaleDefault, 1.0f);
}

TEST(GameDatabase, OnlyFilesCarryingTheLabelAreLoaded) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "assets/config/more");
    std::filesystem::copy_file(test::AssetsDir() / "config/GameConfigData.json", dir.Path() / "assets/config/GameConfigData.json");
    // This file has another label and a type that is not registered. An empty error shows it is
    // passed over without its type being treated as a mistake, and its subfolder does not matter.
    std::ofstream(dir.Path() / "assets/config/more/Other.json") << R"({"type": "Unknown", "labels": ["other"], "data": {}})";
    RegisterAllTypes();
    auto set = AssetsLoader::LoadRecords(dir.Path() / "assets", "config");
    EXPECT_EQ(set->error, "");
    ASSERT_EQ(set->records.size(), 1u);
    EXPECT_NE(dynamic_cast<GameConfigData*>(set->records[0].get()), nullptr);
}

TEST(SingleBehaviour, InstanceFindsOrMakesTheControllerAndCachesIt) {
    auto app = test::MakeApp();
    LandControl* made = LandControl::Instance();
    EXPECT_EQ(made->gameObject()->Name(), "LandControl");
    EXPECT_EQ(LandControl::Instance(), made);
    // Destroying the controller must also end the cached answer, or the next Instance call would
    // return the old object. The new one sits on an object called "Land", so the search goes by
    // type and not by object name.
    app->GetScene().Destroy(made->gameObject());
    LandControl* placed = app->GetScene().CreateObject("Land")->AddBehaviour<LandControl>();
    EXPECT_EQ(LandControl::Instance(), placed);  // found in the scene, not made anew
}

}  // namespace
}  // namespace fm
