#pragma once
// The screens a platform without screens of its own leaves to the game: the login (a nickname), the age
// gate, the achievement page and the floating connect entry. The local stand-in and the game server's
// platform both offer them, so the game draws them the same way for either; a real SDK draws its own.
#include <optional>
#include <string>
#include <vector>

#include "sdk/IPlatformSdk.h"

namespace fm {

struct PlatformLoginPrompt {
    std::string suggestedNickname;  // the saved one, else the default
};

class IPlatformScreens {
public:
    virtual ~IPlatformScreens() = default;

    // The login screen, while a login waits for a nickname.
    virtual std::optional<PlatformLoginPrompt> PendingLogin() const = 0;
    // Logs in with the nickname, or returns the problem to show (and keeps waiting).
    virtual std::optional<std::string> SubmitNickname(const std::string& nickname) = 0;
    virtual void CancelLogin() = 0;

    // The gate's screen: entering reports play may start; declining reports the player must leave.
    virtual bool GatePending() const = 0;
    virtual void AnswerAgeGate(bool enter) = 0;

    // The achievement page: every achievement with whether the player reached it.
    virtual std::optional<std::vector<PlatformAchievement>> AchievementPage() const = 0;
    virtual void CloseAchievementPage() = 0;

    virtual bool ConnectVisible() const = 0;
};

}  // namespace fm
