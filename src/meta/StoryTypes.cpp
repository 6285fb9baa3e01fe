/*
 * Binds type names to the story's C++ classes in two registries, so it must run before a template
 * or record is looked up by these names.
 */
#include "meta/StoryTypes.h"

#include "data/ConfigRecord.h"
#include "engine/BehaviourRegistry.h"
#include "meta/StoryData.h"
#include "meta/StoryDialogueItem.h"
#include "meta/UiStoryChapterItem.h"

namespace fm {

void RegisterStoryTypes() {
    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<UiStoryChapterItem>("UiStoryChapterItem");
    behaviours.Register<StoryDialogueItem>("StoryDialogueItem");
    ConfigRecordTypes::Instance().Register<StoryData>("StoryData");
}

}  // namespace fm
