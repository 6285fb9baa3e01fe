/*
 * Writes a settings file into a temporary folder, loads it, and compares the resulting values and
 * reported problems, first for valid JSON with one unknown section and then for JSON that breaks
 * off.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "sdk/StandInSettings.h"

namespace fm {
namespace {

TEST(StandInSettingsTest, EachSectionGoesToItsStandInAndABrokenFileGivesDefaults) {
    test::TempDir data;
    std::ofstream(data.Path() / "standins.json")
        << R"({"ad": {"fill": false}, "platform": {"delay": 0.5}, "share": {"autoReturnSeconds": 4}, "adds": {}})";
    std::vector<std::string> problems;
    StandInSettings s = StandInSettings::Load(data.Path(), problems);
    EXPECT_FALSE(s.ad.fill);
    EXPECT_EQ(s.platform.delay, 0.5);
    EXPECT_EQ(s.share.autoReturnSeconds, 4);
    EXPECT_EQ(problems, std::vector<std::string>{"standins.json: unknown field \"adds\" ignored"});

    std::ofstream(data.Path() / "standins.json") << "{\"ad\": ";
    // Emptied so that the count below covers the second load only.
    problems.clear();
    s = StandInSettings::Load(data.Path(), problems);
    EXPECT_TRUE(s.ad.fill);
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace fm
