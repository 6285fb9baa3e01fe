#pragma once
// The real game headless with its UI on the home menu, with helpers to open the shop with a given purse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../menus/MenuTestApp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "meta/ShopData.h"
#include "meta/ShopMenu.h"
#include "meta/UiShopDressItem.h"
#include "screens/HomeMenu.h"

namespace fm::test {

struct ShopFixture : ::testing::Test {
    MenuTestApp game;
    GameData* data = GameData::Instance();

    ShopMenu* Shop() { return game.Menu<ShopMenu>(); }

    void SetFish(int n) { data->UpdateFishCount(n - data->FishCount()); }

    // The home menu's shop button, and the frames until the rows are there.
    void OpenShop() {
        game.Menu<HomeMenu>()->showShopBtn->Click();
        ASSERT_TRUE(RunUntil(*game.app, [this] { return Shop()->IsReady(); }));
        game.Frames(2);
    }

    UiShopDressItem* Row(const std::string& id) {
        for (auto* list : {&Shop()->duckDressItemList, &Shop()->ringDressItemList})
            for (UiShopDressItem* item : list->Live())
                if (item->ID() == id) return item;
        return nullptr;
    }

    // Owns a dress at a level as if bought and upgraded earlier, and refreshes its row.
    void Own(const std::string& id, int level = 0) {
        data->BuyDress(id);
        if (level > 0) data->UpgradeDress(id, level);
        Row(id)->UpdateState();
    }

    // Views a dress as a tap on its row does, and lets the skin view arrive.
    void View(const std::string& id) {
        Row(id)->Click();
        game.Frames(3);
    }

    const ShopDressData& Record(const std::string& id) {
        const auto* shop = GameDatabase::Instance()->GetData<ShopData>();
        const ShopDressData* item = shop->GetDuckItem(id);
        return item ? *item : *shop->GetRingItem(id);
    }

    static bool Shown(const Behaviour* widget) { return widget && widget->gameObject()->ActiveInHierarchy(); }
    static bool Shown(const GameObject* o) { return o && o->ActiveInHierarchy(); }

    static int Alerts(const std::vector<std::string>& lines, const std::string& text) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), "I alert: " + text));
    }
};

}  // namespace fm::test
