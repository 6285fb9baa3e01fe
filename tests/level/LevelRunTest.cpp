// The real binary plays level runs by itself: headless, autoplayed, on several seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fm::test {
namespace {

struct LevelEnd {
    int level = 0;
    bool won = false;
    int score = 0, money = 0;
    // What was bought after this level: the prices, and the money left after each.
    std::vector<int> prices, moneyAfter;
};

std::vector<LevelEnd> LevelEnds(const std::string& log) {
    std::vector<LevelEnd> ends;
    std::regex line(R"(level (\d+) (won|lost): score (\d+), money (\d+)|bought: (\S+) .* for (\d+), money (\d+))");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            ends.push_back({std::stoi(m[1]), m[2] == "won", std::stoi(m[3]), std::stoi(m[4]), {}, {}});
        } else if (!ends.empty()) {
            // The advance ("money") pays out as it is bought; its price is all that is checked of it.
            ends.back().prices.push_back(std::stoi(m[6]));
            ends.back().moneyAfter.push_back(m[5] == "money" ? -1 : std::stoi(m[7]));
        }
    }
    return ends;
}

// A whole run: levels from 1, the next after a win and the same after a revive, the run's score rising,
// money = what was earned minus what was spent, and the run's end line matching the last level.
void ExpectWholeRun(const std::string& args, int seed) {
    TempDir data;
    ProcessResult run = RunGame(args + " --frames 300000 --log-stdout --seed " + std::to_string(seed) + " --data-dir '" +
                                data.Path().string() + "'");
    EXPECT_EQ(run.status, 0) << seed;
    std::vector<LevelEnd> ends = LevelEnds(run.output);
    ASSERT_GE(ends.size(), 3u) << "seed " << seed;
    EXPECT_EQ(ends.front().level, 1);
    EXPECT_EQ(ends.front().money, ends.front().score);
    size_t bought = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        int money = ends[i].money;
        for (size_t k = 0; k < ends[i].prices.size(); ++k) {
            EXPECT_GE(money, ends[i].prices[k]) << "only what the money covers is bought";
            if (ends[i].moneyAfter[k] < 0) break;  // after an advance the rest of this shop is not followed
            EXPECT_EQ(ends[i].moneyAfter[k], money - ends[i].prices[k]);
            money = ends[i].moneyAfter[k];
        }
        bought += ends[i].prices.size();
        if (i == 0) continue;
        EXPECT_EQ(ends[i].level, ends[i - 1].level + (ends[i - 1].won ? 1 : 0)) << "seed " << seed;
        EXPECT_GE(ends[i].score, ends[i - 1].score);
        const auto& before = ends[i - 1].moneyAfter;
        if (std::find(before.begin(), before.end(), -1) != before.end()) continue;
        int previousMoney = before.empty() ? ends[i - 1].money : before.back();
        EXPECT_EQ(ends[i].money, previousMoney + ends[i].score - ends[i - 1].score) << "level " << ends[i].level;
    }
    EXPECT_GT(bought, 0u) << "the scripted player buys between levels";
    std::smatch over;
    ASSERT_TRUE(std::regex_search(run.output, over, std::regex(R"(run over: (won|lost) at level (\d+), score (\d+))")))
        << "seed " << seed;
    EXPECT_EQ(std::stoi(over[2]), ends.back().level);
    EXPECT_EQ(std::stoi(over[3]), ends.back().score);
    EXPECT_NE(run.output.find("level run: the result menu shows"), std::string::npos) << "the run ends on the result menu";
    EXPECT_EQ(run.output.find("Floatmere stopped after 300000 frames"), std::string::npos) << "the run's end quits";
}

TEST(LevelRun, AutoplayPlaysLevelAfterLevelToTheRunsEnd) {
    for (int seed : {1, 3, 5}) ExpectWholeRun("--headless --level --autoplay", seed);
}

TEST(LevelRun, FromThePreparationMenuTheScriptedPlayerChoosesBuysAndReachesTheResult) {
    // Won and lost runs among them (the boss beaten first time, after the revive, or not at all).
    for (int seed : {1, 2, 3, 4, 5, 6}) ExpectWholeRun("--headless --level-menu --autoplay", seed);
}

TEST(LevelRun, AFirstLevelStartsTheRunThereAndBeyondTheLevelsAtTheBoss) {
    struct Case {
        const char* args;
        const char* firstEnd;
    };
    for (const Case& c : {Case{"--level 10 --first-level 4", "level 4 "}, Case{"--level 10 --first-level 30", "level 11 "}}) {
        TempDir data;
        ProcessResult run = RunGame(std::string("--headless --autoplay --frames 300000 --log-stdout --seed 2 ") + c.args +
                                    " --data-dir '" + data.Path().string() + "'");
        EXPECT_EQ(run.status, 0) << c.args;
        std::smatch first;
        ASSERT_TRUE(std::regex_search(run.output, first, std::regex(R"(level \d+ (won|lost))"))) << c.args;
        EXPECT_EQ(first.str().rfind(c.firstEnd, 0), 0u) << c.args << ": " << first.str();
        EXPECT_NE(run.output.find("run over: "), std::string::npos) << c.args;
    }
}

TEST(LevelRun, ALevelCountBeyondTheTableIsRefused) {
    TempDir data;
    ProcessResult run = RunGame("--headless --level 99 --frames 600 --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--level 99: the level table holds 20 levels"), std::string::npos) << run.output;
    ProcessResult zero = RunGame("--headless --level 0 --frames 600 --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(zero.status, 2);
}

}  // namespace
}  // namespace fm::test
