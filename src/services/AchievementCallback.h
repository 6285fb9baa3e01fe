#pragma once
// Hears the platform's achievement events for the online services: once the module is ready the
// player's reached achievements fill the cache; a module that cannot start ends the program (the
// online services cannot run without it); every reach is logged or alerted.
#include "sdk/IPlatformSdk.h"

namespace fm {

class OnlineControl;

class AchievementCallback : public IAchievementListener {
public:
    bool isReady = false;
    OnlineControl* example = nullptr;

    explicit AchievementCallback(OnlineControl* owner) : example(owner) {}
    bool IsReady() const { return isReady; }

    void OnAchievementSDKInitSuccess() override;
    void OnAchievementSDKInitFail(const PlatformError& error) override;
    void OnAchievementStatusUpdate(const PlatformAchievement* achievement, const std::optional<PlatformError>& error) override;
};

}  // namespace fm
