// Saved dresses: an old save naming dresses the shop no longer has falls back to the defaults, and the
// dress in use survives a restart of the real game.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/SqlitePrefsStore.h"

namespace fm {
namespace {

struct SavedDress : ::testing::Test {
    std::unique_ptr<App> app = test::MakeApp();
    GameDatabase* db = test::LoadDatabase(*app);
    GameData* data = GameData::Instance();
    PrefsStore& store = app->Prefs();
};

TEST_F(SavedDress, AnUnknownDressOrLevelFallsBackWithAnErrorLine) {
    struct Case {
        const char* ids;
        const char* levels;
        const char* duck;
        const char* ring;
        const char* wornDuck;
        const char* wornRing;
        const char* error;
    };
    const Case cases[] = {
        {"duckDressDefault,ringDressDefault,duckDressPirate", "0,0,1", "duckDressPirate", "ringDressDefault", "duckDressDefault",
         "ringDressDefault", "saved duck dress \"duckDressPirate\" is not a dress the shop has"},
        {"duckDressDefault,ringDressDefault", "0,0", "duckDressDefault", "ringDressIce", "duckDressDefault", "ringDressDefault",
         "saved ring dress \"ringDressIce\""},  // in use but never bought
        {"duckDressDefault,ringDressDefault,ringDressIce", "0,0,9", "duckDressDefault", "ringDressIce", "duckDressDefault",
         "ringDressIce", "saved dress \"ringDressIce\" is at level 9, beyond its top level 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        store.SetString(GameData::DRESSIDS, c.ids);
        store.SetString(GameData::DRESSLEVELS, c.levels);
        store.SetString(GameData::DUCKDRESSID, c.duck);
        store.SetString(GameData::RINGDRESSID, c.ring);
        Log::StartCapture();
        data->Load();
        auto lines = Log::StopCapture();
        EXPECT_EQ(data->DuckDressId(), c.wornDuck);
        EXPECT_EQ(data->RingDressId(), c.wornRing);
        bool logged = false;
        for (const auto& l : lines) logged |= l.rfind("E ", 0) == 0 && l.find(c.error) != std::string::npos;
        EXPECT_TRUE(logged);
        int level = -1;
        if (data->GetDressState("ringDressIce", level)) {
            EXPECT_LE(level, 2);
        }
        // Nothing saved is thrown away by reading it.
        EXPECT_EQ(store.GetString(GameData::DRESSIDS), c.ids);
    }
}

// Run 1 taps through the shop: buy a ring dress and wear it. Run 2 starts on the same data and keeps it.
TEST(SavedDressRuns, TheDressInUseSurvivesARestart) {
    test::TempDir dir;
    std::filesystem::path data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    {
        auto seed = SqlitePrefsStore::Open((data / "prefs.sqlite3").string());
        seed->SetInt(GameData::ISAGREEPRIVACY, 1);
        seed->SetInt(GameData::FISHCOUNT, 150);
    }
    // Canvas points / 2 (the headless window is 540 x 960): home's shop button, the ring tab, the second
    // ring row, the buy button, then the use button where it takes the buy button's row.
    auto tap = [](int x, int y) {
        nlohmann::json at = {x, y};
        return nlohmann::json{{"cmd", "touch"}, {"phase", "began"}, {"screen", at}}.dump() + "\n" +
               nlohmann::json{{"cmd", "step"}, {"frames", 2}}.dump() + "\n" +
               nlohmann::json{{"cmd", "touch"}, {"phase", "ended"}, {"screen", at}}.dump() + "\n" +
               nlohmann::json{{"cmd", "step"}, {"frames", 30}}.dump() + "\n";
    };
    std::filesystem::path input = dir.Path() / "commands.jsonl";
    std::ofstream(input) << nlohmann::json{{"cmd", "step"}, {"frames", 120}}.dump() << "\n"
                         << tap(442, 745) << tap(390, 612) << tap(270, 757) << tap(270, 447) << tap(382, 447)
                         << nlohmann::json{{"cmd", "quit"}}.dump() << "\n";
    auto first = test::RunGame("--headless --control --data-dir '" + data.string() + "' < '" + input.string() + "'");
    ASSERT_EQ(first.status, 0) << first.output;
    {
        auto saved = SqlitePrefsStore::Open((data / "prefs.sqlite3").string());
        EXPECT_EQ(saved->GetString(GameData::RINGDRESSID), "ringDressShell");
        EXPECT_EQ(saved->GetInt(GameData::FISHCOUNT), 0);
    }
    auto second = test::RunGame("--headless --frames 60 --data-dir '" + data.string() + "'");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("saved ring dress"), std::string::npos) << second.output;
    auto after = SqlitePrefsStore::Open((data / "prefs.sqlite3").string());
    EXPECT_EQ(after->GetString(GameData::RINGDRESSID), "ringDressShell");
}

}  // namespace
}  // namespace fm
