#pragma once
// The reward menu between the levels of a run. After a won level: three skill offers bought with the
// run's money (after its discount), a refresh of the offers for a price that grows within one opening,
// the equipment slots (upgrade two equal ones for free, sell one back), and the next level. After a lost
// level with a revive left: the same shop, a revive (after the video, once there is one) or a restart.
// Locked offers stay into the next opening of the same run.
//
// Layout names: Bg (MenuBgEffect), Mask, SkillContainer (a stacking scroll view), SettingBtn, StartBtn,
// ReviveBtn, ResetBtn, RefreshBtn, RefreshMoneyText, LevelText, ResultText, SurplusMoneyText,
// UnSelectEquipBtn, EquipContainer (children EquipPlace0..), EquipTips (children EquipTip0..), GuideBtn,
// ConfigBtn (the run's statistics).
#include <memory>
#include <vector>

#include "data/PoolRefList.h"
#include "engine/Task.h"
#include "ui/UiMenuBase.h"

namespace fm {

class MenuBgEffect;
class SkillOfferDraw;
class UiButton;
class UiEquipItem;
class UiImage;
class UiText;
class UiUpgradeSkillItem;
struct UpgradeSkillConfig;

class LevelRewardMenu : public UiMenuBase {
public:
    MenuBgEffect* bg = nullptr;
    GameObject* mask = nullptr;
    GameObject* skillContainer = nullptr;
    UiButton* settingBtn = nullptr;
    UiButton* startBtn = nullptr;
    UiButton* reviveBtn = nullptr;
    UiButton* resetBtn = nullptr;
    UiButton* refreshBtn = nullptr;
    UiText* refreshMoneyText = nullptr;
    UiText* refreshLabel = nullptr;
    UiImage* refreshImg = nullptr;
    UiText* levelText = nullptr;
    UiText* resultText = nullptr;
    UiText* surplusMoneyText = nullptr;
    UiButton* unSelectEquipBtn = nullptr;
    std::vector<GameObject*> equipContainer;
    std::vector<GameObject*> equipContainerTip;
    UiButton* guideBtn = nullptr;
    UiButton* configBtn = nullptr;

    // The slots and offers come from the pool: held as references to their loan.
    PoolRefList<UiEquipItem> equipItems;
    PoolRefList<UiUpgradeSkillItem> skills;
    PoolRef<UiEquipItem> currentSelectEquip;
    int refreshMoney = 0;
    bool isNewLevel = false;
    int initRefreshMoney = 5;
    int addrefReshMoney = 5;
    static constexpr int kOfferCount = 3;

    LevelRewardMenu();
    ~LevelRewardMenu() override;

    void Awake() override;
    void SetIsNewLevel(bool value) { isNewLevel = value; }
    void ShowMask();
    void HideMask();

    void RefreshSkill();
    void UpdateRefreshMoney();
    void UpdateSurplusMoney();
    void UpdateMoneyDiscount();
    Task<void> InitSkillList();
    void ClearSkills();
    Task<void> CreateSkillItem(const UpgradeSkillConfig& skill);
    // Buys `skill` for `money` (its price after discount); false when it was not bought.
    bool BuySkill(int money, UiUpgradeSkillItem* skill);

    Task<void> RendererEquip();
    Task<void> CreateEquip(int index, const std::string& id, int level);
    void SelectEquip(UiEquipItem* item);
    void UnSelectEquip();
    void AddEquip();
    void UpgradeEquip(const std::string& id, int level);
    void RecoveryEquip(int index, int recoveryMoney);

    void EnterLevel();
    void ReviveLevel();
    void ToReviveLevel();
    void ResetLevel();
    void OpenSetting();
    void OpenGuide();
    void OpenConfig();

    // The offers and slots are all made (the fills are asynchronous) and the mask is off.
    bool IsReady() const;
    // The price the next refresh costs after the run's discount.
    int RefreshPrice() const;

protected:
    void OnInit() override;
    void OnBindEvent() override;
    void OnShowAfter() override;

private:
    Task<void> Fill();
    void StartLevel();
    const SkillOfferDraw* OfferDraw();
    std::unique_ptr<SkillOfferDraw> offerDraw_;
    bool filling_ = false;
    bool drawingEquip_ = false;
};

}  // namespace fm
