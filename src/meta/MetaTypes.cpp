#include "meta/MetaTypes.h"

#include "data/ConfigRecord.h"
#include "data/GameDatabase.h"
#include "data/PlayerDataLinks.h"
#include "engine/BehaviourRegistry.h"
#include "meta/StoryData.h"
#include "meta/StoryDialogueItem.h"
#include "meta/StoryDialogueMenu.h"
#include "meta/StoryMenu.h"
#include "meta/StoryPrefaceMenu.h"
#include "meta/UiStoryChapterItem.h"
#include "meta/UnlockStoryMenu.h"

namespace fm {

void RegisterMetaTypes() {
    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<StoryMenu>("StoryMenu");
    behaviours.Register<UnlockStoryMenu>("UnlockStoryMenu");
    behaviours.Register<StoryPrefaceMenu>("StoryPrefaceMenu");
    behaviours.Register<StoryDialogueMenu>("StoryDialogueMenu");
    behaviours.Register<UiStoryChapterItem>("UiStoryChapterItem");
    behaviours.Register<StoryDialogueItem>("StoryDialogueItem");

    auto& records = ConfigRecordTypes::Instance();
    records.Register<StoryData>("StoryData");

    PlayerDataLinks::Get().storyUnlockScores = [] {
        std::vector<int> scores;
        if (const auto* story = GameDatabase::Instance()->GetData<StoryData>())
            for (const auto& chapter : story->storyChapters) scores.push_back(chapter.unLockScore);
        return scores;
    };
}

}  // namespace fm
