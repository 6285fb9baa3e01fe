#pragma once
// The stand-in of the game-platform SDK for a desktop build without a platform: one local account that
// logs in at once, an age gate that passes at once, and no platform screens. Its calls answer
// synchronously (which is on the main thread). The login is kept for the program run only, so every
// start logs in afresh - the way a player without a saved platform login goes through the login.
#include "sdk/IPlatformSdk.h"

namespace fm {

class LocalPlatformSdk : public IPlatformSdk {
public:
    static constexpr const char* kLocalObjectId = "local-player";

    void Init(const std::string& clientId, const std::string& clientToken, const std::string& serverUrl) override;
    void GetCurrentUser(UserCallback done) override;
    void Login(LoginCallback done) override;
    void Logout() override;
    bool IsLoggedIn() const override { return loggedIn_; }

    void StartAgeGate(const std::string& objectId, GateCallback done) override;
    void EnterGame() override {}
    void LeaveGame() override {}

    void SetConnectVisible(bool visible) override { connectVisible_ = visible; }
    bool ConnectVisible() const { return connectVisible_; }
    void ShowAchievementPage() override;

    bool IsInitialised() const { return initialised_; }

private:
    bool initialised_ = false;
    bool loggedIn_ = false;
    bool connectVisible_ = false;
};

}  // namespace fm
