/*
 * Fills one equipment slot from the look found for an id and level, and passes its button clicks
 * on to the reward menu. Awake must have found the widgets before Init writes to them; Init stores
 * index, id, level and refund, which the button handlers later hand to the menu. Upgrade and
 * Recovery change nothing in the slot themselves. Each widget is tested before use, so a layout
 * without one just leaves that part out.
 */
#include "level/UiEquipItem.h"

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "level/EquipSlotLook.h"
#include "level/LevelControl.h"
#include "level/LevelMenuRules.h"
#include "level/LevelRewardMenu.h"
#include "ui/MenuWidgets.h"

namespace fm {
namespace {

// The detail panel is wider than a slot; the outer slots move it inwards so it stays on the screen.
constexpr float kPanelShift[] = {110, 0, 0, -110};

// Appends the next level's value in brackets: "3" with a next value of 2.5 becomes "3 (2.5)".
// Without a next value the text comes back unchanged.
std::string WithNext(const std::string& shown, const std::optional<float>& next) {
    return next ? shown + " (" + LevelMenuRules::ShortestDecimal(*next) + ")" : shown;
}

}  // namespace

void UiEquipItem::Awake() {
    GameObject* root = gameObject();
    btn = FindWidget<UiButton>(root, "Btn");
    equipImg = FindWidget<UiImage>(root, "EquipImg");
    equipLineImg = FindWidget<UiImage>(root, "EquipLineImg");
    levelText = FindWidget<UiText>(root, "LevelText");
    configContaienr = FindWidgetObject(root, "ConfigContaienr");
    nameText = FindWidget<UiText>(root, "NameText");
    recoveryText = FindWidget<UiText>(root, "RecoveryText");
    cdText = FindWidget<UiText>(root, "CdText");
    rangeText = FindWidget<UiText>(root, "RangeText");
    otherText = FindWidget<UiText>(root, "OtherText");
    upgradeBtn = FindWidget<UiButton>(root, "UpgradeBtn");
    maxText = FindWidget<UiText>(root, "MaxText");
    recoveryBtn = FindWidget<UiButton>(root, "RecoveryBtn");
    if (btn) KeepConnection(btn->onClick.Add([this] { Click(); }));
    if (upgradeBtn) KeepConnection(upgradeBtn->onClick.Add([this] { Upgrade(); }));
    if (recoveryBtn) KeepConnection(recoveryBtn->onClick.Add([this] { Recovery(); }));
}

// Slots are reused through the pool, so each call sets text, visibility and selection again,
// whatever the previous item left behind.
void UiEquipItem::Init(int _index, const std::string& _id, int _level) {
    index = _index;
    id = _id;
    level = _level;
    EquipSlotLook look = FindEquipSlotLook(id, level);
    recoveryMoney = look.recovery;
    if (equipImg) equipImg->SetPicture(look.iconImg);
    if (equipLineImg) {
        equipLineImg->SetPicture(look.iconLineImg);
        equipLineImg->color = look.levelColor;
    }
    // Levels count from 0 inside the code and from 1 on screen: level 0 reads "Lv1".
    if (levelText) levelText->SetText("Lv" + std::to_string(level + 1));
    if (nameText) nameText->SetText(look.name);
    if (recoveryText) recoveryText->SetText(TextFormat("equip.recovery", look.recovery));
    bool hasValues = look.values.has_value();
    // Picks one field of the next level's values by member pointer, so the three lines below share
    // the same test. The last level yields nothing even if next values are present.
    auto next = [&](float EquipLevelValues::*member) -> std::optional<float> {
        if (look.isMax || !look.nextValues) return std::nullopt;
        return (*look.nextValues).*member;
    };
    // Equipment without level values hides this line; the text is built only when the values
    // exist, since reading them otherwise would dereference an empty optional.
    if (cdText) {
        cdText->gameObject()->SetActive(hasValues);
        if (hasValues) cdText->SetText(WithNext(TextFormat("equip.cd", LevelMenuRules::ShortestDecimal(look.values->cd)), next(&EquipLevelValues::cd)));
    }
    if (rangeText) {
        rangeText->gameObject()->SetActive(hasValues);
        if (hasValues)
            rangeText->SetText(WithNext(TextFormat("equip.range", LevelMenuRules::ShortestDecimal(look.values->range)), next(&EquipLevelValues::range)));
    }
    if (otherText) {
        // This line also needs a label: an empty otherStringValue hides it even when there is a
        // number.
        bool shown = hasValues && !look.values->otherStringValue.empty();
        otherText->gameObject()->SetActive(shown);
        if (shown)
            otherText->SetText(WithNext(look.values->otherStringValue + ":" + LevelMenuRules::ShortestDecimal(look.values->otherNumValue),
                                        next(&EquipLevelValues::otherNumValue)));
    }
    // At the last level the controller is not asked at all. Below it a refusal hides the upgrade
    // button while maxText stays hidden too, so both can be absent at once.
    bool canUpgrade = !look.isMax && LevelControl::Instance()->CheckEquipIsCanUpgrade(index, id, level);
    if (upgradeBtn) upgradeBtn->gameObject()->SetActive(canUpgrade);
    if (maxText) maxText->gameObject()->SetActive(look.isMax);
    // The x position is set outright, not added to, so repeated Init calls do not make the panel
    // drift; y is kept. Slot 0 gets 110, slot 3 gets -110, and an index outside 0 to 3 gets 0
    // instead of reading past the table.
    if (configContaienr)
        if (auto* rect = configContaienr->GetBehaviour<UiRect>())
            rect->SetAnchoredPosition({index >= 0 && index < 4 ? kPanelShift[index] : 0, rect->AnchoredPosition().y});
    // Closes a detail panel that may still be open from the slot's last use.
    UnSelect();
}

bool UiEquipItem::IsUpgradeShown() const { return upgradeBtn && upgradeBtn->gameObject()->ActiveSelf(); }

// Only reads isSelect and asks the menu; the flag itself changes in Select and UnSelect. Without a
// live menu the click does nothing.
void UiEquipItem::Click() {
    LevelRewardMenu* owner = menu.Get();
    if (!owner) return;
    if (isSelect) owner->UnSelectEquip();
    else owner->SelectEquip(this);
}

void UiEquipItem::Select() {
    isSelect = true;
    if (configContaienr) configContaienr->SetActive(true);
}

void UiEquipItem::UnSelect() {
    isSelect = false;
    if (configContaienr) configContaienr->SetActive(false);
}

void UiEquipItem::Upgrade() {
    if (LevelRewardMenu* owner = menu.Get()) owner->UpgradeEquip(id, level);
}

// Passes the refund stored by the last Init, which is the amount the panel shows.
void UiEquipItem::Recovery() {
    if (LevelRewardMenu* owner = menu.Get()) owner->RecoveryEquip(index, recoveryMoney);
}

// Deselects before the push, so the slot enters the pool with its panel closed.
void UiEquipItem::Remove() {
    UnSelect();
    ObjectPool::Instance()->push(gameObject());
}

}  // namespace fm
