#pragma once
// The player's lasting data, mirrored into the preferences store at every change. So far it holds the
// best and total score and the tutorial state; the rest of the save data joins it with the menus.
#include "data/SingleBehaviour.h"

namespace fm {

class GameData : public SingleBehaviour<GameData> {
public:
    static constexpr const char* MAXSCORE = "maxScore";
    static constexpr const char* TOTALSCORE = "totalScore";
    static constexpr const char* ISGUIDE = "isGuide";

    int maxScore = 0;
    int totalScore = 0;
    bool isGuide = false;

    int MaxScore() const { return maxScore; }
    int TotalScore() const { return totalScore; }
    bool IsGuide() const { return isGuide; }

    void Load();
    // Stores a new best score; a score not above the best changes nothing.
    void UpdateMaxScore(int newScore);
    void UpdateTotalScore(int newScore);
    void UpdateGuideState(bool v);
};

}  // namespace fm
