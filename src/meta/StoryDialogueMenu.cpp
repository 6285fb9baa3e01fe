/*
 * Plays the lines of one story chapter as pooled bubbles in a scroll view. ShowStory loads the
 * lines and either starts a replay or waits for StartTalk; ShowLine then runs SetContent, which
 * fetches a bubble and gives it the line. When the bubble reports that it has finished,
 * TextPlayCompleteCallback picks what follows: the end, the next line, the next button or the
 * countdown in Update. chapterIndex must already name the line being shown, since both the
 * callback and taps step on from it. Work that waits compares its session number with session_
 * before it touches the chat again.
 */
#include "meta/StoryDialogueMenu.h"

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/ObjectPool.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameConfigData.h"
#include "meta/StoryDialogueItem.h"
#include "meta/StoryMenu.h"
#include "ui/AudioControl.h"
#include "meta/DuckMsgMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

void SetActive(GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

// "101 小黄" -> "小黄": the card's number field carries the duck's name after its number.
std::string DuckName(const std::string& number) {
    // Only the first space splits, so a name may hold spaces itself; text without a space is
    // returned whole.
    size_t space = number.find(' ');
    return space == std::string::npos ? number : number.substr(space + 1);
}

}  // namespace

void StoryDialogueMenu::Awake() {
    GameObject* root = gameObject();
    scrollView = FindWidget<UiScrollView>(root, "ScrollView");
    if (scrollView && scrollView->Content()) dialogueContainer = &scrollView->Content()->Object();
    tapArea = FindWidget<UiButton>(root, "TapArea");
    // The tap area lies inside the scroll view, under the bubbles (which let touches through): a tap on
    // the chat goes on, a drag is handed to the scroll view.
    if (tapArea && scrollView && scrollView->Viewport() && scrollView->Content()) {
        tapArea->gameObject()->SetParent(&scrollView->Viewport()->Object());
        // This has to follow the reparenting: the bubbles' content must end up after the tap area
        // among the viewport's children, or the tap area would lie over the bubbles.
        scrollView->Content()->Object().SetAsLastSibling();
    }
    nextDialogueBtn = FindWidget<UiButton>(root, "NextDialogueBtn");
    storyCloseBtn = FindWidget<UiButton>(root, "StoryCloseBtn");
    scanBtn = FindWidget<UiButton>(root, "ScanBtn");
    scanImg = FindWidget<UiImage>(root, "ScanImg");
    titleText = FindWidget<UiText>(root, "TitleText");
    startTalkContainer = FindWidgetObject(root, "StartTalkContainer");
    startTalkBtn = FindWidget<UiButton>(root, "StartTalkBtn");
    startTalkText = FindWidget<UiText>(root, "StartTalkText");
    startTalkImg = FindWidget<UiImage>(root, "StartPhoto");
    DialogueOverObj = FindWidgetObject(root, "DialogueOverObj");
    overBackBtn = FindWidget<UiButton>(root, "OverBackBtn");
}

void StoryDialogueMenu::OnBindEvent() {
    if (nextDialogueBtn) KeepConnection(nextDialogueBtn->onClick.Add([this] { ClickToNextDialogue(); }));
    if (tapArea) KeepConnection(tapArea->onClick.Add([this] { ClickToNextDialogue(); }));
    if (storyCloseBtn) KeepConnection(storyCloseBtn->onClick.Add([this] { CloseStory(); }));
    if (overBackBtn) KeepConnection(overBackBtn->onClick.Add([this] { CloseStory(); }));
    if (scanBtn) KeepConnection(scanBtn->onClick.Add([this] { OpenDuckMsg(); }));
    if (startTalkBtn) KeepConnection(startTalkBtn->onClick.Add([this] { StartTalk(); }));
}

void StoryDialogueMenu::ShowStory(int index, const std::string& duckId_, bool isHistory) {
    // A bubble still being made for the previous chat now finds another session number and goes
    // back to the pool. That dropped task leaves isLinePending_ alone, so the flag is lowered
    // here.
    ++session_;
    isLinePending_ = false;
    storyIndex = index;
    toNext = false;
    isReadSaveData = isHistory;
    duckId = duckId_;
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    const DuckBallData* duck = config ? config->GetDuckData(duckId) : nullptr;
    headPhoto = duck ? duck->duckPhotoSprite : "";
    std::string name = duck ? DuckName(duck->number) : "";
    if (titleText) titleText->SetText(name);
    if (scanImg && !headPhoto.empty()) scanImg->SetPicture(headPhoto);
    if (startTalkImg && !headPhoto.empty()) startTalkImg->SetPicture(headPhoto);
    if (startTalkText) startTalkText->SetText(TextFormat("story.newMessage", name));
    SetActive(DialogueOverObj, false);
    const StoryData* story = GameDatabase::Instance()->GetData<StoryData>();
    // Emptied first, so missing story data or an index out of range ends in the empty case below
    // instead of showing the last chapter's lines.
    chapterItems.clear();
    if (story && index >= 0 && index < static_cast<int>(story->storyChapters.size()))
        chapterItems = story->storyChapters[index].chapterItems;
    // Taps on the chat only make sense while lines are being read one by one.
    SetActive(tapArea ? tapArea->gameObject() : nullptr, !isReadSaveData);
    if (chapterItems.empty()) {
        Log::Error("story chapter {} has no lines", index);
        SetActive(startTalkContainer, false);
        HideNextBtn();
        DialogueOver();
        return;
    }
    if (isReadSaveData) {
        // Set before ShowLine because the completion callback counts on from it. The loading
        // screen stays up until DialogueOver hides it.
        chapterIndex = 0;
        SetActive(startTalkContainer, false);
        HideNextBtn();
        ShowLine(0, false);
    } else {
        // -1 means that no line has been shown yet; the first step forward makes it 0.
        chapterIndex = -1;
        SetActive(startTalkContainer, true);
        HideNextBtn();
        UiMgr::Instance()->HideMenu<LoadingMenu>();
    }
}

void StoryDialogueMenu::StartTalk() {
    SetActive(startTalkContainer, false);
    if (chapterItems.empty()) return;
    // A chapter that opens with the duck plays at once. One that opens with the player's line
    // shows the next button instead, and the tap on it raises chapterIndex from -1 to 0.
    if (chapterItems[0].textType == StoryData::StoryTextType::LeftDialog) {
        chapterIndex = 0;
        ShowLine(0, !isReadSaveData);
    } else {
        chapterIndex = -1;
        ShowNextBtn();
    }
}

void StoryDialogueMenu::ShowLine(int index, bool playText) { StartTask(SetContent(index, playText)); }

Task<void> StoryDialogueMenu::SetContent(int index, bool playText) {
    // A tap during the countdown also lands here; without this reset Update would go on a second
    // time and skip a line.
    toNext = false;
    HideNextBtn();
    if (index < 0 || index >= ItemCount()) co_return;
    // Copied, because chapterItems may be refilled for another chapter while this task waits for
    // its bubble.
    StoryData::ChapterItem item = chapterItems[index];
    const std::string& name = item.textType == StoryData::StoryTextType::RightDialog ? rightDialogueTemplate : leftDialogueTemplate;
    toNextTime = item.autoNextTime;
    int session = session_;
    isLinePending_ = true;
    GameObject* bubble = co_await ObjectPool::Instance()->Pop(name, dialogueContainer);
    // Lowered only by the session that raised it; after a change of session the flag belongs to
    // the newer chat.
    if (session == session_) isLinePending_ = false;
    if (session != session_) {
        // The chat closed (or another opened) while the bubble was being made.
        if (bubble) ObjectPool::Instance()->push(bubble);
        co_return;
    }
    auto* dialogue = bubble ? bubble->GetBehaviour<StoryDialogueItem>() : nullptr;
    if (!dialogue) {
        // Without a bubble the chat cannot go on; it ends here, so the player is not left waiting.
        Log::Error("story bubble template \"{}\" could not be made", name);
        if (bubble) ObjectPool::Instance()->push(bubble);
        DialogueOver();
        co_return;
    }
    currentStoryDialogue.Reset(dialogue);
    dialogue->Init(item, headPhoto, playText);
    dialogueObjList.Add(dialogue);
    UpdateHeight();
}

// Measures nothing itself: it is called after a bubble or the end marker has been added, to bring
// the newest entry into view.
void StoryDialogueMenu::UpdateHeight() {
    if (scrollView) scrollView->ScrollToBottom();
}

void StoryDialogueMenu::ShowNextBtn() {
    // Leaving early when the button is already visible keeps the sound to once per appearance.
    if (!nextDialogueBtn || nextDialogueBtn->gameObject()->ActiveSelf()) return;
    AudioControl::Instance()->PlaySound_MsgOver();
    nextDialogueBtn->gameObject()->SetActive(true);
}

void StoryDialogueMenu::HideNextBtn() {
    if (nextDialogueBtn && nextDialogueBtn->gameObject()->ActiveSelf()) nextDialogueBtn->gameObject()->SetActive(false);
}

void StoryDialogueMenu::ClickToNextDialogue() {
    // Before the start button, and while the next bubble is still being made, a tap has nothing to do.
    if (isLinePending_ || (startTalkContainer && startTalkContainer->ActiveSelf())) return;
    // While a bubble is typing, a tap changes only its speed. With no current bubble, or a
    // complete one, the tap goes on to the next line.
    if (StoryDialogueItem* line = currentStoryDialogue.Get(); line && !line->IsComplete()) {
        line->currentPlaySpeed = line->maxPlaySpeed;
        return;
    }
    if (chapterIndex < ItemCount() - 1) {
        chapterIndex += 1;
        ShowLine(chapterIndex, !isReadSaveData);
    }
}

void StoryDialogueMenu::TextPlayCompleteCallback(StoryDialogueItem* item) {
    // The order of the cases matters. The last line ends the chat whatever its autoNextTime (with
    // 3 lines, at chapterIndex 2), and a replay ignores that time altogether. Otherwise -1 waits
    // for a tap and other values start the countdown, 0 running out at the next Update.
    if (chapterIndex >= ItemCount() - 1) {
        DialogueOver();
    } else if (isReadSaveData) {
        chapterIndex += 1;
        ShowLine(chapterIndex, false);
    } else if (toNextTime == -1) {
        ShowNextBtn();
    } else {
        toNext = true;
    }
}

void StoryDialogueMenu::Update(float dt) {
    if (!toNext) return;
    // With 0.5 s left and frames of 0.2 s the rest is 0.3, 0.1, then -0.1, so the third frame
    // moves on.
    toNextTime -= dt;
    if (toNextTime <= 0) {
        toNext = false;
        chapterIndex += 1;
        ShowLine(chapterIndex, !isReadSaveData);
    }
}

void StoryDialogueMenu::DialogueOver() {
    if (isReadSaveData) {
        ShowDialogueOverObj();
    } else {
        StartTask(ShowDialogueOverObjLater(session_));
    }
    GameData* data = GameData::Instance();
    // Progress moves only one chapter at a time: with storyProgress 3, finishing chapter 4 stores
    // 4, while finishing chapter 6 stores nothing.
    if (!isReadSaveData && data->storyProgress + 1 == storyIndex) data->UpdateStoryProgress(storyIndex);
    UiMgr::Instance()->HideMenu<LoadingMenu>();
}

Task<void> StoryDialogueMenu::ShowDialogueOverObjLater(int session) {
    co_await WaitSeconds{kOverMarkerDelay};
    // A story closed meanwhile is over without its marker.
    if (session_ == session) ShowDialogueOverObj();
}

void StoryDialogueMenu::ShowDialogueOverObj() {
    if (!DialogueOverObj) return;
    DialogueOverObj->SetActive(true);
    // The marker shares its parent with the bubbles, so it is moved behind the last of them before
    // the list scrolls down to it.
    DialogueOverObj->SetAsLastSibling();
    UpdateHeight();
}

void StoryDialogueMenu::Clear() {
    // Clearing a bubble also drops a completion still on its way, so it cannot reach the chat
    // afterwards. The loop needs the references, so the list is emptied after it.
    for (StoryDialogueItem* item : dialogueObjList.Live()) item->Clear();
    currentStoryDialogue.Reset();
    dialogueObjList.Clear();
    SetActive(DialogueOverObj, false);
}

void StoryDialogueMenu::CloseStory() {
    // Raised before anything is cleared, so a bubble or an end marker still being waited for is
    // dropped and does not turn up in the closed chat.
    ++session_;
    isLinePending_ = false;
    toNext = false;
    Clear();
    Hide();
    // The rows already exist as a rule, so InitList then only checks their unlock state again.
    if (StoryMenu* list = UiMgr::Instance()->GetMenu<StoryMenu>()) list->StartTask(list->InitList());
}

void StoryDialogueMenu::OpenDuckMsg() {
    if (auto* card = UiMgr::Instance()->ShowMenu<DuckMsgMenu>()) card->ShowDuckMsg(duckId);
}

}  // namespace fm
