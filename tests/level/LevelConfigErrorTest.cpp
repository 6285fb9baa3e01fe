// A level record that names something that does not exist stops the program at load, with one line
// naming the file and the field, before any game runs.
#include <gtest/gtest.h>

#include "RecordErrorCase.h"

namespace fm {
namespace {

namespace fs = std::filesystem;
using Case = test::RecordErrorCase;

// Each case holds a name, the record file to damage, the change made to its JSON and the message
// expected. The body is the same for all of them, so a new check on the records needs just another
// entry in the list.
class LevelConfigErrors : public ::testing::TestWithParam<Case> {};

TEST_P(LevelConfigErrors, ExitWithStatus3AndNameTheField) { test::ExpectTheRecordStopsTheGame(GetParam()); }

// The indexes in the messages count from 0, as in the JSON itself, so skills[4] is the fifth
// skill. Erasing entry 19 of the level table takes away the twentieth level, which leaves 19 where
// the difficulty asks for 20. Each case changes a single place, so the message can be traced to
// that change.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelConfigErrors,
    ::testing::Values(
        Case{"rate update naming no field", "LevelWaveConfigData.json",
             [](nlohmann::json& d) { d["levelWaveConfigs"][3]["configUpdateRates"][0]["fieldName"] = "tentacleRates"; },
             R"(assets/config/LevelWaveConfigData.json: field "levelWaveConfigs[3].configUpdateRates[0].fieldName": "tentacleRates" is not a run statistic)"},
        Case{"level table shorter than a difficulty", "LevelWaveConfigData.json",
             [](nlohmann::json& d) { d["levelWaveConfigs"].erase(19); },
             R"(assets/config/LevelWaveConfigData.json: field "levelWaveConfigs": has 19 levels, the 20-level difficulty of assets/config/LevelConfigData.json needs 20)"},
        Case{"start wave beyond the level waves", "LevelWaveConfigData.json",
             [](nlohmann::json& d) { d["levelWaveConfigs"][2]["startWaveIndex"] = 400; },
             R"(field "levelWaveConfigs[2].startWaveIndex": 400 is not a wave of assets/config/LevelWaveData.json)"},
        Case{"rate id of the wrong level", "LevelWaveConfigData.json",
             [](nlohmann::json& d) { d["levelWaveConfigs"][0]["rateId_Duck_l3"] = "Duck_2-1"; },
             R"(field "levelWaveConfigs[0].rateId_Duck_l3": "Duck_2-1" is not a level-3 duck)"},
        Case{"skill function that does not exist", "UpgradeSkillConfigData.json",
             [](nlohmann::json& d) { d["skills"][4]["funcName"] = "Event_UpdateFeild"; },
             R"(assets/config/UpgradeSkillConfigData.json: field "skills[4].funcName": "Event_UpdateFeild" is not a skill function)"},
        Case{"debuff function that does not exist", "UpgradeSkillConfigData.json",
             [](nlohmann::json& d) { d["skills"][28]["debuffFuncName"] = "Event_Curse"; },
             R"(field "skills[28].debuffFuncName": "Event_Curse" is not a skill function)"},
        Case{"skill naming no field", "InitSkillConfigData.json",
             [](nlohmann::json& d) { d["skills"][0]["strValue"] = "hplimit"; },
             R"(assets/config/InitSkillConfigData.json: field "skills[0].strValue": "hplimit" is not a run statistic)"},
        Case{"skill naming no event", "UpgradeSkillConfigData.json",
             [](nlohmann::json& d) { d["skills"][11]["strValue"] = "SkillEvent_Combo6"; },
             R"(field "skills[11].strValue": "SkillEvent_Combo6" is not a skill event)"},
        Case{"eligibility test naming nothing", "UpgradeSkillConfigData.json",
             [](nlohmann::json& d) { d["skills"][0]["verifyField"] = "hpMax"; },
             R"(field "skills[0].verifyField": "hpMax" is neither a run statistic nor a skill event)"},
        Case{"statistics row naming no field", "LevelConfigData.json",
             [](nlohmann::json& d) { d["getLevelConfigs"][1]["fieldStr"] = "armour"; },
             R"(assets/config/LevelConfigData.json: field "getLevelConfigs[1].fieldStr": "armour" is not a run statistic)"},
        Case{"skill event without its line", "LevelConfigData.json",
             [](nlohmann::json& d) { d["getLevelSkillEventConfigs"].erase(2); },
             R"(field "getLevelSkillEventConfigs": has no line for SkillEvent_Combo3)"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "rate update
        // naming no field" becomes rate_update_naming_no_field. The names must also be unique, so
        // no two cases may share a description. The cast is there because isalnum is undefined for
        // negative char values.
        std::string name = info.param.what;
        for (auto& c : name) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(LevelRecords, TheLevelModeNeedsAllItsRecords) {
    test::TempDir dir;
    fs::path assets = dir.Path() / "assets";
    // The assets are copied first, so the record is deleted from the copy and the real assets stay
    // whole for the other tests.
    fs::copy(test::AssetsDir(), assets, fs::copy_options::recursive);
    fs::remove(assets / "config/UpgradeSkillConfigData.json");
    // The data directory lies in the temporary directory too, which keeps the run away from saved
    // data elsewhere. The frame limit ends the run even if the game does start, and the test then
    // fails on the status instead of waiting. The quotes keep a path with spaces in one piece.
    auto result = test::RunGame("--headless --frames 30 --assets '" + assets.string() + "' --data-dir '" +
                                (dir.Path() / "data").string() + "'");
    EXPECT_EQ(result.status, 3);
    // The message starts with the record that has the need, LevelConfigData.json, and not with the
    // file that was deleted.
    EXPECT_NE(result.output.find("assets/config/LevelConfigData.json: the level mode needs an UpgradeSkillConfigData record"),
              std::string::npos)
        << result.output;
}

}  // namespace
}  // namespace fm
