#include "sdk/LocalPlatformSdk.h"

#include "engine/Log.h"

namespace fm {

void LocalPlatformSdk::Init(const std::string&, const std::string&, const std::string&) {
    // The client token is a secret of the real platform; the stand-in neither needs nor logs it.
    initialised_ = true;
    Log::Info("platform: local stand-in ready");
}

void LocalPlatformSdk::GetCurrentUser(UserCallback done) {
    if (loggedIn_) done(PlatformUser{kLocalObjectId, "本地玩家"});
    else done(std::nullopt);
}

void LocalPlatformSdk::Login(LoginCallback done) {
    if (!initialised_) {
        done(std::nullopt, PlatformError{-1, "平台未初始化"});
        return;
    }
    loggedIn_ = true;
    done(PlatformUser{kLocalObjectId, "本地玩家"}, std::nullopt);
}

void LocalPlatformSdk::Logout() { loggedIn_ = false; }

void LocalPlatformSdk::StartAgeGate(const std::string&, GateCallback done) { done(kGatePassed, "local"); }

void LocalPlatformSdk::ShowAchievementPage() { Log::Info("not yet: the achievement page is not in the game"); }

}  // namespace fm
