#pragma once
// The stand-in of the advertising SDK for a build without an advertising platform. It starts after a
// delay, fills (or does not fill) requests, and shows one advertisement phase at a time: the phase runs
// for its length of frame time; a rewarded video is verified (or not, by the settings) only when watched
// to its end and may be closed only then; an interstitial may be closed as its settings say, and its
// close is what the game rewards. The game draws the phase (Phase()) and its close button (ClosePhase()).
// Events come on the main thread, in the coroutine phase of a frame.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sdk/AdPhase.h"
#include "sdk/DelayedCalls.h"
#include "sdk/IAdSdk.h"
#include "sdk/LocalAdSettings.h"

namespace fm {

class LocalAd;

class LocalAdSdk : public IAdSdk {
public:
    // Load errors of the stand-in besides the settings' no-fill code.
    static constexpr int kNotInitialised = -1;

    explicit LocalAdSdk(LocalAdSettings settings = {}) : settings_(std::move(settings)) {}
    ~LocalAdSdk() override;

    void Init(const AdSdkConfig& config, const AdDeviceData& deviceData) override;
    bool IsInitialised() const override;
    void RequestPermissionIfNecessary() override;
    std::shared_ptr<IRewardVideoAd> CreateRewardVideoAd(const AdRequest& request) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitialAd(const AdRequest& request) override;

    // The advertisement on screen, or none.
    std::optional<AdPhase> Phase() const;
    // The close button: ends the phase when it may be closed; false (and nothing happens) otherwise.
    bool ClosePhase();
    // Told when a phase starts (the phase) and when it ends (null).
    void SetPhaseObserver(std::function<void(const AdPhase*)> observer) { observer_ = std::move(observer); }

    LocalAdSettings& Settings() { return settings_; }
    bool PermissionRequested() const { return permissionRequested_; }
    const AdSdkConfig& Config() const { return config_; }

    // Used by LocalAd.
    bool StartPhase(const std::shared_ptr<LocalAd>& ad);

private:
    void EndOfCountdown();

    LocalAdSettings settings_;
    AdSdkConfig config_;
    std::optional<double> initialisedAt_;
    bool permissionRequested_ = false;
    std::vector<std::weak_ptr<LocalAd>> ads_;
    struct Showing {
        std::shared_ptr<LocalAd> ad;
        AdPhase phase;
        double startedAt = 0;
        bool countdownOver = false;
    };
    std::optional<Showing> showing_;
    std::function<void(const AdPhase*)> observer_;
    DelayedCalls calls_;
};

}  // namespace fm
