#include "app/OnlineSetup.h"

#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunDeployment.h"
#include "engine/Log.h"
#include "engine/App.h"
#include "engine/http/HttpClient.h"
#include "sdk/PlatformSdkFactory.h"
#include "sdk/StandInSettings.h"
#include "services/AchievementCatalogue.h"
#include "services/OnlineControl.h"

namespace fm {

void SetUpOnlineServices(const CommandLine& cmd) {
    DeploySettings deploy = ReadRunDeployment({cmd.configDir, cmd.dataDir}, cmd.serverUrl);

    std::vector<std::string> problems;
    StandInSettings standins = StandInSettings::Load(cmd.dataDir, problems);
    for (const std::string& problem : problems) Log::Error("{}", problem);
    LocalPlatformSettings platform = standins.platform;
    // A player in a window meets the platform's screens; a scripted run cannot answer them.
    bool scripted = cmd.headless || cmd.endless || cmd.autoplay || cmd.control;
    if (!scripted) platform.interactiveLogin = platform.interactiveGate = true;
    if (platform.achievements.empty()) platform.achievements = GameAchievementCatalogue();

    OnlineControl* online = OnlineControl::Instance();
    online->ApplyDeploySettings(deploy);
    online->scriptedPrivacyConsent = cmd.agreePrivacy;
    // With a server address the platform is the game's own server; without one, the local stand-in.
    online->SetSdk(MakePlatformSdk(deploy, cmd.dataDir, std::move(platform), HttpClient::Of(App::Current())));
}

}  // namespace fm
