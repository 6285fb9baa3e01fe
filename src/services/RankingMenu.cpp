/*
 * Showing the menu starts InitList, which refreshes the cache in GameData when its time has come,
 * and then InitListComplete, which builds the rows from that cache. Both are coroutines that can
 * outlive the showing they began in. The counter showing_ is raised on each show and hide, and
 * they compare it after a wait to notice that they are out of date. Rows are borrowed from
 * ObjectPool and go back through Clear.
 */
#include "services/RankingMenu.h"

#include "data/GameData.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiColour.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiText.h"
#include "services/OnlineControl.h"
#include "services/UiRankingItem.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void RankingMenu::ReadFields(JsonReader& fields) {
    UiMenuBase::ReadFields(fields);
    // A list in the layout replaces the earlier colours as a whole; without one they stay.
    if (fields.Has("rankingTextColors")) {
        rankingTextColors.clear();
        for (const JsonReader& c : fields.Array("rankingTextColors")) {
            Color colour;
            // A colour may be given as a hex string or in the form AsColour reads.
            if (!c.Raw().is_string()) colour = c.AsColour();
            else if (!ParseHexColour(c.Raw().get<std::string>(), colour)) c.FailHere("expected a colour \"#RRGGBB\"");
            rankingTextColors.push_back(colour);
        }
    }
    failRankingTextColor = ReadUiColour(fields, "failRankingTextColor", failRankingTextColor);
}

void RankingMenu::Awake() {
    GameObject* root = gameObject();
    scrollView = FindWidget<UiScrollView>(root, "ScrollView");
    // Rows must be children of the scroll view's content; without a scroll view the container
    // stays null.
    if (scrollView && scrollView->Content()) rankingContainer = &scrollView->Content()->Object();
    currentRankingText = FindWidget<UiText>(root, "CurrentRankingText");
    currentMaxScoreText = FindWidget<UiText>(root, "CurrentMaxScoreText");
    tipText = FindWidget<UiText>(root, "TipText");
}

void RankingMenu::OnShowAfter() { StartTask(InitList()); }

void RankingMenu::OnHideBefore() {
    // Makes the number held by a list still loading out of date, so it stops after its current
    // wait.
    ++showing_;
    UiMgr::Instance()->ShowMenu("HomeMenu");
}

Task<void> RankingMenu::InitList() {
    uint64_t showing = ++showing_;
    listReady_ = false;
    refreshFailed_ = false;
    ShowTip(nullptr);
    // Rows of the last showing go back to the pool before new ones are added.
    Clear();
    if (GameData::Instance()->IsUpdateRankingTimeOk()) {
        bool refreshed = co_await OnlineControl::Instance()->GetRanking();
        // Stops before touching the state, which by now belongs to a later showing or to none.
        if (showing != showing_) co_return;
        // The cache as it was is still worth showing, with a word that it may be old.
        refreshFailed_ = !refreshed;
    }
    co_await InitListComplete();
}

void RankingMenu::Clear() {
    // The pool takes the row's GameObject, so the list is emptied right after and keeps no pointer
    // to a returned row.
    for (UiRankingItem* item : uiRankingItems) ObjectPool::Instance()->push(&item->Object());
    uiRankingItems.clear();
}

// The strings are taken by value because the coroutine uses them after its wait, when a caller's
// own strings might be gone.
Task<void> RankingMenu::InitItem(std::string username, std::string imgPath, int value, int rank) {
    GameObject* row = co_await ObjectPool::Instance()->Pop(kItemTemplate, rankingContainer);
    if (!row) co_return;  // logged by the pool; the list goes on without it
    auto* item = row->GetBehaviour<UiRankingItem>();
    if (!item) {
        Log::Error("leaderboard row template \"{}\" has no UiRankingItem", kItemTemplate);
        // The row is not in uiRankingItems yet, so Clear would not find it; it has to be returned
        // here.
        ObjectPool::Instance()->push(row);
        co_return;
    }
    item->Init(username, imgPath, value, rank);
    uiRankingItems.push_back(item);
}

Task<void> RankingMenu::InitListComplete() {
    uint64_t showing = showing_;
    GameData* data = GameData::Instance();
    // The own rank comes from the cache and is shown before the first row is waited for.
    InitCurrentUserRank(data->selfRankingScore, data->selfRanking);
    int count = data->rankingCount;
    for (int i = 0; i < count; ++i) {
        std::string nickname, avatar;
        int value = 0, rank = 0;
        data->GetRankingItem(i, nickname, avatar, value, rank);
        co_await InitItem(nickname, avatar, value, rank);
        if (showing != showing_) {
            Clear();  // hidden meanwhile: the rows of that showing go back
            co_return;
        }
    }
    // A failed refresh shows the stale tip over cached rows, or the unavailable tip with none.
    // After a good or skipped refresh just an empty board gets a tip; otherwise it stays hidden,
    // as InitList left it.
    if (refreshFailed_) ShowTip(count > 0 ? kStaleTip : kUnavailableTip);
    else if (count == 0) ShowTip(kEmptyTip);
    UiMgr::Instance()->HideMenu<LoadingMenu>();
    if (scrollView) scrollView->ScrollToTop();
    listReady_ = true;
    Log::Info("InitListComplete");
}

void RankingMenu::ShowTip(const char* tipKey) {
    if (!tipText) return;
    tipText->Object().SetActive(tipKey != nullptr);
    if (tipKey) tipText->SetText(Text(tipKey));
}

void RankingMenu::InitCurrentUserRank(int value, int rank) {
    SetCurrentRanking(rank);
    SetCurrentMaxScore(value);
}

void RankingMenu::SetCurrentRanking(int ranking) {
    if (!currentRankingText) return;
    // Rank 0 means unranked and is shown as the ranking limit with a plus, such as \"100+\" for a
    // limit of 100.
    if (ranking != 0) {
        currentRankingText->SetText(std::to_string(ranking));
        currentRankingText->color = GetRankingTextColor(ranking);
    } else {
        currentRankingText->SetText(std::to_string(OnlineControl::Instance()->MinRanking()) + "+");
        currentRankingText->color = failRankingTextColor;
    }
}

void RankingMenu::SetCurrentMaxScore(int score) {
    if (!currentMaxScoreText) return;
    // The local best can be ahead of the cached score, so the higher of the two is shown.
    int shown = std::max(score, GameData::Instance()->maxScore);
    // A best the server has not finished checking is marked so: it ranks once its replay is verified.
    int pending = OnlineControl::Instance()->selfPendingScore;
    // A pending score counts when it is not below the best shown: 500 pending against 450 shows as
    // being checked, 400 against 450 shows plain 450.
    if (pending > 0 && pending >= shown) currentMaxScoreText->SetText(TextFormat("ranking.checking", pending));
    else currentMaxScoreText->SetText(std::to_string(shown));
}

Color RankingMenu::GetRankingTextColor(int ranking) const {
    if (rankingTextColors.empty()) return failRankingTextColor;
    int n = static_cast<int>(rankingTextColors.size());
    // With four colours, ranks 1 to 3 take entries 0 to 2, and rank 4 and beyond take the last
    // one.
    if (ranking >= 1 && ranking < n) return rankingTextColors[ranking - 1];
    return rankingTextColors.back();
}

}  // namespace fm
