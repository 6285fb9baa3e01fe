#include "game/waves/WaveData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "game/control/ConfigData.h"

#include "engine/App.h"
#include "engine/AssetPaths.h"

namespace fm {
namespace {

constexpr float kMaxWaveSeconds = 3600;

// A wave entry names a duck template, or a hazard the spawner makes in a duck's place.
bool IsKnownBodyId(const std::string& id) {
    if (id == "Bomb" || id == "Meteorite") return true;
    // Without an app (a tool reading records alone) there is no asset folder to look in.
    if (!App::HasCurrent()) return true;
    return AssetPaths::ResolveTemplate(App::Current().GetOptions().assetsDir, id).has_value();
}

WaveItemData ReadWave(const JsonReader& r) {
    WaveItemData wave;
    wave.ids = r.StringArray("ids");
    for (auto& count : r.Array("idCounts")) {
        if (!count.Raw().is_number_integer() || count.Raw().get<int64_t>() < 0) count.FailHere("expected a count of 0 or more");
        wave.idCounts.push_back(count.AsInt(0, ConfigData::kMaxCount));
    }
    int64_t total = 0;
    for (int count : wave.idCounts) total += count;
    if (total > ConfigData::kMaxCount) r.Fail("idCounts", fmt::format("add up to more than {} ducks", ConfigData::kMaxCount));
    if (wave.ids.size() != wave.idCounts.size())
        r.Fail("idCounts", fmt::format("needs one count per id ({} ids, {} counts)", wave.ids.size(), wave.idCounts.size()));
    for (size_t i = 0; i < wave.ids.size(); ++i)
        if (wave.ids[i].empty()) r.Fail("ids", fmt::format("entry {} is empty", i));
        else if (!IsKnownBodyId(wave.ids[i])) r.Fail("ids", fmt::format("entry {} names no body the pond can make: \"{}\"", i, wave.ids[i]));
    wave.startNextWaveSurplusCount = r.Int("startNextWaveSurplusCount", 0, ConfigData::kMaxCount);
    // A wave waits seconds, not hours.
    wave.minTime = r.Float("minTime", -kMaxWaveSeconds, kMaxWaveSeconds);
    wave.maxTime = r.Float("maxTime", -kMaxWaveSeconds, kMaxWaveSeconds);
    if (wave.minTime <= 0) r.Fail("minTime", "must be above 0");
    if (wave.maxTime < wave.minTime) r.Fail("maxTime", "must not be below minTime");
    return wave;
}

}  // namespace

void WaveData::Read(const JsonReader& data) {
    maxScreenDuckLevelTotal = data.Int("maxScreenDuckLevelTotal", std::numeric_limits<int>::min(), ConfigData::kMaxCount * ConfigData::kMaxLevel);
    if (maxScreenDuckLevelTotal <= 0) data.Fail("maxScreenDuckLevelTotal", "must be above 0");
    waveItemDatas.clear();
    autoWaveItemDatas.clear();
    for (auto& w : data.Array("waveItemDatas")) waveItemDatas.push_back(ReadWave(w));
    for (auto& w : data.Array("autoWaveItemDatas")) autoWaveItemDatas.push_back(ReadWave(w));
    if (waveItemDatas.empty()) data.Fail("waveItemDatas", "must hold at least one wave");
    // After the scripted waves the spawner draws from this list for as long as the game lasts.
    if (autoWaveItemDatas.empty()) data.Fail("autoWaveItemDatas", "must hold at least one wave");
}

}  // namespace fm
