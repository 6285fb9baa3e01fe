/*
 * Fills the story list with one pooled row per chapter, keeps the rows' unlock state current and
 * opens the chosen chapter. Showing the menu runs InitList, which builds the rows the first time
 * and otherwise goes straight to UnlockStory, after waiting for a build still under way. LoadStory
 * puts up the loading screen and leaves it to the opened menu to take it down.
 */
#include "meta/StoryMenu.h"

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "meta/StoryData.h"
#include "meta/StoryDialogueMenu.h"
#include "meta/StoryPrefaceMenu.h"
#include "meta/UiStoryChapterItem.h"
#include "ui/AudioControl.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void StoryMenu::Awake() {
    GameObject* root = gameObject();
    prefaceSlot = FindWidgetObject(root, "PrefaceSlot");
    if (auto* scroll = FindWidget<UiScrollView>(root, "List")) list = scroll->Content() ? &scroll->Content()->Object() : nullptr;
    closeBtn = FindWidget<UiButton>(root, "CloseBtn");
}

void StoryMenu::OnShowAfter() {
    AudioControl::Instance()->PlayMusic_Story();
    StartTask(InitList());
}

void StoryMenu::OnHideBefore() { UiMgr::Instance()->ShowMenu("HomeMenu"); }

Task<void> StoryMenu::InitList() {
    if (isInit) {
        // A second opening while the rows are still being made waits for them instead of making more.
        if (isBuilding_) co_await WaitUntil([this] { return !isBuilding_; });
        UnlockStory();
        co_return;
    }
    // Both flags are set before the first co_await, so a call that comes in during the build waits
    // and does not make a second set of rows.
    isInit = true;
    isBuilding_ = true;
    const StoryData* story = GameDatabase::Instance()->GetData<StoryData>();
    size_t count = story ? story->storyChapters.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        // Chapter 0 goes to the slot at the top; chapter 3, for example, uses template
        // "UiStoryChapterItem3" inside the list.
        GameObject* parent = i == 0 ? prefaceSlot : list;
        std::string name = chapterItemPathPrefix + std::to_string(i);
        GameObject* row = co_await ObjectPool::Instance()->Pop(name, parent);
        if (!row) continue;  // logged by the pool; the list goes on without it
        auto* item = row->GetBehaviour<UiStoryChapterItem>();
        if (!item) {
            Log::Error("story row template \"{}\" has no UiStoryChapterItem", name);
            continue;
        }
        const StoryData::StoryChapter& chapter = story->storyChapters[i];
        item->Init(static_cast<int>(i), chapter.duckId, chapter.unLockScore);
        uiStoryChapterItems.Add(item);
    }
    isBuilding_ = false;
    UnlockStory();
}

void StoryMenu::UnlockStory() {
    int score = GameData::Instance()->maxScore;
    for (UiStoryChapterItem* item : uiStoryChapterItems.Live()) item->CheckUnlock(score);
    UiMgr::Instance()->HideMenu<LoadingMenu>();
}

void StoryMenu::ShakeLastUnLockStory() {
    // With storyProgress 2 the row of chapter 3 shakes; when no row has that index, nothing
    // happens.
    int next = GameData::Instance()->storyProgress + 1;
    for (UiStoryChapterItem* item : uiStoryChapterItems.Live())
        if (item->index == next) item->Shake();
}

void StoryMenu::LoadStory(const std::string& duckId, int index) {
    UiMgr* ui = UiMgr::Instance();
    ui->ShowMenu<LoadingMenu>();
    if (!duckId.empty()) {
        // Chapters up to the saved progress open as a replay: with storyProgress 4, chapter 4 is a
        // replay and chapter 5 a first reading. A chapter without a duck id opens as the preface.
        if (auto* chat = ui->ShowMenu<StoryDialogueMenu>()) chat->ShowStory(index, duckId, GameData::Instance()->storyProgress >= index);
    } else if (auto* preface = ui->ShowMenu<StoryPrefaceMenu>()) {
        preface->ShowStory(index);
    }
}

}  // namespace fm
