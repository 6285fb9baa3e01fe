#pragma once
// The game's front for rewards paid by advertising: the four rewarded-video kinds with their limits
// (a cap for the life of the save, an interval between videos), the share that stands in for a video,
// and the interstitial that unlocks a story chapter, doubles a fish reward and the like. Each reward is
// a callback given when the video, share or interstitial is started; the advertising SDK's events come
// back through AdSdkControl and are routed here by the reward name.
#include <functional>
#include <optional>
#include <string>

#include "data/SingleBehaviour.h"

namespace fm {

class AdvControl : public SingleBehaviour<AdvControl> {
public:
    // The member's name is also the reward name sent with the request and returned with the verification.
    enum class RewardVideoType { Revive = 0, Ring = 1, LevelMode_GetAllSkill = 2, LevelMode_Revive = 3 };
    using PlayCallback = std::function<void()>;
    using InterAdCallback = std::function<void()>;

    PlayCallback playCallback;
    InterAdCallback interAdCallback;

    static const char* RewardName(RewardVideoType type);
    // The kind a returned reward name belongs to (names compared in the kinds' order); none for a stranger.
    static std::optional<RewardVideoType> TypeOfRewardName(const std::string& rewardName);

    // Videos left for the life of the save.
    int GetSurplusVideoCount() const;
    // Whether the interval since the last granted video has passed.
    bool IsVideoIntervalOver() const;

    void LoadRewardVideoAd(RewardVideoType type);
    void PlayRewardVideoAd(RewardVideoType type, PlayCallback callback);
    void PlayRewardVideoAdOver();
    void RewardVideoOver_Revive(bool rewardVerify);
    void RewardVideoOver_Ring(bool rewardVerify);
    void RewardVideoOver_LevelModeGetAllSkill(bool rewardVerify);
    void RewardVideoOver_LevelModeRevive(bool rewardVerify);

    // Whether a share can be offered at all (there are pictures to share).
    bool IsCanPlayShare() const;
    void PlayShare(PlayCallback callback);
    void PlayShareOver();

    // The interstitial (every interstitial use goes through these, whatever the names say).
    // Whether an interstitial can be offered now; offers that need one stay hidden while it is false.
    bool IsCanPlayUnlockStoryAd() const;
    void LoadUnlockStoryAd();
    void PlayUnlockStoryAd(InterAdCallback callback);
    void PlayUnlockStoryAdOver();

private:
    void RewardVideoOver(bool rewardVerify);
};

}  // namespace fm
