/*
 * Keeps one rewarded video per kind and one interstitial through a cycle of create, load, show and
 * reload. Init starts the SDK, waits for it and loads the first advertisements; load requests made
 * earlier wait in WaitForSdk. An advertisement object is created once and then reused: its
 * `isOver` flag or its listener's `failed` flag makes the next load request call Load on it again.
 * Listener events come back through the PlayRewardVideoAdOver and PlayInterstitialAdOver methods,
 * which mark the advertisement consumed and pass the result to AdvControl.
 */
#include "services/AdSdkControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/TextTable.h"
#include "sdk/DeploySettings.h"
#include "sdk/LocalAdSdk.h"
#include "services/AdPhaseMenu.h"
#include "services/StartHandOver.h"
#include "ui/AlertControl.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

constexpr const char* kNotReadyAlert = TextKey("ad.notReady");

// Indexes `videoLoadListeners_` and `creating_`, which have four entries each, so the enum's
// values must stay within 0 to 3.
int Index(AdvControl::RewardVideoType type) { return static_cast<int>(type); }

// The rewarded-video events of every show: only the reward verification matters to the game.
class RewardVideoInteractionListener : public IRewardVideoListener {
public:
    explicit RewardVideoInteractionListener(AdSdkControl* owner) : example(owner) {}
    void OnRewardVerify(const RewardVerification& v) override { example->PlayRewardVideoAdOver(v.verified, v.rewardName, v.amount); }
    AdSdkControl* example;
};

// The interstitial's events: its close pays the reward, however long it was watched.
class InterstitialAdInteractionListener : public IInterstitialListener {
public:
    explicit InterstitialAdInteractionListener(AdSdkControl* owner) : example(owner) {}
    void OnClosed() override { example->PlayInterstitialAdOver(); }
    AdSdkControl* example;
};

}  // namespace

// Logs a failed load and remembers it, so that the next load request asks again instead of keeping a
// video that will never be ready.
class AdSdkControl::LoadListener : public IAdLoadListener {
public:
    LoadListener(AdSdkControl* owner, bool isInterstitial) : example(owner), isInterstitial_(isInterstitial) {}
    void OnError(const AdError& error) override {
        failed = true;
        std::string message = error.message.empty() ? "NULL" : error.message;
        if (isInterstitial_) Log::Error("{}加载插屏广告错误! 错误 code: {} message: {}", kLogTag, error.code, message);
        else Log::Error("{}加载激励视频错误! 错误 code: {} message: {}", kLogTag, error.code, message);
    }
    // A retry that succeeds clears the mark, so later requests leave the loaded video alone.
    void OnLoaded() override { failed = false; }
    AdSdkControl* example;
    bool failed = false;

private:
    bool isInterstitial_;
};

AdSdkControl::AdSdkControl() { SetSdk(std::make_unique<LocalAdSdk>()); }

AdSdkControl::~AdSdkControl() {
    if (LocalAdSdk* local = LocalStandIn()) local->SetPhaseObserver(nullptr);
}

void AdSdkControl::SetSdk(std::unique_ptr<IAdSdk> sdk) {
    // On the first call, from the constructor, `sdk_` is still empty; the cast then gives null and
    // this step is skipped.
    if (LocalAdSdk* local = LocalStandIn()) local->SetPhaseObserver(nullptr);
    // Advertisements belong to the SDK that made them.
    for (Type type : {Type::Revive, Type::Ring, Type::LevelMode_GetAllSkill, Type::LevelMode_Revive}) {
        // Slot hands out references, so writing through the temporary changes the members
        // themselves. The old advertisements are released here, while the SDK that made them still
        // exists.
        Slot(type).ad.reset();
        Slot(type).isOver = false;
    }
    videoLoadListeners_ = {};
    creating_ = {};
    _unlockStoryIntAd.reset();
    isUnlockStoryIntAdOver = false;
    interstitialLoadListener_.reset();
    creatingInterstitial_ = false;
    sdk_ = std::move(sdk);
    // The stand-in's advertisement is a screen of the game: it shows while a phase runs.
    if (LocalAdSdk* local = LocalStandIn())
        local->SetPhaseObserver([](const AdPhase* phase) {
            // The SDK can run a phase without a UI manager; there is then no screen to show or
            // hide. A null phase means that the advertisement has ended.
            if (!UiMgr::HasInstance()) return;
            if (phase) UiMgr::Instance()->ShowMenu<AdPhaseMenu>();
            else UiMgr::Instance()->HideMenu<AdPhaseMenu>();
        });
}

LocalAdSdk* AdSdkControl::LocalStandIn() const { return dynamic_cast<LocalAdSdk*>(sdk_.get()); }

void AdSdkControl::ApplyDeploySettings(const DeploySettings& settings) {
    MediaId = settings.mediaId;
    MediaKey = settings.mediaKey;
    channel = settings.channel;
    clientId = settings.clientId;
    // Each name is tied to the member it overrides, and a name absent from the settings keeps the
    // default: a file with only RING_REWARD_ID changes that one and leaves the other nine. Init
    // and the loaders read these members when they build their config or request, so values
    // applied afterwards do not reach an SDK already started or an advertisement already created.
    std::pair<const char*, int*> spaces[] = {
        {"REVIVE_REWARD_ID", &REVIVE_REWARD_ID}, {"RING_REWARD_ID", &RING_REWARD_ID},
        {"LEVELMODE_GETALLSKILL_ID", &LEVELMODE_GETALLSKILL_ID}, {"LEVELMODE_REVIVE_ID", &LEVELMODE_REVIVE_ID},
        {"PORTRAIT_INTERSTITIAL_ID", &PORTRAIT_INTERSTITIAL_ID}, {"LANDSCAPE_INTERSTITIAL_ID", &LANDSCAPE_INTERSTITIAL_ID},
        {"PORTRAIT_SPLASH_ID", &PORTRAIT_SPLASH_ID}, {"LANDSCAPE_SPLASH_ID", &LANDSCAPE_SPLASH_ID},
        {"PORTRAIT_REWARD_ID", &PORTRAIT_REWARD_ID}, {"LANDSCAPE_REWARD_ID", &LANDSCAPE_REWARD_ID}};
    for (auto& [name, field] : spaces) {
        auto it = settings.adSpaces.find(name);
        if (it != settings.adSpaces.end()) *field = it->second;
    }
    // One line for all the unknown ones, naming the first few: a file of thousands must not flood the log.
    std::vector<std::string> unknown;
    for (const auto& [name, id] : settings.adSpaces) {
        bool known = false;
        for (auto& space : spaces) known = known || name == space.first;
        if (!known) unknown.push_back(name);
    }
    if (unknown.size() == 1) {
        Log::Error("{}: adSpaces: unknown ad space \"{}\" is ignored", DeploySettings::kFileName, unknown[0]);
    } else if (!unknown.empty()) {
        constexpr size_t kNamed = 5;
        std::string named;
        // With 7 unknown names the first five are quoted and joined by commas, and the log line
        // ends in an ellipsis.
        for (size_t i = 0; i < std::min(unknown.size(), kNamed); ++i) named += (i ? ", \"" : "\"") + unknown[i] + "\"";
        Log::Error("{}: adSpaces: {} unknown ad spaces are ignored: {}{}", DeploySettings::kFileName, unknown.size(), named,
                   unknown.size() > kNamed ? ", …" : "");
    }
}

Task<void> AdSdkControl::WaitRequestPermission() {
    // The task does not wait for an answer itself; it finishes once this call has returned.
    sdk_->RequestPermissionIfNecessary();
    co_return;
}

Task<void> AdSdkControl::Init(bool isShowSplashAd) {
    // Shared by every show; an advertisement on screen keeps hearing the ones it was given.
    if (!rewardVideoListener_) rewardVideoListener_ = std::make_shared<RewardVideoInteractionListener>(this);
    if (!interstitialListener_) interstitialListener_ = std::make_shared<InterstitialAdInteractionListener>(this);
    AdSdkConfig config;
    config.mediaId = MediaId;
    config.mediaName = MediaName;
    config.mediaKey = MediaKey;
    config.channel = channel;
    config.clientId = clientId;
    config.debugLog = true;
    sdk_->Init(config, AdDeviceData{});
    // The permission mark, the first loads and the way home all depend on this wait, so none of
    // them happens before the SDK reports itself ready.
    co_await WaitUntil([this] { return sdk_->IsInitialised(); });
    Log::Info("{}广告SDK初始化完成", kLogTag);
    GameData::Instance()->SetPermission();
    // Loaded ahead, so that an offer opened later can play at once.
    AdvControl::Instance()->LoadRewardVideoAd(Type::Ring);
    // The two level-mode videos are not loaded here; PlayRewardVideoAdOf requests one when it
    // finds none.
    AdvControl::Instance()->LoadRewardVideoAd(Type::Revive);
    AdvControl::Instance()->LoadUnlockStoryAd();
    if (isShowSplashAd) PlaySplashAdOver();
}

Task<void> AdSdkControl::WaitForSdk() {
    if (sdk_->IsInitialised()) co_return;
    Log::Info("{}广告SDK还未初始化,等待初始化", kLogTag);
    co_await WaitUntil([this] { return sdk_->IsInitialised(); });
    Log::Info("{}广告SDK已初始化", kLogTag);
}

// Gathers what belongs to one kind of video, so that loading and playing are written once for all
// four. `ad` and `isOver` refer to the members, while `spaceId` is a copy of the id at the time of
// the call. LevelMode_Revive leaves the switch for the last return, which gives the function a
// result on every path.
AdSdkControl::VideoSlot AdSdkControl::Slot(Type type) {
    switch (type) {
        case Type::Revive: return {_reviveRewardAd, isReviveRewardAdOver, REVIVE_REWARD_ID, "未加载好复活视频,无法播放!"};  // not shown: a log line
        case Type::Ring: return {_ringRewardAd, isRingRewardAdOver, RING_REWARD_ID, "未加载好泳圈视频,无法播放!"};  // not shown: a log line
        case Type::LevelMode_GetAllSkill:
            return {_levelModeGetAllSkillAd, isLevelModeGetAllSkillAdOver, LEVELMODE_GETALLSKILL_ID, "未加载好视频,无法播放!"};  // not shown: a log line
        case Type::LevelMode_Revive: break;
    }
    return {_levelModeReviveAd, isLevelModeReviveAdOver, LEVELMODE_REVIVE_ID, "未加载好视频,无法播放!"};  // not shown: a log line
}

Task<void> AdSdkControl::LoadRewardVideoAd_Revive() { return LoadRewardVideoAdOf(Type::Revive); }
Task<void> AdSdkControl::LoadRewardVideoAd_Ring() { return LoadRewardVideoAdOf(Type::Ring); }
Task<void> AdSdkControl::LoadRewardVideoAd_LevelModeGetAllSkill() { return LoadRewardVideoAdOf(Type::LevelMode_GetAllSkill); }
Task<void> AdSdkControl::LoadRewardVideoAd_LevelModeRevive() { return LoadRewardVideoAdOf(Type::LevelMode_Revive); }

// Creates the video on the first request, reloads it when it was consumed or its load failed, and
// otherwise does nothing. For example, two Ring requests before the SDK is up make one video: the
// first sets `creating_` and waits, the second returns. After that video has been played, the next
// request calls Load on the same object.
Task<void> AdSdkControl::LoadRewardVideoAdOf(Type type) {
    VideoSlot slot = Slot(type);
    if (!slot.ad) {
        // One video per kind, even when a second request comes while the first waits for the SDK.
        if (creating_[Index(type)]) co_return;
        creating_[Index(type)] = true;
        slot.isOver = false;
        std::shared_ptr<IRewardVideoAd> ad = co_await LoadRewardVideoAd(slot.spaceId, AdvControl::RewardName(type), 1);
        Slot(type).ad = ad;
        // Cleared only once the video is stored, so a request at any moment finds either the flag
        // or the video and does not create a second one.
        creating_[Index(type)] = false;
    } else if (slot.isOver || videoLoadListeners_[Index(type)]->failed) {
        // Cleared before Load, so an error reported from within that call is kept and not wiped
        // out.
        videoLoadListeners_[Index(type)]->failed = false;
        slot.ad->Load();
        slot.isOver = false;
    }
}

// The name is taken by value because the coroutine may wait for the SDK, and a reference could
// outlive the caller's string.
Task<std::shared_ptr<IRewardVideoAd>> AdSdkControl::LoadRewardVideoAd(int adId, std::string rewardname, int rewardCount) {
    co_await WaitForSdk();
    AdRequest request;
    request.spaceId = adId;
    request.rewardName = rewardname;
    request.rewardCount = rewardCount;
    request.userId = GameData::Instance()->objectId;
    std::shared_ptr<IRewardVideoAd> ad = sdk_->CreateRewardVideoAd(request);
    auto listener = std::make_shared<LoadListener>(this, false);
    // LoadRewardVideoAdOf reads this entry without a null check once a video exists, so each name
    // from AdvControl::RewardName must map back to its own type here.
    if (auto type = AdvControl::TypeOfRewardName(rewardname)) videoLoadListeners_[Index(*type)] = listener;
    // Set before Load, so that an error raised during the call is heard too.
    ad->SetLoadListener(listener);
    ad->Load();
    Log::Info("{}广告是否加载好了:{}", kLogTag, ad->IsReady() ? "True" : "False");
    co_return ad;
}

void AdSdkControl::PlayRewardVideoAd_Revive() { PlayRewardVideoAdOf(Type::Revive); }
void AdSdkControl::PlayRewardVideoAd_Ring() { PlayRewardVideoAdOf(Type::Ring); }
void AdSdkControl::PlayRewardVideoAd_LevelModeGetAllSkill() { PlayRewardVideoAdOf(Type::LevelMode_GetAllSkill); }
void AdSdkControl::PlayRewardVideoAd_LevelModeRevive() { PlayRewardVideoAdOf(Type::LevelMode_Revive); }

// Shows the video only when the SDK is up and the video is ready; otherwise the player gets an
// alert and no reward is handled. Asking again for a video that is still loading is harmless, as
// the load request then finds nothing to do.
void AdSdkControl::PlayRewardVideoAdOf(Type type) {
    if (!sdk_->IsInitialised()) {
        Log::Info("{}广告SDK还未初始化,请先初始化", kLogTag);
        AlertControl::Instance()->Alert(Text(kNotReadyAlert));
        return;
    }
    VideoSlot slot = Slot(type);
    if (!slot.ad || !slot.ad->IsReady()) {
        Log::Error("{}{}", kLogTag, slot.notLoadedLine);
        // The player is told, and a video that failed to load is asked for again.
        AlertControl::Instance()->Alert(Text(kNotReadyAlert));
        AdvControl::Instance()->LoadRewardVideoAd(type);
        return;
    }
    // Init creates this listener, so it must have run before the first show for the reward to come
    // back.
    slot.ad->SetInteractionListener(rewardVideoListener_);
    slot.ad->Show();
}

// The reward name alone decides which kind is paid; the amount serves only the log line for an
// unknown name. An unverified result is passed on as well, with `rewardVerify` false. The video is
// marked before AdvControl is told, so a load requested from that callback already fetches a new
// one.
void AdSdkControl::PlayRewardVideoAdOver(bool rewardVerify, const std::string& rewardName, int rewardAmount) {
    std::optional<Type> type = AdvControl::TypeOfRewardName(rewardName);
    if (!type) {
        Log::Error("{}unknown reward name \"{}\" ({}): nothing granted", kLogTag, rewardName, rewardAmount);
        return;
    }
    // Consumed whether or not it was verified: the next load fetches a fresh video.
    Slot(*type).isOver = true;
    AdvControl* adv = AdvControl::Instance();
    switch (*type) {
        case Type::Revive: adv->RewardVideoOver_Revive(rewardVerify); break;
        case Type::Ring: adv->RewardVideoOver_Ring(rewardVerify); break;
        case Type::LevelMode_GetAllSkill: adv->RewardVideoOver_LevelModeGetAllSkill(rewardVerify); break;
        case Type::LevelMode_Revive: adv->RewardVideoOver_LevelModeRevive(rewardVerify); break;
    }
}

// Follows the same cycle as the rewarded videos, with its own flag against a second creation
// during the wait. `isHorizontal` picks the ad space only when the object is created; later calls
// reload that object whatever they pass.
Task<void> AdSdkControl::LoadInterstitialAd_UnlockStory(bool isHorizontal) {
    if (!_unlockStoryIntAd) {
        if (creatingInterstitial_) co_return;
        creatingInterstitial_ = true;
        co_await WaitForSdk();
        AdRequest request;
        request.spaceId = isHorizontal ? LANDSCAPE_INTERSTITIAL_ID : PORTRAIT_INTERSTITIAL_ID;
        request.userId = GameData::Instance()->objectId;
        _unlockStoryIntAd = sdk_->CreateInterstitialAd(request);
        interstitialLoadListener_ = std::make_shared<LoadListener>(this, true);
        _unlockStoryIntAd->SetLoadListener(interstitialLoadListener_);
        _unlockStoryIntAd->Load();
        isUnlockStoryIntAdOver = false;
        creatingInterstitial_ = false;
    } else if (isUnlockStoryIntAdOver || interstitialLoadListener_->failed) {
        interstitialLoadListener_->failed = false;
        _unlockStoryIntAd->Load();
        isUnlockStoryIntAdOver = false;
    }
}

bool AdSdkControl::IsInterstitialAvailable() const {
    // Looser than the IsReady test made before playing: an interstitial that is still loading
    // counts as available. The listener is set in the same step as the advertisement, with no wait
    // between, so it exists whenever the advertisement does.
    return sdk_->IsInitialised() && _unlockStoryIntAd && !interstitialLoadListener_->failed;
}

void AdSdkControl::PlayInterstitialAd_UnlockStory() {
    if (!sdk_->IsInitialised()) {
        Log::Info("{}广告SDK还未初始化,请先初始化", kLogTag);
        AlertControl::Instance()->Alert(Text(kNotReadyAlert));
        return;
    }
    if (!_unlockStoryIntAd || !_unlockStoryIntAd->IsReady()) {
        Log::Error("{}未加载好视频,无法播放!", kLogTag);
        AlertControl::Instance()->Alert(Text(kNotReadyAlert));
        // Started without waiting for it, so this attempt ends with the alert and a later one can
        // find the interstitial loaded.
        StartTask(LoadInterstitialAd_UnlockStory(false));
        return;
    }
    _unlockStoryIntAd->SetInteractionListener(interstitialListener_);
    _unlockStoryIntAd->Show();
}

void AdSdkControl::PlayInterstitialAdOver() {
    // Marked first, so a load that AdvControl requests from the callback reloads the interstitial
    // instead of keeping the used one.
    isUnlockStoryIntAdOver = true;
    AdvControl::Instance()->PlayUnlockStoryAdOver();
}

void AdSdkControl::PlaySplashAdOver() {
    // The loading screen is the splash background of this game. Home is usually up already (the start
    // shows it when the gate passes); it is never put over a game or menu the player has moved on to.
    ShowHomeUnlessMovedOn();
}

}  // namespace fm
