/*
 * Runs the start as a chain of callbacks, each step beginning the next: consent, update check,
 * login, age gate, entry. The chain rests while the privacy notice is open and resumes in
 * OnPrivacyAgreed; a failed update check lets it go on, while a failed login ends the program. The
 * gate's handler is registered in Init but is needed only after LoginSuccess starts the gate with
 * the user's id. Once the gate passes, AntEnterGame marks the player as logged in, and the
 * advertising start runs as a task of its own.
 */
#include "services/OnlineControl.h"

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/TextTable.h"
#include "engine/http/HttpClient.h"
#include "game/control/GameConfigData.h"
#include "sdk/DeploySettings.h"
#include "sdk/LocalPlatformSdk.h"
#include "services/AchievementCallback.h"
#include "services/AdSdkControl.h"
#include "services/LocalPlatformScreens.h"
#include "services/StartHandOver.h"
#include "services/UpdateGameMenu.h"
#include "ui/AlertControl.h"
#include "ui/LoadingMenu.h"
#include "services/PrivacyMenu.h"
#include "ui/UiMgr.h"

namespace fm {
// sdk_ is filled from the beginning, so the methods here use it without a null test; SetSdk must
// keep it filled.
OnlineControl::OnlineControl() : sdk_(std::make_unique<LocalPlatformSdk>()) {}

OnlineControl::~OnlineControl() = default;

void OnlineControl::ApplyDeploySettings(const DeploySettings& deploy) {
    // Has to happen before Init, which hands the client id, token and platform address to the SDK.
    serverURL = deploy.serverUrl;
    onlineServerURL = deploy.platformServerUrl;
    appId = deploy.appId;
    ClientID = deploy.clientId;
    ClientToken = deploy.clientToken;
    storePageUrl = deploy.storePageUrl;
}

void OnlineControl::Init() {
    LocalPlatformScreens::Instance();  // draws the stand-in's screens; idle with a real platform
    // The listener and the gate's handler are given to the sdk_ held now; a platform set later
    // would have neither.
    BindAchEvent();
    sdk_->Init(ClientID, ClientToken.Reveal(), onlineServerURL);
    InitAntiAddiction();
    // Consent from the command line is saved like a tapped one, so the test below then finds it
    // and the start goes straight on.
    if (!GameData::Instance()->isAgreePrivacy && scriptedPrivacyConsent) {
        Log::Info("privacy notice: agreed on the command line for the scripted player (--agree-privacy)");
        GameData::Instance()->AgreePrivacy();
    }
    if (!GameData::Instance()->isAgreePrivacy) {
        // The notice replaces the loading screen, which would otherwise lie over it and take its touches.
        UiMgr::Instance()->HideMenu<LoadingMenu>();
        UiMgr::Instance()->ShowMenu<PrivacyMenu>();
        // The chain stops here until OnPrivacyAgreed takes it up again.
        return;
    }
    ContinueStart();
}

void OnlineControl::OnPrivacyAgreed() {
    GameData::Instance()->AgreePrivacy();
    UiMgr::Instance()->HideMenu<PrivacyMenu>();
    ContinueStart();
}

void OnlineControl::ContinueStart() {
    // Login is handed over as the continuation, so it begins only when the update check has
    // finished, failed or been answered by the notice.
    CheckUpdate([this] { CheckLogin(); });
}

void OnlineControl::CheckUpdate(CheckUpdateCallback callback) {
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    PostData fields{{"gameId", appId}, {"bundleVersionCode", std::to_string(config ? config->bundleVersionCode : 0)}};
    // Holds its own copy of the callback, because the request can outlast this call.
    auto failed = [callback] {
        Log::Info("请求错误");
        callback();
    };
    StartTask(SendPost(
        serverURL, "get_version", std::move(fields), [this, callback](const nlohmann::json& answer) { OnUpdateAnswer(answer, callback); },
        failed));
}

// The answer must carry "update" as an integer; anything else is a bad answer and the start goes on.
void OnlineControl::OnUpdateAnswer(const nlohmann::json& answer, const CheckUpdateCallback& callback) {
    // A string does not pass: {"update": "1"} is treated as a bad answer, {"update": 1} is
    // accepted.
    if (!answer.is_object() || !answer.contains("update") || !answer["update"].is_number_integer()) {
        Log::Error("update check: the answer has no integer \"update\"");
        Log::Info("请求错误");
        callback();
        return;
    }
    // Only the value 1 opens the notice; 0 or 2 continues the start.
    if (answer["update"].get<int64_t>() != 1) {
        callback();
        return;
    }
    // Accepts what the server may send for a text: a string as it is, a number such as 12 as "12",
    // and a missing or null field as empty.
    auto textOf = [&answer](const char* key) {
        if (!answer.contains(key)) return std::string();
        const nlohmann::json& v = answer[key];
        return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
    };
    UpdateGameMenu* menu = UiMgr::Instance()->GetMenu<UpdateGameMenu>();
    if (!menu) {
        callback();
        return;
    }
    // The continuation now belongs to the menu, so the start waits for it.
    menu->ShowUpdate(textOf("version"), textOf("note"), callback);
}

// The arguments are taken by value because a coroutine may resume after the caller's own strings
// are gone. One of the two callbacks is used per call, never both.
Task<void> OnlineControl::SendPost(std::string url, std::string apiname, PostData postdata, PostSuccessCallback success,
                                   PostErrorCallback errorCallback) {
    std::vector<HttpFormField> form;
    // Fields without a value are left out of the form: an empty gameId is not sent, but a version
    // code of "0" is.
    for (auto& [name, value] : postdata)
        if (!value.empty()) form.push_back({name, value});
    std::string address = url + apiname;
    if (!IsHttpAddress(address)) {
        // No game server deployed (the offline game): nothing to ask, and the start goes on in this frame.
        Log::Info("post {}: no game server address", apiname);
        if (errorCallback) errorCallback();
        co_return;
    }
    HttpLimits limits;
    limits.totalTimeoutMs = updateCheckTimeoutMs;
    // Connecting may not take longer than the whole request, so the shorter of the two limits
    // applies.
    limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, updateCheckTimeoutMs);
    std::vector<HttpHeader> headers;
    HttpResult<nlohmann::json> answer =
        co_await HttpClient::Of(App::Current()).PostForm(address, std::move(form), std::move(headers), limits);
    if (!answer) {
        if (errorCallback) errorCallback();
        co_return;
    }
    if (success) success(answer.Value());
}

void OnlineControl::ShowUpdateGame() {
    sdk_->OpenStoreUpdate(appId, storePageUrl, [](bool opened) { Log::Info("ShowUpdateGame {}", opened ? "true" : "false"); });
}

void OnlineControl::CheckLogin() {
    sdk_->GetCurrentUser([this](std::optional<PlatformUser> user) {
        if (user) {
            // Set before LoginSuccess, since StartAdvertising later passes its opposite to the
            // advertising start: true for a saved login, false for a fresh one.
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
            Log::Info("login success:{}", Log::ShortId(user->objectId));
            LoginSuccess(user->objectId);
            return;
        }
        // The SDK may report neither a user nor an error; a default error then keeps the log and
        // the alert working.
        PlatformError e = error.value_or(PlatformError{});
        Log::Info("encounter exception:{} message:{}", e.code, e.message);
        AlertControl::Instance()->Alert(TextFormat("online.loginFailed", e.message));
        LoginFail();
    });
}

void OnlineControl::LoginFail() {
    // Logs out before quitting, so that the session is not left open.
    sdk_->Logout();
    App::Current().Quit(0);
}

void OnlineControl::LoginSuccess(const std::string& objectId) {
    // Kept for AntEnterGame, which marks the player as logged in only after the gate has passed.
    ObjectId = objectId;
    sdk_->StartAgeGate(objectId, true);
}

void OnlineControl::InitAntiAddiction() {
    sdk_->InitAgeGate(ClientID, false, [this](int code, const std::string& message) { OnAgeGateResult(code, message); });
}

void OnlineControl::OnAgeGateResult(int code, const std::string& message) {
    Log::Info("{} errmsg {}", code, message);
    if (code == IPlatformSdk::kGatePassed) {
        // Built here but run later, so the frame reported to onEntered is the one in which the
        // player enters, not the one in which the gate answered. The listener hears it before the
        // entry work starts.
        auto enter = [this] {
            if (onEntered) onEntered(App::Current().FrameCount());
            StartTask(AntEnterGame());
        };
        // A replay decides the moment itself; otherwise the completion queue does. Running it
        // directly here would tie the entry to whenever the SDK happened to answer.
        if (holdEntry) holdEntry(enter);
        else App::Current().Completions().Post(enter);
    } else if (code == IPlatformSdk::kGateLeave) {
        AntLeaveGame();
    } else if (code == IPlatformSdk::kGateExit) {
        sdk_->Logout();
        App::Current().Quit(0);
    }
}

// The gate has passed: the player is in. Home and the logged-in state come now; the advertising start
// (slow, or never ready with some SDKs) goes on beside them, and the offers that need it wait for it.
Task<void> OnlineControl::AntEnterGame() {
    App::Current().GetScheduler().Spawn(StartAdvertising());
    ShowHomeUnlessMovedOn();
    // Comes before the achievement data, because Reach ignores calls until the player is logged
    // in.
    GameData::Instance()->LoginSuccess(ObjectId);
    InitAchData();
    SyncPlayerPortrait();
    sdk_->EnterGame();
    // Nothing above waits; this statement is what makes the function a coroutine, as its Task
    // return type requires.
    co_return;
}

Task<void> OnlineControl::StartAdvertising() {
    if (!GameData::Instance()->isPermission && !permissionAsked_) {
        // Set before the wait, so passing the gate again during the request does not ask a second
        // time.
        permissionAsked_ = true;
        co_await AdSdkControl::Instance()->WaitRequestPermission();
        // The pause follows only a request made just now; otherwise advertising starts without
        // delay.
        co_await WaitSeconds{0.3f};
    }
    co_await AdSdkControl::Instance()->Init(!isNewLogin);
}

// Leaving is left to the platform, whereas the gate's exit result logs out and quits the program.
void OnlineControl::AntLeaveGame() { sdk_->LeaveGame(); }

void OnlineControl::ShowConnect() { sdk_->SetConnectVisible(true); }

void OnlineControl::HideConnect() { sdk_->SetConnectVisible(false); }

}  // namespace fm
