/*
 * Runs the dress shop, from making its rows to spending fish and changing the worn dress. The
 * first opening builds the rows in a coroutine; each opening that finds a shop record then ends on
 * the duck tab. ShowDress is the centre: it sets the selected id, row, record and prices that the
 * buy, upgrade and use clicks rely on, and starts the load of the large view. Purchases take the
 * fish first, then record the change in GameData, then refresh the controls. Skin loads can finish
 * late, so a request counter decides whether an arriving view is still wanted.
 */
#include "meta/ShopMenu.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/ObjectPool.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiText.h"
#include "meta/FreeFishMenu.h"
#include "meta/ShopData.h"
#include "meta/UiShopDressItem.h"
#include "meta/UiShopDressSkin.h"
#include "ui/AlertControl.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

const ShopData* Shop() { return GameDatabase::Instance()->GetData<ShopData>(); }

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Widgets take this template, while a plain GameObject takes the overload above, which wins on an
// exact match. Both ignore null, so a layout may lack the element.
template <class T>
void SetShown(T* widget, bool on) {
    if (widget) widget->gameObject()->SetActive(on);
}

bool IsDefaultDress(const std::string& id) { return id == ShopData::kDuckDressDefault || id == ShopData::kRingDressDefault; }

// A refused purchase says why on its second line: how many fish are missing.
std::string ShortOfFish(const char* failedKey, int price) {
    // With a price of 300 and 120 fish, 180 are missing; the result never drops below 0.
    int missing = std::max(0, price - GameData::Instance()->FishCount());
    return Text(failedKey) + "\n" + TextFormat("shop.fishShort", missing);
}

}  // namespace

void ShopMenu::Awake() {
    GameObject* root = gameObject();
    fishCountText = FindWidget<UiText>(root, "FishCountText");
    dressImgContainer = FindWidgetObject(root, "DressImgContainer");
    dressImg = FindWidget<UiImage>(root, "DressImg");
    dressDescText = FindWidget<UiText>(root, "DressDescText");
    freeFishBtn = FindWidget<UiButton>(root, "FreeFishBtn");
    btnContainer = FindWidgetObject(root, "BtnContainer");
    upgradeBtn = FindWidget<UiButton>(root, "UpgradeBtn");
    upgradeResourceText = FindWidget<UiText>(root, "UpgradeResourceText");
    useBtn = FindWidget<UiButton>(root, "UseBtn");
    usingTip = FindWidgetObject(root, "UsingTip");
    buyBtn = FindWidget<UiButton>(root, "BuyBtn");
    buyResourceText = FindWidget<UiText>(root, "BuyResourceText");
    duckTabBtn = FindWidget<UiButton>(root, "DuckTabBtn");
    duckDressContainer = FindWidgetObject(root, "DuckDressContainer");
    ringTabBtn = FindWidget<UiButton>(root, "RingTabBtn");
    ringDressContainer = FindWidgetObject(root, "RingDressContainer");
    closeBtn = FindWidget<UiButton>(root, "CloseBtn");
}

void ShopMenu::OnBindEvent() {
    if (useBtn) KeepConnection(useBtn->onClick.Add([this] { ClickUse(); }));
    if (upgradeBtn) KeepConnection(upgradeBtn->onClick.Add([this] { ClickUpgrade(); }));
    if (buyBtn) KeepConnection(buyBtn->onClick.Add([this] { ClickBuy(); }));
    if (duckTabBtn) KeepConnection(duckTabBtn->onClick.Add([this] { TabDuckDress(); }));
    if (ringTabBtn) KeepConnection(ringTabBtn->onClick.Add([this] { TabRingDress(); }));
    if (freeFishBtn) KeepConnection(freeFishBtn->onClick.Add([this] { ClickFreeFish(); }));
}

void ShopMenu::OnShowAfter() {
    UpdateFishCountText();
    // The task may still be waiting for rows after this method returns, so the fish count is set
    // before it and does not depend on it.
    StartTask(ShowRender());
}

void ShopMenu::OnHideBefore() { UiMgr::Instance()->ShowMenu("HomeMenu"); }

Task<void> ShopMenu::ShowRender() {
    // A second opening while the rows are still being made waits for them instead of making more.
    if (isBuilding_) co_await WaitUntil([this] { return !isBuilding_; });
    const ShopData* shop = Shop();
    if (!shop) {
        Log::Error("the shop has no ShopData record; its lists stay empty");
        co_return;
    }
    isBuilding_ = true;
    // Rows from an earlier opening are kept, so this block is skipped later on and no dress gets a
    // second row.
    if (duckDressItemList.Empty()) {
        std::string inUse = GameData::Instance()->DuckDressId();
        PoolRef<UiShopDressItem> used;  // kept over the next rows' loads
        for (const auto& config : shop->duckShopDressDatas) {
            UiShopDressItem* item = co_await CreateItem(config, duckDressContainer, DressType::Duck);
            // A row that could not be made is left out, and the loop goes on with the remaining
            // dresses.
            if (!item) continue;
            duckDressItemList.Add(item);
            if (item->ID() == inUse) used.Reset(item);
        }
        if (UiShopDressItem* row = used.Get()) SelectDuckDress(row);
    }
    if (ringDressItemList.Empty()) {
        std::string inUse = GameData::Instance()->RingDressId();
        // Selecting waits until the loop is over; the reference, not a bare pointer, carries the
        // row across the loads between.
        PoolRef<UiShopDressItem> used;
        for (const auto& config : shop->ringShopDressDatas) {
            UiShopDressItem* item = co_await CreateItem(config, ringDressContainer, DressType::Ring);
            if (!item) continue;
            ringDressItemList.Add(item);
            if (item->ID() == inUse) used.Reset(item);
        }
        if (UiShopDressItem* row = used.Get()) SelectRingDress(row);
    }
    // Clearing the flag releases an opening that waits above; it then finds the lists filled and
    // goes straight to the tab.
    isBuilding_ = false;
    isReady_ = true;
    // This runs on later openings too, so the shop comes back to the worn duck dress and not to
    // the dress viewed last.
    TabDuckDress();
}

// The config is held by reference across the wait for the pool, so the record it belongs to must
// stay alive and unchanged until the row has been filled.
Task<UiShopDressItem*> ShopMenu::CreateItem(const ShopDressData& config, GameObject* container, DressType type) {
    // A list that scrolls holds its rows in its content.
    GameObject* parent = container;
    if (auto* scroll = container ? container->GetBehaviour<UiScrollView>() : nullptr; scroll && scroll->Content())
        parent = &scroll->Content()->Object();
    GameObject* row = co_await ObjectPool::Instance()->Pop("UiShopDressItem", parent);
    auto* item = row ? row->GetBehaviour<UiShopDressItem>() : nullptr;
    if (row && !item) Log::Error("shop row template \"UiShopDressItem\" has no UiShopDressItem");
    if (item) item->Init(config, type);
    co_return item;
}

// Searches the list of one kind and gives null when the dress has no row, which callers must allow
// for.
UiShopDressItem* ShopMenu::FindRow(const std::string& id, DressType type) const {
    for (UiShopDressItem* item : (type == DressType::Duck ? duckDressItemList : ringDressItemList).Live())
        if (item->ID() == id) return item;
    return nullptr;
}

// The view goes back to the pool before the reference is dropped; with no view held, only the
// reset has an effect.
void ShopMenu::ReleaseSkin() {
    if (UiShopDressSkin* skin = dressSkin.Get()) ObjectPool::Instance()->push(skin->gameObject());
    dressSkin.Reset();
}

void ShopMenu::ShowDress(const std::string& dressId, DressType type) {
    const ShopData* shop = Shop();
    const ShopDressData* data = shop ? (type == DressType::Ring ? shop->GetRingItem(dressId) : shop->GetDuckItem(dressId)) : nullptr;
    // Record and row are both looked up before anything changes, so an unknown id leaves the
    // former selection and its prices intact.
    UiShopDressItem* row = FindRow(dressId, type);
    if (!data || !row) {
        Log::Error("shop: no {} dress \"{}\" to show", type == DressType::Duck ? "duck" : "ring", dressId);
        return;
    }
    selectDressId = dressId;
    if (auto* viewed = currentSelectItem.Get()) viewed->SetViewed(false);
    currentSelectItem.Reset(row);
    row->SetViewed(true);
    selectDressData = data;
    selectDressType = type;
    bool isBuy = row->IsBuy();
    // The owned level is held within the shop's list: level 4 of a dress with three entries uses
    // index 2.
    int level = std::min(row->Level(), static_cast<int>(data->dressConfigs.size()) - 1);
    const ShopDressConfig& config = data->dressConfigs[static_cast<size_t>(level)];
    // Counted for default dresses as well, although they load no skin. Otherwise a view still on
    // its way for the previous dress would appear over the default's picture.
    ++skinRequest_;
    ReleaseSkin();
    if (IsDefaultDress(dressId)) {
        SetShown(dressImg, true);
        if (dressImg) dressImg->SetPicture(data->preview);
        UpdateDressImgState(isBuy);
    } else {
        SetShown(dressImg, false);
        StartTask(SetDressSkin(dressId, level, isBuy));
    }
    if (dressDescText) dressDescText->SetText(config.desc);
    if (isBuy) {
        SetShown(buyBtn, false);
        SetShown(btnContainer, true);
        // The same call decides whether the upgrade button shows and whether the dress offers use
        // or is marked as in use.
        SetBtn(config);
    } else {
        SetShown(buyBtn, true);
        SetShown(btnContainer, false);
        // ClickBuy charges this stored price, so it must be set whenever an unowned dress comes
        // into view.
        buyNeedResource = data->buyNeedResource;
        if (buyResourceText) buyResourceText->SetText(std::to_string(buyNeedResource));
    }
}

// The id is taken by value because the coroutine can outlive the string its caller passed.
Task<void> ShopMenu::SetDressSkin(std::string id, int level, bool isBuy) {
    int request = skinRequest_;
    GameObject* view = co_await ObjectPool::Instance()->Pop(id + "Skin", dressImgContainer);
    if (!view) co_return;  // logged by the pool; the shop goes on without the picture
    // If the load began at count 7 and another dress was chosen meanwhile, the count is 8 and this
    // view returns to the pool unseen.
    if (request != skinRequest_) {
        ObjectPool::Instance()->push(view);
        co_return;
    }
    view->localPosition = {0, 0};
    auto* skin = view->GetBehaviour<UiShopDressSkin>();
    dressSkin.Reset(skin);
    if (!skin) {
        Log::Error("skin view \"{}Skin\" has no UiShopDressSkin", id);
        ObjectPool::Instance()->push(view);
        co_return;
    }
    skin->Init(id, level, isBuy);
}

void ShopMenu::UpdateDressImgState(bool isBuy) {
    // White leaves the picture in its own colours; an unowned dress is coloured black.
    if (dressImg) dressImg->color = isBuy ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
}

void ShopMenu::SetBtn(const ShopDressConfig& config) {
    // A cost of 0 means the top level: the button is hidden, and ClickUpgrade returns early on the
    // same value.
    upgradeNeedResource = config.upgradeNeedResources;
    SetShown(upgradeBtn, upgradeNeedResource != 0);
    if (upgradeNeedResource != 0 && upgradeResourceText) upgradeResourceText->SetText(std::to_string(upgradeNeedResource));
    const GameData* data = GameData::Instance();
    if (selectDressId == data->DuckDressId() || selectDressId == data->RingDressId()) BtnToBeUse();
    else BtnToBeNotUse();
}

void ShopMenu::BtnToBeUse() {
    SetShown(useBtn, false);
    SetShown(usingTip, true);
}

void ShopMenu::BtnToBeNotUse() {
    SetShown(useBtn, true);
    SetShown(usingTip, false);
}

// Takes the whole price or nothing. Having exactly the price is enough: 100 fish pay for 100 and
// leave 0. Callers must grant the goods only on true.
bool ShopMenu::UseFish(int v) {
    GameData* data = GameData::Instance();
    if (data->FishCount() < v) return false;
    data->UpdateFishCount(-v);
    UpdateFishCountText();
    return true;
}

void ShopMenu::UpdateFishCountText() {
    if (fishCountText) fishCountText->SetText(std::to_string(GameData::Instance()->FishCount()));
}

// Default dresses have no skin view, so for them only the description changes.
void ShopMenu::UpgradeDressSkill(const std::string& id, int level, const std::string& desc) {
    if (UiShopDressSkin* skin = dressSkin.Get()) skin->OnInit(id, level, true);
    if (dressDescText) dressDescText->SetText(desc);
}

void ShopMenu::ClickBuy() {
    UiShopDressItem* row = currentSelectItem.Get();
    // A row already owned stops here, so a repeated click cannot charge twice.
    if (!selectDressData || !row || row->IsBuy()) return;
    if (!UseFish(buyNeedResource)) {
        AlertControl::Instance()->Alert(ShortOfFish(TextKey("shop.buyFailed"), buyNeedResource));
        return;
    }
    GameData::Instance()->BuyDress(selectDressId);
    // A bought dress starts at level 0, an entry that ShopData::Read requires of every dress.
    const ShopDressConfig& config = selectDressData->dressConfigs[0];
    SetShown(buyBtn, false);
    SetShown(btnContainer, true);
    SetBtn(config);
    // The row is refreshed after GameData has recorded the purchase, not before.
    row->UpdateState();
    if (dressImg) dressImg->color = Color{1, 1, 1, 1};
    UpgradeDressSkill(selectDressId, 0, config.desc);
    AlertControl::Instance()->Alert(Text("shop.bought"));
}

void ShopMenu::ClickUpgrade() {
    UiShopDressItem* row = currentSelectItem.Get();
    if (!selectDressData || !row || upgradeNeedResource == 0) return;
    // At level 1 of a dress with three levels, next is 2 and is allowed; at level 2, next is 3 and
    // the click ends here before any fish are spent.
    int next = row->Level() + 1;
    if (next >= static_cast<int>(selectDressData->dressConfigs.size())) return;  // the top level offers no upgrade
    if (!UseFish(upgradeNeedResource)) {
        AlertControl::Instance()->Alert(ShortOfFish(TextKey("shop.upgradeFailed"), upgradeNeedResource));
        return;
    }
    const ShopDressConfig& config = selectDressData->dressConfigs[static_cast<size_t>(next)];
    GameData::Instance()->UpgradeDress(selectDressId, next);
    row->UpdateState();
    // Replaces the stored price with the cost of the following step, so it must come after the
    // payment above. On reaching the top level the cost is 0 and the upgrade button disappears.
    SetBtn(config);
    UpgradeDressSkill(selectDressId, next, config.desc);
    AlertControl::Instance()->Alert(Text("shop.upgraded"));
}

void ShopMenu::ClickUse() {
    UiShopDressItem* row = currentSelectItem.Get();
    if (!row || !row->IsBuy()) return;
    GameData* data = GameData::Instance();
    // Only the viewed kind changes, so wearing another ring leaves the duck dress alone. The
    // choice is stored in GameData before the mark moves to its row.
    if (selectDressType == DressType::Duck) {
        data->SelectDuckDress(selectDressId);
        SelectDuckDress(FindRow(selectDressId, DressType::Duck));
    } else {
        data->SelectRingDress(selectDressId);
        SelectRingDress(FindRow(selectDressId, DressType::Ring));
    }
    row->UpdateState();
    BtnToBeUse();
}

void ShopMenu::ClickFreeFish() { UiMgr::Instance()->ShowMenu<FreeFishMenu>(); }

// The button of the open tab is hidden and the other one offered. The view moves to the worn dress
// of this kind, dropping whatever was viewed on the other tab.
void ShopMenu::TabDuckDress() {
    SetShown(duckTabBtn, false);
    SetShown(ringTabBtn, true);
    SetShown(duckDressContainer, true);
    SetShown(ringDressContainer, false);
    ShowDress(GameData::Instance()->DuckDressId(), DressType::Duck);
}

void ShopMenu::TabRingDress() {
    SetShown(duckTabBtn, true);
    SetShown(ringTabBtn, false);
    SetShown(duckDressContainer, false);
    SetShown(ringDressContainer, true);
    ShowDress(GameData::Instance()->RingDressId(), DressType::Ring);
}

// The old mark is removed before the new one is set, so choosing the row already in use leaves it
// marked. Null just clears the mark.
void ShopMenu::SelectDuckDress(UiShopDressItem* item) {
    if (UiShopDressItem* was = currentUseDuckItem.Get()) was->UnSelect();
    currentUseDuckItem.Reset(item);
    if (item) item->Select();
}

// Rings keep their own reference, so one row of each kind can be marked at once.
void ShopMenu::SelectRingDress(UiShopDressItem* item) {
    if (UiShopDressItem* was = currentUseRingItem.Get()) was->UnSelect();
    currentUseRingItem.Reset(item);
    if (item) item->Select();
}

}  // namespace fm
