#pragma once
// The shop's record: the duck dresses and the ring dresses in the order the shop lists them, each with
// its icon, price in fish, and per level the description shown and the cost of the next level (0 at the
// top level). Every dress but the two defaults must be a dress record of its kind with as many levels.
#include <string>
#include <vector>

#include "data/ConfigRecord.h"

namespace fm {

struct ShopDressConfig {
    std::string desc;
    int upgradeNeedResources = 0;
};

struct ShopDressData {
    std::string id;
    std::string name;  // shown on its row
    std::string icon;
    std::string preview;  // the large picture of a dress without a view of its own (the icon when not given)
    int buyNeedResource = 0;
    std::vector<ShopDressConfig> dressConfigs;  // index = level, from 0
};

class ShopData : public ConfigRecord {
public:
    std::vector<ShopDressData> duckShopDressDatas;
    std::vector<ShopDressData> ringShopDressDatas;

    const ShopDressData* GetDuckItem(const std::string& id) const;
    const ShopDressData* GetRingItem(const std::string& id) const;

    void Read(const JsonReader& data) override;
    void CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const override;

    static constexpr const char* kDuckDressDefault = "duckDressDefault";
    static constexpr const char* kRingDressDefault = "ringDressDefault";
};

}  // namespace fm
