/*
 * Takes one advertisement through its states: Load() leads from empty or shown to loading, and a
 * delayed call ends that in ready or back in empty. Show() asks the SDK object for the screen and
 * marks the advertisement as shown only if it got it.
 */
#include "sdk/LocalAd.h"

#include "engine/Log.h"
#include "sdk/LocalAdSdk.h"

namespace fm {

void LocalAd::Load() {
    if (state_ == State::Loading || state_ == State::Ready) return;
    if (!sdk_ || !sdk_->IsInitialised()) {
        LoadFailed({LocalAdSdk::kNotInitialised, "the advertising SDK is not initialised"});
        return;
    }
    state_ = State::Loading;
    const LocalAdSettings& s = sdk_->Settings();
    // Taken now, so settings changed during the delay affect later loads only.
    AdError noFill{s.failCode, s.failMessage};
    bool fill = s.fill;
    calls_.After(s.loadDelay, [this, fill, noFill] {
        if (!fill) {
            LoadFailed(noFill);
            return;
        }
        state_ = State::Ready;
        if (auto l = loadListener_.lock()) {
            l->OnLoaded();
            // Looked up afresh because OnLoaded may have set another listener.
            if (auto again = loadListener_.lock()) again->OnCached();
        }
    });
}

void LocalAd::LoadFailed(const AdError& error) {
    state_ = State::Empty;
    if (auto l = loadListener_.lock()) l->OnError(error);
}

void LocalAd::Show() {
    bool shown = state_ == State::Ready && sdk_ && sdk_->StartPhase(shared_from_this());
    if (shown) {
        state_ = State::Shown;
        return;
    }
    Log::Error("ad: {} on space {} cannot be shown: {}", kind_ == AdPhase::Kind::RewardVideo ? "video" : "interstitial",
               request_.spaceId, state_ == State::Ready ? "another advertisement is on screen" : "not loaded");
    // An interstitial's refusal is only logged: its listener has no error event.
    if (kind_ == AdPhase::Kind::RewardVideo)
        if (auto l = videoListener_.lock()) l->OnVideoError();
}

}  // namespace fm
