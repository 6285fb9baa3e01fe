#pragma once
// Which platform a run uses: the game server's (HttpPlatformSdk) when the deployment names a server
// (deploy.json's serverUrl or the command line's --server, already applied to `deploy`), else the local
// stand-in, the offline default. The stand-in's settings also say whether the login and the gate wait
// for the game's screens, and carry the achievement catalogue; both platforms follow them.
#include <filesystem>
#include <memory>

#include "engine/http/HttpClient.h"
#include "sdk/DeploySettings.h"
#include "sdk/IPlatformSdk.h"
#include "sdk/LocalPlatformSettings.h"

namespace fm {

// The client must outlive the platform made (the App's client does).
std::unique_ptr<IPlatformSdk> MakePlatformSdk(const DeploySettings& deploy, const std::filesystem::path& dataDir,
                                              LocalPlatformSettings settings, HttpClient& http);

}  // namespace fm
