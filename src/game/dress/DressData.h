#pragma once
// The dress records: for each duck dress and ring dress, one entry per dress level naming the effect
// that level carries (an effect name with its arguments) and whether it runs when the body is made or
// at each rescue. The effect names a kind understands, and how many arguments each reads, are listed
// here, so a record naming an effect that does not exist or giving it too few arguments fails at load.
#include <string>
#include <vector>

#include "data/ConfigRecord.h"

namespace fm {

struct DressConfig {
    std::string eventName;
    std::vector<float> eventArgs;
    bool isExecuteInit = false;
};

struct DressType {
    std::string id;
    std::vector<DressConfig> configs;  // index = dress level, from 0
};

// What the records of one kind share: reading the list and looking up an entry.
class DressDataBase : public ConfigRecord {
public:
    std::vector<DressType> dresses;

    // Entry `level` of the first dress with `id`; nullptr for an unknown id or a level beyond its entries.
    const DressConfig* GetItem(const std::string& id, int level) const;
    // The number of levels of dress `id`; 0 when there is no such dress.
    int LevelCount(const std::string& id) const;

protected:
    void ReadList(const JsonReader& data, const char* listKey, const char* configsKey);
    // The number of arguments effect `name` reads, or -1 when this kind has no such effect.
    virtual int ArgumentCount(const std::string& name) const = 0;
};

// The entry of dress `id` at the level the player owns of it (that level goes to `level`), or nullptr
// when `records` lack it: logged, naming the `body` ("duck", "ring") that then wears none.
const DressConfig* OwnedDressEntry(const DressDataBase* records, const std::string& id, const char* body, int& level);

class DuckDressData : public DressDataBase {
public:
    void Read(const JsonReader& data) override { ReadList(data, "duckDresses", "duckDressConfigs"); }
    static int EffectArgumentCount(const std::string& name);

protected:
    int ArgumentCount(const std::string& name) const override { return EffectArgumentCount(name); }
};

class RingDressData : public DressDataBase {
public:
    void Read(const JsonReader& data) override { ReadList(data, "ringDresses", "ringDressConfigs"); }
    static int EffectArgumentCount(const std::string& name);

protected:
    int ArgumentCount(const std::string& name) const override { return EffectArgumentCount(name); }
};

}  // namespace fm
