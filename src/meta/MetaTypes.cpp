#include "meta/MetaTypes.h"

#include "data/ConfigRecord.h"
#include "data/GameDatabase.h"
#include "data/PlayerDataLinks.h"
#include "meta/StoryData.h"

namespace fm {

void RegisterMetaTypes() {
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
