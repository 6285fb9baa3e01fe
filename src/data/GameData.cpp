#include "data/GameData.h"

#include "engine/App.h"

namespace fm {

void GameData::Load() {
    PrefsStore& store = App::Current().Prefs();
    maxScore = store.GetInt(MAXSCORE, 0);
    totalScore = store.GetInt(TOTALSCORE, 0);
    isGuide = store.GetInt(ISGUIDE, 0) == 1;
}

void GameData::UpdateMaxScore(int newScore) {
    if (newScore <= maxScore) return;
    maxScore = newScore;
    App::Current().Prefs().SetInt(MAXSCORE, maxScore);
}

void GameData::UpdateTotalScore(int newScore) {
    totalScore += newScore;
    App::Current().Prefs().SetInt(TOTALSCORE, totalScore);
}

void GameData::UpdateGuideState(bool v) {
    isGuide = v;
    App::Current().Prefs().SetInt(ISGUIDE, v ? 1 : 0);
}

}  // namespace fm
