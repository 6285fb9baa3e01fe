#pragma once
// This run's deployment settings, read and reported once. The online set-up reads them first (with the
// command line's --server); the advertising set-up, made later at the game's start, takes them from here
// instead of reading deploy.json again, so the log has one summary and it names the server in use.
#include <filesystem>

#include "sdk/DeploySettings.h"

namespace fm {

// Reads the folders' deployment, applies a --server address (empty: none), reports it and keeps it for
// TakeRunDeployment.
DeploySettings ReadRunDeployment(const DeploySettings::Folders& folders, const std::string& serverUrl);

// The kept settings if they were read for this data folder (handed over once); otherwise read (from the data folder
// alone: a run without the online set-up, in tests) and reported now.
DeploySettings TakeRunDeployment(const std::filesystem::path& dataDir);

}  // namespace fm
