#pragma once
// The player's lasting progress and settings. Load reads every key once at start; every change goes
// through an update operation that sets the field and writes its key in the same call, so nothing needs
// saving at exit. This class is the only code that touches the preferences store.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveMerge.h"
#include "data/SingleBehaviour.h"
#include "engine/Task.h"
#include "engine/TextTable.h"

namespace fm {

// A forward declaration is enough here because the class only names the store by reference, in
// Store().
class PrefsStore;

class GameData : public SingleBehaviour<GameData> {
public:
    static constexpr const char* MAXSCORE = "maxScore";
    static constexpr const char* TOTALSCORE = "totalScore";
    static constexpr const char* TOTALCOMBOREWARDCOUNT = "totalComboRewardCount";
    static constexpr const char* STORYPROGRESS = "storyProgress";
    static constexpr const char* UNLOCKSTORYINDEX = "unlockStoryIndex";
    static constexpr const char* ENERGY = "energy";
    static constexpr const char* UPDATEENERGYTIMESTAMP = "updateEnergyTimeStamp";
    static constexpr const char* SOUNDVOLUME = "SoundVolume";
    static constexpr const char* MUSICVOLUME = "musicVolume";
    static constexpr const char* SHOWVIDEOCOUNT = "showVideoCount";
    static constexpr const char* SHOWVIDEOTIME = "showVideoTime";
    static constexpr const char* TODAYSHARECOUNT = "todayShareCount";
    static constexpr const char* TODAYTIME = "todayTime";
    static constexpr const char* ISGUIDE = "isGuide";
    static constexpr const char* ISBOSSGUIDE = "isBossGuide";
    static constexpr const char* PERMISSION = "Permission";
    static constexpr const char* ISOPENWALLSIDELINE = "isOpenWallSideLine";
    static constexpr const char* ISOPENSELECTBOOT = "isOpenSelectBoot";
    static constexpr const char* ISAGREEPRIVACY = "isAgreePrivacy";
    static constexpr const char* DRESSIDS = "dressIds";
    static constexpr const char* DRESSLEVELS = "dressLevels";
    static constexpr const char* DUCKDRESSID = "duckDressId";
    static constexpr const char* RINGDRESSID = "ringDressId";
    static constexpr const char* FISHCOUNT = "fishCount";
    static constexpr const char* GETFREEFISHTIME = "getFreeFishTime";
    static constexpr const char* SELFRANKINGSCORE = "selfRankingScore";
    static constexpr const char* SELFRANKING = "selfRanking";
    static constexpr const char* MINRANKINGSCORE = "minRankingScore";
    static constexpr const char* RANKINGCOUNT = "RankingCount";
    static constexpr const char* LASTUPDATERANKINGTIMESTAMP = "lastUpdateRankingTimeStamp";
    static constexpr const char* Ranking_Nickname_Str = "RankingNickname";
    static constexpr const char* Ranking_Avatar_Str = "RankingAvatar";
    static constexpr const char* Ranking_Value_Str = "RankingValue";
    static constexpr const char* Ranking_Rank_Str = "RankingRank";
    static constexpr const char* duckDressDefault = "duckDressDefault";

    bool isPermission = false;
    bool isOpenWallSideLine = false;
    bool isOpenSelectBoot = false;
    bool isAgreePrivacy = false;  // the privacy notice was agreed to (asked at the first start only)
    float soundVolume = 0;
    float musicVolume = 0;
    int maxScore = 0;
    int totalScore = 0;
    int totalComboRewardCount = 0;
    bool isGuide = false;
    // The first-boss card has been read.
    bool isBossGuide = false;
    int storyProgress = 0;
    int unlockStoryIndex = 0;
    int energy = 0;
    int64_t lastUpdateEnergyTimeStamp = 0;
    int todayShareCount = 0;
    int showVideoCount = 0;
    int64_t showVideoTime = 0;
    int minRankingScore = -1;
    int selfRankingScore = 0;
    int selfRanking = 0;
    int rankingCount = 0;
    int64_t lastUpdateRankingTimeStamp = 0;
    std::string duckDressId;
    std::string ringDressId;
    std::vector<std::string> dressIds;
    std::vector<int> dressLevels;
    int fishCount = 0;
    int64_t lastGetFreeFishTime = 0;
    bool isLogin = false;
    std::string objectId;
    std::string ringDressDefault = "ringDressDefault";

    void ReadFields(JsonReader& fields) override;

    int TodayShareCount() const { return todayShareCount; }
    int ShowVideoCount() const { return showVideoCount; }
    int64_t ShowVideoTime() const { return showVideoTime; }
    int SelfRankingScore() const { return selfRankingScore; }
    int SelfRanking() const { return selfRanking; }
    int RankingCount() const { return rankingCount; }
    int Energy() const { return energy; }
    int64_t LastUpdateEnergyTimeStamp() const { return lastUpdateEnergyTimeStamp; }
    int MaxScore() const { return maxScore; }
    int TotalScore() const { return totalScore; }
    int StoryProgress() const { return storyProgress; }
    int UnlockStoryIndex() const { return unlockStoryIndex; }
    bool IsGuide() const { return isGuide; }
    bool IsBossGuide() const { return isBossGuide; }
    float SoundVolume() const { return soundVolume; }
    float MusicVolume() const { return musicVolume; }
    bool IsLogin() const { return isLogin; }
    const std::string& ObjectId() const { return objectId; }
    bool IsPermission() const { return isPermission; }
    bool IsOpenWallSideLine() const { return isOpenWallSideLine; }
    bool IsOpenSelectBoot() const { return isOpenSelectBoot; }
    const std::string& DuckDressId() const { return duckDressId; }
    const std::string& RingDressId() const { return ringDressId; }
    int FishCount() const { return fishCount; }
    std::string DuckDressDefault() const { return duckDressDefault; }
    const std::string& RingDressDefault() const { return ringDressDefault; }

    void Load();
    // Each frame: the store may retry the changes it could not save yet, and the player is told once
    // when progress stops being saved.
    void Update(float dt) override;
    static constexpr const char* kSaveTroubleAlert = TextKey("alert.saveTrouble");
    // The most energy a save can hold: far more than videos and shares can give in years of play, so a
    // larger value is damage.
    static constexpr int kMostEnergy = 9999;

    void SetPermission();
    void UpdateOpenWallSideLine(bool v);
    void UpdateOpenSelectBoot(bool v);
    void AgreePrivacy();
    void UpdateSoundVolume(float v);
    void UpdateMusicVolume(float v);
    void UpdateGuideState(bool v);
    void UpdateBossGuideState(bool v);
    void UpdateMaxScore(int newScore);
    void UpdateTotalScore(int newScore);
    void UpdateTotalComboRewardCount();
    void UpdateStoryProgress(int storyIndex);
    void UnlockStory(int index);
    void UpdateUnlockStoryIndexWithMaxScore(int score);
    void UpdateEnergy(int value);
    void SetUpdateEnergyTime();
    void UpdateShowVideoCount(int v);
    void UpdateTodayShareCount(int v);
    void LoginSuccess(const std::string& _objectId);
    Task<void> UpdateRanking(int score);

    void SaveSelfRank(int value, int rank);
    void SaveMinRankingScore(int score);
    void SaveRankingItem(int index, const std::string& username, const std::string& avatar, int value, int rank);
    void SaveRankingCount(int count);
    void SaveUpdateRankingTime();
    // Fills all its results through the reference parameters and returns nothing, so a caller gets
    // no separate sign of whether a row exists at that index.
    void GetRankingItem(int index, std::string& username, std::string& avatar, int& value, int& rank) const;
    // Being const, this only answers the question and leaves lastUpdateRankingTimeStamp alone; the
    // time moves on through SaveUpdateRankingTime.
    bool IsUpdateRankingTimeOk() const;

    bool GetDressState(const std::string& id, int& outlevel) const;
    void BuyDress(const std::string& id);
    void UpgradeDress(const std::string& id, int level);
    void SelectDuckDress(const std::string& id);
    void SelectRingDress(const std::string& id);

    void UpdateFishCount(int v);
    void UpdateGetFreeFishTime();

    static int64_t GetTimestampToSeconds();
    void DelData();

    // Weighted draw: the index whose share of the total a uniform draw in [0, total] falls into.
    static int GetProbability(const std::vector<float>& probabilities);

private:
    static PrefsStore& Store();
    static int StoryIndexFromSave(const char* key);
    void KeepWhatWasLoaded();
    void ClampLoadedValues();
    // Values the store could not read at start have been read: take them in.
    void ReloadMissedValues();

    // Shared with the store's merge rule, which may run after this object is gone (the last save at exit).
    std::shared_ptr<SaveMerge> merge_ = std::make_shared<SaveMerge>();
    void SaveDressLists();
    void CheckDressesInUse();
};

}  // namespace fm
