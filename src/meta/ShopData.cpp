/*
 * Loads the shop's two dress lists from JSON and checks them in two stages. Read builds both lists
 * with the same helper and refuses entries that are wrong in themselves, such as repeated ids or
 * misplaced costs. CheckLinks needs the other records loaded, since it compares each list with the
 * dress records of its kind in both directions. Lookups by id return pointers into the lists,
 * which stay valid only until those lists change.
 */
#include "meta/ShopData.h"

#include <fmt/format.h>

#include <typeinfo>

#include "game/dress/DressData.h"

namespace fm {

namespace {

// A linear search that gives null for an unknown id; the pointer refers to the element inside the
// list, not to a copy.
const ShopDressData* Find(const std::vector<ShopDressData>& list, const std::string& id) {
    for (const auto& item : list)
        if (item.id == id) return &item;
    return nullptr;
}

std::vector<ShopDressData> ReadList(const JsonReader& data, const char* key) {
    std::vector<ShopDressData> list;
    for (auto& d : data.Array(key)) {
        ShopDressData item;
        item.id = d.String("id");
        if (item.id.empty()) d.Fail("id", "must not be empty");
        // The item joins the list only at the end of the loop, so this search sees just the
        // earlier entries and never matches the item itself.
        if (Find(list, item.id)) d.Fail("id", fmt::format("\"{}\" is listed twice", item.id));
        item.name = d.Text("name");
        item.icon = d.String("icon");
        item.buyNeedResource = d.Int("buyNeedResource", 0, 1000000);
        auto levels = d.Array("dressConfigs");
        // ShopMenu reads dressConfigs[0] on a purchase and uses size() - 1 as its highest index,
        // so an empty list would be read out of range.
        if (levels.empty()) d.Fail("dressConfigs", "needs at least one level");
        for (size_t i = 0; i < levels.size(); ++i) {
            ShopDressConfig config;
            config.desc = levels[i].Text("desc");
            config.upgradeNeedResources = levels[i].Int("upgradeNeedResources", 0, 1000000);
            // 0 marks the top level: a cost before the last level is needed, and none after it.
            bool last = i + 1 == levels.size();
            // Costs of 50, 80, 0 pass; 50, 0, 0 is refused at index 1 and 50, 80, 90 at index 2.
            if (last && config.upgradeNeedResources != 0)
                levels[i].Fail("upgradeNeedResources", "the last level has no next level to upgrade to; must be 0");
            if (!last && config.upgradeNeedResources == 0)
                levels[i].Fail("upgradeNeedResources", "0 marks the top level; only the last level may have it");
            item.dressConfigs.push_back(std::move(config));
        }
        list.push_back(std::move(item));
    }
    return list;
}

template <class T>
const T* RecordOf(const std::vector<std::unique_ptr<ConfigRecord>>& all) {
    // The match is on the exact dynamic type, which makes the cast valid; a class derived from T
    // would not be found.
    for (const auto& record : all) {
        const ConfigRecord& r = *record;
        if (typeid(r) == typeid(T)) return static_cast<const T*>(record.get());
    }
    return nullptr;
}

// With no dress records at all, a list holding just the default still passes, while another dress
// in it counts as having 0 levels and is refused.
void CheckAgainst(const std::vector<ShopDressData>& list, const char* key, const char* defaultId, const DressDataBase* records,
                  const std::string& file) {
    if (!Find(list, defaultId)) throw DataError(fmt::format("{}: field \"{}\": the default dress \"{}\" is missing", file, key, defaultId));
    for (size_t i = 0; i < list.size(); ++i) {
        const ShopDressData& item = list[i];
        if (item.id == defaultId) continue;
        int levels = records ? records->LevelCount(item.id) : 0;
        std::string recordFile = records ? records->sourceFile : "the dress records";
        if (levels == 0)
            throw DataError(fmt::format("{}: field \"{}[{}].id\": \"{}\" is not a dress of {}", file, key, i, item.id, recordFile));
        // Three levels here against four in the dress record is an error, so a level number means
        // the same in both.
        if (static_cast<int>(item.dressConfigs.size()) != levels)
            throw DataError(fmt::format("{}: field \"{}[{}].dressConfigs\": {} levels, but {} gives \"{}\" {}", file, key, i,
                                        item.dressConfigs.size(), recordFile, item.id, levels));
    }
    // A dress record the shop does not list could never be bought.
    if (records)
        for (const auto& dress : records->dresses)
            if (!Find(list, dress.id))
                throw DataError(fmt::format("{}: field \"{}\": dress \"{}\" of {} is not in the shop", file, key, dress.id, records->sourceFile));
}

}  // namespace

const ShopDressData* ShopData::GetDuckItem(const std::string& id) const { return Find(duckShopDressDatas, id); }
const ShopDressData* ShopData::GetRingItem(const std::string& id) const { return Find(ringShopDressDatas, id); }

void ShopData::Read(const JsonReader& data) {
    duckShopDressDatas = ReadList(data, "duckShopDressDatas");
    ringShopDressDatas = ReadList(data, "ringShopDressDatas");
}

void ShopData::CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const {
    CheckAgainst(duckShopDressDatas, "duckShopDressDatas", kDuckDressDefault, RecordOf<DuckDressData>(all), sourceFile);
    CheckAgainst(ringShopDressDatas, "ringShopDressDatas", kRingDressDefault, RecordOf<RingDressData>(all), sourceFile);
}

}  // namespace fm
