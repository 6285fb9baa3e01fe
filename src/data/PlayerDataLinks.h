#pragma once
// What the player data needs from the rest of the game, without knowing where it lives: the tuning it
// starts a new player with, the story chapters' unlock scores, the alert line, and the online services'
// achievements and leaderboard. Each folder that owns one of these fills its part from its own
// Register…Types function (game: tuning; meta: stories; ui: alert; services: the online calls). A part
// left empty does nothing (the tuning then reads as zeros), so the player data works on its own in tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/Task.h"

namespace fm {

// The tuning values the player data and the energy counter read.
struct PlayerTuning {
    int initEnergy = 0;
    int maxEnergy = 0;
    int updateEnergyTimeSeconds = 0;
    int initFishCount = 0;
    int updateRankingTimeSeconds = 0;
};

struct PlayerDataLinks {
    std::function<PlayerTuning()> tuning;
    // The best score each story chapter needs, in chapter order.
    std::function<std::vector<int>()> storyUnlockScores;
    std::function<void(const std::string&)> alert;
    // The number of levels of a duck (isDuck) or ring dress in the shop; 0 for a dress it does not sell;
    // -1 when there is no shop record to ask.
    std::function<int(const std::string& id, bool isDuck)> dressLevelCount;
    std::function<void(int)> updateComboRewardCountAch;
    std::function<void(int)> updateStoryAch;
    std::function<void(int)> updateVideoCountAch;
    // The lowest score on the leaderboard, and offering the player's best to it.
    std::function<Task<int>()> getMinRankingResult;
    std::function<void(int)> updateUserRanking;

    // The program's one set of links.
    static PlayerDataLinks& Get() {
        static PlayerDataLinks links;
        return links;
    }
    PlayerTuning Tuning() const { return tuning ? tuning() : PlayerTuning{}; }
};

}  // namespace fm
