/*
 * Turns a template's link names into one working row of the shop's dress list. ReadFields only
 * stores the links and Awake resolves them into parts, so Init has to come after both: on
 * unresolved parts it would set no picture or text. Init binds the row to a dress record and ends
 * in UpdateState, which reads ownership and level from GameData and can be called again on its
 * own. A tap changes nothing in the row itself; it passes the id and type on to ShopMenu.
 */
#include "meta/UiShopDressItem.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "game/control/ObjectLinks.h"
#include "meta/ShopData.h"
#include "meta/ShopMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// A row's optional parts: an empty link is a part the row goes without.
template <class T>
T* Part(GameObject& root, const std::string& link, const char* field) {
    return link.empty() ? nullptr : ObjectLinks::FindPart<T>(root, link, field);
}

}  // namespace

void UiShopDressItem::ReadFields(JsonReader& f) {
    btnLink_ = f.String("btn", "");
    iconLink_ = f.String("icon", "");
    selectObjLink_ = f.String("selectObj", "");
    nameTextLink_ = f.String("nameText", "");
    levelTextLink_ = f.String("levelText", "");
}

void UiShopDressItem::Awake() {
    GameObject& root = Object();
    btn = Part<UiButton>(root, btnLink_, "btn");
    icon = Part<UiImage>(root, iconLink_, "icon");
    if (!selectObjLink_.empty()) selectObj = ObjectLinks::FindObject(root, selectObjLink_, "selectObj");
    nameText = Part<UiText>(root, nameTextLink_, "nameText");
    levelText = Part<UiText>(root, levelTextLink_, "levelText");
    if (btn) KeepConnection(btn->onClick.Add([this] { Click(); }));
}

void UiShopDressItem::Init(const ShopDressData& config, ShopDressType type) {
    id = config.id;
    dressType = type;
    // Must be set before UpdateState runs below, which compares the owned level with it.
    levelCount_ = static_cast<int>(config.dressConfigs.size());
    SetIcon(config.icon);
    if (nameText) nameText->SetText(config.name);
    UnSelect();
    UpdateState();
}

void UiShopDressItem::UpdateState() {
    // Cleared first so that a refresh cannot carry over the level of an earlier call.
    level = 0;
    isBuy = GameData::Instance()->GetDressState(id, level);
    if (icon) icon->color = isBuy ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
    if (levelText) {
        // Levels count from zero but are shown from one. With three dress configs, level 0 shows
        // as 1, level 1 as 2, and level 2 (2 + 1 >= 3) gets the top-level text. A dress with a
        // single config has no levels to speak of and just reads as owned.
        if (!isBuy) levelText->SetText(Text("shop.notOwned"));
        else if (level + 1 >= levelCount_) levelText->SetText(levelCount_ > 1 ? Text("shop.maxLevel") : Text("shop.owned"));
        else levelText->SetText(TextFormat("shop.dressLevel", level + 1));
    }
}

void UiShopDressItem::Click() {
    if (auto* shop = UiMgr::Instance()->GetMenu<ShopMenu>()) shop->ShowDress(id, dressType);
}

void UiShopDressItem::Select() {
    isSelect = true;
    if (selectObj) selectObj->SetActive(true);
}

void UiShopDressItem::UnSelect() {
    isSelect = false;
    if (selectObj) selectObj->SetActive(false);
}

void UiShopDressItem::SetIcon(const std::string& sprite) {
    if (icon) icon->SetPicture(sprite);
}

}  // namespace fm
