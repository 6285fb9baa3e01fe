// A dress or shop record that names an effect, a dress or a level that does not exist stops the program
// at load, with one line naming the file and the field, before any game runs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "TestSupport.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

struct Case {
    const char* what;
    const char* record;
    std::function<void(nlohmann::json&)> change;
    const char* message;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class DressRecordErrors : public ::testing::TestWithParam<Case> {};

TEST_P(DressRecordErrors, ExitWithStatus3AndNameTheField) {
    test::TempDir dir;
    fs::path assets = dir.Path() / "assets";
    fs::copy(test::AssetsDir(), assets, fs::copy_options::recursive);
    fs::path file = assets / "config" / GetParam().record;
    std::ifstream in(file);
    nlohmann::json json = nlohmann::json::parse(in);
    in.close();
    GetParam().change(json["data"]);
    std::ofstream(file) << json.dump(2);

    auto result = test::RunGame("--headless --frames 30 --assets '" + assets.string() + "' --data-dir '" +
                                (dir.Path() / "data").string() + "'");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("start: GameData.Load"), std::string::npos) << "no start step may run";
}

INSTANTIATE_TEST_SUITE_P(
    Records, DressRecordErrors,
    ::testing::Values(
        Case{"duck effect that does not exist", "DuckDressData.json",
             [](nlohmann::json& d) { d["duckDresses"][1]["duckDressConfigs"][2]["eventName"] = "Event_AddArmor"; },
             R"(DuckDressData.json: field "duckDresses[1].duckDressConfigs[2].eventName": "Event_AddArmor" is not an effect of this kind of dress)"},
        Case{"ring effect with too few arguments", "RingDressData.json",
             [](nlohmann::json& d) { d["ringDresses"][0]["ringDressConfigs"][1]["eventArgs"] = {4, 1}; },
             R"(RingDressData.json: field "ringDresses[0].ringDressConfigs[1].eventArgs": "Event_AddArmor" reads 3 arguments, 2 given)"},
        Case{"shop dress that is no dress record", "ShopData.json",
             [](nlohmann::json& d) { d["duckShopDressDatas"][2]["id"] = "duckDressPirate"; },
             R"(ShopData.json: field "duckShopDressDatas[2].id": "duckDressPirate" is not a dress of)"},
        Case{"shop dress with more levels than its record", "ShopData.json",
             [](nlohmann::json& d) {
                 auto& levels = d["ringShopDressDatas"][1]["dressConfigs"];
                 levels[levels.size() - 1]["upgradeNeedResources"] = 500;
                 levels.push_back({{"desc", "更多"}, {"upgradeNeedResources", 0}});
             },
             R"(ShopData.json: field "ringShopDressDatas[1].dressConfigs": 4 levels, but)"},
        Case{"top level that offers an upgrade", "ShopData.json",
             [](nlohmann::json& d) { d["duckShopDressDatas"][1]["dressConfigs"][2]["upgradeNeedResources"] = 100; },
             R"(ShopData.json: field "duckShopDressDatas[1].dressConfigs[2].upgradeNeedResources": the last level has no next level)"}));

}  // namespace
}  // namespace fm
