#pragma once
// A story chapter read as a chat with one duck. A first reading starts with the start button; each line
// then types itself out in its bubble and either moves on by itself after its `autoNextTime` or waits
// for a tap (a tap while a line types only speeds it up). Reading to the end saves the progress once. A
// replay (a chapter already read) shows every bubble at once, one after another, behind the loading
// screen, and saves nothing. Closing the chat gives the bubbles back and refreshes the story list.
// Layout names: TitleText, ScrollView (its content holds the bubbles and DialogueOverObj), TapArea,
// NextDialogueBtn, StoryCloseBtn, ScanBtn, ScanImg, StartTalkContainer, StartTalkBtn, StartTalkText, StartPhoto,
// DialogueOverObj, OverBackBtn.
#include <string>
#include <vector>

#include "data/PoolRefList.h"
#include "engine/Task.h"
#include "meta/StoryData.h"
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class StoryDialogueItem;
class UiButton;
class UiImage;
class UiScrollView;
class UiText;

class StoryDialogueMenu : public UiMenuBase {
public:
    UiScrollView* scrollView = nullptr;
    GameObject* dialogueContainer = nullptr;
    std::string leftDialogueTemplate = "StoryDialogueLeft";
    std::string rightDialogueTemplate = "StoryDialogueRight";
    UiButton* nextDialogueBtn = nullptr;
    UiButton* tapArea = nullptr;  // the chat itself: a tap there does what the next button does
    UiButton* storyCloseBtn = nullptr;
    UiButton* scanBtn = nullptr;
    UiImage* scanImg = nullptr;
    UiText* titleText = nullptr;
    GameObject* startTalkContainer = nullptr;
    UiButton* startTalkBtn = nullptr;
    UiText* startTalkText = nullptr;
    UiImage* startTalkImg = nullptr;
    GameObject* DialogueOverObj = nullptr;
    UiButton* overBackBtn = nullptr;

    // The bubbles come from the pool: held as references to their loan.
    PoolRef<StoryDialogueItem> currentStoryDialogue;
    PoolRefList<StoryDialogueItem> dialogueObjList;
    std::vector<StoryData::ChapterItem> chapterItems;
    int chapterIndex = -1;
    std::string headPhoto;
    std::string duckId;
    int storyIndex = 0;
    bool isReadSaveData = false;
    bool toNext = false;
    float toNextTime = 0;

    static constexpr float kOverMarkerDelay = 0.5f;  // seconds from the last line to the end marker

    void Awake() override;
    void Update(float dt) override;

    void ShowStory(int index, const std::string& duckId, bool isHistory);
    void StartTalk();
    Task<void> SetContent(int index, bool playText);
    void ClickToNextDialogue();
    void TextPlayCompleteCallback(StoryDialogueItem* item);
    void DialogueOver();
    void ShowDialogueOverObj();
    // The end marker after a short pause, unless the story was closed (session) meanwhile.
    Task<void> ShowDialogueOverObjLater(int session);
    void ShowNextBtn();
    void HideNextBtn();
    void UpdateHeight();
    void UpdateNextState(bool v) { toNext = v; }
    void Clear();
    void CloseStory();
    void OpenDuckMsg();

protected:
    void OnBindEvent() override;

private:
    void ShowLine(int index, bool playText);
    int ItemCount() const { return static_cast<int>(chapterItems.size()); }
    int session_ = 0;  // bumps on every opening and closing, so work of a closed chat is dropped
    bool isLinePending_ = false;  // a bubble is being made
};

}  // namespace fm
