#pragma once
// The menus and offers that later parts of the game build: the reward-video pop-up, the fish reward,
// the level menus, the shop and the leaderboard. Every entry point here only logs
// that the feature is not there yet, so the buttons that lead to it are safe to press. When a menu
// arrives, its entry point here is replaced by the real call.
#include <functional>

namespace fm {

class LaterMenus {
public:
    // The energy offer of the reward-video pop-up.
    static void ShowRingAdv();
    // The revive offer; `onRevive` is what a watched video or a share would grant.
    static void ShowReviveAdv(const std::function<void()>& onRevive);
    static void ShowFishReward(int fishCount);
    // The interstitial video the story unlock, the level mode's "all skills" offer and its revive play.
    // There is none yet: buttons that would play it are hidden while this answers false.
    static bool CanPlayUnlockStoryAd();
    static void LoadUnlockStoryAd();
    static void PlayUnlockStoryAd(const std::function<void()>& onOver);
    static void ShowShopMenu();
    static void ShowRankingMenu();
};

}  // namespace fm
