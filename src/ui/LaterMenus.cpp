/*
 * Answers requests for menus and videos with at most a log line, and changes no state. The
 * callbacks given for a revive or an interstitial are neither kept nor run, so a caller must not
 * wait on them to go on.
 */
#include "ui/LaterMenus.h"

#include "engine/Log.h"

namespace fm {

void LaterMenus::ShowRingAdv() { Log::Info("not yet: the energy offer (reward video) is not in the game"); }

void LaterMenus::ShowReviveAdv(const std::function<void()>&) {
    Log::Info("not yet: the revive offer (reward video or share) is not in the game");
}

void LaterMenus::ShowFishReward(int fishCount) { Log::Info("not yet: the fish reward menu ({} fish) is not in the game", fishCount); }

bool LaterMenus::CanPlayUnlockStoryAd() { return false; }

void LaterMenus::LoadUnlockStoryAd() {}

void LaterMenus::PlayUnlockStoryAd(const std::function<void()>&) {
    Log::Info("not yet: the interstitial video is not in the game");
}

void LaterMenus::ShowShopMenu() { Log::Info("not yet: the shop is not in the game"); }

void LaterMenus::ShowRankingMenu() { Log::Info("not yet: the leaderboard is not in the game"); }

}  // namespace fm
