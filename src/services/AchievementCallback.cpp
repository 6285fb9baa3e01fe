/*
 * Turns the platform's achievement callbacks into cache entries, alerts and log lines. A
 * successful start asks for the player's achievements, and the answer is written entry by entry
 * into the owner's cache. A failed start is passed to the owner as a failed login.
 */
#include "services/AchievementCallback.h"

#include "engine/Log.h"
#include "engine/TextTable.h"
#include "services/OnlineControl.h"
#include "ui/AlertControl.h"

namespace fm {
namespace {

std::string Describe(const PlatformError& e) { return std::to_string(e.code) + " " + e.message; }

}  // namespace

void AchievementCallback::OnAchievementSDKInitSuccess() {
    Log::Info("成就sdk初始化成功");
    isReady = true;
    IPlatformSdk& sdk = example->Sdk();
    sdk.GetAllAchievements([](std::vector<PlatformAchievement>, std::optional<PlatformError>) {});
    // The lambda holds the owner and not `this`, so a late answer needs the OnlineControl alive
    // but not this listener. On an error the cache is left as it was.
    OnlineControl* owner = example;
    sdk.GetUserAchievements([owner](std::vector<PlatformAchievement> list, std::optional<PlatformError> error) {
        if (error) {
            AlertControl::Instance()->Alert(TextFormat("achievement.loadFailed", Describe(*error)));
            return;
        }
        for (const PlatformAchievement& a : list) owner->SetUserAchCacheData(a.displayId, a.fullReached);
    });
}

void AchievementCallback::OnAchievementSDKInitFail(const PlatformError& error) {
    Log::Info("成就初始化失败 {}", Describe(error));
    example->LoginFail();
}

void AchievementCallback::OnAchievementStatusUpdate(const PlatformAchievement* achievement, const std::optional<PlatformError>& error) {
    if (error) {
        AlertControl::Instance()->Alert(TextFormat("achievement.updateFailed", Describe(*error)));
        return;
    }
    Log::Info("成就更新成功 {}", achievement ? achievement->displayId : "");
}

}  // namespace fm
