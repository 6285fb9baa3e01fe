/*
 * Connects the meta folder's types to the tables and hooks through which other code reaches them.
 * One call registers the behaviours and the two configuration record types under string names,
 * then installs function hooks in PlayerDataLinks and OnlineLinks. The hooks look their record up
 * in GameDatabase each time they run and capture nothing, so they hold no pointer to a record that
 * could be replaced.
 */
#include "meta/MetaTypes.h"

#include "data/ConfigRecord.h"
#include "data/GameDatabase.h"
#include "data/PlayerDataLinks.h"
#include "engine/BehaviourRegistry.h"
#include "data/GameData.h"
#include "meta/DuckMsgMenu.h"
#include "meta/FishRewardMenu.h"
#include "meta/FreeFishMenu.h"
#include "meta/ShopData.h"
#include "meta/ShopMenu.h"
#include "meta/StoryData.h"
#include "meta/StoryDialogueItem.h"
#include "meta/StoryDialogueMenu.h"
#include "meta/StoryMenu.h"
#include "meta/StoryPrefaceMenu.h"
#include "meta/UiShopDressItem.h"
#include "meta/UiShopDressSkin.h"
#include "meta/UiStoryChapterItem.h"
#include "meta/UnlockStoryMenu.h"
#include "services/OnlineLinks.h"

namespace fm {

void RegisterMetaTypes() {
    auto& behaviours = BehaviourRegistry::Instance();
    // The names are written by hand beside the types, so renaming a class does not change the name
    // it is registered under.
    behaviours.Register<StoryMenu>("StoryMenu");
    behaviours.Register<UnlockStoryMenu>("UnlockStoryMenu");
    behaviours.Register<StoryPrefaceMenu>("StoryPrefaceMenu");
    behaviours.Register<StoryDialogueMenu>("StoryDialogueMenu");
    behaviours.Register<UiStoryChapterItem>("UiStoryChapterItem");
    behaviours.Register<StoryDialogueItem>("StoryDialogueItem");
    behaviours.Register<ShopMenu>("ShopMenu");
    behaviours.Register<UiShopDressItem>("UiShopDressItem");
    behaviours.Register<UiShopDuckDressSkin>("UiShopDuckDressSkin");
    behaviours.Register<UiShopRingDressSkin>("UiShopRingDressSkin");
    behaviours.Register<FishRewardMenu>("FishRewardMenu");
    behaviours.Register<FreeFishMenu>("FreeFishMenu");
    behaviours.Register<DuckMsgMenu>("DuckMsgMenu");

    auto& records = ConfigRecordTypes::Instance();
    records.Register<StoryData>("StoryData");
    records.Register<ShopData>("ShopData");

    // Gives -1 without a shop record, 0 for an id missing from that kind's list, else the level
    // count: three dressConfigs give 3. ShopData::Read refuses a dress without levels, so 0 never
    // means a listed dress.
    PlayerDataLinks::Get().dressLevelCount = [](const std::string& id, bool isDuck) {
        const auto* shop = GameDatabase::Instance()->GetData<ShopData>();
        if (!shop) return -1;  // no shop to check against
        const ShopDressData* item = !shop ? nullptr : isDuck ? shop->GetDuckItem(id) : shop->GetRingItem(id);
        return item ? static_cast<int>(item->dressConfigs.size()) : 0;
    };

    // Index i is chapter i, the preface at 0 included; without a story record the list is empty.
    PlayerDataLinks::Get().storyUnlockScores = [] {
        std::vector<int> scores;
        if (const auto* story = GameDatabase::Instance()->GetData<StoryData>())
            for (const auto& chapter : story->storyChapters) scores.push_back(chapter.unLockScore);
        return scores;
    };

    OnlineLinks& online = OnlineLinks::Get();
    online.storyChapterCount = [] {
        const auto* story = GameDatabase::Instance()->GetData<StoryData>();
        return story ? static_cast<int>(story->storyChapters.size()) : 0;
    };
    // A worn id that the shop does not list falls back to the default duck dress; the result is
    // empty when there is no shop record or neither dress is listed.
    online.wornDressIcon = []() -> std::string {
        const ShopData* shop = GameDatabase::Instance() ? GameDatabase::Instance()->GetData<ShopData>() : nullptr;
        if (!shop) return "";
        const ShopDressData* worn = shop->GetDuckItem(GameData::Instance()->DuckDressId());
        if (!worn) worn = shop->GetDuckItem(ShopData::kDuckDressDefault);
        return worn ? worn->icon : "";
    };
}

}  // namespace fm
