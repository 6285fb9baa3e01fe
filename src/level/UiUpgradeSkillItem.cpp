/*
 * Presents one skill offer with its price and lock, and sends a purchase to the reward menu.
 * OnInit copies the record's base price into money; Price applies the discount to it on each call,
 * so display and purchase use the same calculation. The lock is just a flag with two pictures
 * here, toggled without asking the menu.
 */
#include "level/UiUpgradeSkillItem.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "level/LevelControl.h"
#include "level/LevelRewardMenu.h"
#include "level/SkillConfig.h"
#include "ui/MenuWidgets.h"

namespace fm {

void UiUpgradeSkillItem::ReadFields(JsonReader& fields) {
    debuffColor = fields.Colour("debuffColor", Color{0.7f, 0.15f, 0.12f, 1});
    buffColor = fields.Colour("buffColor", Color{0.18f, 0.42f, 0.19f, 1});
    affordColor = fields.Colour("affordColor", Color{1, 1, 1, 1});
    poorColor = fields.Colour("poorColor", Color{0.27f, 0.32f, 0.37f, 1});
    affordPicture = fields.String("affordPicture", "");
    poorPicture = fields.String("poorPicture", "");
}

void UiUpgradeSkillItem::Awake() {
    GameObject* root = gameObject();
    img = FindWidget<UiImage>(root, "Img");
    descText = FindWidget<UiText>(root, "DescText");
    buffText = FindWidget<UiText>(root, "BuffText");
    lockBtn = FindWidget<UiButton>(root, "LockBtn");
    lockImg = FindWidgetObject(root, "LockImg");
    unlockImg = FindWidgetObject(root, "UnlockImg");
    buyBtn = FindWidget<UiButton>(root, "BuyBtn");
    buyImg = FindWidget<UiImage>(root, "BuyBtn");
    moneyText = FindWidget<UiText>(root, "MoneyText");
    if (buyBtn) KeepConnection(buyBtn->onClick.Add([this] { ClickBuy(); }));
    if (lockBtn) KeepConnection(lockBtn->onClick.Add([this] { ClickLock(); }));
}

// The cast is unchecked: call this only after Init has stored a record, and only with an
// UpgradeSkillConfig.
const UpgradeSkillConfig& UiUpgradeSkillItem::Record() const { return static_cast<const UpgradeSkillConfig&>(*config); }

void UiUpgradeSkillItem::OnInit(const SkillConfig& skill) {
    const auto& record = static_cast<const UpgradeSkillConfig&>(skill);
    if (img) img->SetPicture(record.img);
    if (descText) descText->SetText(record.desc);
    if (buffText) {
        buffText->gameObject()->SetActive(!record.buffDesc.empty());
        buffText->SetText(record.buffDesc);
        // The colour depends on the debuff function, not on the text: a skill with a buffDesc but
        // no debuffFuncName gets buffColor.
        buffText->color = record.debuffFuncName.empty() ? buffColor : debuffColor;
    }
    money = record.money;
    // A reused row may still be locked from its last offer, so each new record starts unlocked.
    UnLock();
    UpdateMoneyText();
}

int UiUpgradeSkillItem::Price() const { return LevelControl::Instance()->GetDiscountMoney(money); }

// Does not run by itself when the run's money or discount changes; call it again then. Money equal
// to the price counts as enough: 50 covers a price of 50, 49 does not.
void UiUpgradeSkillItem::UpdateMoneyText() {
    int price = Price();
    bool affordable = LevelControl::Instance()->Money() >= price;
    if (moneyText) {
        moneyText->SetText(TextFormat("level.price", price));
        moneyText->color = affordable ? affordColor : poorColor;
    }
    // An empty affordPicture turns the picture switch off, and the button keeps its layout
    // picture.
    if (buyImg && !affordPicture.empty()) buyImg->SetPicture(affordable ? affordPicture : poorPicture);
}

void UiUpgradeSkillItem::ClickBuy() {
    // The price is worked out at the click, so a discount gained since the last UpdateMoneyText is
    // already included.
    if (LevelRewardMenu* owner = menu.Get()) owner->BuySkill(Price(), this);
}

void UiUpgradeSkillItem::ClickLock() {
    if (isLock) UnLock();
    else Lock();
}

void UiUpgradeSkillItem::Lock() {
    isLock = true;
    if (lockImg) lockImg->SetActive(true);
    if (unlockImg) unlockImg->SetActive(false);
}

void UiUpgradeSkillItem::UnLock() {
    isLock = false;
    if (lockImg) lockImg->SetActive(false);
    if (unlockImg) unlockImg->SetActive(true);
}

}  // namespace fm
