/*
 * Owns the single phase that can be on screen and times it by the scheduler's clock. StartPhase
 * fills showing_ from the advertisement and the settings and schedules EndOfCountdown, which
 * reports a video's reward and, with autoClose, ends in the same ClosePhase the close button uses.
 * While showing_ is set it keeps the advertisement alive, even if the game has dropped it.
 */
#include "sdk/LocalAdSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "sdk/LocalAd.h"

namespace fm {

// The game shares ownership of its advertisements, so they can outlive this object; each must lose
// its raw pointer to it and its pending load.
LocalAdSdk::~LocalAdSdk() {
    for (auto& weak : ads_)
        if (auto ad = weak.lock()) ad->Detach();
}

void LocalAdSdk::Init(const AdSdkConfig& config, const AdDeviceData&) {
    config_ = config;
    // With the default delay of 0.2, an Init at 10.0 makes IsInitialised() true from 10.2 on.
    initialisedAt_ = Scheduler::Current().Now() + settings_.initDelay;
    // The media key is a secret: only whether one is configured is worth a line.
    Log::Info("ad: local stand-in starting, media {} \"{}\", media key {}", config.mediaId, config.mediaName,
              config.mediaKey.Empty() ? "not set" : "set");
}

bool LocalAdSdk::IsInitialised() const { return initialisedAt_ && Scheduler::Current().Now() >= *initialisedAt_; }

void LocalAdSdk::RequestPermissionIfNecessary() {
    // A desktop has no device permissions to ask for; the request is only noted.
    permissionRequested_ = true;
}

std::shared_ptr<IRewardVideoAd> LocalAdSdk::CreateRewardVideoAd(const AdRequest& request) {
    auto ad = std::make_shared<LocalAd>(this, AdPhase::Kind::RewardVideo, request);
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<IInterstitialAd> LocalAdSdk::CreateInterstitialAd(const AdRequest& request) {
    auto ad = std::make_shared<LocalAd>(this, AdPhase::Kind::Interstitial, request);
    ads_.push_back(ad);
    return ad;
}

bool LocalAdSdk::StartPhase(const std::shared_ptr<LocalAd>& ad) {
    // One phase at a time: LocalAd::Show turns this refusal into its log line and, for a video,
    // OnVideoError.
    if (showing_ || !IsInitialised()) return false;
    Showing s;
    s.ad = ad;
    s.startedAt = Scheduler::Current().Now();
    s.phase.kind = ad->Kind();
    s.phase.spaceId = ad->Request().spaceId;
    if (ad->Kind() == AdPhase::Kind::RewardVideo) {
        s.phase.rewardName = ad->Request().rewardName;
        s.phase.rewardAmount = ad->Request().rewardCount;
        s.phase.length = settings_.rewardSeconds;
        s.phase.closableAfter = settings_.rewardSeconds;  // no skipping a rewarded video
    } else {
        s.phase.length = settings_.interstitialSeconds;
        s.phase.closableAfter = settings_.interstitialClosableAfter;
    }
    // Set before the observer and the listener are told, so Phase() already answers from inside
    // their calls.
    showing_ = std::move(s);
    if (observer_) observer_(&showing_->phase);
    if (ad->Kind() == AdPhase::Kind::RewardVideo) {
        if (auto l = ad->VideoListener()) l->OnShown();
    } else if (auto l = ad->InterstitialListener()) {
        l->OnShown();
    }
    calls_.After(std::max(showing_->phase.length, 1e-6), [this] { EndOfCountdown(); });
    return true;
}

// A video's listener hears completion first, then the verification, which is sent even when the
// settings say not verified; the listener has to look at the flag, not at the amount.
void LocalAdSdk::EndOfCountdown() {
    if (!showing_) return;
    showing_->countdownOver = true;
    // This copy keeps the advertisement alive should a listener close the phase during the calls
    // below.
    std::shared_ptr<LocalAd> ad = showing_->ad;
    if (ad->Kind() == AdPhase::Kind::RewardVideo) {
        RewardVerification v;
        v.verified = settings_.verified;
        v.amount = ad->Request().rewardCount;
        v.rewardName = ad->Request().rewardName;
        if (auto l = ad->VideoListener()) {
            l->OnVideoComplete();
            if (auto again = ad->VideoListener()) again->OnRewardVerify(v);
        }
    }
    if (settings_.autoClose) ClosePhase();
}

std::optional<AdPhase> LocalAdSdk::Phase() const {
    if (!showing_) return std::nullopt;
    AdPhase phase = showing_->phase;
    // Until the countdown's own step has run (and verified the reward), the phase is not yet at its end.
    double shown = Scheduler::Current().Now() - showing_->startedAt;
    // In a 15-second video, a clock reading of 15.01 before that step still gives a value just
    // under 15; after it, exactly 15.
    phase.elapsed = showing_->countdownOver ? phase.length : std::min(shown, std::nextafter(phase.length, 0.0));
    return phase;
}

bool LocalAdSdk::ClosePhase() {
    std::optional<AdPhase> phase = Phase();
    if (!phase || !phase->Closable()) return false;
    std::shared_ptr<LocalAd> ad = std::move(showing_->ad);
    // The phase is cleared before anyone is told, so a listener may show the next advertisement
    // from OnClosed. Cancelling matters for an interstitial closed 2 seconds into its 5: its
    // countdown would otherwise still fire and could end a later phase.
    showing_.reset();
    calls_.CancelAll();
    if (observer_) observer_(nullptr);
    if (ad->Kind() == AdPhase::Kind::RewardVideo) {
        if (auto l = ad->VideoListener()) l->OnClosed();
    } else if (auto l = ad->InterstitialListener()) {
        l->OnClosed();
    }
    return true;
}

}  // namespace fm
