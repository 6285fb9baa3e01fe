/*
 * Picks the platform from the deployment's server address; an empty address selects the local one,
 * which does not use the HTTP client.
 */
#include "sdk/PlatformSdkFactory.h"

#include "sdk/HttpPlatformSdk.h"
#include "sdk/LocalPlatformSdk.h"

namespace fm {

std::unique_ptr<IPlatformSdk> MakePlatformSdk(const DeploySettings& deploy, const std::filesystem::path& dataDir,
                                              LocalPlatformSettings settings, HttpClient& http) {
    if (deploy.serverUrl.empty()) return std::make_unique<LocalPlatformSdk>(dataDir, std::move(settings));
    // Only these three settings carry over; configured failures, delay, rivals and gate code have
    // no effect with a server.
    HttpPlatformSettings server;
    server.interactiveLogin = settings.interactiveLogin;
    server.interactiveGate = settings.interactiveGate;
    server.achievements = std::move(settings.achievements);
    return std::make_unique<HttpPlatformSdk>(deploy.serverUrl, dataDir, http, std::move(server));
}

}  // namespace fm
