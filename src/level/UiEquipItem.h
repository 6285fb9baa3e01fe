#pragma once
// One equipment slot of the reward menu: the equipment's icon in a frame of its level colour and its
// level; a click opens the detail panel (refund, cooldown, range, the next level's values, upgrade and
// sale buttons). The menu decides what the buttons do.
// Widgets found by name: Btn, EquipImg, EquipLineImg, LevelText, ConfigContaienr, NameText, RecoveryText,
// CdText, RangeText, OtherText, UpgradeBtn, MaxText, RecoveryBtn.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace fm {

class LevelRewardMenu;
class UiButton;
class UiImage;
class UiText;

class UiEquipItem : public Behaviour {
public:
    UiImage* equipImg = nullptr;
    UiImage* equipLineImg = nullptr;
    UiText* levelText = nullptr;
    UiText* nameText = nullptr;
    UiText* recoveryText = nullptr;
    UiText* cdText = nullptr;
    UiText* rangeText = nullptr;
    UiText* otherText = nullptr;
    UiText* maxText = nullptr;  // "已满级" in the upgrade button's place at the last level
    UiButton* btn = nullptr;
    GameObject* configContaienr = nullptr;
    UiButton* recoveryBtn = nullptr;
    UiButton* upgradeBtn = nullptr;
    int recoveryMoney = 0;
    bool isSelect = false;
    std::string id;
    int level = 0;
    int index = 0;
    Ref<LevelRewardMenu> menu;  // the menu showing the slot (checked: an idle row sits in the pool)

    void Init(int _index, const std::string& _id, int _level);
    void Click();
    void Select();
    void UnSelect();
    void Upgrade();
    void Recovery();
    void Remove();
    bool IsUpgradeShown() const;

    void Awake() override;
};

}  // namespace fm
