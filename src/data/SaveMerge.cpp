#include "data/SaveMerge.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

#include "data/GameData.h"

namespace fm {
namespace {

std::optional<int64_t> IntOf(const PrefsValue& value) {
    if (value.index() != 0) return std::nullopt;
    return std::get<0>(value);
}

std::optional<int64_t> DecimalOf(const PrefsValue& value) {
    if (value.index() != 2) return std::nullopt;
    const std::string& text = std::get<2>(value);
    int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::vector<std::string> Parts(const std::optional<PrefsValue>& value) {
    std::vector<std::string> parts;
    if (!value || value->index() != 2) return parts;
    std::istringstream in(std::get<2>(*value));
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? "," : "") + parts[i];
    return text;
}

int LevelAt(const std::vector<std::string>& levels, size_t i) {
    int level = 0;
    if (i < levels.size()) std::from_chars(levels[i].data(), levels[i].data() + levels[i].size(), level);
    return level;
}

// Progress that only grows: the best score, chapters read and unlocked, the tutorial and other one-way flags.
const std::set<std::string> kHigher = {GameData::MAXSCORE,   GameData::STORYPROGRESS,  GameData::UNLOCKSTORYINDEX,
                                       GameData::ISGUIDE,    GameData::ISBOSSGUIDE,    GameData::PERMISSION,     GameData::ISAGREEPRIVACY,
                                       GameData::TODAYSHARECOUNT};
// Amounts the run changed from what it read: the saved amount takes the run's change.
const std::set<std::string> kAdded = {GameData::TOTALSCORE, GameData::TOTALCOMBOREWARDCOUNT, GameData::SHOWVIDEOCOUNT,
                                      GameData::FISHCOUNT, GameData::ENERGY};
// Moments: the later one.
const std::set<std::string> kLater = {GameData::UPDATEENERGYTIMESTAMP, GameData::SHOWVIDEOTIME, GameData::GETFREEFISHTIME,
                                      GameData::LASTUPDATERANKINGTIMESTAMP};

}  // namespace

PrefsValue SaveMerge::Join(const std::string& key, const PrefsValue& saved, const PrefsValue& run,
                           const PrefsSavedLookup& savedOf) const {
    if (kHigher.count(key) || kAdded.count(key)) {
        auto s = IntOf(saved), r = IntOf(run);
        if (!s || !r) return run;
        if (kHigher.count(key)) return std::max(*s, *r);
        auto it = loaded.find(key);
        int64_t change = *r - (it == loaded.end() ? 0 : it->second);
        return std::max<int64_t>(0, *s + change);
    }
    if (kLater.count(key)) {
        auto s = DecimalOf(saved), r = DecimalOf(run);
        return s && (!r || *s > *r) ? saved : run;
    }
    // Dresses: every dress owned on either side, each at the higher of its levels. Both keys list the
    // dresses in the same order (the saved ones first), so the two lists stay parallel.
    if (key == GameData::DRESSIDS || key == GameData::DRESSLEVELS) {
        std::vector<std::string> savedIds = Parts(savedOf(GameData::DRESSIDS));
        std::vector<std::string> savedLevels = Parts(savedOf(GameData::DRESSLEVELS));
        std::vector<std::string> runLevels = key == GameData::DRESSLEVELS ? Parts(run) : std::vector<std::string>{};
        std::vector<std::string> ids = savedIds;
        for (const auto& id : runDressIds)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        if (key == GameData::DRESSIDS) return Joined(ids);
        std::vector<std::string> levels;
        for (const auto& id : ids) {
            int level = 0;
            if (auto s = std::find(savedIds.begin(), savedIds.end(), id); s != savedIds.end())
                level = LevelAt(savedLevels, static_cast<size_t>(s - savedIds.begin()));
            if (auto r = std::find(runDressIds.begin(), runDressIds.end(), id); r != runDressIds.end())
                level = std::max(level, LevelAt(runLevels, static_cast<size_t>(r - runDressIds.begin())));
            levels.push_back(std::to_string(level));
        }
        return Joined(levels);
    }
    // Choices the player made in this run (volumes, dresses worn, switches) and caches it refreshed.
    return run;
}

}  // namespace fm
