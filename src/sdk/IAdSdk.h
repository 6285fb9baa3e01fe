#pragma once
// What the game needs from an advertising SDK: start-up with the media configuration, the device
// permission request, rewarded videos and the interstitial, each made from a request, loaded, then shown,
// with listener events. Events come on the main thread. The SDK holds listeners weakly: a listener that
// is gone simply hears nothing.
//
// Start-up has no completion callback; IsInitialised() turns true some time after Init and is meant to be
// polled (once per frame) before loads and shows.
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/Secret.h"

namespace fm {

struct AdSdkConfig {
    int64_t mediaId = 0;
    std::string mediaName;
    Secret mediaKey;
    std::string mediaVersion = "1";
    std::string channel;
    std::string clientId;  // the game platform's client id
    bool debugLog = true;
};

// The game's fixed answers to the SDK's questions about device data.
struct AdDeviceData {
    bool canUseLocation = false;
    bool canUsePhoneState = true;
    bool canUseWifiState = true;
    bool canWriteExternalStorage = true;
    bool canReadInstalledApps = true;
    bool canUseDeviceId = true;
    std::string imei;  // given as empty text
    // No OAID and no custom user are given.
};

struct AdRequest {
    int spaceId = 0;
    std::string rewardName;  // rewarded videos only
    int rewardCount = 0;     // rewarded videos only
    std::string userId;
};

struct AdError {
    int code = 0;
    std::string message;  // may be empty
};

struct RewardVerification {
    bool verified = false;
    int amount = 0;
    std::string rewardName;
    int code = 0;
    std::string message;
};

class IAdLoadListener {
public:
    virtual ~IAdLoadListener() = default;
    virtual void OnError(const AdError& error) {}
    virtual void OnLoaded() {}
    virtual void OnCached() {}
};

class IRewardVideoListener {
public:
    virtual ~IRewardVideoListener() = default;
    virtual void OnShown() {}
    virtual void OnVideoComplete() {}
    // The reward decision; comes once per show, before the close.
    virtual void OnRewardVerify(const RewardVerification& verification) {}
    virtual void OnSkipped() {}
    virtual void OnVideoError() {}
    virtual void OnClosed() {}
};

class IInterstitialListener {
public:
    virtual ~IInterstitialListener() = default;
    virtual void OnShown() {}
    virtual void OnSkipped() {}
    virtual void OnClosed() {}
};

class IRewardVideoAd {
public:
    virtual ~IRewardVideoAd() = default;
    virtual void SetLoadListener(std::shared_ptr<IAdLoadListener> listener) = 0;
    // Fetches a video; loading again after a show fetches a fresh one.
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void SetInteractionListener(std::shared_ptr<IRewardVideoListener> listener) = 0;
    // Shows the loaded video; without one, the listener hears OnVideoError and nothing is shown.
    virtual void Show() = 0;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void SetLoadListener(std::shared_ptr<IAdLoadListener> listener) = 0;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void SetInteractionListener(std::shared_ptr<IInterstitialListener> listener) = 0;
    virtual void Show() = 0;
};

class IAdSdk {
public:
    virtual ~IAdSdk() = default;
    virtual void Init(const AdSdkConfig& config, const AdDeviceData& deviceData) = 0;
    virtual bool IsInitialised() const = 0;
    virtual void RequestPermissionIfNecessary() = 0;
    virtual std::shared_ptr<IRewardVideoAd> CreateRewardVideoAd(const AdRequest& request) = 0;
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitialAd(const AdRequest& request) = 0;
};

}  // namespace fm
