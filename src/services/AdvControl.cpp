/*
 * Passes requests for videos, shares and interstitials to AdSdkControl or ShareControl and keeps
 * the caller's reward as a callback until the end is reported. Videos and shares use one slot,
 * playCallback, so starting either replaces what the other left there; interstitials have their
 * own, interAdCallback. A verified video or a reported share is counted in GameData first and paid
 * second. The video limits are worked out from GameData and GameConfigData on each call, so no
 * copy of them is kept here.
 */
#include "services/AdvControl.h"

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "game/control/GameConfigData.h"
#include "services/AdSdkControl.h"
#include "services/ShareControl.h"

namespace fm {
namespace {

const GameConfigData& Config() {
    // Stands in when the database has no config record; being static, it can be returned by
    // reference.
    static const GameConfigData fallback;
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    return config ? *config : fallback;
}

}  // namespace

const char* AdvControl::RewardName(RewardVideoType type) {
    switch (type) {
        case RewardVideoType::Revive: return "Revive";
        case RewardVideoType::Ring: return "Ring";
        case RewardVideoType::LevelMode_GetAllSkill: return "LevelMode_GetAllSkill";
        case RewardVideoType::LevelMode_Revive: return "LevelMode_Revive";
    }
    return "";
}

std::optional<AdvControl::RewardVideoType> AdvControl::TypeOfRewardName(const std::string& rewardName) {
    // Searches through RewardName, so a new kind must be added both to that switch and to this
    // list to be found.
    for (RewardVideoType type : {RewardVideoType::Revive, RewardVideoType::Ring, RewardVideoType::LevelMode_GetAllSkill,
                                 RewardVideoType::LevelMode_Revive})
        if (rewardName == RewardName(type)) return type;
    return std::nullopt;
}

// Can fall below zero when the saved count exceeds the cap, so callers test for more than zero.
int AdvControl::GetSurplusVideoCount() const { return Config().maxShowVideoCount - GameData::Instance()->showVideoCount; }

bool AdvControl::IsVideoIntervalOver() const {
    // Counted in seconds, with the end included: for an interval of 60 and a last video at 1000,
    // 1059 is too early and 1060 passes.
    return GameData::GetTimestampToSeconds() - GameData::Instance()->showVideoTime >= Config().showVideoIntervalTime;
}

void AdvControl::LoadRewardVideoAd(RewardVideoType type) {
    // A save past its cap never asks for another video.
    if (GetSurplusVideoCount() <= 0) return;
    AdSdkControl* sdk = AdSdkControl::Instance();
    switch (type) {
        case RewardVideoType::Revive: sdk->StartTask(sdk->LoadRewardVideoAd_Revive()); break;
        case RewardVideoType::Ring: sdk->StartTask(sdk->LoadRewardVideoAd_Ring()); break;
        case RewardVideoType::LevelMode_GetAllSkill: sdk->StartTask(sdk->LoadRewardVideoAd_LevelModeGetAllSkill()); break;
        case RewardVideoType::LevelMode_Revive: sdk->StartTask(sdk->LoadRewardVideoAd_LevelModeRevive()); break;
    }
}

void AdvControl::PlayRewardVideoAd(RewardVideoType type, PlayCallback callback) {
    // Stored before the SDK is called, so that an end event finds this reward and not the previous
    // one.
    playCallback = std::move(callback);
    AdSdkControl* sdk = AdSdkControl::Instance();
    switch (type) {
        case RewardVideoType::Ring: sdk->PlayRewardVideoAd_Ring(); break;
        case RewardVideoType::Revive: sdk->PlayRewardVideoAd_Revive(); break;
        case RewardVideoType::LevelMode_GetAllSkill: sdk->PlayRewardVideoAd_LevelModeGetAllSkill(); break;
        case RewardVideoType::LevelMode_Revive: sdk->PlayRewardVideoAd_LevelModeRevive(); break;
    }
}

void AdvControl::PlayRewardVideoAdOver() {
    GameData::Instance()->UpdateShowVideoCount(1);
    // Kept after use: the next video or share sets its own.
    if (playCallback) playCallback();
}

void AdvControl::RewardVideoOver(bool rewardVerify) {
    // An unverified video is neither counted nor paid; its callback stays in the slot until the
    // next video or share replaces it.
    if (rewardVerify) PlayRewardVideoAdOver();
}

// The four kinds can end alike because what to pay is already held in playCallback.
void AdvControl::RewardVideoOver_Revive(bool rewardVerify) { RewardVideoOver(rewardVerify); }
void AdvControl::RewardVideoOver_Ring(bool rewardVerify) { RewardVideoOver(rewardVerify); }
void AdvControl::RewardVideoOver_LevelModeGetAllSkill(bool rewardVerify) { RewardVideoOver(rewardVerify); }
void AdvControl::RewardVideoOver_LevelModeRevive(bool rewardVerify) { RewardVideoOver(rewardVerify); }

bool AdvControl::IsCanPlayShare() const { return ShareControl::Instance()->HasPictures(); }

void AdvControl::PlayShare(PlayCallback callback) {
    playCallback = std::move(callback);
    ShareControl::Instance()->ShareGame([this] { PlayShareOver(); });
}

void AdvControl::PlayShareOver() {
    // Shares count towards the day's figure and leave the video cap alone.
    GameData::Instance()->UpdateTodayShareCount(1);
    if (playCallback) playCallback();
}

bool AdvControl::IsCanPlayUnlockStoryAd() const { return AdSdkControl::Instance()->IsInterstitialAvailable(); }

void AdvControl::LoadUnlockStoryAd() {
    AdSdkControl* sdk = AdSdkControl::Instance();
    sdk->StartTask(sdk->LoadInterstitialAd_UnlockStory(false));
}

void AdvControl::PlayUnlockStoryAd(InterAdCallback callback) {
    // A later request replaces an earlier one that has not closed yet: only the last reward is paid.
    interAdCallback = std::move(callback);
    AdSdkControl::Instance()->PlayInterstitialAd_UnlockStory();
}

void AdvControl::PlayUnlockStoryAdOver() {
    // Taken out of the slot before it runs, so a second close event pays nothing and the callback
    // may itself start another interstitial without its new reward being wiped.
    InterAdCallback callback = std::move(interAdCallback);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    interAdCallback = nullptr;
    if (callback) callback();
}

}  // namespace fm
