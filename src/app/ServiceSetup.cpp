/*
 * Wires the local advertisement and share implementations into their controls, with settings from
 * the data folder. The deployment settings come from TakeRunDeployment, which uses up the kept
 * copy.
 */
#include "app/ServiceSetup.h"

#include <memory>
#include <string>
#include <vector>

#include "app/RunDeployment.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "sdk/DesktopShareSheet.h"
#include "sdk/LocalAdSdk.h"
#include "sdk/StandInSettings.h"
#include "services/AdSdkControl.h"
#include "services/ShareControl.h"

namespace fm {

void InstallAdvertisingAndSharing(App& app) {
    const auto& dataDir = app.GetOptions().dataDir;
    DeploySettings deploy = TakeRunDeployment(dataDir);

    std::vector<std::string> problems;
    StandInSettings standIns = StandInSettings::Load(dataDir, problems);
    for (const std::string& problem : problems) Log::Error(problem);
    // Overrides the loaded value in a window only; headless runs keep what was loaded.
    if (!app.GetOptions().headless) standIns.ad.autoClose = false;

    AdSdkControl* ads = AdSdkControl::Instance();
    ads->SetSdk(std::make_unique<LocalAdSdk>(standIns.ad));
    // Follows SetSdk, so the SDK is already in place when the settings are applied.
    ads->ApplyDeploySettings(deploy);
    ShareControl::Instance()->SetShareSheet(std::make_unique<DesktopShareSheet>(dataDir, standIns.share), dataDir);
}

}  // namespace fm
