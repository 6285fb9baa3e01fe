#pragma once
// One advertisement of the local stand-in: a rewarded video or an interstitial. It loads after the
// configured delay (or fails without fill), is ready until shown, and is shown by its LocalAdSdk, which
// runs one advertisement phase at a time.
#include <memory>

#include "sdk/AdPhase.h"
#include "sdk/DelayedCalls.h"
#include "sdk/IAdSdk.h"

namespace fm {

class LocalAdSdk;

class LocalAd : public IRewardVideoAd, public IInterstitialAd, public std::enable_shared_from_this<LocalAd> {
public:
    LocalAd(LocalAdSdk* sdk, AdPhase::Kind kind, AdRequest request) : sdk_(sdk), kind_(kind), request_(std::move(request)) {}

    void SetLoadListener(std::shared_ptr<IAdLoadListener> listener) override { loadListener_ = listener; }
    void Load() override;
    bool IsReady() const override { return state_ == State::Ready; }
    void SetInteractionListener(std::shared_ptr<IRewardVideoListener> listener) override { videoListener_ = listener; }
    void SetInteractionListener(std::shared_ptr<IInterstitialListener> listener) override { interListener_ = listener; }
    void Show() override;

    AdPhase::Kind Kind() const { return kind_; }
    const AdRequest& Request() const { return request_; }
    std::shared_ptr<IRewardVideoListener> VideoListener() const { return videoListener_.lock(); }
    std::shared_ptr<IInterstitialListener> InterstitialListener() const { return interListener_.lock(); }
    // The SDK went away: from now on loads fail and shows do nothing.
    void Detach() { sdk_ = nullptr; calls_.CancelAll(); }

private:
    enum class State { Empty, Loading, Ready, Shown };
    void LoadFailed(const AdError& error);

    LocalAdSdk* sdk_;
    AdPhase::Kind kind_;
    AdRequest request_;
    State state_ = State::Empty;
    std::weak_ptr<IAdLoadListener> loadListener_;
    std::weak_ptr<IRewardVideoListener> videoListener_;
    std::weak_ptr<IInterstitialListener> interListener_;
    DelayedCalls calls_;
};

}  // namespace fm
