/*
 * Checks a choice's fields at load and ties its toggle to the click sound. An empty body id passes
 * the check, since only rate rows name a body.
 */
#include "ui/LeisureConfigItemKey.h"

#include "engine/App.h"
#include "engine/AssetPaths.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/widgets/UiToggle.h"
#include "ui/AudioControl.h"

namespace fm {

bool LeisureConfigItemKey::IsKnownBodyId(const std::string& id) {
    if (id == "Bomb" || id == "Meteorite" || id == "Tentacle") return true;
    return AssetPaths::ResolveTemplate(App::Current().GetOptions().assetsDir, id).has_value();
}

void LeisureConfigItemKey::ReadFields(JsonReader& fields) {
    strKey = fields.String("strKey", "");
    numKey = fields.Float("numKey", 0);
    if (numKey < 0) fields.Fail("numKey", "must be 0 or more");
    if (!strKey.empty() && !IsKnownBodyId(strKey)) fields.Fail("strKey", "names no body the pond can make: \"" + strKey + "\"");
}

void LeisureConfigItemKey::Awake() {
    toggle = Object().GetBehaviour<UiToggle>();
    // Only switching on clicks. When one choice of the group replaces another, the one going off
    // stays silent, so a single sound is heard.
    if (toggle) KeepConnection(toggle->onValueChanged.Add([this](bool on) {
        if (on && !quiet) Click();
    }));
}

void LeisureConfigItemKey::Click() { AudioControl::Instance()->PlaySound_ClickBtn(); }

}  // namespace fm
