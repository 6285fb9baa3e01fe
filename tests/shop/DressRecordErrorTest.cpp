// A dress or shop record that names an effect, a dress or a level that does not exist stops the program
// at load, with one line naming the file and the field, before any game runs.
#include <gtest/gtest.h>

#include "RecordErrorCase.h"

namespace fm {
namespace {

using Case = test::RecordErrorCase;

// A parameterised suite: one test body, run once for each Case in the list below.
class DressRecordErrors : public ::testing::TestWithParam<Case> {};

TEST_P(DressRecordErrors, ExitWithStatus3AndNameTheField) { test::ExpectTheRecordStopsTheGame(GetParam()); }

// A Case holds a title, the record file, a function that spoils that record, and the text expected
// in the error. Indexes count from zero in both the edit and the message, so the field path in the
// message matches the path the edit takes. Keep each edit to a single fault, or another check may
// report first.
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
                 // The former last level now has a level after it, so it gets a price, and the
                 // added one gets 0 as the new last level. That satisfies the rule checked in the
                 // next case and leaves the number of levels, 4 instead of 3, as the fault.
                 levels[levels.size() - 1]["upgradeNeedResources"] = 500;
                 levels.push_back({{"desc", "更多"}, {"upgradeNeedResources", 0}});
             },
             R"(ShopData.json: field "ringShopDressDatas[1].dressConfigs": 4 levels, but)"},
        Case{"top level that offers an upgrade", "ShopData.json",
             [](nlohmann::json& d) { d["duckShopDressDatas"][1]["dressConfigs"][2]["upgradeNeedResources"] = 100; },
             R"(ShopData.json: field "duckShopDressDatas[1].dressConfigs[2].upgradeNeedResources": the last level has no next level)"}));

}  // namespace
}  // namespace fm
