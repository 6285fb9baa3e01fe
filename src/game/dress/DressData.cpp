/*
 * Turns the JSON dress lists into records and answers which effect a dress carries at a given
 * level. ReadList is the shared loader: the duck and ring kinds pass it their own keys, and it
 * asks the virtual ArgumentCount whether an effect name exists and how many arguments it reads.
 * Lookups scan the loaded list by id, and OwnedDressEntry joins them with the level stored in the
 * player data.
 */
#include "game/dress/DressData.h"

#include <fmt/format.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "engine/Log.h"

namespace fm {

const DressConfig* DressDataBase::GetItem(const std::string& id, int level) const {
    for (const auto& dress : dresses)
        if (dress.id == id) {
            // The negative check has to come before the cast to size_t, which would turn -1 into a
            // huge index.
            if (level < 0 || level >= static_cast<int>(dress.configs.size())) return nullptr;
            return &dress.configs[static_cast<size_t>(level)];
        }
    return nullptr;
}

int DressDataBase::LevelCount(const std::string& id) const {
    for (const auto& dress : dresses)
        if (dress.id == id) return static_cast<int>(dress.configs.size());
    return 0;
}

void DressDataBase::ReadList(const JsonReader& data, const char* listKey, const char* configsKey) {
    // Clearing first makes a second read replace the list instead of adding to it.
    dresses.clear();
    for (auto& d : data.Array(listKey)) {
        DressType dress;
        dress.id = d.String("id");
        if (dress.id.empty()) d.Fail("id", "must not be empty");
        // The new dress joins the list only at the end of the loop body, so it is compared with
        // earlier ones and not with itself. Lookups stop at the first match, so a second entry
        // with the same id could not be reached.
        for (const auto& other : dresses)
            if (other.id == dress.id) d.Fail("id", fmt::format("\"{}\" is listed twice", dress.id));
        for (auto& c : d.Array(configsKey)) {
            DressConfig config;
            config.eventName = c.String("eventName");
            int needs = ArgumentCount(config.eventName);
            if (needs < 0) c.Fail("eventName", fmt::format("\"{}\" is not an effect of this kind of dress", config.eventName));
            for (auto& a : c.Array("eventArgs")) {
                // Arguments are chances, seconds and counts: a number within the pond's count bound.
                if (!a.Raw().is_number() || std::abs(a.Raw().get<double>()) > 10000) a.FailHere("must be a number within +-10000");
                config.eventArgs.push_back(a.Raw().get<float>());
            }
            // Only too few arguments are refused; extra ones are kept. Event_AddArmor needs 3, so
            // 2 are reported and 4 pass.
            if (static_cast<int>(config.eventArgs.size()) < needs)
                c.Fail("eventArgs", fmt::format("\"{}\" reads {} arguments, {} given", config.eventName, needs, config.eventArgs.size()));
            config.isExecuteInit = c.Bool("isExecuteInit");
            dress.configs.push_back(std::move(config));
        }
        if (dress.configs.empty()) d.Fail(configsKey, "needs at least one level");
        dresses.push_back(std::move(dress));
    }
}

int DuckDressData::EffectArgumentCount(const std::string& name) {
    if (name == "Event_AddScore") return 2;
    if (name == "Event_AddComboTime") return 1;
    if (name == "Event_AddLifeTime") return 1;
    if (name == "Event_Freeze") return 2;
    return -1;
}

int RingDressData::EffectArgumentCount(const std::string& name) {
    if (name == "Event_AddArmor") return 3;
    if (name == "Event_Freeze") return 2;
    if (name == "Event_FissionDuck" || name == "Event_Fission_MergeTentacle" || name == "Event_Fission_MergeTentacle_MergeBomb")
        return 0;
    if (name == "Event_AddRing") return 2;
    if (name == "Event_MergeToFissionNet" || name == "RingDressTest") return 0;
    // Unknown names give -1 because 0 is a valid count here: Event_FissionDuck reads no arguments.
    return -1;
}

const DressConfig* OwnedDressEntry(const DressDataBase* records, const std::string& id, const char* body, int& level) {
    level = 0;
    GameData::Instance()->GetDressState(id, level);
    // Missing records and a missing entry take the same path: one error and a null result.
    const DressConfig* entry = records ? records->GetItem(id, level) : nullptr;
    // The player data checks the dress in use at load; this only guards a record set without it.
    if (!entry)
        Log::Error("{0} dress \"{1}\" level {2} is not in the dress records; the {0} wears none", body, id, level);
    return entry;
}

}  // namespace fm
