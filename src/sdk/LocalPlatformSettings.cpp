#include "sdk/LocalPlatformSettings.h"

#include "sdk/SettingsReader.h"

namespace fm {

LocalPlatformSettings LocalPlatformSettings::FromJson(const nlohmann::json& object, const std::string& where,
                                                      std::vector<std::string>& problems) {
    // Starts from the struct's defaults, which hold for any field the reads below leave untouched.
    LocalPlatformSettings s;
    SettingsReader r(object, where, problems);
    r.Read("delay", s.delay);
    if (const auto* failures = r.Object("failures")) {
        // Keys are not checked against the operation names: a misspelt one is stored, but no
        // Failure() lookup finds it.
        for (auto it = failures->begin(); it != failures->end(); ++it) {
            if (!it->is_object()) {
                r.Problem("failures", "entry \"" + it.key() + "\" must be an object with code and message; ignored");
                continue;
            }
            PlatformError e;
            // With where "platform" and key "login", problems are placed at "platform
            // failures.login".
            SettingsReader fr(*it, where + " failures." + it.key(), problems);
            fr.Read("code", e.code);
            fr.Read("message", e.message);
            fr.ReportUnknownFields();
            s.failures[it.key()] = e;
        }
    }
    r.Read("gateCode", s.gateCode);
    r.Read("gateMessage", s.gateMessage);
    r.Read("playLimitSeconds", s.playLimitSeconds);
    r.Read("interactiveLogin", s.interactiveLogin);
    r.Read("interactiveGate", s.interactiveGate);
    r.Read("defaultNickname", s.defaultNickname);
    r.ReadUrl("playerAvatar", s.playerAvatar);
    if (const auto* rivals = r.Array("rivals")) {
        for (size_t i = 0; i < rivals->size(); ++i) {
            const auto& item = (*rivals)[i];
            if (!item.is_object()) continue;
            LocalRival rival;
            SettingsReader rr(item, where + " rivals[" + std::to_string(i) + "]", problems);
            rr.Read("objectId", rival.objectId);
            rr.Read("nickname", rival.nickname);
            rr.ReadUrl("avatar", rival.avatar);
            rr.Read("value", rival.value);
            rr.ReportUnknownFields();
            // The number is the position in the array, and skipped items count: if the second item
            // is not an object, a third without an id still becomes "rival-3".
            if (rival.objectId.empty()) rival.objectId = "rival-" + std::to_string(i + 1);
            s.rivals.push_back(rival);
        }
    }
    if (const auto* list = r.Array("achievements")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const auto& item = (*list)[i];
            if (!item.is_object()) continue;
            PlatformAchievement a;
            SettingsReader ar(item, where + " achievements[" + std::to_string(i) + "]", problems);
            ar.Read("id", a.displayId);
            ar.Read("name", a.name);
            ar.Read("description", a.description);
            ar.ReportUnknownFields();
            // An entry without an id is dropped, since the id is what reached achievements are
            // matched by.
            if (!a.displayId.empty()) s.achievements.push_back(a);
        }
    }
    r.ReportUnknownFields();
    return s;
}

}  // namespace fm
