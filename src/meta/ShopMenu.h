#pragma once
// The dress shop: two tabs (duck dresses, ring dresses), each a list of rows; the dress viewed shows its
// large picture, the description of its owned level and either its price (not owned) or the upgrade and
// use controls (owned). Fish are spent only when there are enough; the in-use mark always sits on the
// dress in use. The rows are made on the first opening and live as long as the program.
// Layout names: FishCountText, DressImgContainer, DressImg, DressDescText, FreeFishBtn, BtnContainer,
// UpgradeBtn, UpgradeResourceText, UseBtn, UsingTip, BuyBtn, BuyResourceText, DuckTabBtn,
// DuckDressContainer, RingTabBtn, RingDressContainer, CloseBtn.
#include <string>
#include <vector>

#include "data/PoolRefList.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "meta/ShopDressType.h"
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class UiButton;
class UiImage;
class UiShopDressItem;
class UiShopDressSkin;
class UiText;
struct ShopDressConfig;
struct ShopDressData;

class ShopMenu : public UiMenuBase {
public:
    using DressType = ShopDressType;

    UiText* fishCountText = nullptr;
    GameObject* dressImgContainer = nullptr;
    UiImage* dressImg = nullptr;
    UiText* dressDescText = nullptr;
    UiButton* freeFishBtn = nullptr;
    GameObject* btnContainer = nullptr;
    UiButton* upgradeBtn = nullptr;
    UiText* upgradeResourceText = nullptr;
    UiButton* useBtn = nullptr;
    GameObject* usingTip = nullptr;
    UiButton* buyBtn = nullptr;
    UiText* buyResourceText = nullptr;
    UiButton* duckTabBtn = nullptr;
    GameObject* duckDressContainer = nullptr;
    UiButton* ringTabBtn = nullptr;
    GameObject* ringDressContainer = nullptr;

    // The rows come from the pool: held as references to their loan.
    PoolRefList<UiShopDressItem> duckDressItemList;
    PoolRefList<UiShopDressItem> ringDressItemList;
    PoolRef<UiShopDressItem> currentUseDuckItem;
    PoolRef<UiShopDressItem> currentUseRingItem;
    PoolRef<UiShopDressItem> currentSelectItem;
    // The pool owns the view between showings, so the shop only refers to it.
    Ref<UiShopDressSkin> dressSkin;
    int upgradeNeedResource = 0;
    int buyNeedResource = 0;
    std::string selectDressId;
    const ShopDressData* selectDressData = nullptr;
    DressType selectDressType = DressType::Duck;

    void Awake() override;

    Task<void> ShowRender();
    Task<UiShopDressItem*> CreateItem(const ShopDressData& config, GameObject* container, DressType type);
    void ShowDress(const std::string& dressId, DressType type);
    Task<void> SetDressSkin(std::string id, int level, bool isBuy);
    void UpdateDressImgState(bool isBuy);
    void SetBtn(const ShopDressConfig& config);
    void BtnToBeUse();
    void BtnToBeNotUse();
    bool UseFish(int v);
    void UpdateFishCountText();
    void UpgradeDressSkill(const std::string& id, int level, const std::string& desc);
    void ClickUpgrade();
    void ClickUse();
    void ClickBuy();
    void ClickFreeFish();
    void TabDuckDress();
    void TabRingDress();
    void SelectDuckDress(UiShopDressItem* item);
    void SelectRingDress(UiShopDressItem* item);

    // The rows are made (the first opening has finished building them).
    bool IsReady() const { return isReady_; }

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;
    void OnHideBefore() override;

private:
    UiShopDressItem* FindRow(const std::string& id, DressType type) const;
    void ReleaseSkin();
    bool isBuilding_ = false;
    bool isReady_ = false;
    // Counts skin loads, so a view that arrives after another dress was chosen goes back at once.
    int skinRequest_ = 0;
};

}  // namespace fm
