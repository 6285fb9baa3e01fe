/*
 * Holds the player's progress in memory and mirrors it key by key in the preferences store. Load
 * reads the keys, brings damaged values into range, grants the energy earned while the game was
 * closed and records in the shared merge state what this run started from. After that the update
 * methods change a field and write its key together, and some also report through the optional
 * functions of PlayerDataLinks. Update gives the store its turn each frame and runs Load again
 * once values missed at start have been read.
 */
#include "data/GameData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "data/EnergyControl.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Random.h"
#include "engine/TextTable.h"
#include "engine/WallClock.h"
#include "data/PlayerDataLinks.h"

namespace fm {
namespace {

// Stamps and levels are decimal numbers; anything else (a store edited by hand, a torn value) reads as
// `fallback` instead of stopping the game.
int64_t ParseDecimal(const std::string& text, int64_t fallback = 0) {
    int64_t value = 0;
    // from_chars skips no spaces and takes no plus sign, and the end check refuses trailing
    // characters, so "12x", an empty text and a number too large for 64 bits all give the
    // fallback.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::Error("saved number \"{}\" is not a decimal number; read as {}", text, fallback);
        return fallback;
    }
    return value;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline yields no empty last part, so "a," would give one part; adding it here gives two and
    // keeps the id and level lists aligned.
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

template <class T>
std::string Join(const std::vector<T>& items) {
    std::ostringstream out;
    for (size_t i = 0; i < items.size(); ++i) out << (i ? "," : "") << items[i];
    return out.str();
}

// The links are functions that may be unset, so each is tested before it is called; only Tuning is
// called without a test.
PlayerDataLinks& Links() { return PlayerDataLinks::Get(); }

template <class T>
T ClampLoaded(const char* key, T value, T lo, T hi) {
    T legal = std::clamp(value, lo, hi);
    if (legal != value) Log::Error("player data: saved \"{}\" {} is outside {} to {}; read as {}", key, value, lo, hi, legal);
    return legal;
}

}  // namespace

PrefsStore& GameData::Store() { return App::Current().Prefs(); }

// The present value is the fallback when the field is absent. Load uses this default for the ring
// dress, so the fields have to be read before it runs.
void GameData::ReadFields(JsonReader& fields) { ringDressDefault = fields.String("ringDressDefault", ringDressDefault); }

int64_t GameData::GetTimestampToSeconds() { return WallClock::NowSeconds(); }

void GameData::Load() {
    PrefsStore& s = Store();
    const PlayerTuning config = Links().Tuning();
    // The rule captures a copy of the shared pointer and not `this`, so it sees later changes to
    // the merge state without depending on this object's lifetime.
    s.SetMergeRule([merge = merge_](const std::string& key, const PrefsValue& saved, const PrefsValue& run,
                                    const PrefsSavedLookup& savedOf) { return merge->Join(key, saved, run, savedOf); });

    isPermission = s.GetInt(PERMISSION) != 0;
    isOpenWallSideLine = s.GetInt(ISOPENWALLSIDELINE) != 0;
    // A new player gets the hint (the ducks a lifted ring fits light up); the setting turns it off for good.
    isOpenSelectBoot = s.GetInt(ISOPENSELECTBOOT, 1) != 0;
    isAgreePrivacy = s.GetInt(ISAGREEPRIVACY) != 0;
    // HasKey tells a volume saved as 0 from one never saved: a muted player stays muted, a new one
    // starts at full volume.
    soundVolume = s.HasKey(SOUNDVOLUME) ? s.GetFloat(SOUNDVOLUME) : 1.0f;
    musicVolume = s.HasKey(MUSICVOLUME) ? s.GetFloat(MUSICVOLUME) : 1.0f;
    maxScore = s.GetInt(MAXSCORE);
    totalComboRewardCount = s.GetInt(TOTALCOMBOREWARDCOUNT);
    totalScore = s.GetInt(TOTALSCORE);
    isGuide = s.GetInt(ISGUIDE) == 1;
    isBossGuide = s.GetInt(ISBOSSGUIDE) == 1;
    storyProgress = StoryIndexFromSave(STORYPROGRESS);
    unlockStoryIndex = StoryIndexFromSave(UNLOCKSTORYINDEX);

    energy = s.GetInt(ENERGY, config.initEnergy);
    energy = ClampLoaded(ENERGY, energy, 0, kMostEnergy);
    // Recorded before the refill below, so the units granted there count as this run's change and
    // not as part of what was loaded. That is why KeepWhatWasLoaded leaves energy out.
    merge_->loaded[ENERGY] = energy;
    std::string stamp = s.GetString(UPDATEENERGYTIMESTAMP);
    // At or above the maximum nothing is refilled, and energy beyond it is kept. The test for a
    // positive interval also guards the division below.
    if (energy < config.maxEnergy && !stamp.empty() && config.updateEnergyTimeSeconds > 0) {
        // A torn stamp reads as now and is written anew: reading it as 0 would count every interval since
        // 1970 as a refill.
        const int64_t torn = -1;
        lastUpdateEnergyTimeStamp = ParseDecimal(stamp, torn);
        if (lastUpdateEnergyTimeStamp == torn) SetUpdateEnergyTime();
        // A stamp in the future, as after the clock was set back, becomes now and so gives no
        // refill instead of a negative count.
        lastUpdateEnergyTimeStamp =
            ClampLoaded(UPDATEENERGYTIMESTAMP, lastUpdateEnergyTimeStamp, int64_t{0}, GetTimestampToSeconds());
        // Whole intervals only: with an interval of 600 and 1500 seconds gone, n is 2, so energy 3
        // of at most 10 becomes 5. The stamp is then set to now, and the remaining 300 seconds are
        // not carried over.
        int64_t n = (GetTimestampToSeconds() - lastUpdateEnergyTimeStamp) / config.updateEnergyTimeSeconds;
        if (n > 0) {
            // The minimum is taken in 64 bits, so a very long absence cannot overflow before the
            // cast to int.
            UpdateEnergy(static_cast<int>(std::min<int64_t>(config.maxEnergy, energy + n)));
            SetUpdateEnergyTime();
        }
    }

    std::string today = WallClock::DateString();
    // Any difference in the date starts a new count, an earlier date included. The new date is
    // saved with the zero, or the next start on the same day would reset the count again.
    if (s.GetString(TODAYTIME) != today) {
        todayShareCount = 0;
        s.SetString(TODAYTIME, today);
        s.SetInt(TODAYSHARECOUNT, 0);
    } else {
        todayShareCount = s.GetInt(TODAYSHARECOUNT);
    }

    showVideoCount = s.GetInt(SHOWVIDEOCOUNT);
    if (std::string t = s.GetString(SHOWVIDEOTIME); !t.empty()) showVideoTime = ParseDecimal(t);

    // Without a saved value the field keeps -1, which UpdateRanking takes as no minimum known yet.
    if (s.HasKey(MINRANKINGSCORE)) minRankingScore = s.GetInt(MINRANKINGSCORE);
    selfRankingScore = s.GetInt(SELFRANKINGSCORE);
    selfRanking = s.GetInt(SELFRANKING);
    rankingCount = s.GetInt(RANKINGCOUNT);
    if (std::string t = s.GetString(LASTUPDATERANKINGTIMESTAMP); !t.empty()) lastUpdateRankingTimeStamp = ParseDecimal(t);

    duckDressId = s.HasKey(DUCKDRESSID) ? s.GetString(DUCKDRESSID) : duckDressDefault;
    ringDressId = s.HasKey(RINGDRESSID) ? s.GetString(RINGDRESSID) : ringDressDefault;
    dressIds.clear();
    dressLevels.clear();
    // Both lists are read even when there are no owned dresses, so the store knows this run has seen (or
    // missed) each before it writes either.
    std::string savedLevels = s.GetString(DRESSLEVELS);
    if (s.HasKey(DRESSIDS)) {
        for (auto& id : Split(s.GetString(DRESSIDS), ',')) dressIds.push_back(id);
        for (auto& level : Split(savedLevels, ',')) dressLevels.push_back(static_cast<int>(ParseDecimal(level)));
        // The two lists are parallel; a shorter level list would leave owned dresses without a level.
        if (dressLevels.size() != dressIds.size()) {
            Log::Error("saved dress levels ({}) do not match the owned dresses ({}); missing levels read as 0",
                       dressLevels.size(), dressIds.size());
            // resize also drops surplus levels, so both lists have equal length from here on;
            // CheckDressesInUse and UpgradeDress index one by a position in the other.
            dressLevels.resize(dressIds.size(), 0);
        }
    } else {
        // A store without a dress list starts with the two dresses in use as owned, at level 0.
        // This stays in memory until SaveDressLists writes the lists.
        dressIds = {duckDressId, ringDressId};
        dressLevels = {0, 0};
    }

    // Needs the dresses in use and both lists in place, as it compares them with each other.
    CheckDressesInUse();

    fishCount = s.GetInt(FISHCOUNT, config.initFishCount);
    std::string freeFish = s.GetString(GETFREEFISHTIME);
    lastGetFreeFishTime = freeFish.empty() ? 0 : ParseDecimal(freeFish);
    ClampLoadedValues();
    // Comes after the clamping, so the recorded starting amounts are the legal values the run
    // really works with.
    KeepWhatWasLoaded();
    merge_->runDressIds = dressIds;
    Log::Info("player data loaded: best score {}", maxScore);
}

// A damaged or hand-edited store may hold what play can never produce (negative fish, a stamp in the
// future): each such value is brought into its range in memory, with one error line naming what was
// saved; the store keeps it until the game writes that key anew.
void GameData::ClampLoadedValues() {
    const int64_t now = GetTimestampToSeconds();
    const int most = std::numeric_limits<int>::max();
    for (auto [key, count] : {std::pair{MAXSCORE, &maxScore}, {TOTALSCORE, &totalScore},
                              {TOTALCOMBOREWARDCOUNT, &totalComboRewardCount}, {TODAYSHARECOUNT, &todayShareCount},
                              {SHOWVIDEOCOUNT, &showVideoCount}, {SELFRANKINGSCORE, &selfRankingScore},
                              {SELFRANKING, &selfRanking}, {RANKINGCOUNT, &rankingCount}, {FISHCOUNT, &fishCount}})
        *count = ClampLoaded(key, *count, 0, most);
    // -1 stays legal here because it marks an unknown minimum.
    minRankingScore = ClampLoaded(MINRANKINGSCORE, minRankingScore, -1, most);
    for (auto [key, stamp] : {std::pair{UPDATEENERGYTIMESTAMP, &lastUpdateEnergyTimeStamp}, {SHOWVIDEOTIME, &showVideoTime},
                              {LASTUPDATERANKINGTIMESTAMP, &lastUpdateRankingTimeStamp},
                              {GETFREEFISHTIME, &lastGetFreeFishTime}})
        *stamp = ClampLoaded(key, *stamp, int64_t{0}, now);
    // NaN is tested first because std::clamp would let it through: every comparison with NaN is
    // false.
    for (auto [key, volume] : {std::pair{SOUNDVOLUME, &soundVolume}, {MUSICVOLUME, &musicVolume}})
        if (std::isnan(*volume)) {
            Log::Error("player data: saved \"{}\" is not a number; read as 1", key);
            *volume = 1.0f;
        } else {
            *volume = ClampLoaded(key, *volume, 0.0f, 1.0f);
        }
}

// What the run starts from, for joining the amounts it changes with saved ones it could not read yet.
void GameData::KeepWhatWasLoaded() {
    merge_->loaded[TOTALSCORE] = totalScore;
    merge_->loaded[TOTALCOMBOREWARDCOUNT] = totalComboRewardCount;
    merge_->loaded[SHOWVIDEOCOUNT] = showVideoCount;
    merge_->loaded[FISHCOUNT] = fishCount;
}

void GameData::Update(float) {
    PrefsStore& s = Store();
    s.RetryUnsaved();
    // Asked after the retry, so values the store manages to read during this frame's retry can be
    // taken in at once.
    if (s.TakeMissedValuesRead()) ReloadMissedValues();
    if (s.TakeSaveTroubleNotice() && Links().alert) Links().alert(Text(kSaveTroubleAlert));
}

void GameData::ReloadMissedValues() {
    Log::Info("player data: the saved values that could not be read at start are read now and joined with this run's");
    Load();
    // Load has replaced the energy here. Without this step EnergyControl would keep its older
    // count and write it back over the joined one at its next change.
    if (EnergyControl::HasInstance()) EnergyControl::Instance()->TakeSavedEnergy();
}

void GameData::SetPermission() {
    isPermission = true;
    Store().SetInt(PERMISSION, 1);
}

void GameData::UpdateOpenWallSideLine(bool v) {
    isOpenWallSideLine = v;
    Store().SetInt(ISOPENWALLSIDELINE, v ? 1 : 0);
}

void GameData::UpdateOpenSelectBoot(bool v) {
    isOpenSelectBoot = v;
    Store().SetInt(ISOPENSELECTBOOT, v ? 1 : 0);
}

void GameData::AgreePrivacy() {
    isAgreePrivacy = true;
    Store().SetInt(ISAGREEPRIVACY, 1);
}

void GameData::UpdateSoundVolume(float v) {
    soundVolume = v;
    Store().SetFloat(SOUNDVOLUME, v);
}

void GameData::UpdateMusicVolume(float v) {
    musicVolume = v;
    Store().SetFloat(MUSICVOLUME, v);
}

void GameData::UpdateGuideState(bool v) {
    isGuide = v;
    Store().SetInt(ISGUIDE, v ? 1 : 0);
}

void GameData::UpdateBossGuideState(bool v) {
    isBossGuide = v;
    Store().SetInt(ISBOSSGUIDE, v ? 1 : 0);
}

void GameData::UpdateMaxScore(int newScore) {
    if (newScore <= maxScore) return;
    // Set before the task starts, because UpdateRanking sends maxScore and not its own argument.
    maxScore = newScore;
    Store().SetInt(MAXSCORE, maxScore);
    StartTask(UpdateRanking(newScore));
    UpdateUnlockStoryIndexWithMaxScore(newScore);
}

void GameData::UpdateTotalScore(int newScore) {
    // Despite its name, `newScore` is the amount to add, not the new total.
    totalScore += newScore;
    Store().SetInt(TOTALSCORE, totalScore);
}

void GameData::UpdateTotalComboRewardCount() {
    totalComboRewardCount += 1;
    Store().SetInt(TOTALCOMBOREWARDCOUNT, totalComboRewardCount);
    if (Links().updateComboRewardCountAch) Links().updateComboRewardCountAch(totalComboRewardCount);
}

// A saved chapter index outside the story (a save from a longer story, a hand-edited store) reads as the
// nearest chapter; the stored value is left as it is, so nothing the player had is lost.
int GameData::StoryIndexFromSave(const char* key) {
    int saved = Store().GetInt(key);
    size_t chapters = Links().storyUnlockScores ? Links().storyUnlockScores().size() : 0;
    // With no chapters the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. Otherwise, with 5 chapters, a saved 7 reads as 4.
    if (chapters == 0) return saved;
    int index = std::clamp(saved, 0, static_cast<int>(chapters) - 1);
    if (index != saved) Log::Error("player data: \"{}\" {} is not a story chapter; read as {}", key, saved, index);
    return index;
}

void GameData::UpdateStoryProgress(int storyIndex) {
    // Progress only moves forward, so replaying an earlier or the same chapter neither writes nor
    // reports an achievement.
    if (storyIndex <= storyProgress) return;
    storyProgress = storyIndex;
    Store().SetInt(STORYPROGRESS, storyProgress);
    if (Links().updateStoryAch) Links().updateStoryAch(storyProgress);
}

void GameData::UnlockStory(int index) {
    if (index <= unlockStoryIndex) return;
    unlockStoryIndex = index;
    Store().SetInt(UNLOCKSTORYINDEX, unlockStoryIndex);
    if (Links().alert) Links().alert(Text("story.unlockedAlert"));
}

void GameData::UpdateUnlockStoryIndexWithMaxScore(int score) {
    if (!Links().storyUnlockScores) return;
    const std::vector<int> unlockScores = Links().storyUnlockScores();
    // One score may open several chapters. With unlock scores {0, 100, 300}, index 0 and score
    // 350, the loop unlocks 1, then 2, and ends at 3, past the list. UnlockStory raises the index
    // on each pass, which is what ends the loop, and shows an alert for each chapter.
    for (;;) {
        size_t i = static_cast<size_t>(unlockStoryIndex + 1);
        if (i >= unlockScores.size() || score < unlockScores[i]) return;
        UnlockStory(static_cast<int>(i));
    }
}

void GameData::UpdateEnergy(int value) {
    // EnergyControl holds its own copy of the count, which this does not change; the refill stamp
    // is a separate call, SetUpdateEnergyTime.
    energy = value;
    Store().SetInt(ENERGY, energy);
}

void GameData::SetUpdateEnergyTime() {
    lastUpdateEnergyTimeStamp = GetTimestampToSeconds();
    Store().SetString(UPDATEENERGYTIMESTAMP, std::to_string(lastUpdateEnergyTimeStamp));
}

void GameData::UpdateShowVideoCount(int v) {
    showVideoCount += v;
    Store().SetInt(SHOWVIDEOCOUNT, showVideoCount);
    showVideoTime = GetTimestampToSeconds();
    Store().SetString(SHOWVIDEOTIME, std::to_string(showVideoTime));
    if (Links().updateVideoCountAch) Links().updateVideoCountAch(showVideoCount);
}

void GameData::UpdateTodayShareCount(int v) {
    // Only adds to the count; the return to 0 on a new day happens in Load.
    todayShareCount += v;
    Store().SetInt(TODAYSHARECOUNT, todayShareCount);
}

void GameData::LoginSuccess(const std::string& _objectId) {
    // Login state lives in memory only, so each run begins logged out.
    objectId = _objectId;
    isLogin = true;
}

Task<void> GameData::UpdateRanking(int score) {
    // A score below the known minimum ends here without a request; -1 lets any score through.
    if (minRankingScore != -1 && score < minRankingScore) co_return;
    if (!Links().getMinRankingResult) co_return;
    int lowest = co_await Links().getMinRankingResult();
    minRankingScore = lowest;
    // Checked against the fresh minimum: with 50 known, a score of 60 asks, but an answer of 70
    // sends nothing. maxScore is read after the wait, so a better score reached meanwhile is the
    // one sent. The object must still exist when the task resumes.
    if (minRankingScore < score && Links().updateUserRanking) Links().updateUserRanking(maxScore);
}

void GameData::SaveSelfRank(int value, int rank) {
    selfRankingScore = value;
    selfRanking = rank;
    Store().SetInt(SELFRANKINGSCORE, value);
    Store().SetInt(SELFRANKING, rank);
}

void GameData::SaveMinRankingScore(int score) {
    minRankingScore = score;
    Store().SetInt(MINRANKINGSCORE, score);
}

void GameData::SaveRankingItem(int index, const std::string& username, const std::string& avatar, int value, int rank) {
    // Each row has its own four keys, prefix plus index, such as "RankingNickname3".
    // GetRankingItem builds the same names, so both must change together.
    std::string i = std::to_string(index);
    Store().SetString(Ranking_Nickname_Str + i, username);
    Store().SetString(Ranking_Avatar_Str + i, avatar);
    Store().SetInt(Ranking_Value_Str + i, value);
    Store().SetInt(Ranking_Rank_Str + i, rank);
}

void GameData::SaveRankingCount(int count) {
    rankingCount = count;
    Store().SetInt(RANKINGCOUNT, count);
}

void GameData::SaveUpdateRankingTime() {
    lastUpdateRankingTimeStamp = GetTimestampToSeconds();
    Store().SetString(LASTUPDATERANKINGTIMESTAMP, std::to_string(lastUpdateRankingTimeStamp));
}

void GameData::GetRankingItem(int index, std::string& username, std::string& avatar, int& value, int& rank) const {
    std::string i = std::to_string(index);
    username = Store().GetString(Ranking_Nickname_Str + i);
    avatar = Store().GetString(Ranking_Avatar_Str + i);
    value = Store().GetInt(Ranking_Value_Str + i);
    rank = Store().GetInt(Ranking_Rank_Str + i);
}

bool GameData::IsUpdateRankingTimeOk() const {
    // Strictly more than the interval: with 600 seconds, 600 gone is still too early and 601 is
    // enough.
    return GetTimestampToSeconds() - lastUpdateRankingTimeStamp > Links().Tuning().updateRankingTimeSeconds;
}

bool GameData::GetDressState(const std::string& id, int& outlevel) const {
    // The first match wins, and `outlevel` is written in both outcomes, so only the return value
    // tells an unowned dress from an owned one at level 0.
    for (size_t i = 0; i < dressIds.size(); ++i)
        if (dressIds[i] == id) {
            outlevel = i < dressLevels.size() ? dressLevels[i] : 0;
            return true;
        }
    outlevel = 0;
    return false;
}

// A save from an older set of dresses may name a dress or level the shop no longer has: the dress in use
// falls back to the default (the stored value stays until the player chooses another), and an owned level
// beyond the dress's top reads as its top.
void GameData::CheckDressesInUse() {
    const auto& count = Links().dressLevelCount;
    // Without the link, or when it answers below zero for the default duck dress, nothing is
    // checked and the saved values stand.
    if (!count || count(duckDressDefault, true) < 0) return;
    for (size_t i = 0; i < dressIds.size(); ++i) {
        // The owned list does not say which ids are duck or ring dresses, so both kinds are asked
        // and the larger answer counts.
        int levels = std::max(count(dressIds[i], true), count(dressIds[i], false));
        // Levels count from 0: a dress with 3 levels has top level 2, so a saved 5 reads as 2. An
        // id with no levels stays in the list with its level.
        if (levels > 0 && dressLevels[i] >= levels) {
            Log::Error("saved dress \"{}\" is at level {}, beyond its top level {}; it reads as {}", dressIds[i], dressLevels[i],
                       levels - 1, levels - 1);
            dressLevels[i] = levels - 1;
        }
        if (dressLevels[i] < 0) dressLevels[i] = 0;
    }
    auto check = [&](std::string& inUse, const std::string& fallback, bool isDuck) {
        int level = 0;
        bool owned = GetDressState(inUse, level);
        // The fallback itself is not tested, so there is always a dress to wear even if the
        // default is missing from the owned list.
        if (inUse != fallback && (!owned || count(inUse, isDuck) == 0)) {
            Log::Error("saved {} dress \"{}\" is not a dress the shop has (or not owned); wearing \"{}\"", isDuck ? "duck" : "ring",
                       inUse, fallback);
            inUse = fallback;
        }
    };
    check(duckDressId, duckDressDefault, true);
    check(ringDressId, ringDressDefault, false);
}

void GameData::SaveDressLists() {
    // The merge rule reads this shared state, so it gets the new list before the store is handed
    // either key.
    merge_->runDressIds = dressIds;
    Store().SetString(DRESSIDS, Join(dressIds));
    Store().SetString(DRESSLEVELS, Join(dressLevels));
}

void GameData::BuyDress(const std::string& id) {
    // Both lists grow together to stay parallel. The id should not be owned yet: a second entry
    // would be out of reach of GetDressState and UpgradeDress, which stop at the first match.
    dressIds.push_back(id);
    dressLevels.push_back(0);
    SaveDressLists();
}

void GameData::UpgradeDress(const std::string& id, int level) {
    for (size_t i = 0; i < dressIds.size(); ++i)
        if (dressIds[i] == id) {
            // `level` is the new level itself, not a step. Only the level list is written, since
            // the ids do not change; an id that is not owned changes nothing.
            dressLevels[i] = level;
            Store().SetString(DRESSLEVELS, Join(dressLevels));
            return;
        }
}

void GameData::SelectDuckDress(const std::string& id) {
    // Ownership is not looked at here; a dress that is not owned is replaced by the default in
    // CheckDressesInUse at the next Load, when the shop's data can be asked.
    duckDressId = id;
    Store().SetString(DUCKDRESSID, id);
}

void GameData::SelectRingDress(const std::string& id) {
    ringDressId = id;
    Store().SetString(RINGDRESSID, id);
}

void GameData::UpdateFishCount(int v) {
    // `v` is a change and may be negative; the count is not held to a range here.
    fishCount += v;
    Store().SetInt(FISHCOUNT, fishCount);
}

void GameData::UpdateGetFreeFishTime() {
    lastGetFreeFishTime = GetTimestampToSeconds();
    Store().SetString(GETFREEFISHTIME, std::to_string(lastGetFreeFishTime));
}


// Empties the store only: the fields keep their values, and a later update writes its own key
// again.
void GameData::DelData() { Store().DeleteAll(); }

int GameData::GetProbability(const std::vector<float>& probabilities) {
    // An empty list gives 0, the same as a draw of the first entry, so a caller that may pass one
    // has to tell them apart.
    if (probabilities.empty()) return 0;
    float sum = 0;
    for (float w : probabilities) sum += w;
    float r = Random::Range(0.0f, sum);
    for (size_t i = 0; i < probabilities.size(); ++i) {
        // With weights {1, 3, 6} and a draw of 5, taking off 1 and then 3 leaves 1, which is below
        // 6, so index 2 is drawn. The test is strict, so a weight of 0 is not picked in the loop.
        if (r < probabilities[i]) return static_cast<int>(i);
        r -= probabilities[i];
    }
    // Reached when all weights are 0, or when the draw equals the total or rounding leaves a
    // remainder past the last weight.
    return 0;
}

}  // namespace fm
