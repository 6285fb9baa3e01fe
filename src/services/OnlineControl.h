#pragma once
// The online services. Only the calls the start sequence, the game controller and the player data make
// exist so far; they do nothing yet.
#include "data/SingleBehaviour.h"
#include "engine/Task.h"

namespace fm {

class OnlineControl : public SingleBehaviour<OnlineControl> {
public:
    void Init() {}
    void UpdateScoreAch(int score) {}
    void UpdateComboRewardCountAch(int count) {}
    void UpdateStoryAch(int storyProgress) {}
    void UpdateVideoCountAch(int count) {}
    void UpdateComboCountAch(int count) {}
    void UpdateComboRewardScoreAch(int score) {}
    // The lowest score on the leaderboard; 0 while there is none.
    Task<int> GetMinRankingResult() { co_return 0; }
    void UpdateUserRanking(int value) {}
};

}  // namespace fm
