/*
 * Reads and sets which toggle of a setup row is on. Awake gathers the keys below the row and
 * matches the default by object name, so it must run before Init. The chosen value is not stored
 * here: the getters ask the toggles afresh on each call.
 */
#include "ui/LeisureConfigItem.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/widgets/UiToggle.h"
#include "engine/widgets/UiToggleGroup.h"
#include "ui/LeisureConfigItemKey.h"

namespace fm {
namespace {

// Walks depth first, a child before its own children; Chosen and Choose take the first match in
// this order.
void CollectKeys(GameObject* o, std::vector<LeisureConfigItemKey*>& keys) {
    for (GameObject* child : o->Children()) {
        if (auto* key = child->GetBehaviour<LeisureConfigItemKey>()) keys.push_back(key);
        CollectKeys(child, keys);
    }
}

}  // namespace

void LeisureConfigItem::ReadFields(JsonReader& fields) {
    defaultToggleName_ = fields.String("defaultToggle", "");
    if (defaultToggleName_.empty()) fields.Fail("defaultToggle", "names the toggle chosen by default; it is missing");
}

void LeisureConfigItem::Awake() {
    toggleGroup = Object().GetBehaviour<UiToggleGroup>();
    keys.clear();
    CollectKeys(&Object(), keys);
    for (LeisureConfigItemKey* key : keys)
        if (key->gameObject()->Name() == defaultToggleName_) defaultToggle = key;
}

void LeisureConfigItem::Init() {
    if (!defaultToggle || !defaultToggle->toggle) return;
    // The keys' change handlers click unless quiet, so the flag must cover SetIsOn and be cleared
    // afterwards for the player's own taps.
    for (LeisureConfigItemKey* key : keys) key->quiet = true;
    defaultToggle->toggle->SetIsOn(true);
    for (LeisureConfigItemKey* key : keys) key->quiet = false;
}

const LeisureConfigItemKey* LeisureConfigItem::Chosen() const {
    for (const LeisureConfigItemKey* key : keys)
        if (key->toggle && key->toggle->IsOn()) return key;
    return nullptr;
}

float LeisureConfigItem::GetValue() const {
    const LeisureConfigItemKey* key = Chosen();
    return key ? key->numKey : 0;
}

std::string LeisureConfigItem::GetField() const {
    const LeisureConfigItemKey* key = Chosen();
    return key ? key->strKey : "";
}

// The comparison is exact float equality, so pass the value just as the layout gives it.
bool LeisureConfigItem::Choose(float value) {
    for (LeisureConfigItemKey* key : keys)
        if (key->numKey == value && key->toggle) return key->toggle->SetIsOn(true);
    return false;
}

}  // namespace fm
