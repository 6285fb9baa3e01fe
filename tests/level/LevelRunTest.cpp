// The real binary plays level runs by itself: headless, autoplayed, on several seeds.
#include <gtest/gtest.h>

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
};

std::vector<LevelEnd> LevelEnds(const std::string& log) {
    std::vector<LevelEnd> ends;
    std::regex line(R"(level (\d+) (won|lost): score (\d+), money (\d+))");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        ends.push_back({std::stoi((*it)[1]), (*it)[2] == "won", std::stoi((*it)[3]), std::stoi((*it)[4])});
    return ends;
}

TEST(LevelRun, AutoplayPlaysLevelAfterLevelToTheRunsEnd) {
    for (int seed : {1, 2, 5}) {
        TempDir data;
        ProcessResult run = RunGame("--headless --level --autoplay --frames 200000 --log-stdout --seed " + std::to_string(seed) +
                                    " --data-dir '" + data.Path().string() + "'");
        EXPECT_EQ(run.status, 0) << seed;
        std::vector<LevelEnd> ends = LevelEnds(run.output);
        ASSERT_GE(ends.size(), 3u) << "seed " << seed;
        EXPECT_EQ(ends.front().level, 1);
        for (size_t i = 1; i < ends.size(); ++i) {
            // The next level after a win, the same one after a revive.
            EXPECT_EQ(ends[i].level, ends[i - 1].level + (ends[i - 1].won ? 1 : 0)) << "seed " << seed;
            EXPECT_GE(ends[i].score, ends[i - 1].score);
            EXPECT_EQ(ends[i].money, ends[i].score) << "nothing is bought yet";
        }
        std::smatch over;
        ASSERT_TRUE(std::regex_search(run.output, over, std::regex(R"(run over: (won|lost) at level (\d+), score (\d+))")))
            << "seed " << seed;
        EXPECT_EQ(std::stoi(over[2]), ends.back().level);
        EXPECT_EQ(std::stoi(over[3]), ends.back().score);
        EXPECT_EQ(run.output.find("Floatmere stopped after 200000 frames"), std::string::npos) << "the run's end quits";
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
