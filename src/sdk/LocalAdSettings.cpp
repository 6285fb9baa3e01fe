/*
 * Overlays the default settings with the fields found in a JSON object, one Read per field; a new
 * setting needs its own line here, or the file cannot change it.
 */
#include "sdk/LocalAdSettings.h"

#include "sdk/SettingsReader.h"

namespace fm {

LocalAdSettings LocalAdSettings::FromJson(const nlohmann::json& object, const std::string& where,
                                          std::vector<std::string>& problems) {
    LocalAdSettings s;
    SettingsReader r(object, where, problems);
    r.Read("initDelay", s.initDelay);
    r.Read("loadDelay", s.loadDelay);
    r.Read("fill", s.fill);
    r.Read("failCode", s.failCode);
    r.Read("failMessage", s.failMessage);
    r.Read("verified", s.verified);
    r.Read("rewardSeconds", s.rewardSeconds);
    r.Read("interstitialSeconds", s.interstitialSeconds);
    r.Read("interstitialClosableAfter", s.interstitialClosableAfter);
    r.Read("autoClose", s.autoClose);
    // Comes last, after the reads have named the known fields.
    r.ReportUnknownFields();
    return s;
}

}  // namespace fm
