#pragma once
// The story list: the preface's row apart at the top, then one row per chapter in a scroll list. The rows
// are made once, on the first opening in a program run, each from its own template (the prefix followed
// by the chapter index), and re-checked at every later opening and whenever a chat closes. Hiding the
// list goes back home.
// Layout names: PrefaceSlot, List (a scroll view; rows go into its content), CloseBtn.
#include <string>
#include <vector>

#include "data/PoolRefList.h"
#include "engine/Task.h"
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class UiStoryChapterItem;

class StoryMenu : public UiMenuBase {
public:
    std::string chapterItemPathPrefix = "UiStoryChapterItem";
    GameObject* prefaceSlot = nullptr;
    GameObject* list = nullptr;
    PoolRefList<UiStoryChapterItem> uiStoryChapterItems;  // pooled rows
    bool isInit = false;

    void Awake() override;

    Task<void> InitList();
    void UnlockStory();
    void ShakeLastUnLockStory();
    void LoadStory(const std::string& duckId, int index);

protected:
    void OnShowAfter() override;
    void OnHideBefore() override;

private:
    bool isBuilding_ = false;  // rows are being made; a second opening meanwhile only waits for them
};

}  // namespace fm
