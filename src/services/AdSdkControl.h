#pragma once
// The game's wrapper around the advertising SDK: start-up after the age gate, one rewarded video per
// kind and one interstitial, each loaded ahead, shown on request and marked consumed once it has been
// used so that the next load fetches a fresh one. Rewards are not paid here: a verified video goes to
// AdvControl by its reward name, a closed interstitial to AdvControl's interstitial callback.
// The SDK is reached only through IAdSdk; without a platform build it is the local stand-in, whose
// advertisement is drawn by AdPhaseMenu.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/SingleBehaviour.h"
#include "engine/Task.h"
#include "sdk/IAdSdk.h"
#include "sdk/Secret.h"
#include "services/AdvControl.h"

namespace fm {

struct DeploySettings;
class LocalAdSdk;

class AdSdkControl : public SingleBehaviour<AdSdkControl> {
public:
    static constexpr const char* kLogTag = "[AdSdk] ";

    // Deployment values (DeploySettings); the ad spaces below are the game's defaults.
    int64_t MediaId = 0;
    std::string MediaName = "Bobbleford";
    Secret MediaKey;
    std::string channel;
    std::string clientId;
    int REVIVE_REWARD_ID = 1001;
    int RING_REWARD_ID = 1002;
    int LEVELMODE_GETALLSKILL_ID = 1003;
    int LEVELMODE_REVIVE_ID = 1004;
    int PORTRAIT_INTERSTITIAL_ID = 2001;
    int LANDSCAPE_INTERSTITIAL_ID = 2001;
    int PORTRAIT_SPLASH_ID = 3001;
    int LANDSCAPE_SPLASH_ID = 3001;
    int PORTRAIT_REWARD_ID = 1005;
    int LANDSCAPE_REWARD_ID = 1005;

    std::shared_ptr<IRewardVideoAd> _reviveRewardAd;
    std::shared_ptr<IRewardVideoAd> _ringRewardAd;
    std::shared_ptr<IRewardVideoAd> _levelModeGetAllSkillAd;
    std::shared_ptr<IRewardVideoAd> _levelModeReviveAd;
    bool isReviveRewardAdOver = false;
    bool isRingRewardAdOver = false;
    bool isLevelModeGetAllSkillAdOver = false;
    bool isLevelModeReviveAdOver = false;
    std::shared_ptr<IInterstitialAd> _unlockStoryIntAd;
    bool isUnlockStoryIntAdOver = false;

    AdSdkControl();
    ~AdSdkControl() override;

    // Replaces the SDK (the composition at start, tests). Call before Init.
    void SetSdk(std::unique_ptr<IAdSdk> sdk);
    IAdSdk& Sdk() { return *sdk_; }
    // The local stand-in when that is the SDK in use (its advertisement is the game's to draw).
    LocalAdSdk* LocalStandIn() const;
    // The media id and key, the channel, the platform client id and any configured ad spaces.
    void ApplyDeploySettings(const DeploySettings& settings);

    // Asks the SDK for its device permissions where it needs them (before the first Init of a save).
    Task<void> WaitRequestPermission();
    // Starts the SDK and waits until it is ready; a returning player is then taken home (the splash).
    Task<void> Init(bool isShowSplashAd);
    bool IsInitialised() const { return sdk_->IsInitialised(); }

    Task<void> LoadRewardVideoAd_Revive();
    Task<void> LoadRewardVideoAd_Ring();
    Task<void> LoadRewardVideoAd_LevelModeGetAllSkill();
    Task<void> LoadRewardVideoAd_LevelModeRevive();
    // Creates and starts loading a video; yields it at once, loaded or not.
    Task<std::shared_ptr<IRewardVideoAd>> LoadRewardVideoAd(int adId, std::string rewardname, int rewardCount);
    void PlayRewardVideoAd_Revive();
    void PlayRewardVideoAd_Ring();
    void PlayRewardVideoAd_LevelModeGetAllSkill();
    void PlayRewardVideoAd_LevelModeRevive();
    void PlayRewardVideoAdOver(bool rewardVerify, const std::string& rewardName, int rewardAmount);

    Task<void> LoadInterstitialAd_UnlockStory(bool isHorizontal);
    void PlayInterstitialAd_UnlockStory();
    void PlayInterstitialAdOver();
    // An interstitial exists and has not failed to load: an offer that needs one may show.
    bool IsInterstitialAvailable() const;

    void PlaySplashAdOver();

    class LoadListener;

private:
    using Type = AdvControl::RewardVideoType;
    struct VideoSlot {
        std::shared_ptr<IRewardVideoAd>& ad;
        bool& isOver;
        int spaceId;
        const char* notLoadedLine;
    };
    VideoSlot Slot(Type type);
    Task<void> LoadRewardVideoAdOf(Type type);
    void PlayRewardVideoAdOf(Type type);
    Task<void> WaitForSdk();

    std::unique_ptr<IAdSdk> sdk_;
    std::shared_ptr<IRewardVideoListener> rewardVideoListener_;
    std::shared_ptr<IInterstitialListener> interstitialListener_;
    std::array<std::shared_ptr<LoadListener>, 4> videoLoadListeners_;
    std::shared_ptr<LoadListener> interstitialLoadListener_;
    std::array<bool, 4> creating_{};
    bool creatingInterstitial_ = false;
};

}  // namespace fm
