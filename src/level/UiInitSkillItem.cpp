/*
 * Shows one initial skill and lets the menu approve each change of its chosen state. A click goes
 * to the menu first, and Select or UnSelect here runs only when the menu answers true, so a
 * refusal leaves the row as it was. Both end in ShowSelected, which keeps the background and mark
 * in step with isSelect.
 */
#include "level/UiInitSkillItem.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "level/LevelInitMenu.h"
#include "level/SkillConfig.h"
#include "ui/MenuWidgets.h"

namespace fm {

void UiInitSkillItem::ReadFields(JsonReader& fields) {
    selectSprite = fields.String("selectSprite", "");
    unSelectSprite = fields.String("unSelectSprite", "");
}

void UiInitSkillItem::Awake() {
    GameObject* root = gameObject();
    btn = FindWidget<UiButton>(root, "Btn");
    // The button and the background picture are looked up under the same widget name.
    bgImg = FindWidget<UiImage>(root, "Btn");
    markImg = FindWidget<UiImage>(root, "Mark");
    descText = FindWidget<UiText>(root, "DescText");
    recommendText = FindWidget<UiText>(root, "RecommendText");
    if (btn) KeepConnection(btn->onClick.Add([this] { Click(); }));
}

void UiInitSkillItem::OnInit(const SkillConfig& skill) {
    if (descText) descText->SetText(skill.desc);
    // A record of another kind casts to null and gets an empty recommendation, which also clears
    // the text of a reused row.
    const auto* init = dynamic_cast<const InitSkillConfig*>(&skill);
    if (recommendText) recommendText->SetText(init ? init->recommend : "");
    UnSelect(true);
}

void UiInitSkillItem::Click() {
    LevelInitMenu* owner = menu.Get();
    if (!owner) return;
    if (isSelect) {
        if (owner->UnSelectSkill(this, false)) UnSelect(false);
    } else if (owner->SelectSkill(this)) {
        Select();
        if (Config()) Log::Info("initial skill chosen: {}", Config()->desc);
    }
}

void UiInitSkillItem::Select() {
    isSelect = true;
    ShowSelected(true);
}

void UiInitSkillItem::UnSelect(bool) {
    isSelect = false;
    ShowSelected(false);
}

void UiInitSkillItem::ShowSelected(bool selected) {
    if (bgImg) bgImg->SetPicture(selected ? selectSprite : unSelectSprite);
    if (markImg) markImg->SetPicture(selected ? kMarkOn : kMarkOff);
}

}  // namespace fm
