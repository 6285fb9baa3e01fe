/*
 * Keeps an on/off state in step with its checkmark and its group. A click goes through SetIsOn,
 * which asks the group before switching off and tells it after switching on; SetIsOnWithoutNotify
 * updates only the state and the checkmark.
 */
#include "engine/widgets/UiToggle.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiToggleGroup.h"

namespace fm {

void UiToggle::ReadFields(JsonReader& f) {
    UiSelectable::ReadFields(f);
    isOn_ = f.Bool("isOn", isOn_);
    checkmarkName_ = f.String("checkmark", checkmarkName_);
    joinParentGroup_ = f.Bool("joinParentGroup", joinParentGroup_);
}

void UiToggle::Awake() {
    if (!checkmark_) checkmark_.Reset(FindDescendant(&Object(), checkmarkName_));
    ShowState();
    if (joinParentGroup_ && !group_)
        for (GameObject* p = Object().Parent(); p; p = p->Parent())
            if (auto* g = p->GetBehaviour<UiToggleGroup>()) {
                SetGroup(g);
                break;
            }
}

void UiToggle::OnDestroy() {
    if (auto* g = group_.Get()) g->Unregister(this);
}

void UiToggle::SetCheckmark(GameObject* checkmark) {
    checkmark_.Reset(checkmark);
    ShowState();
}

void UiToggle::SetGroup(UiToggleGroup* group) {
    if (auto* old = group_.Get()) old->Unregister(this);
    // Set before Register, because a group that has started may switch this toggle on at once, and
    // SetIsOn reads group_.
    group_.Reset(group);
    if (group) group->Register(this);
}

bool UiToggle::SetIsOn(bool on) {
    if (on == isOn_) return true;
    UiToggleGroup* group = group_.Get();
    if (!on && group && !group->MaySwitchOff(this)) return false;
    isOn_ = on;
    ShowState();
    // The other toggles go off and report first, so this toggle's listeners run after theirs.
    if (on && group) group->NotifyToggleOn(this);
    onValueChanged.Invoke(on);
    return true;
}

void UiToggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void UiToggle::OnPointerUp(Vec2 position, bool inside) {
    if (inside) SetIsOn(!isOn_);
}

void UiToggle::ShowState() {
    if (auto* c = checkmark_.Get()) c->SetActive(isOn_);
}

}  // namespace fm
