#include "meta/StoryPrefaceMenu.h"

#include "data/GameDatabase.h"
#include "engine/GameObject.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

int CountCharacters(const std::string& utf8) {
    int count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void StoryPrefaceMenu::Awake() {
    GameObject* root = gameObject();
    prefaceText = FindWidget<UiText>(root, "PrefaceText");
    closeBtn = FindWidget<UiButton>(root, "CloseBtn");
}

void StoryPrefaceMenu::OnBindEvent() {
    if (speedUpBtn) speedUpBtn->onClick.Add([this] { SpeedUp(); });
}

void StoryPrefaceMenu::ShowStory(int index) {
    if (closeBtn) closeBtn->gameObject()->SetActive(false);
    isOver = false;
    if (prefaceText) prefaceText->SetText("");
    chapterIndex = 0;
    const StoryData* story = GameDatabase::Instance()->GetData<StoryData>();
    chapterItems.clear();
    if (story && index >= 0 && index < static_cast<int>(story->storyChapters.size()))
        chapterItems = story->storyChapters[index].chapterItems;
    if (chapterItems.empty()) {
        Over();
        return;
    }
    SetContent(0);
}

void StoryPrefaceMenu::SetContent(int i) {
    currentUpdateSpeed = updateTextSpeed;
    chapterText = StoryData::ShownText(chapterItems[i].text);
    textIndex = -1;
    textCount = CountCharacters(chapterText);
    updateTextTime = 0;
    if (prefaceText) prefaceText->SetText(prefaceText->text + chapterText);
    NextChapter();
}

void StoryPrefaceMenu::NextChapter() {
    chapterIndex += 1;
    if (chapterIndex >= static_cast<int>(chapterItems.size())) {
        Over();
        return;
    }
    Wrap();
    SetContent(chapterIndex);
}

void StoryPrefaceMenu::Wrap() {
    if (prefaceText) prefaceText->SetText(prefaceText->text + "\n");
}

void StoryPrefaceMenu::Over() {
    isOver = true;
    if (closeBtn) closeBtn->gameObject()->SetActive(true);
    UiMgr::Instance()->HideMenu<LoadingMenu>();
}

void StoryPrefaceMenu::SpeedUp() { currentUpdateSpeed = updateTextSpeedUp; }

}  // namespace fm
