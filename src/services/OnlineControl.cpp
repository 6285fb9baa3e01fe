#include "services/OnlineControl.h"

#include "data/GameData.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "sdk/LocalPlatformSdk.h"
#include "services/AdSdkControl.h"
#include "ui/AlertControl.h"
#include "ui/HomeMenu.h"
#include "ui/PrivacyMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// The advertising start after the gate; the permission request is asked once per save, before its first start.
Task<void> StartAdvertising(bool isShowSplashAd) {
    if (!GameData::Instance()->isPermission) {
        co_await AdSdkControl::Instance()->WaitRequestPermission();
        co_await WaitSeconds{0.3};
    }
    co_await AdSdkControl::Instance()->Init(isShowSplashAd);
}

}  // namespace

OnlineControl::OnlineControl() : sdk_(std::make_unique<LocalPlatformSdk>()) {}

void OnlineControl::Init() {
    // The stand-in needs no client id, token or server; a platform build passes its own here.
    sdk_->Init("", "", "");
    InitAntiAddiction();
    if (!GameData::Instance()->isAgreePrivacy) {
        // The notice replaces the loading screen, which would otherwise lie over it and take its touches.
        UiMgr::Instance()->HideMenu<LoadingMenu>();
        UiMgr::Instance()->ShowMenu<PrivacyMenu>();
        return;
    }
    ContinueStart();
}

void OnlineControl::OnPrivacyAgreed() {
    GameData::Instance()->AgreePrivacy();
    UiMgr::Instance()->HideMenu<PrivacyMenu>();
    ContinueStart();
}

// The update check at the game server comes with the online services; the chain goes straight on.
void OnlineControl::ContinueStart() { CheckLogin(); }

void OnlineControl::CheckLogin() {
    sdk_->GetCurrentUser([this](std::optional<PlatformUser> user) {
        if (user) {
            isNewLogin = false;
            LoginSuccess(user->objectId);
        } else {
            isNewLogin = true;
            ShowLogin();
        }
    });
}

void OnlineControl::ShowLogin() {
    sdk_->Login([this](std::optional<PlatformUser> user, std::optional<PlatformError> error) {
        if (user) {
            Log::Info("login success:{}", user->objectId);
            LoginSuccess(user->objectId);
            return;
        }
        PlatformError e = error.value_or(PlatformError{});
        Log::Info("encounter exception:{} message:{}", e.code, e.message);
        AlertControl::Instance()->Alert("登录失败\n" + e.message);
        LoginFail();
    });
}

void OnlineControl::LoginFail() {
    sdk_->Logout();
    App::Current().Quit(0);
}

void OnlineControl::LoginSuccess(const std::string& objectId) {
    ObjectId = objectId;
    sdk_->StartAgeGate(objectId, [this](int code, const std::string& message) { OnAgeGateResult(code, message); });
}

void OnlineControl::InitAntiAddiction() {}

void OnlineControl::OnAgeGateResult(int code, const std::string& message) {
    Log::Info("{} errmsg {}", code, message);
    if (code == IPlatformSdk::kGatePassed) {
        AntEnterGame();
    } else if (code == IPlatformSdk::kGateLeave) {
        AntLeaveGame();
    } else if (code == IPlatformSdk::kGateExit) {
        sdk_->Logout();
        App::Current().Quit(0);
    }
}

void OnlineControl::AntEnterGame() {
    // Home is shown here for every player, so the advertising start does not show it again.
    App::Current().GetScheduler().Spawn(StartAdvertising(false));
    UiMgr::Instance()->ShowMenu<HomeMenu>();
    GameData::Instance()->LoginSuccess(ObjectId);
    sdk_->EnterGame();
}

void OnlineControl::AntLeaveGame() { sdk_->LeaveGame(); }

void OnlineControl::ShowConnect() { sdk_->SetConnectVisible(true); }

void OnlineControl::HideConnect() { sdk_->SetConnectVisible(false); }

void OnlineControl::ShowAchievementPage() { sdk_->ShowAchievementPage(); }

}  // namespace fm
