/*
 * Loads the deployment settings and passes them from an early reader to a later one through a
 * single kept value.
 */
#include "app/RunDeployment.h"

#include <optional>
#include <string>
#include <utility>

namespace fm {

namespace {

struct Kept {
    std::filesystem::path dataDir;
    DeploySettings settings;
};
std::optional<Kept> kept;

}  // namespace

DeploySettings ReadRunDeployment(const std::filesystem::path& dataDir, const std::string& serverUrl) {
    DeploySettings::Loaded deploy = DeploySettings::Load(dataDir);
    if (!serverUrl.empty()) deploy.settings.OverrideServerUrl(serverUrl, deploy.problems);
    // Reported after the override, so its problems are included.
    deploy.Report();
    // Must copy before the next line moves the settings out.
    kept = Kept{dataDir, deploy.settings};
    return std::move(deploy.settings);
}

DeploySettings TakeRunDeployment(const std::filesystem::path& dataDir) {
    if (kept && kept->dataDir == dataDir) {
        DeploySettings settings = std::move(kept->settings);
        kept.reset();
        return settings;
    }
    // Settings kept for another folder are dropped, not reused.
    kept.reset();
    DeploySettings::Loaded deploy = DeploySettings::Load(dataDir);
    deploy.Report();
    return std::move(deploy.settings);
}

}  // namespace fm
