#pragma once
// Settings of the local stand-ins, read from standins.json in the data folder when it is there, so that a
// headless run or a demonstration can make advertisements fail, logins wait or the board hold rivals
// without a rebuild:
//   {"ad": {"fill": false, "failCode": 40020}, "platform": {"delay": 0.5, "failures": {...}},
//    "share": {"autoReturnSeconds": 4}}
// Problems are reported the same way as for deploy.json and keep the defaults.
#include <filesystem>
#include <string>
#include <vector>

#include "sdk/DesktopShareSheet.h"
#include "sdk/LocalAdSettings.h"
#include "sdk/LocalPlatformSettings.h"

namespace fm {

struct StandInSettings {
    LocalAdSettings ad;
    LocalPlatformSettings platform;
    DesktopShareSheet::Settings share;

    static constexpr const char* kFileName = "standins.json";
    // Reads dataDir/standins.json; a missing file gives the defaults without a word.
    static StandInSettings Load(const std::filesystem::path& dataDir, std::vector<std::string>& problems);
};

}  // namespace fm
