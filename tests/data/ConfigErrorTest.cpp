// A broken record file stops the program before any game runs, with one line naming file and field.
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

// Copies the real assets and applies one change to one record file.
fs::path AssetsWith(const test::TempDir& dir, const std::string& record, const std::function<void(nlohmann::json&)>& change) {
    fs::path assets = dir.Path() / "assets";
    fs::copy(test::AssetsDir(), assets, fs::copy_options::recursive);
    fs::path file = assets / "config" / record;
    std::ifstream in(file);
    nlohmann::json json = nlohmann::json::parse(in);
    in.close();
    change(json);
    std::ofstream(file) << json.dump(2);
    return assets;
}

struct Case {
    const char* what;
    const char* record;
    std::function<void(nlohmann::json&)> change;
    const char* message;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ConfigErrors : public ::testing::TestWithParam<Case> {};

TEST_P(ConfigErrors, ExitWithStatus3AndNameTheField) {
    test::TempDir dir;
    fs::path assets = AssetsWith(dir, GetParam().record, GetParam().change);
    auto result = test::RunGame("--headless --frames 30 --assets '" + assets.string() + "' --data-dir '" +
                                (dir.Path() / "data").string() + "'");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("start: GameData.Load"), std::string::npos) << "no start step may run";
}

INSTANTIATE_TEST_SUITE_P(
    Records, ConfigErrors,
    ::testing::Values(
        Case{"wrong type", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["maxLevel"] = "4"; },
             R"(assets/config/GameConfigData.json: field "maxLevel": expected an integer)"},
        Case{"missing field", "GameConfigData.json", [](nlohmann::json& j) { j["data"].erase("doubleClickTime"); },
             R"(assets/config/GameConfigData.json: field "doubleClickTime": missing)"},
        Case{"nested field", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["maxScreenDuckCountByLevels"][0]["count"] = 1.5; },
             R"(field "maxScreenDuckCountByLevels[0].count": expected an integer)"},
        Case{"unknown type", "GameConfigData.json", [](nlohmann::json& j) { j["type"] = "GameConfigDatum"; },
             R"(field "type": unknown record type "GameConfigDatum")"},
        Case{"maxLevel below 2", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["maxLevel"] = 1; }, R"(field "maxLevel": must be at least 2)"},
        Case{"default speed not 1", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["TimeScaleDefault"] = 0.9; },
             R"(field "TimeScaleDefault": must be 1)"},
        Case{"slow motion not slow", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["TimeScaleSlow"] = 1.0; },
             R"(field "TimeScaleSlow": must lie between 0 and 1)"},
        Case{"danger times out of order", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["lastLifeTime1"] = 2.0; },
             R"(field "lastLifeTime1": must be above lastLifeTime2)"},
        Case{"no danger maximum", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["maxDangerLevel2Count"] = 0; },
             R"(field "maxDangerLevel2Count": must be above 0)"},
        Case{"start wave beyond the waves", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["initWaveIndex"] = 99; },
             R"(field "initWaveIndex": 99 is not a wave of assets/config/WaveData.json)"},
        Case{"wave counts not matching ids", "WaveData.json", [](nlohmann::json& j) { j["data"]["waveItemDatas"][1]["idCounts"].erase(0); },
             R"(assets/config/WaveData.json: field "waveItemDatas[1].idCounts": needs one count per id)"},
        Case{"no auto waves", "WaveData.json", [](nlohmann::json& j) { j["data"]["autoWaveItemDatas"] = nlohmann::json::array(); },
             R"(assets/config/WaveData.json: field "autoWaveItemDatas": must hold at least one wave)"},
        Case{"wave names an unknown body", "WaveData.json", [](nlohmann::json& j) { j["data"]["waveItemDatas"][0]["ids"][1] = "Duck_9-9"; },
             R"(assets/config/WaveData.json: field "waveItemDatas[0].ids": entry 1 names no body the pond can make: "Duck_9-9")"},
        Case{"leisure wave names an unknown body", "LeisureWaveData.json", [](nlohmann::json& j) { j["data"]["autoWaveItemDatas"][0]["ids"][0] = "Bombe"; },
             R"(assets/config/LeisureWaveData.json: field "autoWaveItemDatas[0].ids": entry 0 names no body)"},
        Case{"too few level colours", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["duckLevelColors"].erase(0); },
             R"(field "duckLevelColors": needs one colour per level 1..4)"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (auto& c : name) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(ConfigFiles, MalformedOrMissingFilesAndFolders) {
    test::TempDir dir;
    fs::path assets = dir.Path() / "assets";
    fs::copy(test::AssetsDir(), assets, fs::copy_options::recursive);
    std::string data = " --data-dir '" + (dir.Path() / "data").string() + "'";

    std::ofstream(assets / "config/GameConfigData.json") << R"({"type": "GameConfigData", "labels": ["config"], "data": {)";
    auto malformed = test::RunGame("--headless --frames 30 --assets '" + assets.string() + "'" + data);
    EXPECT_EQ(malformed.status, 3);
    EXPECT_NE(malformed.output.find("assets/config/GameConfigData.json: malformed JSON"), std::string::npos) << malformed.output;

    fs::remove_all(assets / "config");
    auto noConfig = test::RunGame("--headless --frames 30 --assets '" + assets.string() + "'" + data);
    EXPECT_EQ(noConfig.status, 3);
    EXPECT_NE(noConfig.output.find("assets/config: folder missing"), std::string::npos) << noConfig.output;

    auto noAssets = test::RunGame("--headless --frames 30 --assets '" + (dir.Path() / "nowhere").string() + "'" + data);
    EXPECT_EQ(noAssets.status, 3);
    EXPECT_NE(noAssets.output.find("nowhere: assets folder missing"), std::string::npos) << noAssets.output;
}

}  // namespace
}  // namespace fm
