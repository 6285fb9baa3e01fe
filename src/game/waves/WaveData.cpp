#include "game/waves/WaveData.h"

#include <fmt/format.h>

#include "engine/App.h"
#include "engine/AssetPaths.h"

namespace fm {
namespace {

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
        wave.idCounts.push_back(count.Raw().get<int>());
    }
    if (wave.ids.size() != wave.idCounts.size())
        r.Fail("idCounts", fmt::format("needs one count per id ({} ids, {} counts)", wave.ids.size(), wave.idCounts.size()));
    for (size_t i = 0; i < wave.ids.size(); ++i)
        if (wave.ids[i].empty()) r.Fail("ids", fmt::format("entry {} is empty", i));
        else if (!IsKnownBodyId(wave.ids[i])) r.Fail("ids", fmt::format("entry {} names no body the pond can make: \"{}\"", i, wave.ids[i]));
    wave.startNextWaveSurplusCount = r.Int("startNextWaveSurplusCount");
    wave.minTime = r.Float("minTime");
    wave.maxTime = r.Float("maxTime");
    if (wave.minTime <= 0) r.Fail("minTime", "must be above 0");
    if (wave.maxTime < wave.minTime) r.Fail("maxTime", "must not be below minTime");
    return wave;
}

}  // namespace

void WaveData::Read(const JsonReader& data) {
    maxScreenDuckLevelTotal = data.Int("maxScreenDuckLevelTotal");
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
