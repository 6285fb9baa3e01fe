/*
 * Runs the offer for a locked chapter, from its texts to the opened story. Show stores the duck id
 * and index, Unlock checks the reading order against that index and starts the advertisement, and
 * UnlockStory, its callback, records the unlock and hands both values to StoryMenu. Show with its
 * four arguments must therefore come before Unlock.
 */
#include "meta/UnlockStoryMenu.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/TextTable.h"
#include "engine/WhileAlive.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "meta/StoryLinks.h"
#include "meta/StoryMenu.h"
#include "services/AdvControl.h"
#include "ui/AlertControl.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void UnlockStoryMenu::Awake() {
    GameObject* root = gameObject();
    closeBtn2 = FindWidget<UiButton>(root, "CloseBtn2");
    tipText = FindWidget<UiText>(root, "TipText");
    levelTipText = FindWidget<UiText>(root, "LevelTipText");
    unlockBtn = FindWidget<UiButton>(root, "UnlockBtn");
    // closeBtn is a base class field, so OnBindEvent below connects only the second close button.
    closeBtn = FindWidget<UiButton>(root, "OkBtn");
}

void UnlockStoryMenu::OnBindEvent() {
    if (closeBtn2) KeepConnection(closeBtn2->onClick.Add([this] { Hide(); }));
    if (unlockBtn) KeepConnection(unlockBtn->onClick.Add([this] { Unlock(); }));
}

void UnlockStoryMenu::Show(bool isCanUnlock, const std::string& duckId, int index, int score) {
    UiMenuBase::Show();
    AdvControl* adv = AdvControl::Instance();
    adv->LoadUnlockStoryAd();
    currentDuckId = duckId;
    currentIndex = index;
    // Without an advertisement to show, the button would do nothing, so it is not offered.
    if (unlockBtn) unlockBtn->gameObject()->SetActive(isCanUnlock && adv->IsCanPlayUnlockStoryAd());
    if (tipText) tipText->SetText(TextFormat("story.unlockScore", score));
    if (levelTipText) {
        // The lookup is an optional callable: when it is unset, or gives 0 for this chapter, the
        // level line is hidden.
        const auto& levelUnlocking = StoryLinks::Get().levelUnlockingStory;
        int level = levelUnlocking ? levelUnlocking(index) : 0;
        levelTipText->gameObject()->SetActive(level > 0);
        if (level > 0) levelTipText->SetText(TextFormat("story.unlockLevel", level));
    }
}

void UnlockStoryMenu::Unlock() {
    // With progress 2, chapter 3 passes (3 < 3 is false) and chapter 4 is refused. The test comes
    // before the advertisement so that nobody watches one for a chapter that would then be turned
    // down.
    if (GameData::Instance()->storyProgress + 1 < currentIndex) {
        AlertControl::Instance()->Alert(Text("story.finishEarlier"));
        return;
    }
    // The wrapper keeps an advertisement that outlasts this menu from calling into a destroyed
    // object.
    AdvControl::Instance()->PlayUnlockStoryAd(WhileAlive(this, &UnlockStoryMenu::UnlockStory));
}

void UnlockStoryMenu::UnlockStory() {
    Hide();
    // Recorded before the list loads the chapter, so the story is already unlocked when it opens.
    GameData::Instance()->UnlockStory(currentIndex);
    if (StoryMenu* list = UiMgr::Instance()->GetMenu<StoryMenu>()) list->LoadStory(currentDuckId, currentIndex);
}

}  // namespace fm
