/*
 * Loads the equipment table from JSON and checks it on the way in, which lets EquipBall::InitEquip
 * index levels and colours with a single range check. The table reads its items, each item reads
 * its levels, and a broken rule goes to JsonReader::Fail with the field's name.
 */
#include "game/bodies/EquipConfigData.h"

#include "engine/JsonReader.h"

namespace fm {

void EquipConfig::Read(const JsonReader& r) {
    cd = r.Float("cd");
    range = r.Float("range");
    otherNumValue = r.Float("otherNumValue", 0);
    otherStringValue = r.Text("otherStringValue", "");
    recovery = r.Int("recovery", 0);
    desc = r.Text("desc");
    isMax = r.Bool("isMax", false);
    // A cooldown of zero would fire every frame; a reach of zero sees nothing.
    if (cd <= 0) r.Fail("cd", "must be above 0");
    if (range <= 0) r.Fail("range", "must be above 0");
    if (recovery < 0) r.Fail("recovery", "must not be below 0");
    if (desc.empty()) r.Fail("desc", "must not be empty");
}

void EquipItemConfig::Read(const JsonReader& r) {
    id = r.String("id");
    iconImg = r.String("iconImg");
    iconLineImg = r.String("iconLineImg");
    // Emptied first, so reading into a filled item replaces its levels and does not append to
    // them.
    levelColors.clear();
    for (auto& c : r.Array("levelColors")) levelColors.push_back(c.AsColour());
    equipConfigs.clear();
    for (auto& c : r.Array("equipConfigs")) equipConfigs.emplace_back().Read(c);
    if (id.empty()) r.Fail("id", "must not be empty");
    if (equipConfigs.empty()) r.Fail("equipConfigs", "must hold at least one level");
    if (levelColors.size() != equipConfigs.size()) r.Fail("levelColors", "needs one colour per level of equipConfigs");
    // With three levels the marks must be false, false, true: a missing mark on the last level
    // fails just like an early one.
    for (size_t i = 0; i < equipConfigs.size(); ++i)
        if (equipConfigs[i].isMax != (i + 1 == equipConfigs.size()))
            r.Fail("equipConfigs", "only the last level is marked isMax");
}

const EquipItemConfig* EquipConfigData::GetItem(const std::string& id) const {
    // The result points into equipItemConfigs, so it must not be kept across another Read.
    for (const auto& item : equipItemConfigs)
        if (item.id == id) return &item;
    return nullptr;
}

void EquipConfigData::Read(const JsonReader& data) {
    equipItemConfigs.clear();
    for (auto& item : data.Array("equipItemConfigs")) equipItemConfigs.emplace_back().Read(item);
}

}  // namespace fm
