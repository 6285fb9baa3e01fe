/*
 * Holds the settings of one read in a file-level optional until a second caller collects them:
 * ReadRunDeployment fills it, and TakeRunDeployment leaves it empty whether or not the folder
 * matched.
 */
#include "app/RunDeployment.h"

#include <optional>
#include <string>
#include <utility>

namespace fm {

namespace {

struct Kept {
    DeploySettings::Folders folders;
    DeploySettings settings;
};
std::optional<Kept> kept;

}  // namespace

DeploySettings ReadRunDeployment(const DeploySettings::Folders& folders, const std::string& serverUrl) {
    DeploySettings::Loaded deploy = DeploySettings::Load(folders);
    if (!serverUrl.empty()) deploy.settings.OverrideServerUrl(serverUrl, deploy.problems);
    deploy.Report();
    // Copied before the return below moves the settings out of `deploy`; afterwards there would be
    // nothing dependable left to keep.
    kept = Kept{folders, deploy.settings};
    return std::move(deploy.settings);
}

DeploySettings TakeRunDeployment(const std::filesystem::path& dataDir) {
    if (kept && kept->folders.data == dataDir) {
        DeploySettings settings = std::move(kept->settings);
        kept.reset();
        return settings;
    }
    kept.reset();
    DeploySettings::Loaded deploy = DeploySettings::Load({{}, dataDir});
    deploy.Report();
    return std::move(deploy.settings);
}

}  // namespace fm
