/*
 * Holds the member toggles and limits how many are on. The rule is applied at Start and when a
 * toggle joins later; in between, toggles ask MaySwitchOff before going off and call
 * NotifyToggleOn after going on.
 */
#include "engine/widgets/UiToggleGroup.h"

#include <algorithm>

#include "engine/JsonReader.h"
#include "engine/widgets/UiToggle.h"

namespace fm {

void UiToggleGroup::ReadFields(JsonReader& fields) { allowSwitchOff = fields.Bool("allowSwitchOff", allowSwitchOff); }

void UiToggleGroup::Start() {
    started_ = true;
    EnsureValidState();
}

void UiToggleGroup::Register(UiToggle* toggle) {
    for (auto& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.emplace_back(toggle);
    // Nothing is enforced before Start, so an early toggle is not switched on while one already
    // set to on has yet to join.
    if (started_) EnsureValidState();
}

void UiToggleGroup::Unregister(UiToggle* toggle) {
    // Empty references are removed in the same pass.
    std::erase_if(toggles_, [toggle](const Ref<UiToggle>& t) { return !t || t.Get() == toggle; });
}

std::vector<UiToggle*> UiToggleGroup::Toggles() const {
    std::vector<UiToggle*> out;
    for (auto& t : toggles_)
        if (auto* p = t.Get()) out.push_back(p);
    return out;
}

void UiToggleGroup::NotifyToggleOn(UiToggle* toggle) {
    for (auto* t : Toggles())
        if (t != toggle && t->IsOn()) {
            t->SetIsOnWithoutNotify(false);
            // The silent setter skips the listeners, so they are called here.
            t->onValueChanged.Invoke(false);
        }
}

bool UiToggleGroup::MaySwitchOff(const UiToggle* toggle) const {
    if (allowSwitchOff) return true;
    for (auto* t : Toggles())
        if (t != toggle && t->IsOn()) return true;
    return false;
}

std::vector<UiToggle*> UiToggleGroup::ActiveToggles() const {
    std::vector<UiToggle*> out;
    for (auto* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

UiToggle* UiToggleGroup::FirstActiveToggle() const {
    for (auto* t : Toggles())
        if (t->IsOn()) return t;
    return nullptr;
}

void UiToggleGroup::EnsureValidState() {
    auto all = Toggles();
    if (all.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        if (!allowSwitchOff) all.front()->SetIsOn(true);
        return;
    }
    // Starts at 1 so that the earliest member stays on, even with allowSwitchOff: of B and D, D
    // goes off.
    for (size_t i = 1; i < on.size(); ++i) {
        on[i]->SetIsOnWithoutNotify(false);
        on[i]->onValueChanged.Invoke(false);
    }
}

}  // namespace fm
