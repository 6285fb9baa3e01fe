#pragma once
// What each kind of equipment does at each of its levels: the cooldown, the reach, the kind's own value,
// the refund when sold back and the texts and colours the reward menu shows. The id is also the name of
// the body's template. Levels are 0-based indexes into `levelColors` and `equipConfigs`.
#include <string>
#include <vector>

#include "data/ConfigRecord.h"
#include "engine/Math.h"

namespace fm {

struct EquipConfig {
    float cd = 1;
    float range = 1;
    // Meaning by kind: the shooter's duck level, the ring gun's ammunition, the splitter's lowest level
    // left alone, the freeze's seconds, the net's rings per big ring; unused by the healer.
    float otherNumValue = 0;
    // Label of otherNumValue in the reward menu; empty: not shown.
    std::string otherStringValue;
    int recovery = 0;
    std::string desc;
    bool isMax = false;

    void Read(const JsonReader& r);
};

struct EquipItemConfig {
    std::string id;
    std::string iconImg;
    std::string iconLineImg;
    std::vector<Color> levelColors;
    std::vector<EquipConfig> equipConfigs;

    void Read(const JsonReader& r);
};

class EquipConfigData : public ConfigRecord {
public:
    std::vector<EquipItemConfig> equipItemConfigs;

    // The first entry with this id; null when there is none.
    const EquipItemConfig* GetItem(const std::string& id) const;
    void Read(const JsonReader& data) override;
};

}  // namespace fm
