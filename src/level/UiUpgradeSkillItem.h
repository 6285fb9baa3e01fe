#pragma once
// One skill offer of the reward menu: icon, text, its side effect (in the debuff colour when the skill
// carries a cost, else in the buff colour), the price after the run's discount on the buy button (green
// when the run's money covers it, grey when not), and a lock that keeps the offer into the next opening.
// Template fields: debuffColor, buffColor, affordPicture, poorPicture, affordColor, poorColor.
// Widgets found by name: Img, DescText, BuffText, LockBtn, LockImg, UnlockImg, BuyBtn, MoneyText.
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/UiSkillItem.h"

namespace fm {

class LevelRewardMenu;
class UiButton;
class UiImage;
class UiText;
struct UpgradeSkillConfig;

class UiUpgradeSkillItem : public UiSkillItem {
public:
    UiImage* img = nullptr;
    GameObject* lockImg = nullptr;
    GameObject* unlockImg = nullptr;
    UiButton* lockBtn = nullptr;
    UiButton* buyBtn = nullptr;
    UiImage* buyImg = nullptr;
    UiText* descText = nullptr;
    UiText* buffText = nullptr;
    UiText* moneyText = nullptr;
    Color debuffColor;
    Color buffColor;
    Color affordColor{1, 1, 1, 1};
    Color poorColor;
    std::string affordPicture;
    std::string poorPicture;
    int money = 0;
    bool isLock = false;
    // The record's position in UpgradeSkillConfigData (the offer draw's skill index).
    int skillIndex = -1;
    Ref<LevelRewardMenu> menu;  // the menu offering it (checked: an idle row sits in the pool)

    bool IsLock() const { return isLock; }
    const UpgradeSkillConfig& Record() const;
    // The price after the run's discount.
    int Price() const;
    // Shows the price and whether the run's money covers it.
    void UpdateMoneyText();
    void ClickBuy();
    void ClickLock();
    void Lock();
    void UnLock();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnInit(const SkillConfig& skill) override;
};

}  // namespace fm
