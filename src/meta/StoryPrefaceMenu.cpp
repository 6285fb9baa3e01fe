#include "meta/StoryPrefaceMenu.h"

#include "data/GameDatabase.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// One character of UTF-8 text per code point, as the reveal writes them.
std::vector<std::string> Characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80 || out.empty()) out.emplace_back();
        out.back() += static_cast<char>(c);
    }
    return out;
}

}  // namespace

void StoryPrefaceMenu::ReadFields(JsonReader& fields) {
    UiMenuBase::ReadFields(fields);
    updateTextSpeed = fields.Float("updateTextSpeed", updateTextSpeed);
    updateTextSpeedUp = fields.Float("updateTextSpeedUp", updateTextSpeedUp);
}

void StoryPrefaceMenu::Awake() {
    GameObject* root = gameObject();
    prefaceText = FindWidget<UiText>(root, "PrefaceText");
    speedUpBtn = FindWidget<UiButton>(root, "SpeedUpBtn");
    speedUpTip_ = FindWidgetObject(root, "SpeedUpTip");
    closeBtn = FindWidget<UiButton>(root, "CloseBtn");
}

void StoryPrefaceMenu::OnBindEvent() {
    if (speedUpBtn) KeepConnection(speedUpBtn->onClick.Add([this] { SpeedUp(); }));
}

void StoryPrefaceMenu::ShowStory(int index) {
    if (closeBtn) closeBtn->gameObject()->SetActive(false);
    if (speedUpTip_) speedUpTip_->SetActive(true);
    isOver = false;
    spedUp_ = false;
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
    // The page writes itself out in front of the player, so the loading screen goes now.
    UiMgr::Instance()->HideMenu<LoadingMenu>();
    SetContent(0);
}

void StoryPrefaceMenu::SetContent(int i) {
    // A tap speeds up the rest of the page, not only the paragraph it came in.
    currentUpdateSpeed = spedUp_ ? updateTextSpeedUp : updateTextSpeed;
    chapterText = StoryData::ShownText(chapterItems[i].text);
    characters_ = Characters(chapterText);
    textIndex = -1;
    textCount = static_cast<int>(characters_.size());
    updateTextTime = 0;
    // Without a speed the item is there at once.
    if (updateTextSpeed <= 0 || textCount == 0) {
        if (prefaceText) prefaceText->SetText(prefaceText->text + chapterText);
        textIndex = textCount - 1;
        NextChapter();
    }
}

void StoryPrefaceMenu::Update(float dt) {
    if (isOver || textIndex + 1 >= textCount) return;
    updateTextTime += dt;
    // Several characters in one frame when the speed asks for it, so a slow frame does not slow the text.
    while (!isOver && textIndex + 1 < textCount && updateTextTime >= currentUpdateSpeed) {
        updateTextTime -= currentUpdateSpeed;
        RevealNext();
    }
}

void StoryPrefaceMenu::RevealNext() {
    textIndex += 1;
    if (prefaceText) prefaceText->SetText(prefaceText->text + characters_[textIndex]);
    if (textIndex + 1 >= textCount) NextChapter();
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
    if (speedUpTip_) speedUpTip_->SetActive(false);
    if (closeBtn) closeBtn->gameObject()->SetActive(true);
    UiMgr::Instance()->HideMenu<LoadingMenu>();
}

void StoryPrefaceMenu::SpeedUp() {
    spedUp_ = true;
    currentUpdateSpeed = updateTextSpeedUp;
}

}  // namespace fm
