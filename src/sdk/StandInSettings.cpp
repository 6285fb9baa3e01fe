/*
 * Starts from the defaults and lets each section of the file replace its own part. The sections
 * are read separately, with prefixes such as "standins.json ad" in their messages, and all add to
 * the same problem list.
 */
#include "sdk/StandInSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "sdk/SettingsReader.h"

namespace fm {

StandInSettings StandInSettings::Load(const std::filesystem::path& dataDir, std::vector<std::string>& problems) {
    StandInSettings s;
    std::error_code ec;
    std::filesystem::path path = dataDir / kFileName;
    // With an empty folder the path would be the bare file name, looked up in the working
    // directory, so that case is ruled out first. The error code keeps exists from throwing.
    if (dataDir.empty() || !std::filesystem::exists(path, ec)) return s;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off: malformed or empty text gives a discarded value,
    // caught below.
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back(fmt::format("{}: not a JSON object of settings; the stand-ins keep their defaults", kFileName));
        return s;
    }
    SettingsReader r(root, kFileName, problems);
    if (const auto* ad = r.Object("ad")) s.ad = LocalAdSettings::FromJson(*ad, std::string(kFileName) + " ad", problems);
    if (const auto* platform = r.Object("platform"))
        s.platform = LocalPlatformSettings::FromJson(*platform, std::string(kFileName) + " platform", problems);
    if (const auto* share = r.Object("share")) {
        SettingsReader sr(*share, std::string(kFileName) + " share", problems);
        sr.Read("autoReturnSeconds", s.share.autoReturnSeconds);
        sr.ReportUnknownFields();
    }
    // Must follow the three Object calls, or their sections would be reported as unknown.
    r.ReportUnknownFields();
    return s;
}

}  // namespace fm
