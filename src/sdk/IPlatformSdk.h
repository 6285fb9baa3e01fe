#pragma once
// What the game needs from a game-platform SDK: start-up, the saved login, logging in and out, the
// age and real-name gate, the floating connect entry and the achievement page. Results are delivered
// through callbacks on the main thread, as a real SDK's are relied on to be.
// The leaderboard and achievement reports join this interface with the online services.
#include <functional>
#include <optional>
#include <string>

namespace fm {

struct PlatformUser {
    std::string objectId;
    std::string nickname;
};

struct PlatformError {
    int code = 0;
    std::string message;
};

class IPlatformSdk {
public:
    using UserCallback = std::function<void(std::optional<PlatformUser>)>;
    using LoginCallback = std::function<void(std::optional<PlatformUser>, std::optional<PlatformError>)>;
    using GateCallback = std::function<void(int code, const std::string& message)>;

    // Age gate result codes the game handles: play may start; play must end; the player must leave.
    static constexpr int kGatePassed = 500;
    static constexpr int kGateLeave = 1000;
    static constexpr int kGateExit = 9002;

    virtual ~IPlatformSdk() = default;

    virtual void Init(const std::string& clientId, const std::string& clientToken, const std::string& serverUrl) = 0;
    // The saved login, or none.
    virtual void GetCurrentUser(UserCallback done) = 0;
    // The platform's own login; either a user or an error.
    virtual void Login(LoginCallback done) = 0;
    virtual void Logout() = 0;
    virtual bool IsLoggedIn() const = 0;

    virtual void StartAgeGate(const std::string& objectId, GateCallback done) = 0;
    virtual void EnterGame() = 0;
    virtual void LeaveGame() = 0;

    virtual void SetConnectVisible(bool visible) = 0;
    virtual void ShowAchievementPage() = 0;
};

}  // namespace fm
