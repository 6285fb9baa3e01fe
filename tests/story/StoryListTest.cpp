// The story list: which rows open, the reading order, the shake, the unlock offer and the walk of the
// best score through the chapters.
#include "level/LevelControl.h"
#include "StoryFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "meta/StoryPrefaceMenu.h"
#include "meta/UnlockStoryMenu.h"
#include "services/AdvControl.h"
#include "screens/HomeMenu.h"
#include "ui/LoadingMenu.h"

namespace fm {
namespace {

using test::Duck;
using test::Line;

struct StoryList : test::StoryFixture {};

int Alerts(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), "I alert: 解锁新故事！"));
}

TEST_F(StoryList, TheHomeButtonOpensTheListAndClosingItGoesHome) {
    OpenList();
    EXPECT_TRUE(List()->IsShow());
    EXPECT_FALSE(game.Menu<HomeMenu>()->IsShow());
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());
    const auto& chapters = GameDatabase::Instance()->GetData<StoryData>()->storyChapters;
    ASSERT_EQ(List()->uiStoryChapterItems.Size(), chapters.size());
    EXPECT_EQ(Row(0)->Object().Parent(), List()->prefaceSlot);  // the preface sits apart
    EXPECT_EQ(Row(1)->Object().Parent(), List()->list);
    List()->closeBtn->Click();
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
    // A second opening reuses the rows.
    OpenList();
    EXPECT_EQ(List()->uiStoryChapterItems.Size(), chapters.size());
}

TEST_F(StoryList, WithNoBestScoreOnlyThePrefaceAndTheFreeChaptersAreOpen) {
    OpenList();
    const auto& chapters = GameDatabase::Instance()->GetData<StoryData>()->storyChapters;
    for (UiStoryChapterItem* row : List()->uiStoryChapterItems.Live()) {
        bool free = row->index == 0 || chapters[row->index].unLockScore == 0;
        EXPECT_EQ(row->isLock, !free) << row->index;
        EXPECT_EQ(row->img->ActiveSelf(), free) << row->index;
        EXPECT_EQ(row->lockImg->ActiveSelf(), !free) << row->index;
        if (!free) {
            EXPECT_EQ(row->unLockScoreText->text, std::to_string(chapters[row->index].unLockScore));
        }
    }
    // Chapter 1 is unread: its badge shows; the preface never has one.
    EXPECT_TRUE(Row(1)->newStoryTip->ActiveSelf());
    EXPECT_FALSE(Row(0)->newStoryTip->ActiveSelf());
}

TEST_F(StoryList, ABestScoreUnlocksEveryChapterItReachesAndStopsAtTheFirstItMisses) {
    struct Case {
        std::vector<int> thresholds;
        int start;  // unlockStoryIndex before
        int best;
        int unlocked;  // unlockStoryIndex after the new best
        int alerts;
    };
    const Case cases[] = {
        {{0, 0, 100, 200, 500}, 1, 250, 3, 2},   // 2 and 3 reached, one alert each; 4 missed
        {{0, 0, 100, 200, 500}, 0, 99, 1, 1},    // only the free chapter
        {{0, 0, 100, 600, 50}, 0, 300, 2, 2},    // 3 is missed, so 4 stays shut though its bar is lower
        {{0, 0, 100, 200, 500}, 0, 5000, 4, 4},  // every chapter, and not beyond the last
    };
    for (const Case& c : cases) {
        std::vector<StoryData::StoryChapter> chapters;
        for (int score : c.thresholds) chapters.push_back({"Duck_1-1", score, {Line(Duck, "嘎")}});
        UseStory(chapters);
        data->maxScore = 0;
        data->unlockStoryIndex = c.start;
        Log::StartCapture();
        data->UpdateMaxScore(c.best);
        auto lines = Log::StopCapture();
        EXPECT_EQ(data->unlockStoryIndex, c.unlocked) << c.best;
        EXPECT_EQ(game.app->Prefs().GetInt(GameData::UNLOCKSTORYINDEX), c.unlocked);
        EXPECT_EQ(Alerts(lines), c.alerts) << c.best;
    }
}

TEST_F(StoryList, AChapterOpensOnlyWhenTheOneBeforeWasRead) {
    data->maxScore = 100000;
    data->storyProgress = 1;
    OpenList();
    audio->ClearEvents();
    // Chapter 3 while chapter 2 is unread: the error sound, and chapter 2's row shakes for half a second.
    Row(3)->btn->Click();
    EXPECT_EQ(Sounded("clickBtnError"), 1);
    EXPECT_FALSE(Chat()->IsShow());
    EXPECT_TRUE(Row(2)->isShake);
    float reach = 0;
    for (int i = 0; i < 20; ++i) {
        game.Frames(1);
        reach = std::max(reach, std::abs(Row(2)->img->localPosition.x));
        EXPECT_LE(std::abs(Row(2)->img->localPosition.x), 10 + 150.0f / 60 + 0.01f);
    }
    EXPECT_GT(reach, 9.0f);
    game.Frames(20);
    EXPECT_FALSE(Row(2)->isShake);
    EXPECT_EQ(Row(2)->img->localPosition.x, 0);
    // Chapter 2 opens.
    Row(2)->btn->Click();
    EXPECT_EQ(Sounded("clickBtn"), 1);
    EXPECT_TRUE(Chat()->IsShow());
    EXPECT_EQ(Chat()->storyIndex, 2);
    EXPECT_FALSE(Chat()->isReadSaveData);
}

TEST_F(StoryList, ALockedRowOffersItsScoreAndNoDeadAdvertisementButton) {
    OpenList();
    UiStoryChapterItem* row = Row(4);
    ASSERT_TRUE(row->isLock);
    ASSERT_TRUE(row->isCanUnlock);  // this chapter allows the advertisement
    row->lockBtn->Click();
    auto* offer = game.Menu<UnlockStoryMenu>();
    ASSERT_TRUE(offer->IsShow());
    int score = GameDatabase::Instance()->GetData<StoryData>()->storyChapters[4].unLockScore;
    EXPECT_EQ(offer->tipText->text, "达到" + std::to_string(score) + "分解锁");
    // The advertisement's button is offered exactly while one can be shown; the level that also unlocks
    // the chapter is named.
    EXPECT_EQ(offer->unlockBtn->gameObject()->ActiveSelf(), AdvControl::Instance()->IsCanPlayUnlockStoryAd());
    EXPECT_TRUE(offer->levelTipText->gameObject()->ActiveSelf());
    EXPECT_EQ(offer->levelTipText->text, "关卡模式通过第" + std::to_string(LevelControl::Instance()->GetLevelUnlockingStory(4)) + "关也能解锁");
    EXPECT_GT(LevelControl::Instance()->GetLevelUnlockingStory(4), 0);
    // Ahead of the reading order the unlock is refused with a reason.
    Log::StartCapture();
    offer->Unlock();
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I alert: 请先完成前面的对话"), lines.end());
    EXPECT_EQ(data->unlockStoryIndex, 0);
    offer->closeBtn->Click();
    EXPECT_FALSE(offer->IsShow());
    EXPECT_TRUE(List()->IsShow());
}

TEST_F(StoryList, AWatchedAdvertisementOrAWonLevelOpensEveryRowUpToItsChapter) {
    data->storyProgress = 3;
    OpenList();
    ASSERT_TRUE(Row(4)->isLock);
    auto* offer = game.Menu<UnlockStoryMenu>();
    Row(4)->lockBtn->Click();
    // What the advertisement's callback runs once it was watched.
    offer->UnlockStory();
    EXPECT_FALSE(offer->IsShow());
    EXPECT_EQ(data->unlockStoryIndex, 4);
    EXPECT_TRUE(Chat()->IsShow());
    EXPECT_EQ(Chat()->storyIndex, 4);
    Chat()->CloseStory();
    game.Frames(2);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Row(i)->isLock) << i;
    EXPECT_TRUE(Row(5)->isLock);
    // A won level unlocks the same way: by the chapter its level names.
    data->UnlockStory(6);
    List()->UnlockStory();
    EXPECT_FALSE(Row(6)->isLock);
    EXPECT_TRUE(Row(7)->isLock);
}

TEST_F(StoryList, ThePrefaceWritesItselfOutFasterOnATapAndChangesNoProgress) {
    OpenList();
    Row(0)->btn->Click();
    auto* preface = game.Menu<StoryPrefaceMenu>();
    ASSERT_TRUE(preface->IsShow());
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());  // the page writes itself out in view
    const auto& items = GameDatabase::Instance()->GetData<StoryData>()->storyChapters[0].chapterItems;
    std::string whole;
    for (size_t i = 0; i < items.size(); ++i) whole += (i ? "\n" : "") + StoryData::ShownText(items[i].text);
    game.Frames(60);  // a second at 0.05 s a character: twenty characters
    std::string shown = preface->prefaceText->text;
    EXPECT_EQ(whole.rfind(shown, 0), 0u) << "the text comes out from its start";
    EXPECT_GE(shown.size(), 19u * 3);
    EXPECT_LE(shown.size(), 21u * 3);
    EXPECT_FALSE(preface->isOver);
    EXPECT_FALSE(preface->closeBtn->gameObject()->ActiveSelf());
    preface->speedUpBtn->Click();
    game.Frames(120);  // two seconds at 0.005 s a character: all of it
    EXPECT_EQ(preface->prefaceText->text, whole);
    EXPECT_TRUE(preface->isOver);
    EXPECT_TRUE(preface->closeBtn->gameObject()->ActiveSelf());
    EXPECT_EQ(data->storyProgress, 0);
    preface->closeBtn->Click();
    EXPECT_TRUE(List()->IsShow());
    // Read again, it starts over from an empty page.
    Row(0)->btn->Click();
    game.Frames(1);
    EXPECT_LT(preface->prefaceText->text.size(), 3u * 3);
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

TEST_F(StoryList, ASavedChapterBeyondTheStoryReadsAsTheLastChapter) {
    PrefsStore& store = game.app->Prefs();
    store.SetInt(GameData::STORYPROGRESS, 99);
    store.SetInt(GameData::UNLOCKSTORYINDEX, -3);
    Log::StartCapture();
    data->Load();
    auto lines = Log::StopCapture();
    int last = static_cast<int>(GameDatabase::Instance()->GetData<StoryData>()->storyChapters.size()) - 1;
    EXPECT_EQ(data->storyProgress, last);
    EXPECT_EQ(data->unlockStoryIndex, 0);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "E player data: \"storyProgress\" 99 is not a story chapter; read as " + std::to_string(last)),
              lines.end());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("E ", 0) == 0; }), 2);
    // What was saved stays saved.
    EXPECT_EQ(store.GetInt(GameData::STORYPROGRESS), 99);
    // The list opens on it: every chapter counts as read, so none carries the badge.
    data->maxScore = 100000;
    OpenList();
    for (UiStoryChapterItem* row : List()->uiStoryChapterItems.Live()) EXPECT_FALSE(row->newStoryTip->ActiveSelf()) << row->index;
}

}  // namespace
}  // namespace fm
