#pragma once
// The endless mode's leaderboard: the player's own rank and best score at the top, then one row per
// listed player, the player's own row marked (and added after them when its rank is below the list). Rows come from the player data's leaderboard cache, which is refreshed from the
// platform at most once per refresh interval; when a refresh fails the cached rows show with a line
// saying they may be old. Hiding the menu goes back home.
// Layout names: ScrollView (rows go into its content), CurrentRankingText, CurrentMaxScoreText, TipText.
// Layout fields: rankingTextColors (colour of rank r is entry r - 1, the last one beyond the list),
// failRankingTextColor (the own rank while unranked).
#include <cstdint>
#include <string>
#include <vector>

#include "data/PoolRefList.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "engine/TextTable.h"
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class UiRankingItem;
class UiScrollView;
class UiText;

class RankingMenu : public UiMenuBase {
public:
    static constexpr const char* kItemTemplate = "RankingItem";
    static constexpr const char* kStaleTip = TextKey("ranking.stale");
    static constexpr const char* kUnavailableTip = TextKey("ranking.unavailable");
    static constexpr const char* kEmptyTip = TextKey("ranking.empty");
    static constexpr const char* kUnrankedText = TextKey("ranking.unranked");

    UiScrollView* scrollView = nullptr;
    GameObject* rankingContainer = nullptr;
    UiText* currentRankingText = nullptr;
    UiText* currentMaxScoreText = nullptr;
    UiText* tipText = nullptr;
    std::vector<Color> rankingTextColors;
    Color failRankingTextColor;
    PoolRefList<UiRankingItem> uiRankingItems;  // pooled rows

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    Task<void> InitList();
    void Clear();
    Task<void> InitItem(std::string username, std::string imgPath, int value, int rank);
    Task<void> InitListComplete();
    void InitCurrentUserRank(int value, int rank);
    void SetCurrentRanking(int ranking);
    void SetCurrentMaxScore(int score);
    Color GetRankingTextColor(int ranking) const;

    // The list for the current showing is complete (tests, the window flow's log line).
    bool IsListReady() const { return listReady_; }

protected:
    void OnShowAfter() override;
    void OnHideBefore() override;

private:
    // The player has a best the cached board does not show yet: the board is read again at once.
    static bool CacheMissesOwnBest();
    void ShowTip(const char* tipKey);  // nullptr hides the tip
    uint64_t showing_ = 0;  // a list started for an earlier showing stops at its next step
    bool listReady_ = false;
    bool refreshFailed_ = false;
};

}  // namespace fm
